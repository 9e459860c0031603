/*
 * Runs start-up and saves against real files in the test's data folder and checks what survives. A
 * test puts a player file in place, StartManager loads it into the current GameData, the
 * assertions read GameData's static functions, and a save writes the file that is then parsed
 * again. The file has to be there before the manager is created. GameData's current instance is
 * shared state, so a test that starts the game more than once installs a new one first; otherwise
 * values from the previous round could pass for loaded ones.
 */
#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ossikern/files/read_write_helper.h"
#include "tamberlo/flow/game_manager.h"
#include "tamberlo/game_fixture.h"
#include "tamberlo/progress/save_data.h"

using namespace TamberloTesting;

namespace {

// Makes writes into a folder fail while it lives. Root writes into read-only folders anyway, so as root
// a file size limit of nothing stands in (with its signal ignored, a write then fails with EFBIG).
class UnwritableFolder {
 public:
  // The folder's mode changes for any user, but the file size limit is lowered for root alone.
  // That limit covers the whole process, so as root no regular file anywhere can grow while this
  // object lives.
  explicit UnwritableFolder(std::string folder) : _folder(std::move(folder)) {
    chmod(_folder.c_str(), 0555);
    if (geteuid() != 0) return;
    getrlimit(RLIMIT_FSIZE, &_limit);
    rlimit none = _limit;
    // The soft limit alone drops to 0; the hard limit stays, which leaves room to raise the soft
    // one again later.
    none.rlim_cur = 0;
    // Has to come before the limit is lowered: a write beyond the limit raises SIGXFSZ, whose
    // default action ends the process before the write could return an error.
    _oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &none);
  }
  ~UnwritableFolder() {
    chmod(_folder.c_str(), 0755);
    // Same test as in the constructor: for other users _limit and _oldSignal were never filled,
    // and writing them back would set a limit of 0.
    if (geteuid() != 0) return;
    // Undone in reverse, so the signal stays ignored until the limit is back.
    setrlimit(RLIMIT_FSIZE, &_limit);
    std::signal(SIGXFSZ, _oldSignal);
  }

 private:
  std::string _folder;
  rlimit _limit{};
  void (*_oldSignal)(int) = SIG_DFL;
};

// Lines of a level starting with `start`.
int Lines(const Engine::LogCapture& log, Engine::LogLevel level, std::string_view start = {}) {
  // An empty `start` matches any text, so leaving it out counts all lines of the level.
  return static_cast<int>(
      std::count_if(log.Lines().begin(), log.Lines().end(),
                    [&](const Engine::LogLine& l) { return l.level == level && l.text.starts_with(start); }));
}

// Fixture with a small fixed content of three heroes, two charms and one level. The assets are
// members, so a test can compare what GameData returns with the very objects listed in the
// settings.
class PlayerFileTest : public GameTest {
 protected:
  // The assets are declared further down but have their values before this body runs, since member
  // initialisers come first.
  PlayerFileTest() {
    Settings().heroes = {knight, archer, mage};
    Settings().charms = {ring, clover};
    Settings().levels = {Level("one")};
  }
  // Start-up reads the player file in the manager's creation step.
  GameManager* StartManager() {
    // The settings are handed over in the callback rather than after the call, because by the time
    // the call returns the player file has been read against them.
    return Engine::SceneObject::Create("GameManager")->AddComponentWith<GameManager>([this](GameManager& m) {
      m.gameSettingsAsset = asset;
    });
  }
  // Path of the n-th damaged file set aside; numbering starts at 1.
  std::string KeptCopy(int n) const {
    return Engine::Files::Combine({h.DataFolder(), "player.damaged-" + std::to_string(n) + ".txt"});
  }
  // Turns charms into their ids, in list order, so that a comparison checks the order too and a
  // failure prints readable names.
  static std::vector<std::string> Ids(const std::vector<GameData::CharmPtr>& charms) {
    std::vector<std::string> ids;
    for (const auto& c : charms) ids.push_back(c->id);
    return ids;
  }

