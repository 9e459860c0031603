#include "fuzz/readers.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <string_view>

#include "content/templates.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "harness/harness.h"
#include "ossikern/files/read_write_helper.h"
#include "tamberlo/assets/content_loader.h"
#include "tamberlo/flow/game_manager.h"
#include "tamberlo/progress/save_data.h"

namespace FuzzReaders {

namespace fs = std::filesystem;
using namespace Quorvel::Tamberlo;

namespace {

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, std::string_view text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<long>(text.size()));
}

// A broken rule is a crash, so that either driver keeps the input that shows it.
void Check(bool holds, std::string_view target, std::string_view rule) {
  if (holds) return;
  std::fprintf(stderr, "fuzz readers: %.*s: %.*s\n", static_cast<int>(target.size()), target.data(),
               static_cast<int>(rule.size()), rule.data());
  std::abort();
}

const fs::path kContentSource = fs::path(TAMBERLO_SOURCE_DIR) / "content" / "data";

// One harness for the whole run: its data folder holds the player file and a copy of the content set.
struct Setup {
  Setup() {
    fs::copy(kContentSource, content, fs::copy_options::recursive);
    for (const std::string& name : Targets())
      if (name != kPlayerFile) shipped.push_back(ReadFile(content / name));
    Engine::Log::SetEcho(false);
    Quorvel::Tamberlo::Content::RegisterTemplates();
    library = ContentLoader::Load(content.string());
  }

  Testing::Harness h;
  const fs::path content = fs::path(h.DataFolder()) / "content";
  std::vector<std::string> shipped;  // by target, after the player file
  ContentLibrary library;            // the shipped content, for the player file's load
};

Setup& TheSetup() {
  static Setup setup;
  return setup;
}

void FuzzContent(Setup& s, size_t target, std::string_view text) {
  const std::string& name = Targets()[target];
  const fs::path file = s.content / name;
  WriteFile(file, text);
  Engine::LogCapture log;
  const ContentLibrary lib = ContentLoader::Load(s.content.string());
  WriteFile(file, s.shipped[target - 1]);

  int errors = 0;
  for (const Engine::LogLine& line : log.Lines()) {
    if (line.level != Engine::LogLevel::Error) continue;
    ++errors;
    // The settings list the assets, so one asset's file can make a fault of the list (two heroes, one id).
    Check(line.text.starts_with(name + ": ") || line.text.starts_with("settings.json: "), name,
          "a fault names another file: " + line.text);
    // "file: field: what was expected", unless the whole file is at fault.
    const std::string_view said = std::string_view(line.text).substr(line.text.find(": ") + 2);
    Check(said.find(": ") != std::string_view::npos || said.starts_with("not valid JSON") ||
              said.starts_with("nested deeper than") || said == "expected a JSON object",
          name, "a fault names no field: " + line.text);
  }
  Check(errors == lib.errors, name, "the fault count differs from the faults said");
}

void FuzzPlayerFile(Setup& s, std::string_view text) {
  const fs::path folder = s.h.DataFolder();
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.path() != s.content) fs::remove_all(entry.path(), ec);
  WriteFile(folder / kPlayerFile, text);

  Engine::LogCapture log;
  Engine::SceneObject::Create("GameManager")->AddComponentWith<GameManager>([&s](GameManager& m) {
    m.gameSettingsAsset = s.library.settings;
  });
  bool damaged = false;
  for (const Engine::LogLine& line : log.Lines()) {
    if (line.level == Engine::LogLevel::Error) Check(false, kPlayerFile, "an error at load: " + line.text);
    if (line.level == Engine::LogLevel::Warning && line.text.starts_with("player.txt: ")) damaged = true;
  }
  // A damaged file is never lost: its bytes are kept beside it before anything is saved.
  if (damaged)
    Check(ReadFile(folder / "player.damaged-1.txt") == text, kPlayerFile,
          "the damaged file was not kept whole");

  // What the game writes back reads again without a fault.
  GameManager::Instance()->Save();
  std::vector<std::string> faults;
  const Quorvel::Ossikern::JsonReader::Report report = [&faults](std::string_view field, std::string_view) {
    faults.emplace_back(field);
  };
  try {
    const auto saved =
        Quorvel::Ossikern::ReadWriteHelper::ReadSync<SaveData>({folder.string(), kPlayerFile}, report);
    Check(saved.has_value(), kPlayerFile, "the saved file holds no record");
  } catch (const std::exception& e) {
    Check(false, kPlayerFile, std::string("the saved file does not read: ") + e.what());
  }
  Check(faults.empty(), kPlayerFile,
        "the saved file has faults, the first at " + (faults.empty() ? std::string() : faults.front()));
}

}  // namespace

const std::vector<std::string>& Targets() {
  static const std::vector<std::string> targets = [] {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(kContentSource))
      if (entry.is_regular_file() && entry.path().extension() == ".json")
        files.push_back(fs::relative(entry.path(), kContentSource).generic_string());
    std::sort(files.begin(), files.end());
    files.insert(files.begin(), kPlayerFile);
    return files;
  }();
  return targets;
}

std::vector<std::string> Seeds() {
  std::vector<std::string> seeds;
  for (const std::string& name : Targets())
    if (name != kPlayerFile) seeds.push_back(name + "\n" + ReadFile(kContentSource / name));
  std::vector<fs::path> samples;
  for (const auto& entry : fs::directory_iterator(fs::path(TAMBERLO_SOURCE_DIR) / "tests" / "fuzz" / "seeds"))
    samples.push_back(entry.path());
  std::sort(samples.begin(), samples.end());
  for (const fs::path& sample : samples) seeds.push_back(std::string(kPlayerFile) + "\n" + ReadFile(sample));
  return seeds;
}

}  // namespace FuzzReaders

// The first line picks the reader; a first line that names none still picks one, by its bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace FuzzReaders;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t end = std::min(input.find('\n'), input.size());
  const std::string_view name = input.substr(0, end);
  const std::string_view text = input.substr(std::min(end + 1, input.size()));
  const std::vector<std::string>& targets = Targets();
  size_t target = std::find(targets.begin(), targets.end(), name) - targets.begin();
  if (target == targets.size())
    target = std::accumulate(name.begin(), name.end(), size_t{0},
                             [](size_t sum, char c) { return sum + static_cast<unsigned char>(c); }) %
             targets.size();

  Setup& s = TheSetup();
  s.h.Log().Clear();  // the harness keeps every line; a long run would grow without end
  s.h.Restart();
  Engine::Log::SetEcho(false);
  Quorvel::Tamberlo::Content::RegisterTemplates();
  if (target == 0)
    FuzzPlayerFile(s, text);
  else
    FuzzContent(s, target, text);
  return 0;
}
