// The fuzz target without libFuzzer: seeded mutations of the seeds, the same run for the same seed.
//   fuzz-readers-loop [--iterations N] [--seed S]
// Each input is a seed mutated one to three times: bit flips, byte runs cut or repeated, a splice of
// another seed, or, on text that parses, a JSON value swapped for one of another kind or for lists nested
// around the depth limit and far beyond it, a key taken out or an entry repeated. FUZZ_VERBOSE=1 prints
// each input before it runs, so a crash shows what caused it.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz/readers.h"
#include "ossikern/files/json_record.h"

namespace {

using Json = nlohmann::ordered_json;
using Random = std::mt19937;

size_t Below(Random& random, size_t n) {
  return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(random);
}

// Values of every kind, with the edges readers get wrong: past the int and float ranges, fractions,
// negatives, empty texts and containers.
Json OtherValue(Random& random) {
  static const Json kValues[] = {nullptr,
                                 true,
                                 false,
                                 0,
                                 -1,
                                 2147483648LL,
                                 -2147483649LL,
                                 1e39,
                                 -1e39,
                                 0.5,
                                 1e-45,
                                 "",
                                 "x",
                                 "knight",
                                 Json::array(),
                                 Json::array({1, "a"}),
                                 Json::object(),
                                 Json::object({{"x", 1}})};
  return kValues[Below(random, std::size(kValues))];
}

// Every value in the tree, the root first.
void Collect(Json& json, std::vector<Json*>& out) {
  out.push_back(&json);
  if (json.is_structured())
    for (Json& child : json) Collect(child, out);
}

// Stands for the nested lists until the text is written: a value that deep would recurse in the library.
constexpr const char* kNested = "\x01nested\x01";

bool MutateJson(Random& random, std::string& text) {
  Json json;
  try {
    json = Quorvel::Ossikern::ParseJson(text);
  } catch (const std::exception&) {
    return false;
  }
  std::vector<Json*> values;
  Collect(json, values);
  Json& v = *values[Below(random, values.size())];
  size_t nesting = 0;
  switch (Below(random, 4)) {
    case 0:
      v = OtherValue(random);
      break;
    case 1: {
      static const size_t kDepths[] = {Quorvel::Ossikern::kMaxJsonDepth - 2, Quorvel::Ossikern::kMaxJsonDepth,
                                       Quorvel::Ossikern::kMaxJsonDepth + 1, 1000, 60000};
      nesting = kDepths[Below(random, std::size(kDepths))];
      v = kNested;
      break;
    }
    case 2:  // a key taken out
      if (!v.is_object() || v.empty()) return false;
      v.erase(std::next(v.begin(), static_cast<long>(Below(random, v.size()))).key());
      break;
    default:  // an entry repeated
      if (!v.is_array() || v.empty()) return false;
      v.push_back(v[Below(random, v.size())]);
      break;
  }
  text = json.dump(Below(random, 2) ? 2 : -1);
  if (nesting > 0) {
    const std::string marker = Json(kNested).dump();
    text.replace(text.find(marker), marker.size(), std::string(nesting, '[') + std::string(nesting, ']'));
  }
  return true;
}

void MutateBytes(Random& random, std::string& text, const std::vector<std::string>& seeds) {
  const size_t at = Below(random, text.size() + 1);
  switch (Below(random, 4)) {
    case 0:
      if (!text.empty()) text[Below(random, text.size())] ^= static_cast<char>(1 << Below(random, 8));
      break;
    case 1:
      text.resize(at);
      break;
    case 2:
      text.insert(at, text.substr(at, Below(random, 64)));
      break;
    default: {  // the head of this text on the tail of another seed
      const std::string& other = seeds[Below(random, seeds.size())];
      text = text.substr(0, at) + other.substr(Below(random, other.size() + 1));
      break;
    }
  }
}

std::string Mutate(Random& random, const std::vector<std::string>& seeds) {
  const std::string& seed = seeds[Below(random, seeds.size())];
  const size_t head = seed.find('\n') + 1;
  std::string name = seed.substr(0, head), text = seed.substr(head);
  for (size_t n = 1 + Below(random, 3); n > 0; --n)
    if (Below(random, 5) == 0 || !MutateJson(random, text)) MutateBytes(random, text, seeds);
  // Now and then the first line too, so unknown names take their path.
  if (Below(random, 50) == 0) MutateBytes(random, name, seeds);
  return name + text;
}

}  // namespace

int main(int argc, char** argv) {
  long iterations = 300;
  unsigned seed = 1;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view flag = argv[i];
    if (flag == "--iterations")
      iterations = std::atol(argv[i + 1]);
    else if (flag == "--seed")
      seed = static_cast<unsigned>(std::atol(argv[i + 1]));
  }
  const std::vector<std::string> seeds = FuzzReaders::Seeds();
  Random random(seed);
  for (const std::string& s : seeds)
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
  for (long i = 0; i < iterations; ++i) {
    const std::string input = Mutate(random, seeds);
    if (std::getenv("FUZZ_VERBOSE")) std::fprintf(stderr, "input %ld:\n%s\n", i, input.c_str());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
  }
  std::printf("%zu seeds and %ld mutated inputs read\n", seeds.size(), iterations);
  return 0;
}