  std::shared_ptr<HeroAsset> knight = Hero("knight"), archer = Hero("archer", 1, 1),
                             mage = Hero("mage", 2, 2);
  std::shared_ptr<Charm::CharmAsset> ring = CharmOf("ring"), clover = CharmOf("clover", 1, 2);
};

// With no file, the starting hero is owned without any unlock. Mage and clover are not due yet and
// so do not appear at all. The text fixes the key order, the indent of two spaces and the lack of
// a final line break; a new saved key has to be added here in its place.
TEST_F(PlayerFileTest, NewPlayersFirstSaveIsByteExact) {
  GameManager* manager = StartManager();
  manager->CheckUnlocks();  // the menu's first opening: archer and ring are due
  manager->Save();
  EXPECT_EQ(ReadFile(PlayerFile()),
            "{\n"
            "  \"coins\": 0,\n"
            "  \"gems\": 0,\n"
            "  \"didShowPlaceItemTutorial\": false,\n"
            "  \"didShowDropTutorial\": false,\n"
            "  \"levelsCompleted\": 0,\n"
            "  \"levelMaxDay\": 0,\n"
            "  \"unlockedHeroes\": [\n"
            "    {\n"
            "      \"id\": \"knight\",\n"
            "      \"owned\": true,\n"
            "      \"level\": 0\n"
            "    },\n"
            "    {\n"
            "      \"id\": \"archer\",\n"
            "      \"owned\": false,\n"
            "      \"level\": 0\n"
            "    }\n"
            "  ],\n"
            "  \"activeHero\": \"knight\",\n"
            "  \"unlockedCharms\": [\n"
            "    \"ring\"\n"
            "  ],\n"
            "  \"ownedCharms\": [],\n"
            "  \"activeCharm\": null\n"
            "}");
}

TEST_F(PlayerFileTest, LoadAppliesTheOrderRules) {
  // Each entry tests one rule: archer is active but not owned, ghost and lost are unknown ids,
  // mage comes twice with different values, ring is active but listed as unlocked only, and clover
  // is in both charm lists.
  WritePlayerFile(R"({"coins": 7, "gems": 3, "levelsCompleted": 2, "levelMaxDay": 5, "extra": 1,
    "unlockedHeroes": [{"id": "archer", "owned": false, "level": 2}, {"id": "ghost", "owned": true, "level": 1},
                       {"id": "mage", "owned": true, "level": 1}, {"id": "mage", "owned": false, "level": 4}],
    "activeHero": "archer", "ownedCharms": ["clover", "lost"], "unlockedCharms": ["ring", "clover"],
    "activeCharm": "ring"})");
  GameManager* manager = StartManager();

  EXPECT_EQ(GameData::Coins(), 7);
  EXPECT_EQ(GameData::Gems(), 3);
  EXPECT_EQ(GameData::LevelsCompleted(), 2);
  EXPECT_EQ(GameData::LevelDaysCompleted(), 5);
  EXPECT_EQ(GameData::ActiveHero(), archer) << "the active hero becomes owned and active";
  auto& records = GameData::HeroDatas();
  ASSERT_EQ(records.size(), 4u) << "unknown ids left out, duplicates kept, the starting hero added last";
  EXPECT_EQ(records[0]->asset, archer);
  EXPECT_TRUE(records[0]->owned);
  EXPECT_EQ(records[0]->level, 2);
  EXPECT_EQ(records[1]->asset, mage);
  EXPECT_EQ(records[2]->asset, mage);
  EXPECT_EQ(records[3]->asset, knight);
  EXPECT_TRUE(records[3]->owned);
  EXPECT_EQ(GameData::ActiveCharm(), ring) << "an active charm not listed as owned is owned";
  // Ring comes first although the file's owned list names only clover and lost.
  EXPECT_EQ(Ids(GameData::OwnedCharms()), (std::vector<std::string>{"ring", "clover"}));
  EXPECT_TRUE(GameData::UnlockedCharms().empty()) << "a charm in both lists is owned only";

  manager->Save();
  const auto saved = nlohmann::ordered_json::parse(ReadFile(PlayerFile()));
  // The four records (archer, mage, mage, knight) shrink to three entries, and ghost is added
  // behind them. The merged mage keeps the first one's place, index 1, but takes the second one's
  // level 4 and owned false.
  ASSERT_EQ(saved["unlockedHeroes"].size(), 4u) << "two records of one hero make one entry";
  EXPECT_EQ(saved["unlockedHeroes"][1]["id"], "mage");
  EXPECT_EQ(saved["unlockedHeroes"][1]["level"], 4) << "the later record's values";
  EXPECT_EQ(saved["unlockedHeroes"][1]["owned"], false);
  // Ids the content does not know (a broken asset file) are kept as they were, not lost by the save.
  EXPECT_EQ(saved["unlockedHeroes"][3],
            nlohmann::ordered_json::parse(R"({"id": "ghost", "owned": true, "level": 1})"));
  // The unknown charm follows the known ones, as the unknown hero does.
  EXPECT_EQ(saved["ownedCharms"], nlohmann::ordered_json::parse(R"(["ring", "clover", "lost"])"));
  // Unknown ids survive a save, but unknown keys do not.
  EXPECT_FALSE(saved.contains("extra"));
}

