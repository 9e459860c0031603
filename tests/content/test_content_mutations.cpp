#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/boot.h"
#include "content/content_fixture.h"
#include "content/script/scripted_player.h"
#include "content/templates.h"
#include "engine/core/log.h"
#include "engine/render/render.h"
#include "harness/harness.h"
#include "tamberlo/assets/content_loader.h"
#include "tamberlo/flow/game_manager.h"

using namespace Quorvel::Tamberlo;
namespace fs = std::filesystem;

namespace {

using Json = nlohmann::ordered_json;

// One field of a shipped file: its place in the JSON and the path the loader names it by.
struct Field {
  Json::json_pointer pointer;
  std::string path;
  bool member;  // an object's member, which can be taken out; else a list entry
};

void Walk(const Json& v, const Json::json_pointer& at, const std::string& path, std::vector<Field>& out) {
  if (v.is_object()) {
    for (const auto& [key, child] : v.items()) {
      const std::string childPath = path.empty() ? key : path + "." + key;
      out.push_back({at / key, childPath, true});
      Walk(child, at / key, childPath, out);
    }
  } else if (v.is_array()) {
    for (size_t i = 0; i < v.size(); ++i) {
      const std::string childPath = path + "[" + std::to_string(i) + "]";
      out.push_back({at / i, childPath, false});
      Walk(v[i], at / i, childPath, out);
    }
  }
}

// A value of another kind than `v`'s.
Json WrongKind(const Json& v) {
  if (v.is_string()) return 7;
  if (v.is_array()) return Json::object();
  if (v.is_object()) return Json::array();
  return "text";
}

struct Row {
  std::string file;   // "heroes/knight.json"
  std::string path;   // "gemsCost"
  std::string named;  // what its fault names: the field, or for a list entry the list or the entry
  std::string mutation;
  Json text;        // the whole file, mutated
  bool mustReport;  // a fault for certain; else only when the field cannot be done without
};

// Each field of each shipped file taken out, given a value of another kind and, for numbers, one past any
// range (and past the range of a float).
std::vector<Row> Rows() {
  std::vector<Row> rows;
  const fs::path data = ContentDataFolder();
  for (const auto& entry : fs::recursive_directory_iterator(data)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    const std::string file = fs::relative(entry.path(), data).generic_string();
    const Json shipped = Json::parse(std::ifstream(entry.path()));
    std::vector<Field> fields;
    Walk(shipped, Json::json_pointer(), "", fields);
    for (const Field& f : fields) {
      const Json& value = shipped.at(f.pointer);
      const std::string named = f.member ? f.path : f.path.substr(0, f.path.rfind('['));
      if (f.member) {
        Json removed = shipped;
        removed.at(f.pointer.parent_pointer()).erase(f.pointer.back());
        rows.push_back({file, f.path, named, "removed", std::move(removed), false});
      }
      Json wrong = shipped;
      wrong.at(f.pointer) = WrongKind(value);
      rows.push_back({file, f.path, named, "of the wrong kind", std::move(wrong), true});
      if (value.is_number()) {
        Json huge = shipped;
        huge.at(f.pointer) = 1e39;
        rows.push_back({file, f.path, named, "out of range", std::move(huge), true});
      }
    }
  }
  return rows;
}

// A copy of the content set to spoil one file of.
class MutatedContent {
 public:
  explicit MutatedContent(const std::string& under) : folder((fs::path(under) / "content").string()) {
    fs::copy(ContentDataFolder(), folder, fs::copy_options::recursive);
  }
  void Write(const std::string& file, const Json& text) {
    std::ofstream(fs::path(folder) / file) << text.dump(2);
  }
  void Restore(const std::string& file) {
    fs::copy_file(fs::path(ContentDataFolder()) / file, fs::path(folder) / file,
                  fs::copy_options::overwrite_existing);
  }

  const std::string folder;
};

std::vector<const Engine::LogLine*> Errors(const Engine::LogCapture& log) {
  std::vector<const Engine::LogLine*> errors;
  for (const Engine::LogLine& line : log.Lines())
    if (line.level == Engine::LogLevel::Error) errors.push_back(&line);
  return errors;
}

TEST(ContentMutationsTest, EachSpoiledFieldIsReportedOnceWithItsFileAndField) {
  Testing::Harness h;
  Content::RegisterTemplates();
  MutatedContent content(h.DataFolder());
  const std::vector<Row> rows = Rows();
  ASSERT_GT(rows.size(), 300u) << "the walk reaches the fields of every file";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file + ": " + row.path + " " + row.mutation);
    content.Write(row.file, row.text);
    Engine::LogCapture log;
    const ContentLibrary lib = ContentLoader::Load(content.folder);
    content.Restore(row.file);
    const auto errors = Errors(log);
    EXPECT_EQ(lib.errors, static_cast<int>(errors.size()));
    if (row.mustReport)
      EXPECT_EQ(errors.size(), 1u);
    else
      EXPECT_LE(errors.size(), 1u);
    for (const Engine::LogLine* error : errors)
      EXPECT_TRUE(error->text.starts_with(row.file + ": " + row.named)) << error->text;
  }
}

std::vector<std::string> ContentFiles() {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(ContentDataFolder()))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      files.push_back(fs::relative(entry.path(), ContentDataFolder()).generic_string());
  std::sort(files.begin(), files.end());
  return files;
}

// The worst file of each kind: every field of one file spoiled at once. The game still boots, opens the
// menu and plays a level, with the faults said at load and nothing worse after. One run for all files, so
// the pictures are drawn once.
TEST(ContentMutationsTest, WithAnyFileSpoiledTheGameBootsAndPlaysOn) {
  Testing::Harness h;
  Testing::ScriptedPlayer player{h};
  MutatedContent content(h.DataFolder());
  auto manager = [] { return Testing::ScriptedPlayer::Manager(); };
  for (const std::string& file : ContentFiles()) {
    SCOPED_TRACE(file);
    h.Restart();
    Json text = Json::parse(std::ifstream(fs::path(ContentDataFolder()) / file));
    for (auto& [key, value] : text.items()) value = WrongKind(value);
    content.Write(file, text);
    const size_t before = Errors(h.Log()).size();
    EXPECT_GT(Content::Boot(content.folder), 0);
    content.Restore(file);
    const size_t atBoot = Errors(h.Log()).size();
    EXPECT_GT(atBoot, before);
    ASSERT_TRUE(player.StepUntil(
        [&] { return Engine::Scenes::GetByName("Menu") && manager() && !manager()->IsChangingScene(); }));
    if (manager()->GetNextLevelAsset()) {
      manager()->LoadLevel();
      ASSERT_TRUE(player.StepUntil([&] { return !manager()->IsChangingScene(); }));
      ASSERT_NE(Testing::ScriptedPlayer::Level(), nullptr);
      for (int frame = 0; frame < 300; ++frame) {
        player.Play(true);
        h.Step();
      }
    }
    const auto errors = Errors(h.Log());
    for (size_t i = atBoot; i < errors.size(); ++i) ADD_FAILURE() << "after boot: " << errors[i]->text;
  }
  Engine::Renderer::Close();
}

}  // namespace
