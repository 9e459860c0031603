/*
 * Writes small content folders to disk, loads them with ContentLoader and checks both the linked
 * records and the log. The fixture registers the template ids that the JSON may name and owns the
 * harness whose log is read; a test writes its files, calls Load on the folder and looks at the
 * returned library. Good data must link by name, while broken data must give a fixed sequence of
 * errors and warnings, of which only the errors count in lib.errors. A load still returns readable
 * settings when the settings file or a content folder is missing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include "engine/core/files.h"
#include "harness/harness.h"
#include "tamberlo/assets/content_loader.h"

using namespace Quorvel::Tamberlo;

namespace {

// Registers the template names that count as known here. The broken data uses ids left out of this
// set, such as "bow", "dragon" and "tune", to get its unknown template faults, so registering one
// of them would change the expected log.
class ContentLoaderTest : public ::testing::Test {
 protected:
  ContentLoaderTest() {
    for (const char* id : {"fighter", "monster", "slot"})
      TemplateRegistry::Register(id, [](Engine::SceneObject&) {});
    // This maker yields null, and coin.json, which names it as its icon, must still load without a
    // log line.
    TemplateRegistry::RegisterSprite("badge", [] { return nullptr; });
  }

  // Creates the folders on the way, so "heroes/knight.json" can be written before heroes/ exists.
  // The unnamed stream closes at the end of its statement, so the text is on disk before the test
  // goes on to Load.
  void Write(const std::string& file, const std::string& text) {
    const auto path = std::filesystem::path(folder) / file;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  bool Logged(const std::string& line) { return h.Log().Count(Engine::LogLevel::Error, line) == 1; }
  // The whole log, line by line; each line starts with its expected text (a JSON error's text follows).
  void ExpectLines(const std::vector<std::pair<Engine::LogLevel, std::string>>& expected) {
    const auto& lines = h.Log().Lines();
    // Runs to the longer of the two lists, so a missing line and a surplus line both fail with
    // their text. The two ASSERTs stop before either list is indexed past its end; they leave only
    // this helper, and the calling test goes on with its later checks.
    for (size_t i = 0; i < std::max(lines.size(), expected.size()); ++i) {
      SCOPED_TRACE(i);
      ASSERT_LT(i, lines.size()) << "missing: " << expected[i].second;
      ASSERT_LT(i, expected.size()) << "more: " << lines[i].text;
      EXPECT_EQ(lines[i].level, expected[i].first) << lines[i].text;
      EXPECT_TRUE(lines[i].text.starts_with(expected[i].second)) << lines[i].text;
    }
  }

  // Must stay declared before folder, whose initializer calls DataFolder() on it; members are
  // built in the order of their declaration.
  Testing::Harness h;
  std::string folder = Engine::Files::Combine({h.DataFolder(), "data"});
};

// The files refer to each other by file name: settings list knight, ring, pouch and one, ring's
// buff points at pouch, and the chest in one.json points at coin. Only knight states its own id,
// so the others also show that a name is enough to link.
TEST_F(ContentLoaderTest, ReadsAGoodSetAndLinksItByName) {
  Write("items/coin.json", R"({"icon": "badge"})");
  Write("slot_items/pouch.json", R"({"slotItemTemplate": "slot", "coins": 15,
    "buffStats": {"duration": 2, "statsMultiplier": {"damage": 0.5}}})");
  Write("heroes/knight.json",
        R"({"id": "knight", "heroName": "Knight", "template": "fighter", "gemsCost": 10})");
  Write("charms/ring.json", R"({"applyBuff": true, "playerBuff": {"asset": "pouch", "numStacks": 2}})");
  Write("levels/one.json", R"({"levelName": "One", "levelSettings": {"stages": [
    {"stageType": "Encounter", "encounter": {"wave": {"spawns": [{"time": 1.5, "character": "monster"}]}}},
    {"stageType": "Chest", "chest": {"overrideRewards": true, "rewards": [{"item": "coin", "count": 5}]}}]}})");
  Write("settings.json", R"({"heroes": ["knight"], "charms": ["ring"], "levels": ["one"], "coinItem": "coin",
    "allSlotItems": ["pouch"], "numCoinsOnKill": 12, "hitCurve": [{"time": 0, "value": 1}]})");

  ContentLibrary lib = ContentLoader::Load(folder);
  EXPECT_EQ(lib.errors, 0);
  EXPECT_TRUE(h.Log().Lines().empty());
  const GameSettings& s = *lib.settings->settings;
  ASSERT_EQ(s.heroes.size(), 1u);
  EXPECT_EQ(s.heroes[0]->gemsCost, 10);
  EXPECT_EQ(s.heroes[0]->heroTemplate.id, "fighter");
  EXPECT_EQ(s.charms[0]->id, "ring") << "the id defaults to the file name";
  // Compares the references themselves: the charm's buff and the settings list must lead to one
  // and the same pouch, not to two records with equal content.
  EXPECT_EQ(s.charms[0]->playerBuff->asset, s.allSlotItems[0]);
  EXPECT_EQ(s.charms[0]->playerBuff->NumStacks(), 2);
  EXPECT_EQ(s.allSlotItems[0]->buffStats.statsMultiplier.damage, 0.5f);
  EXPECT_EQ(s.coinItem->id, "coin");
  EXPECT_EQ(s.numCoinsOnKill, 12);
  EXPECT_EQ(s.numCoinsOnHit, 3) << "missing fields keep their defaults";
  EXPECT_EQ(s.hitCurve.Length(), 1);
  const LevelSettings& level = s.levels[0]->levelSettings;
  ASSERT_EQ(level.stages.size(), 2u);
  // Exact comparison works because 1.5, like the 0.5 above, has an exact float value.
  EXPECT_EQ(level.stages[0].encounter.wave.spawns[0].time, 1.5f);
  EXPECT_EQ(level.stages[1].chest.rewards[0].count, 5);
  EXPECT_EQ(level.stages[1].chest.rewards[0].element->id, "coin");
}

// Every buff field is read by its own key.
TEST_F(ContentLoaderTest, ReadsEveryBuffField) {
  // The twelve numeric keys carry the values 1 to 12, each used once, so a key read into the wrong
  // field shows up as a wrong number in the final comparison.
  Write("slot_items/all.json", R"({"slotItemTemplate": "slot", "buffStats": {"duration": 1,
    "projectileTemplate": "fighter", "addCoinsOnPinHit": 2, "getCoinsOnHit": 3, "addCoinsPerSecond": 4,
    "healPerSecond": 5, "addProjectilePierce": 6, "cooldownMultiplier": 7, "lifeStealPercentage": 8,
    "armor": 9, "healPercentage": 10, "useStatsMultiplier": true, "statsMultiplier": {"damage": 11},
    "useStatsModifier": true, "statsModifier": {"dodge": 12}}})");
  Write("settings.json", R"({"allSlotItems": ["all"]})");

  ContentLibrary lib = ContentLoader::Load(folder);
  // Only lines about all.json count here. The settings list no heroes or levels and may log faults
  // of their own, which this test leaves aside.
  for (const auto& line : h.Log().Lines())
    EXPECT_EQ(line.text.find("all.json"), std::string::npos) << line.text;
  ASSERT_EQ(lib.settings->settings->allSlotItems.size(), 1u);
  const CharacterController::BuffStats& b = lib.settings->settings->allSlotItems[0]->buffStats;
  EXPECT_EQ(b.projectileTemplate.id, "fighter");
  EXPECT_TRUE(b.useStatsMultiplier && b.useStatsModifier);
  // Follows the order of the values in the JSON, with damage 11 and dodge 12 last. A new buff
  // field needs a key above, an entry here and the next number below.
  const std::vector<float> read = {
      b.duration,           float(b.addCoinsOnPinHit), float(b.getCoinsOnHit),
      b.addCoinsPerSecond,  b.healPerSecond,           float(b.addProjectilePierce),
      b.cooldownMultiplier, b.lifeStealPercentage,     b.armor,
      b.healPercentage,     b.statsMultiplier.damage,  b.statsModifier.dodge};
  EXPECT_EQ(read, (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

// The whole log, in order: each fault once with file, field and what was expected; what only follows from
// an earlier fault says so as a warning.
TEST_F(ContentLoaderTest, EveryFaultIsOneLineAndItsConsequencesSaySo) {
  // Mixes wrong values with unknown keys. The wrong values are expected first and the unknown keys
  // after them, so gemCost is logged after unlockDay although it stands earlier in the text.
  Write(
      "heroes/knight.json",
      R"({"template": "fighter", "gemsCost": "ten", "gemCost": 3, "": 4, "unlockLevel": -2, "unlockDay": 1.5})");
  Write("heroes/archer.json", R"({"template": "bow"})");
  Write("heroes/ghost.json", R"({"heroName": "Ghost"})");
  // Nothing is wrong with this file by itself, so it gets no line of its own. The clash with
  // knight's id comes up only when the settings list both.
  Write("heroes/twin.json", R"({"id": "knight", "template": "fighter"})");
  Write("charms/bad.json", R"({"label": "cut short)");
  // The text before the brackets takes 10 bytes, so the expected byte 42 lies about 32 brackets
  // in: the depth check has to stop there and not walk through all 50000.
  Write("charms/deep.json", R"({"label": )" + std::string(50000, '[') + std::string(50000, ']') +
                                "}");  // the library would recurse
  // Valid JSON with an array at the top, which is a different fault from the broken text of
  // bad.json.
  Write("charms/list.json", "[1, 2]");
  // The first stage loses its dragon but keeps the monster, so it stays. "Boss" and 3 are no stage
  // types, so those stages drop out whole, and the empty wave in the Boss stage gets no line of
  // its own.
  Write("levels/one.json", R"({"levelSettings": {"stages": [{"stageType": "Encounter",
    "encounter": {"wave": {"spawns": [{"time": 0, "character": "monster"}, {"time": 1, "character": "dragon"}]}}},
    {"stageType": "Boss", "encounter": {"isElite": true, "wave": {}}}, {"stageType": 3}]}})");
  Write("levels/empty.json", R"({"levelSettings": {"stages": []}})");
  // A chain from one fault: the unknown dragon leaves the spawn list empty, which leaves the stage
  // list empty, which makes the settings leave out the level. The dragon is the error and each
  // later step a warning, whereas empty.json, written with no stages, is an error itself.
  Write("levels/lost.json", R"({"levelSettings": {"stages": [{"stageType": "Encounter",
    "encounter": {"wave": {"spawns": [{"character": "dragon"}]}}}]}})");
  // The heroes list holds one good name and five that fail in different ways: archer and ghost
  // have broken files, 5 is no string, twin repeats an id and nobody has no file. The repeat is
  // expected after heroes[5] although twin stands at index 3. Level "one" is not listed, yet must
  // still be found in lib.levels.
  Write("settings.json", R"({"heroes": ["knight", "archer", 5, "twin", "ghost", "nobody"], "charms": ["bad"],
    "levels": ["empty", "lost"], "heroUpgradeSettings": {"maxLevel": -1, "": 0},
    "soundSettings": {"hit": 3, "menuMusic": "tune"}})");

  ContentLibrary lib = ContentLoader::Load(folder);
  using Engine::LogLevel;
  // The order is part of the check: heroes, charms, levels, then the settings, and within a folder
  // the files by name. A line that blames a broken file or an emptied list is a warning.
  const std::vector<std::pair<LogLevel, std::string>> expected = {
      {LogLevel::Error, "heroes/archer.json: template: unknown template 'bow'"},
      {LogLevel::Error, "heroes/ghost.json: template: expected a fighter template id"},
      {LogLevel::Error, "heroes/knight.json: gemsCost: expected a non-negative integer"},
      {LogLevel::Error, "heroes/knight.json: unlockLevel: expected a non-negative integer"},
      {LogLevel::Error, "heroes/knight.json: unlockDay: expected a non-negative integer"},
      {LogLevel::Error, "heroes/knight.json: gemCost: unknown field"},
      {LogLevel::Error, R"(heroes/knight.json: "": unknown field)"},
      {LogLevel::Error, "charms/bad.json: not valid JSON"},
      {LogLevel::Error, "charms/deep.json: nested deeper than 32 levels (at byte 42)"},
      {LogLevel::Error, "charms/list.json: expected a JSON object"},
      {LogLevel::Error, "levels/empty.json: levelSettings.stages: expected at least one stage"},
      {LogLevel::Error,
       "levels/lost.json: levelSettings.stages[0].encounter.wave.spawns[0].character: unknown "
       "template 'dragon'"},
      {LogLevel::Warning,
       "levels/lost.json: levelSettings.stages[0].encounter.wave.spawns: expected at least one "
       "spawn for an encounter; every entry was left out (see above)"},
      {LogLevel::Warning,
       "levels/lost.json: levelSettings.stages: expected at least one stage; every entry was left out (see "
       "above)"},
      {LogLevel::Error,
       "levels/one.json: levelSettings.stages[0].encounter.wave.spawns[1].character: unknown "
       "template 'dragon'"},
      {LogLevel::Error,
       "levels/one.json: levelSettings.stages[1].stageType: expected one of None, Encounter, "
       "Rest, Chest, SpinningWheel"},
      {LogLevel::Error,
       "levels/one.json: levelSettings.stages[2].stageType: expected one of None, Encounter, "
       "Rest, Chest, SpinningWheel"},
      {LogLevel::Warning, "settings.json: heroes[1]: left out: see heroes/archer.json"},
      {LogLevel::Error, "settings.json: heroes[2]: expected a hero name"},
      {LogLevel::Warning, "settings.json: heroes[4]: left out: see heroes/ghost.json"},
      {LogLevel::Error, "settings.json: heroes[5]: unknown hero 'nobody'"},
      {LogLevel::Error, "settings.json: heroes: 'twin' repeats the id 'knight'"},
      {LogLevel::Warning, "settings.json: charms[0]: left out: see charms/bad.json"},
      {LogLevel::Warning, "settings.json: levels[0]: left out: see levels/empty.json"},
      {LogLevel::Warning, "settings.json: levels[1]: left out: see levels/lost.json"},
      {LogLevel::Warning,
       "settings.json: levels: expected at least one level; every entry was left out (see above)"},
      {LogLevel::Error, "settings.json: heroUpgradeSettings.maxLevel: expected a non-negative integer"},
      {LogLevel::Error, R"(settings.json: heroUpgradeSettings."": unknown field)"},
      {LogLevel::Error, "settings.json: soundSettings.hit: expected a template id"},
      {LogLevel::Error, "settings.json: soundSettings.menuMusic: unknown template 'tune'"},
  };
  ExpectLines(expected);
  // Counted from the table, so a new row there needs no second number changed here.
  EXPECT_EQ(lib.errors,
            static_cast<int>(std::count_if(expected.begin(), expected.end(),
                                           [](const auto& e) { return e.first == LogLevel::Error; })))
      << "consequences are not counted as faults";

  const GameSettings& s = *lib.settings->settings;
  // Shows which faults cost the whole record. Bad numbers in knight.json fall back to their
  // defaults and the hero stays, while archer and ghost, without a usable template, are gone.
  ASSERT_EQ(s.heroes.size(), 1u);
  EXPECT_EQ(s.heroes[0]->gemsCost, 0) << "a broken field keeps its default";
  EXPECT_EQ(s.heroes[0]->unlockLevel, 0);
  EXPECT_EQ(s.heroUpgradeSettings.maxLevel, 20);
  EXPECT_EQ(lib.levels.at("one")->levelSettings.stages.size(), 1u) << "the broken stage is left out";
  EXPECT_EQ(lib.levels.at("one")->levelSettings.stages[0].encounter.wave.spawns.size(), 1u);
  // All three charm files are broken as a whole, so not one of them may leave a half-read record
  // behind.
  EXPECT_TRUE(lib.charms.empty());
}

// Such stages load as authored, but no stage state moves on from them.
TEST_F(ContentLoaderTest, StagesThatNeverEndAreKeptWithAWarningThatIsNoFault) {
  // Rest is the counterexample: it stands first and must draw no warning, which the last check
  // makes sure of by looking for "stages[0]".
  Write("levels/wheel.json", R"({"levelSettings": {"stages": [{"stageType": "Rest"},
    {"stageType": "SpinningWheel"}, {"stageType": "None"}]}})");
  ContentLibrary lib = ContentLoader::Load(folder);
  EXPECT_EQ(lib.errors, 1) << "only the missing settings";
  EXPECT_EQ(lib.levels.at("wheel")->levelSettings.stages.size(), 3u);
  for (const char* line :
       {"levels/wheel.json: levelSettings.stages[1].stageType: SpinningWheel: nothing moves on from such a "
        "stage, so a level that reaches it never ends",
        "levels/wheel.json: levelSettings.stages[2].stageType: None: nothing moves on from such a stage, so "
        "a "
        "level that reaches it never ends"})
    EXPECT_EQ(h.Log().Count(Engine::LogLevel::Warning, line), 1) << line;
  EXPECT_FALSE(h.Log().Contains(Engine::LogLevel::Warning, "stages[0]"));
}

TEST_F(ContentLoaderTest, AMissingSettingsFileOrFolderIsReportedNotFatal) {
  // Nothing is written beforehand, and still there is just one error. The settings record is there
  // to be read, with an empty hero list, so this load does not end in a null.
  ContentLibrary lib = ContentLoader::Load(folder);
  EXPECT_EQ(lib.errors, 1);
  EXPECT_TRUE(h.Log().Contains(Engine::LogLevel::Error, "settings.json: missing from "));
  EXPECT_TRUE(lib.settings->settings->heroes.empty());
}

// What is no file is said under its own name and never opened (a pipe would block the load, a device never
// end); what names it says where to look. A missing folder is one line, not one per name it lacks.
TEST_F(ContentLoaderTest, EntriesThatAreNoFilesAndMissingFoldersAreSaidUnderTheirOwnNames) {
  namespace fs = std::filesystem;
  const fs::path root(folder);
  Write("heroes/archer.json", R"({"template": "fighter"})");
  // A folder whose name ends in .json, so its name alone does not tell it from a hero file.
  fs::create_directories(root / "heroes" / "knight.json");
  // The link is followed: the report names the device it leads to, not the link. The next one
  // leads nowhere and is therefore reported as a link.
  fs::create_symlink("/dev/zero", root / "heroes" / "mage.json");
  fs::create_symlink("nowhere.json", root / "heroes" / "ghost.json");
  // Stops the test if the pipe cannot be made, since the expected pipe line could not appear.
  ASSERT_EQ(mkfifo((root / "heroes" / "pipe.json").c_str(), 0600), 0);
  Write("levels/one.json",
        R"({"levelSettings": {"stages": [{"stageType": "Encounter", "encounter": {"wave": {"spawns": [
    {"time": 0, "character": "monster"}]}}}]}})");
  // Names knight and mage but neither ghost nor pipe, so those two give an error without a
  // warning. Knight is named twice, as a hero and as a reward item, and each place gets its own
  // warning pointing at the same file.
  const std::string settings = R"({"heroes": ["knight", "mage", "archer"], "levels": ["one"],
    "defaultChestRewards": [{"item": "knight", "count": 1}]})";
  Write("settings.json", settings);
  using Engine::LogLevel;

  ContentLibrary lib = ContentLoader::Load(folder);
  ExpectLines({
      {LogLevel::Error, "heroes/ghost.json: expected a file, found a link that leads nowhere"},
      {LogLevel::Error, "heroes/knight.json: expected a file, found a folder"},
      {LogLevel::Error, "heroes/mage.json: expected a file, found a device"},
      {LogLevel::Error, "heroes/pipe.json: expected a file, found a pipe"},
      {LogLevel::Warning, "settings.json: heroes[0]: left out: see heroes/knight.json"},
      {LogLevel::Warning, "settings.json: heroes[1]: left out: see heroes/mage.json"},
      {LogLevel::Warning, "settings.json: defaultChestRewards[0].item: left out: see heroes/knight.json"},
  });
  // The four entries that are no files; the three warnings that follow from them do not count.
  EXPECT_EQ(lib.errors, 4);
  ASSERT_EQ(lib.settings->settings->heroes.size(), 1u);
  EXPECT_EQ(lib.settings->settings->heroes[0]->name, "archer");

  // The settings still name three heroes and the reward, so four names now lead into a missing
  // folder, and a single line has to cover them all.
  fs::remove_all(root / "heroes");
  // ExpectLines compares the whole log, so the lines of the previous load must go first.
  h.Log().Clear();
  lib = ContentLoader::Load(folder);
  ExpectLines({{LogLevel::Error, "heroes/: missing from " + folder}});
  EXPECT_EQ(lib.errors, 1);
  EXPECT_TRUE(lib.settings->settings->heroes.empty());

  // The third round puts a folder in place of the settings file. heroes/ is still missing as well,
  // yet only the settings line is expected.
  fs::remove(root / "settings.json");
  fs::create_directory(root / "settings.json");
  h.Log().Clear();
  lib = ContentLoader::Load(folder);
  ExpectLines({{LogLevel::Error, "settings.json: expected a file, found a folder"}});
}

}  // namespace