TEST_F(PlayerFileTest, UnknownActiveHeroFallsBackToTheStartingHero) {
  WritePlayerFile(R"({"activeHero": "ghost", "activeCharm": "ghost"})");
  StartManager();
  EXPECT_EQ(GameData::ActiveHero(), knight);
  // A charm has no fallback as a hero does: having none active is a valid state.
  EXPECT_EQ(GameData::ActiveCharm(), nullptr);
  EXPECT_EQ(GameData::OwnedHeroes(), (std::vector<GameData::HeroPtr>{knight}));
}

// A hero or charm file that failed to load (or broken settings) must not cost the player their choice.
TEST_F(PlayerFileTest, StoredChoicesSurviveContentThatLacksThem) {
  struct Case {
    const char* what;
    std::vector<std::shared_ptr<const HeroAsset>> heroes;
    std::vector<std::shared_ptr<const Charm::CharmAsset>> charms;
  };
  // The file written below names archer and ring, which neither case's content has.
  const Case cases[] = {{"the chosen hero and charm are missing", {knight}, {clover}},
                        {"no heroes and no charms at all", {}, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new instance for each case, so that the choices made at the end of the first case cannot
    // be what the second one saves.
    data = std::make_shared<GameData>();
    data->MakeInstance();
    Settings().heroes = c.heroes;
    Settings().charms = c.charms;
    WritePlayerFile(R"({"activeHero": "archer", "activeCharm": "ring"})");
    GameManager* manager = StartManager();
    // The stored charm is not shown to the game, yet the save below still has to write its id.
    EXPECT_EQ(GameData::ActiveCharm(), nullptr);
    manager->Save();
    auto saved = nlohmann::ordered_json::parse(ReadFile(PlayerFile()));
    EXPECT_EQ(saved["activeHero"], "archer");
    EXPECT_EQ(saved["activeCharm"], "ring");
    if (!c.heroes.empty()) {
      // Mage is not among this case's heroes either; the choice is made with the asset itself, and
      // its id is what gets saved.
      GameData::SetActiveHero(mage);
      GameData::SetActiveCharm(clover);
      manager->Save();
      saved = nlohmann::ordered_json::parse(ReadFile(PlayerFile()));
      EXPECT_EQ(saved["activeHero"], "mage") << "a new choice replaces the stored one";
      EXPECT_EQ(saved["activeCharm"], "clover");
    }
    Engine::Destroy(manager->Object());
    h.Step();
  }
}

// Ids the content does not know are written back, each once and in their order; many of them must not
// make the save slow (its speed is not timed here).
TEST_F(PlayerFileTest, ManyUnknownIdsAreKeptOnceInOrder) {
  constexpr int kIds = 5000;
  auto file =
      nlohmann::ordered_json::parse(R"({"unlockedHeroes": [], "ownedCharms": [], "unlockedCharms": []})");
  // Odd numbers put the same id in both charm lists, even ones put a separate "gone" id in the
  // unlocked list. After the save, 2500 of the 5000 unlocked ids should remain: gone0, gone2 and
  // so on.
  for (int i = 0; i < kIds; ++i) {
    const std::string id = "lost" + std::to_string(i);
    file["unlockedHeroes"].push_back({{"id", id}, {"owned", true}, {"level", i % 7}});
    file["ownedCharms"].push_back(id);
    file["unlockedCharms"].push_back(i % 2 ? id : "gone" + std::to_string(i));
  }
  // A second lost0 with other values. The first one, with level 0, has to win, unlike two records
  // of a known hero, where the later values are saved.
  file["unlockedHeroes"].push_back({{"id", "lost0"}, {"owned", false}, {"level", 3}});
  WritePlayerFile(file.dump());
  StartManager()->Save();

  const auto saved = nlohmann::ordered_json::parse(ReadFile(PlayerFile()));
  // Known heroes are written before unknown ids, so the unknown ones start at index 1, hence the i
  // + 1 below.
  ASSERT_EQ(saved["unlockedHeroes"].size(), kIds + 1u)
      << "the starting hero first, then each unknown id once";
  EXPECT_EQ(saved["unlockedHeroes"][0]["id"], "knight");
  ASSERT_EQ(saved["ownedCharms"].size(), static_cast<size_t>(kIds));
  ASSERT_EQ(saved["unlockedCharms"].size(), kIds / 2u) << "an id also owned is owned only";
  for (int i = 0; i < kIds; ++i) {
    const std::string id = "lost" + std::to_string(i);
    ASSERT_EQ(saved["unlockedHeroes"][i + 1]["id"], id);
    ASSERT_EQ(saved["unlockedHeroes"][i + 1]["level"], i % 7) << "the first entry of an id is kept";
    ASSERT_EQ(saved["ownedCharms"][i], id);
  }
  EXPECT_EQ(saved["unlockedCharms"][0], "gone0");
}

// A new player's file as a save writes it.
constexpr const char* kNewPlayer = R"({"coins": 0, "gems": 0, "didShowPlaceItemTutorial": false,
  "didShowDropTutorial": false, "levelsCompleted": 0, "levelMaxDay": 0, "unlockedHeroes": [], "activeHero": null,
  "unlockedCharms": [], "ownedCharms": [], "activeCharm": null})";

