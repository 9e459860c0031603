#pragma once
// Where a benchmark's allocations come from: while recording, each counted allocation's call stack is tallied
// in a fixed table, so recording allocates nothing itself; Print names the call sites through addr2line from
// the program's debug information, and tells the game's, kit's and content's own calls (under
// TAMBERLO_SOURCE_DIR) from the engine's. Include it from the one source file of a program.
#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bench_support.h"

namespace AllocationSites {
constexpr int kDepth = 16;
constexpr int kSkip = 2;  // the recorder and operator new
constexpr size_t kSlots = 1 << 16;
struct Stack {
  std::array<void*, kDepth> frames{};
  int depth = 0;
  long count = 0;
};
inline std::vector<Stack> table;
inline bool recording = false;
inline long lost = 0;
inline thread_local bool inside = false;

// Recording stays off until `recording` is set.
inline void Record(std::size_t) {
  if (!recording || inside) return;
  inside = true;
  std::array<void*, kDepth + kSkip> frames{};
  const int depth = std::max(backtrace(frames.data(), static_cast<int>(frames.size())) - kSkip, 0);
  size_t hash = 1469598103934665603ull;
  for (int k = 0; k < depth; ++k)
    hash = (hash ^ reinterpret_cast<size_t>(frames[k + kSkip])) * 1099511628211ull;
  for (size_t probe = 0; probe < kSlots; ++probe) {
    Stack& slot = table[(hash + probe) & (kSlots - 1)];
    if (slot.count == 0) {
      std::copy_n(frames.begin() + kSkip, depth, slot.frames.begin());
      slot.depth = depth;
    } else if (slot.depth != depth ||
               !std::equal(slot.frames.begin(), slot.frames.begin() + depth, frames.begin() + kSkip)) {
      continue;
    }
    ++slot.count;
    inside = false;
    return;
  }
  ++lost;
  inside = false;
}

// Function names for the addresses, with inlined callers, through one run of addr2line on this program.
struct Name {
  std::string text;   // function  file:line
  bool ours = false;  // the game's, the kit's, the content's or this bench's own code
};

// Function names for the addresses through one run of addr2line on this program.
inline std::unordered_map<void*, Name> Names(const std::vector<void*>& addresses) {
  std::unordered_map<void*, Name> names;
  Dl_info self{};
  dladdr(reinterpret_cast<void*>(&Record), &self);
  const auto base = reinterpret_cast<uintptr_t>(self.dli_fbase);
  const std::string list = (std::filesystem::temp_directory_path() / "busy-bench-addresses.txt").string();
  if (FILE* out = std::fopen(list.c_str(), "w")) {
    // A return address points after its call: one byte back names the calling line.
    for (void* a : addresses)
      std::fprintf(out, "%#lx\n", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(a) - base - 1));
    std::fclose(out);
  }
  const std::string command = "addr2line -f -C -e /proc/" + std::to_string(getpid()) + "/exe < " + list;
  FILE* in = popen(command.c_str(), "r");
  char function[4096], place[4096];
  for (void* a : addresses) {
    if (!in || !std::fgets(function, sizeof function, in) || !std::fgets(place, sizeof place, in)) break;
    std::string name(function, strcspn(function, "\n"));
    if (name.size() > 110) name = name.substr(0, 107) + "...";
    std::string at(place, strcspn(place, "\n"));
    const std::string file = std::filesystem::path(at.substr(0, at.find(':'))).lexically_normal().string();
    bool ours = false;
    for (std::string_view layer : {"tamberlo/", "ossikern/", "content/", "bench/"})
      ours |= file.starts_with(std::string(TAMBERLO_SOURCE_DIR) + "/" + std::string(layer));
    ours &= file.find("bench_support.h") == std::string::npos;
    if (const auto slash = at.rfind('/'); slash != std::string::npos) at = at.substr(slash + 1);
    names[a] = {name + "  " + at, ours};
  }
  if (in) pclose(in);
  std::remove(list.c_str());
  return names;
}

inline bool IsLibrary(const std::string& name) {
  for (std::string_view part :
       {"std::", "__gnu_cxx", "operator new", "??", "void std::", "Engine::Detail::Cast"})
    if (name.rfind(part, 0) == 0) return true;
  return name.find("bench_support.h") != std::string::npos;
}

inline void PrintSites(const char* title, std::unordered_map<std::string, long>& sites, long frames,
                       int top) {
  std::vector<std::pair<long, std::string>> sorted;
  for (const auto& [key, n] : sites) sorted.emplace_back(n, key);
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::printf("%s, the top %d:\n", title, top);
  for (int i = 0; i < top && i < static_cast<int>(sorted.size()); ++i)
    std::printf("%8.2f  %s\n", static_cast<double>(sorted[i].first) / frames, sorted[i].second.c_str());
}

// Two views per frame: the allocating call sites (their first frames past the standard library), and the
// game's, kit's or content's own calls that lead to them, with the engine call they go through.
inline void Print(long frames, int top) {
  recording = false;
  if (table.empty()) return;
  std::vector<Stack*> used;
  std::vector<void*> addresses;
  for (Stack& s : table)
    if (s.count) {
      used.push_back(&s);
      addresses.insert(addresses.end(), s.frames.begin(), s.frames.begin() + s.depth);
    }
  std::sort(addresses.begin(), addresses.end());
  addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());
  const auto names = Names(addresses);
  std::unordered_map<std::string, long> sites, callers;
  long total = 0;
  for (const Stack* s : used) {
    std::string key;
    int shown = 0;
    const Name* below = nullptr;
    for (int k = 0; k < s->depth; ++k) {
      const auto it = names.find(s->frames[k]);
      const Name name = it == names.end() ? Name{"?"} : it->second;
      if (shown < 4 && !(shown == 0 && IsLibrary(name.text)))
        key += (shown++ ? "\n          <- " : "") + name.text;
      if (name.ours && !name.text.starts_with("main ")) {
        callers[name.text + (below ? "\n          -> " + below->text : "")] += s->count;
        break;
      }
      if (!IsLibrary(name.text)) below = &it->second;
    }
    sites[key] += s->count;
    total += s->count;
  }
  std::printf("where the allocations come from: %.1f per frame over %ld frames%s\n",
              static_cast<double>(total) / frames, frames,
              lost ? " (some not recorded: the table is full)" : "");
  PrintSites("allocating call sites per frame", sites, frames, top);
  PrintSites("the game's, kit's and content's calls that lead to them, per frame", callers, frames, top);
  for (Stack& s : table) s = Stack{};
  lost = 0;
}
// Makes the table and hooks the recorder into the counting operator new.
inline void Install() {
  table.resize(kSlots);
  std::array<void*, 4> warm;
  backtrace(warm.data(), 4);  // its first call loads the unwinder, which allocates
  BenchSupport::onAllocation = &Record;
}

}  // namespace AllocationSites
