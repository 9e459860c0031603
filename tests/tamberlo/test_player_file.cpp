/*
 * Puts JSON text on disk as the player file, starts a GameManager that loads it into the current
 * GameData instance, and checks the result through GameData's static accessors. Several tests then
 * call Save and compare the file written back, which covers the whole way from disk to memory and
 * out again. The file has to be written before StartManager, as the load happens while the manager
 * is being created. Heroes and charms are matched by id against the settings filled in by the
 * fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "game_fixture.h"
#include "tamberlo/game_manager.h"

using namespace TamberloTesting;

namespace {

class PlayerFileTest : public GameTest {
 protected:
  // Content comes first because the load resolves ids against it. The knight, first in the list,
  // is the hero the tests expect as the starting one.
  PlayerFileTest() {
    Settings().heroes = {knight, archer, mage};
    Settings().charms = {ring, clover};
    Settings().levels = {Level("one")};
  }
  // Start-up reads the player file in the manager's creation step.
  GameManager* StartManager() {
    // The asset is set inside the callback, since assigning it after AddComponentWith returns
    // would be too late for the load.
    return Engine::SceneObject::Create("GameManager")->AddComponentWith<GameManager>([this](GameManager& m) {
      m.gameSettingsAsset = asset;
    });
  }
  // Copies count from 1, so KeptCopy(1) is player.damaged-1.txt.
  std::string KeptCopy(int n) const {
    return Engine::Files::Combine({h.DataFolder(), "player.damaged-" + std::to_string(n) + ".txt"});
  }
  // Keeps the list's order, so comparing the result checks order as well as content.
  static std::vector<std::string> Ids(const std::vector<GameData::CharmPtr>& charms) {
    std::vector<std::string> ids;
    for (const auto& c : charms) ids.push_back(c->id);
    return ids;
  }

  // The larger arguments of mage and clover keep them out of the first CheckUnlocks, which brings
  // in archer and ring only.
  std::shared_ptr<HeroAsset> knight = Hero("knight"), archer = Hero("archer", 1, 1),
                             mage = Hero("mage", 2, 2);
  std::shared_ptr<Charm::CharmAsset> ring = CharmOf("ring"), clover = CharmOf("clover", 1, 2);
};

// Fixes key order, two-space indent, the empty list, the null charm and the missing final newline.
// The knight is owned without any file, while the archer is only unlocked and so is written with
// owned false.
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

// The file lists archer, ghost, mage and mage again. Loading skips ghost and appends the knight,
// giving archer, mage, mage, knight. The archer is stored as not owned, but being active makes it
// owned while its level 2 stays.
TEST_F(PlayerFileTest, LoadAppliesTheOrderRules) {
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
  // The ring is listed only as unlocked, yet being active puts it into the owned list, ahead of
  // the clover. The unknown id "lost" is left out here but comes back in the save.
  EXPECT_EQ(Ids(GameData::OwnedCharms()), (std::vector<std::string>{"ring", "clover"}));
  EXPECT_TRUE(GameData::UnlockedCharms().empty()) << "a charm in both lists is owned only";

  manager->Save();
  const auto saved = nlohmann::ordered_json::parse(ReadFile(PlayerFile()));
  // The two mage records merge at the first one's place, so archer, mage and knight make three,
  // and the unknown ghost goes last as the fourth.
  ASSERT_EQ(saved["unlockedHeroes"].size(), 4u) << "two records of one hero make one entry";
  EXPECT_EQ(saved["unlockedHeroes"][1]["id"], "mage");
  EXPECT_EQ(saved["unlockedHeroes"][1]["level"], 4) << "the later record's values";
  EXPECT_EQ(saved["unlockedHeroes"][1]["owned"], false);
  // Ids the content does not know (a broken asset file) are kept as they were, not lost by the save.
  EXPECT_EQ(saved["unlockedHeroes"][3],
            nlohmann::ordered_json::parse(R"({"id": "ghost", "owned": true, "level": 1})"));
  EXPECT_EQ(saved["ownedCharms"], nlohmann::ordered_json::parse(R"(["ring", "clover", "lost"])"));
  // Unknown ids survive a save, but an unknown top-level key does not.
  EXPECT_FALSE(saved.contains("extra"));
}

// With no hero list in the file, the fallback also has to make the knight owned. A charm has no
// such fallback and becomes null.
TEST_F(PlayerFileTest, UnknownActiveHeroFallsBackToTheStartingHero) {
  WritePlayerFile(R"({"activeHero": "ghost", "activeCharm": "ghost"})");
  StartManager();
  EXPECT_EQ(GameData::ActiveHero(), knight);
  EXPECT_EQ(GameData::ActiveCharm(), nullptr);
  EXPECT_EQ(GameData::OwnedHeroes(), (std::vector<GameData::HeroPtr>{knight}));
}

// Hero levels are held to 0 through 20, so 99 loads as 20 and -2 as 0. A negative levelsCompleted
// becomes 0 with a warning that quotes the stored value.
TEST_F(PlayerFileTest, StoredValuesThatWouldBreakTheGameAreClamped) {
  WritePlayerFile(R"({"levelsCompleted": -3, "coins": -5,
    "unlockedHeroes": [{"id": "archer", "owned": true, "level": 99}, {"id": "mage", "owned": true, "level": -2}]})");
  StartManager();
  EXPECT_EQ(GameData::LevelsCompleted(), 0);
  EXPECT_EQ(GameData::Coins(), -5) << "coins are not the file's to judge";
  EXPECT_EQ(GameData::HeroDatas()[0]->level, 20);
  EXPECT_EQ(GameData::HeroDatas()[1]->level, 0);
  EXPECT_TRUE(h.Log().Contains(Engine::LogLevel::Warning, "levelsCompleted -3"));
}

// Each round starts from one damaged text. The first cannot be parsed, so even its coins of 12 are
// lost. In the others only the bad parts fall back to defaults: null lists leave the 50 coins and
// the archer intact, and coins of the wrong type leave the mage's record intact.
TEST_F(PlayerFileTest, DamagedFilesAreKeptAsideAndTheLoadGoesOn) {
  struct Case {
    const char* text;
    int coins;
    GameData::HeroPtr active;
  };
  const Case cases[] = {
      {"{\"coins\": 12, \"gems\"", 0, knight},  // cut short: nothing readable
      {R"({"coins": 50, "unlockedHeroes": null, "ownedCharms": null, "unlockedCharms": null, "activeHero": "archer"})",
       50, archer},
      {R"({"coins": "many", "unlockedHeroes": [{"id": "mage", "owned": true, "level": 1}, 3]})", 0, knight},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ++n;
    // GameData is shared through its instance, so each round needs a new one. Otherwise the 50
    // coins of round two could still be there in round three, which expects 0.
    data = std::make_shared<GameData>();
    data->MakeInstance();
    WritePlayerFile(c.text);
    // Opened before the load so that it catches the warning, and anew each round so that an
    // earlier round's message cannot pass for this one's.
    Engine::LogCapture log;
    GameManager* manager = StartManager();
    EXPECT_EQ(GameData::Coins(), c.coins);
    EXPECT_EQ(GameData::ActiveHero(), c.active);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "player.damaged-" + std::to_string(n) + ".txt"));
    EXPECT_EQ(ReadFile(KeptCopy(n)), c.text) << "kept byte for byte, earlier copies untouched";
    manager->Save();
    // Parsing throws on broken text, so this shows that the save left valid JSON where the damaged
    // file was.
    EXPECT_NO_THROW(nlohmann::ordered_json::parse(ReadFile(PlayerFile())));
    Engine::Destroy(manager->Object());
    h.Step();
  }
  // The loop checks each copy only in its own round; this reads all of them again after the last
  // one.
  for (int i = 1; i <= n; ++i) EXPECT_EQ(ReadFile(KeptCopy(i)), cases[i - 1].text);
  EXPECT_EQ(GameData::HeroDatas().size(), 2u) << "the readable hero entry survived the bad one";
}

}  // namespace