// A whole file: `keys` as they stand, then each other key a save writes with a new player's value.
std::string Whole(const std::string& keys) {
  // Parsed only to learn which keys are given. The text itself is passed on untouched, because a
  // parsed copy would merge repeated keys and the cases with "coins" given twice would lose what
  // they test. `keys` must hold at least one member, as the first filled-in key is put after a
  // comma.
  const auto given = nlohmann::ordered_json::parse("{" + keys + "}");
  std::string text = "{" + keys;
  // Needs a name of its own: items() refers to the object it is called on, and a temporary would
  // be gone before the loop starts.
  const auto whole = nlohmann::ordered_json::parse(kNewPlayer);
  for (const auto& [key, value] : whole.items())
    if (!given.contains(key)) text += ", " + nlohmann::ordered_json(key).dump() + ": " + value.dump();
  return text + "}";
}

// Every save writes every key, and so did every earlier version: a whole file is no damage, whatever its ids.
TEST_F(PlayerFileTest, WholeFilesLoadWithoutAWord) {
  // Retired and old are ids the content lacks; they must cause neither a warning nor a copy set
  // aside.
  WritePlayerFile(Whole(R"("coins": 1250, "gems": 14, "didShowDropTutorial": true, "levelsCompleted": 2,
    "levelMaxDay": 7, "unlockedHeroes": [{"id": "knight", "owned": true, "level": 3},
    {"id": "retired", "owned": true, "level": 5}], "activeHero": "knight", "unlockedCharms": ["clover"],
    "ownedCharms": ["ring", "old"], "activeCharm": "ring")"));
  // The file is not written anew between the rounds: the second one reads what the first one's
  // save left, so a save that the loader would complain about fails here.
  for (const char* round : {"as written", "as saved"}) {
    SCOPED_TRACE(round);
    data = std::make_shared<GameData>();
    data->MakeInstance();
    // Made anew in each round and before the start, so the count below covers this load's
    // warnings.
    Engine::LogCapture log;
    GameManager* manager = StartManager();
    EXPECT_EQ(GameData::Coins(), 1250);
    EXPECT_EQ(Lines(log, Engine::LogLevel::Warning), 0);
    EXPECT_FALSE(std::filesystem::exists(KeptCopy(1)));
    manager->Save();
    Engine::Destroy(manager->Object());
    h.Step();
  }
}

// Every stored number is range-checked into its field's type; every damage is said with the key and the
// reason, the file kept aside byte for byte, and the game starts from what could be read.
TEST_F(PlayerFileTest, DamagedPlayerFilesAreReportedKeptAsideAndTheLoadGoesOn) {
  // File writes the case's text and expects the load to find damage. Folder puts a directory where
  // the player file belongs. ReadOnlyFolder writes a whole file and then blocks writing, so
  // loading works and saving fails.
  enum class Place { File, Folder, ReadOnlyFolder };
  struct Case {
    const char* what;
    // A std::string, since the binary case begins with a zero byte that would end a C string at
    // once.
    std::string text;
    int coins, gems;
    GameData::HeroPtr active;
    // Give one part for every warning expected: the number of warnings is checked as well as their
    // text, so an extra one fails the case too.
    std::vector<std::string> warnings;  // parts of the warnings said at load
    std::function<void()> more = {};
    Place place = Place::File;
  };
  // Renames a key after Whole has filled in the rest; with the new name passed to Whole, it would
  // add the real key again and nothing would be missing. `from` must occur in the text, otherwise
  // replace throws, and only its first occurrence changes.
  auto renamed = [](std::string text, std::string_view from, std::string_view to) {
    return text.replace(text.find(from), from.size(), to);
  };
  // Gives -1 for a hero without a record, so that a lost record is not taken for one at level 0.
  auto level = [](const GameData::HeroPtr& hero) {
    GameData::HeroDataPtr record;
    return GameData::GetHeroData(hero, record) ? record->level : -1;
  };
  // In the deep nesting case the opening object is level 1 and the first 31 brackets reach level
  // 32. The 32nd bracket is one too many; with the 10 bytes of text before the brackets, it is
  // byte 42.
  const Case cases[] = {
      {"cut short", R"({"coins": 12, "gems")", 0, 0, knight, {"player.txt: not valid JSON"}},
      {"not JSON", "coins = 12", 0, 0, knight, {"player.txt: not valid JSON"}},
      {"binary", std::string("\x00\x9f\xff{\x01", 5), 0, 0, knight, {"player.txt: not valid JSON"}},
      {"empty", "", 0, 0, knight, {"player.txt: holds no record"}},
      {"null", "null", 0, 0, knight, {"player.txt: holds no record"}},
      {"not an object", R"([{"coins": 5}])", 0, 0, knight, {"player.txt: expected an object"}},
      {"nested far too deep",
       R"({"coins": )" + std::string(50000, '[') + std::string(50000, ']') + R"(, "gems": 1})",
       0,
       0,
       knight,
       {"player.txt: nested deeper than 32 levels (at byte 42)"}},
      {"wrong shapes",
       Whole(
           R"("coins": "many", "gems": 4, "unlockedHeroes": {"id": "mage"}, "ownedCharms": "ring", "activeHero": 3)"),
       0,
       4,
       knight,
       {"player.txt: coins: expected a non-negative integer", "player.txt: unlockedHeroes: expected a list",
        "player.txt: ownedCharms: expected a list of texts",
        "player.txt: activeHero: expected a text or null"}},
      {"nulls",
       Whole(
           R"("coins": 50, "gems": null, "unlockedHeroes": null, "ownedCharms": null, "unlockedCharms": null,
           "activeHero": "archer", "activeCharm": null)"),
       50,
       0,
       archer,
       {"player.txt: gems: expected a non-negative integer", "player.txt: unlockedHeroes: expected a list",
        "player.txt: ownedCharms: expected a list of texts",
        "player.txt: unlockedCharms: expected a list of texts"}},
      {"a bad field loses only itself",
       Whole(R"("coins": 5, "unlockedHeroes": [{"id": "mage", "owned": true, "level": "three"}, 7,
           {"id": "archer", "owned": "yes", "level": 4}, {"id": 5, "owned": true}, {"owned": true, "level": 2}])"),
       5,
       0,
       knight,
       {"player.txt: unlockedHeroes[0].level: expected an integer from 0 to 20",
        "player.txt: unlockedHeroes[1]: expected an object",
        "player.txt: unlockedHeroes[2].owned: expected true or false",
        "player.txt: unlockedHeroes[3].id: expected a non-empty text",
        "player.txt: unlockedHeroes[3].level: missing", "player.txt: unlockedHeroes[4].id: missing"},
       [&] {
         // The unreadable level falls back to 0, but the record and its ownership stay.
         EXPECT_EQ(level(mage), 0);
         EXPECT_EQ(level(archer), 4) << "the upgraded hero keeps its level";
         // Archer is missing here because "yes" is no boolean and counts as not owned. Knight
         // comes last, added as the starting hero.
         EXPECT_EQ(GameData::OwnedHeroes(), (std::vector<GameData::HeroPtr>{mage, knight}));
       }},
      {"huge numbers",
       Whole(R"("coins": 99999999999999999999, "gems": 3000000000, "levelsCompleted": 1e30,
           "unlockedHeroes": [{"id": "mage", "owned": true, "level": 2147483648}])"),
       INT_MAX,
       INT_MAX,
       knight,
       {"player.txt: coins: expected a non-negative integer, found 1e+20; using 2147483647",
        "player.txt: gems: expected a non-negative integer, found 3000000000; using 2147483647",
        "player.txt: levelsCompleted: expected a non-negative integer, found 1e+30; using 2147483647",
        "player.txt: unlockedHeroes[0].level: expected an integer from 0 to 20, found 2147483648; using 20"},
       [&] {
         // The value is clamped before it becomes an int; converting 1e30 directly would be
         // undefined in C++.
         EXPECT_EQ(GameData::LevelsCompleted(), INT_MAX);
         // The file's 2147483648 is one more than an int holds, so the range check has to come
         // before any narrowing.
         EXPECT_EQ(level(mage), 20) << "the highest level, not 0";
       }},
      {"negative numbers",
       Whole(R"("coins": -5, "gems": -1, "levelsCompleted": -3, "levelMaxDay": -4)"),
       0,
       0,
       knight,
       {"player.txt: coins: expected a non-negative integer, found -5; using 0",
        "player.txt: gems: expected a non-negative integer, found -1; using 0",
        "player.txt: levelsCompleted: expected a non-negative integer, found -3; using 0",
        "player.txt: levelMaxDay: expected a non-negative integer, found -4; using 0"},
       [] { EXPECT_EQ(GameData::LevelDaysCompleted(), 0); }},
      {"fractional numbers",
       Whole(R"("coins": 12.75, "gems": 2.5)"),
       12,
       2,
       knight,
       {"player.txt: coins: expected a non-negative integer, found 12.75; using 12",
        "player.txt: gems: expected a non-negative integer, found 2.5; using 2"}},
      {"a key renamed",
       renamed(Whole(R"("gems": 2147000000)"), R"("gems")", R"("gums")"),
       0,
       0,
       knight,
       {"player.txt: gems: missing", "player.txt: gums: unknown field"}},
      {"a hero's keys renamed",
       Whole(
           R"("unlockedHeroes": [{"id": "mage", "owned": true, "Level": 4}, {"id": "archer", "owled": true, "level": 2}])"),
       0,
       0,
       knight,
       {"player.txt: unlockedHeroes[0].level: missing", "player.txt: unlockedHeroes[0].Level: unknown field",
        "player.txt: unlockedHeroes[1].owned: missing", "player.txt: unlockedHeroes[1].owled: unknown field"},
       [&] {
         // Keys are case-sensitive: "Level" does not count as "level", so its 4 is not used.
         EXPECT_EQ(level(mage), 0);
         EXPECT_EQ(GameData::OwnedHeroes(), (std::vector<GameData::HeroPtr>{mage, knight}));
       }},
      {"an empty object",
       "{}",
       0,
       0,
       knight,
       {"player.txt: coins: missing", "player.txt: gems: missing",
        "player.txt: didShowPlaceItemTutorial: missing", "player.txt: didShowDropTutorial: missing",
        "player.txt: levelsCompleted: missing", "player.txt: levelMaxDay: missing",
        "player.txt: unlockedHeroes: missing", "player.txt: activeHero: missing",
        "player.txt: unlockedCharms: missing", "player.txt: ownedCharms: missing",
        "player.txt: activeCharm: missing"}},
      {"keys repeated",
       Whole(
           R"("coins": 9, "coins": 7, "unlockedHeroes": [{"id": "mage", "owned": true, "level": 3, "level": 1}],
           "unlockedHeroes": [])"),
       7,
       0,
       knight,
       {"player.txt: coins: repeated; the last one was read",
        "player.txt: unlockedHeroes[0].level: repeated; the last one was read",
        "player.txt: unlockedHeroes: repeated; the last one was read"}},
      {"ids listed twice",
       Whole(
           R"("unlockedHeroes": [{"id": "mage", "owned": true, "level": 3}, {"id": "archer", "owned": true, "level": 0},
           {"id": "mage", "owned": false, "level": 0}], "ownedCharms": ["ring", "ring", "ring"])"),
       0,
       0,
       knight,
       {"player.txt: unlockedHeroes: 'mage' is listed more than once",
        "player.txt: ownedCharms: 'ring' is listed more than once"}},
      {"a folder in its place", "", 0, 0, knight, {"is a folder; started a new player"}, {}, Place::Folder},
      {"a read-only data folder",
       Whole(R"("coins": 30, "activeHero": "mage")"),
       30,
       0,
       mage,
       {},
       {},
       Place::ReadOnlyFolder},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Copies set aside by the previous case go as well; with one left, the next copy would get the
    // number 2 and KeptCopy(1) would be the wrong file.
    for (const auto& entry : std::filesystem::directory_iterator(h.DataFolder()))
      std::filesystem::remove_all(entry);
    data = std::make_shared<GameData>();
    data->MakeInstance();
    if (c.place == Place::Folder)
      std::filesystem::create_directory(PlayerFile());
    else
      WritePlayerFile(c.text);
    // Locked only after the case's file is written, and held until the end of this round so that
    // both saves below run into it. The unlocking at the end of the round lets the next one empty
    // the folder.
    std::optional<UnwritableFolder> locked;
    if (c.place == Place::ReadOnlyFolder) locked.emplace(h.DataFolder());

    Engine::LogCapture log;
    GameManager* manager = StartManager();
    EXPECT_EQ(GameData::Coins(), c.coins);
    EXPECT_EQ(GameData::Gems(), c.gems);
    EXPECT_EQ(GameData::ActiveHero(), c.active);
    // Runs before the saves, so it sees the state exactly as loaded.
    if (c.more) c.more();
    for (const std::string& warning : c.warnings)
      EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, warning)) << warning;
    // A whole, faultless text with Place::File would therefore fail its case: a copy and its
    // warning are expected for each.
    const bool damaged = c.place == Place::File;
    EXPECT_EQ(log.Contains(Engine::LogLevel::Warning, "kept it as " + KeptCopy(1)), damaged);
    if (damaged) {
      EXPECT_EQ(ReadFile(KeptCopy(1)), c.text) << "kept byte for byte";
    }
    // For example, the negative numbers give four faults and one line for the copy, five in all;
    // the folder gives one line, the read-only data folder none.
    EXPECT_EQ(Lines(log, Engine::LogLevel::Warning), static_cast<int>(c.warnings.size()) + (damaged ? 1 : 0))
        << "one line per fault and one for the copy";

    manager->Save();
    // The second save shows that a repeated failure adds no further error line and that a copy
    // once set aside stays as it is.
    manager->Save();
    if (damaged) {
      std::vector<std::string> faults;
      // Reads the file back without the game: the callback collects the name of each faulty field,
      // and a missing key would be one, so an empty list means that all keys were written.
      auto saved = Quorvel::Ossikern::ReadWriteHelper::ReadSync<SaveData>(
          {h.DataFolder(), "player.txt"},
          [&faults](std::string_view f, std::string_view) { faults.emplace_back(f); });
      EXPECT_TRUE(saved && faults.empty()) << "the next save writes a sound file";
      EXPECT_EQ(ReadFile(KeptCopy(1)), c.text) << "the save leaves the copy alone";
    } else {
      EXPECT_EQ(Lines(log, Engine::LogLevel::Error, "The player file could not be saved: "), 1)
          << "a failing save is reported once";
    }
    Engine::Destroy(manager->Object());
    h.Step();
  }
}

// A save killed at any moment leaves the old file or the new one, whole; the temporary files that killed
// saves leave behind are gone after the next start, and nothing else of the folder is touched.
TEST_F(PlayerFileTest, KilledSavesLeaveAWholeFileAndTheNextStartRemovesTheirTempFiles) {
  // The ids are unknown to the content, so each save carries all 1000 along, which makes the file
  // long without needing any assets.
  auto file = nlohmann::ordered_json::parse(R"({"ownedCharms": []})");
  for (int i = 0; i < 1000; ++i) file["ownedCharms"].push_back("lost" + std::to_string(i));  // a long write
  WritePlayerFile(file.dump());
  GameManager* manager = StartManager();
  // Replaces the partial file above by a whole one before any child starts. A child killed before
  // its first save is done leaves this file, and the checks below must find no missing key in it.
  manager->Save();
  // Looks much like a temporary file but has one number after "tmp-" where the removed ones have
  // two, so the start has to leave it.
  const std::string other = Engine::Files::Combine({h.DataFolder(), "notes.txt.tmp-1"});
  std::ofstream(other) << "not the player file's";

  // The fixed seed repeats the same delays in each run; where in a save the kill falls still
  // depends on the machine.
  std::mt19937 random(12);
  for (int attempt = 0; attempt < 100; ++attempt) {
    // The child works on its own copy of the game's memory. Its coins and gems never reach the
    // parent, so the file is the only thing the two share.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Each save holds one number twice, so a mix of two saves shows.
      for (int i = 1;; ++i) {
        GameData::SetCoins(i);
        GameData::SetGems(i);
        manager->Save();
      }
    }
    // Up to 6 ms, so kills can fall before the first save, within one or between two.
    usleep(std::uniform_int_distribution<useconds_t>(0, 6000)(random));
    // SIGKILL cannot be caught, so no clean-up code runs in the child and a half-written temporary
    // file stays behind.
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so nothing writes to the folder while the file is
    // read.
    waitpid(child, &status, 0);
    // The child's loop has no end, so leaving in any other way than by the signal means that a
    // save broke it.
    ASSERT_TRUE(WIFSIGNALED(status));

    std::vector<std::string> faults;
    auto saved = Quorvel::Ossikern::ReadWriteHelper::ReadSync<SaveData>(
        {h.DataFolder(), "player.txt"},
        [&faults](std::string_view f, std::string_view) { faults.emplace_back(f); });
    ASSERT_TRUE(saved.has_value()) << "after kill " << attempt;
    ASSERT_TRUE(faults.empty()) << "after kill " << attempt;
    // Both may be 0 if no child has finished a save yet; a 5 beside a 6 would be a mix of two
    // saves.
    ASSERT_EQ(saved->coins, saved->gems) << "after kill " << attempt;
    ASSERT_EQ(saved->ownedCharms.size(), 1000u) << "after kill " << attempt;
  }

  Engine::Destroy(manager->Object());
  h.Step();
  // The parent never set coins or gems itself, but a new instance makes sure that the last check
  // sees what this start reads from the file.
  data = std::make_shared<GameData>();
  data->MakeInstance();
  std::ofstream(PlayerFile() + ".tmp-1-1") << "{\"coins\":";  // at least one, however the kills fell
  StartManager();
  for (const auto& entry : std::filesystem::directory_iterator(h.DataFolder()))
    EXPECT_FALSE(entry.path().filename().string().starts_with("player.txt.tmp-")) << entry.path();
  EXPECT_TRUE(std::filesystem::exists(other));
  // The last killed child's file, or the one before it, also has to load as one whole save through
  // the real start-up.
  EXPECT_EQ(GameData::Coins(), GameData::Gems());
}

}  // namespace
