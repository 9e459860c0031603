/*
 * Runs a GameManager on a handful of made-up heroes, charms and levels and checks start-up, scene
 * changes, unlocks, purchases and reported events. The fixture fills the settings, installs a
 * recording analytics service and registers stub Menu and Level scenes before a test creates its
 * manager. Tests then step the harness and, between steps, read the scene list, the loading view,
 * the log, GameData and the player file. The stub level's host counts its starts in a fixture
 * field, which reveals a level begun twice.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/analytics.h"
#include "engine/core/time.h"
#include "tamberlo/flow/game_manager.h"
#include "tamberlo/game_fixture.h"
#include "tamberlo/level/empty_level_controller.h"
#include "tamberlo/level/level_analytics.h"

using namespace TamberloTesting;

namespace {

// The events of a test, as lines.
struct RecordingAnalytics : LineAnalytics {
  // The base gets the address of events before events is constructed; this holds because
  // LineAnalytics just stores the pointer and writes through it when an event arrives.
  RecordingAnalytics() : LineAnalytics(&events) {}
  std::vector<std::string> events;
};

// A host whose start routine ends in its first step, counting how often it is started.
class InstantHost : public EmptyLevelController {
 public:
  // Must point at a counter before the host starts, since StartLevel writes through it; the Level
  // scene sets it in the init callback.
  int* starts = nullptr;
  Engine::Routine StartLevel() override {
    ++*starts;
    co_return;
  }
};

class GameManagerTest : public GameTest {
 protected:
  GameManagerTest() {
    Settings().heroes = {knight, archer, mage};
    Settings().charms = {ring, clover};
    Settings().levels = {first, last};
    auto service = std::make_unique<RecordingAnalytics>();
    analytics = service.get();  // the engine holds it until the world's reset
    Engine::Analytics::SetService(std::move(service));
    Engine::Scenes::Register("Menu", [](Engine::Scene&) { Engine::SceneObject::Create("MenuRoot"); });
    Engine::Scenes::Register("Level", [this](Engine::Scene&) {
      Engine::SceneObject::Create("LevelController")
          ->AddComponentWith<InstantHost>([this](InstantHost& host) { host.starts = &hostStarts; });
    });
  }

  // Settle the hero list first: start-up sorts it and picks the active hero before this returns.
  // The init callback gives the manager its fields before it starts.
  GameManager* StartManager(bool autostart) {
    loadingView = Engine::SceneObject::Create("LoadingView");
    return Engine::SceneObject::Create("GameManager")
        ->AddComponentWith<GameManager>([this, autostart](GameManager& m) {
          m.gameSettingsAsset = asset;
          m.autostart = autostart;
          m.loadingView = loadingView;
        });
  }
  int LoadedScenes(std::string_view name) const {
    int n = 0;
    for (int i = 0; i < Engine::Scenes::Count(); ++i)
      if (Engine::Scenes::GetAt(i)->Name() == name && Engine::Scenes::GetAt(i)->IsLoaded()) ++n;
    return n;
  }
  // Steps until the manager's scene change is over; returns the game time it took.
  double StepThroughChange(GameManager* manager) {
    const double start = Engine::Time::GameTimeAsDouble();
    // The cap of 1000 steps, 20 s at 0.02 s each, keeps a change that never ends from hanging the
    // test.
    for (int i = 0; i < 1000 && manager->IsChangingScene(); ++i) {
      EXPECT_TRUE(loadingView->ActiveSelf());
      h.Step();
    }
    return Engine::Time::GameTimeAsDouble() - start;
  }

  std::shared_ptr<HeroAsset> knight = Hero("knight"), archer = Hero("archer", 1, 1, 50),
                             mage = Hero("mage", 1, 2, 90);
  std::shared_ptr<Charm::CharmAsset> ring = CharmOf("ring", 0, 0, 300), clover = CharmOf("clover", 2, 0, 600);
  std::shared_ptr<LevelAsset> first = Level("first"), last = Level("last");
  Engine::SceneObject* loadingView = nullptr;
  RecordingAnalytics* analytics = nullptr;
  int hostStarts = 0;
};

TEST_F(GameManagerTest, StartUpSortsStablyAndWithoutAutostartOnlyHidesTheLoadingView) {
  auto early = Hero("early", 0, 0);
  // knight and early tie at (0, 0), so they must keep their order from this list; archer (1, 1)
  // goes before mage (1, 2) by its day.
  Settings().heroes = {mage, archer, knight, early};
  StartManager(false);
  EXPECT_EQ(Settings().heroes, (std::vector<GameData::HeroPtr>{knight, early, archer, mage}));
  EXPECT_EQ(GameData::ActiveHero(), knight) << "the first hero after sorting starts";
  EXPECT_EQ(Engine::Time::TargetFrameRate(), 60);
  h.Step();
  EXPECT_FALSE(loadingView->ActiveSelf());
  h.StepSeconds(3);
  EXPECT_EQ(LoadedScenes("Menu"), 0);
}

TEST_F(GameManagerTest, SceneChangesLastMoreThanTwoSecondsAndASecondPressIsIgnored) {
  GameManager* manager = StartManager(true);
  h.Step();  // the first frame starts the menu
  ASSERT_TRUE(manager->IsChangingScene());
  manager->LoadMenu();
  manager->LoadLevel();
  EXPECT_TRUE(h.Log().Contains(Engine::LogLevel::Info, "A scene change is running"));
  // This change began inside the step above, so up to one frame of it passed before the
  // measurement. The level change below starts between steps and is measured whole.
  EXPECT_GT(StepThroughChange(manager), 2.0 - h.Delta());
  EXPECT_FALSE(loadingView->ActiveSelf());
  EXPECT_EQ(LoadedScenes("Menu"), 1);
  EXPECT_EQ(LoadedScenes("Level"), 0);
  EXPECT_EQ(Engine::Scenes::Active()->Name(), "Menu");

  manager->LoadLevel();
  manager->LoadLevel();
  EXPECT_GT(StepThroughChange(manager), 2.0);
  // Extra frames after the change, so that a second start of the host would show in hostStarts.
  h.Step(5);
  EXPECT_EQ(LoadedScenes("Menu"), 0);
  EXPECT_EQ(LoadedScenes("Level"), 1);
  EXPECT_EQ(hostStarts, 1) << "a start routine that ends at once is started once";
  ASSERT_NE(LevelControllerBase::Current(), nullptr);
  EXPECT_EQ(LevelControllerBase::Current()->Asset(), first);
  EXPECT_FALSE(loadingView->ActiveSelf());
}

TEST_F(GameManagerTest, NextLevelRepeatsTheLastAndNoLevelChangesNothing) {
  GameManager* manager = StartManager(false);
  h.Step();
  // With two levels, 1 is the index of the last; 2 and 7 lie past the end and still give the last.
  for (int completed : {1, 2, 7}) {
    GameData::SetLevelsCompleted(completed);
    EXPECT_EQ(manager->GetNextLevelAsset(), last);
  }
  Settings().levels.clear();
  EXPECT_EQ(manager->GetNextLevelAsset(), nullptr);
  manager->LoadLevel();
  EXPECT_EQ(h.Log().Count(Engine::LogLevel::Error, "Did not find level 7!"), 1);
  EXPECT_FALSE(manager->IsChangingScene());
  EXPECT_FALSE(loadingView->ActiveSelf());
}

// Counts are of completed levels and days, so zero of both already opens archer (1, 1). mage (1,
// 2) opens with one completed day or with two completed levels, but not with one level alone.
// clover (2, 0) needs a completed level; even INT_MAX days do not open it. The INT_MAX rows also
// catch a check that adds one to a count as an int, which would overflow.
TEST_F(GameManagerTest, CheckUnlocksByLevelsAndDays) {
  struct Case {
    int levels, days;
    std::vector<GameData::HeroPtr> heroes;
    size_t charms;
  };
  // archer (1, 1), mage (1, 2), ring (0, 0), clover (2, 0)
  const Case cases[] = {
      {0, 0, {knight, archer}, 1},
      {0, 1, {knight, archer, mage}, 1},
      {1, 0, {knight, archer}, 2},
      {2, 0, {knight, archer, mage}, 2},
      {0, INT_MAX, {knight, archer, mage}, 1},  // the largest counts a file keeps
      {INT_MAX, INT_MAX, {knight, archer, mage}, 2},
  };
  GameManager* manager = StartManager(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.levels << " levels, " << c.days << " days");
    // Unlocks would carry over from the row before, so each row starts empty, with knight put back
    // by hand.
    GameData::HeroDatas().clear();
    GameData::UnlockedCharms().clear();
    GameData::OwnedCharms().clear();
    GameData::UnlockHero(knight);
    GameData::SetLevelsCompleted(c.levels);
    GameData::SetLevelDaysCompleted(c.days);
    EXPECT_TRUE(manager->CheckUnlocks().IsCompleted());
    EXPECT_EQ(GameData::UnlockedHeroes(), c.heroes);
    EXPECT_EQ(GameData::UnlockedCharms().size(), c.charms);
    EXPECT_EQ(GameData::OwnedHeroes().size(), 0u) << "unlocking owns nothing";
  }
}

TEST_F(GameManagerTest, BuyingAndUpgradingPayOnceAndSave) {
  GameManager* manager = StartManager(false);
  GameData::SetGems(50);
  EXPECT_FALSE(manager->BuyHero(knight)) << "already owned";
  EXPECT_EQ(GameData::Gems(), 50);
  EXPECT_FALSE(Engine::Files::FileExists(PlayerFile()));
  EXPECT_FALSE(manager->BuyHero(mage)) << "90 gems";
  ASSERT_TRUE(manager->BuyHero(archer));
  EXPECT_EQ(GameData::Gems(), 0);
  EXPECT_TRUE(Engine::Files::FileExists(PlayerFile()));
  EXPECT_NE(ReadFile(PlayerFile()).find("\"id\": \"archer\",\n      \"owned\": true"), std::string::npos);

  // The ring costs 300: one coin less is refused, the exact price is accepted and leaves 0.
  GameData::SetCoins(299);
  EXPECT_FALSE(manager->BuyCharm(ring));
  GameData::SetCoins(300);
  EXPECT_TRUE(manager->BuyCharm(ring));
  EXPECT_FALSE(manager->BuyCharm(ring));
  EXPECT_EQ(GameData::Coins(), 0);

  GameData::HeroDataPtr record;
  // Writing to this record changes the stored hero: the upgrade below starts from level 3, costs
  // 338 and reports the new level, 4.
  GameData::GetHeroData(archer, record);
  record->level = 3;
  GameData::SetCoins(338);
  ASSERT_TRUE(manager->UpgradeHero(archer));
  EXPECT_EQ(GameData::Coins(), 0);
  EXPECT_FALSE(manager->UpgradeHero(archer));
  EXPECT_FALSE(manager->UpgradeHero(mage)) << "not owned";
  ASSERT_EQ(analytics->upgrades.size(), 1u);
  EXPECT_EQ(analytics->upgrades[0], std::make_tuple(std::string("hero"), std::string("upgrade_archer"), 4));
}

}  // namespace

TEST_F(GameManagerTest, LevelEventsNameTheLevelAssetAndTheStage) {
  LevelAnalytics::StageStarted(*first, 0);
  LevelAnalytics::Finished(*first, true, 420);
  LevelAnalytics::Finished(*first, false, 7);
  const std::string name = first->name;
  EXPECT_EQ(analytics->events,
            (std::vector<std::string>{"stage " + name + " Stage_0 []", "finish " + name + " won 420",
                                      "finish " + name + " lost 7"}));
}

TEST_F(GameManagerTest, AManagerDestroyedDuringASceneChangeEndsItQuietly) {
  GameManager* manager = StartManager(true);
  // Ten frames are 0.2 s, well inside a change of more than two seconds, so the manager is
  // destroyed midway.
  h.Step(10);
  ASSERT_TRUE(manager->IsChangingScene());
  Engine::Destroy(manager->Object());
  h.StepSeconds(3);  // under the sanitizers a read of the freed manager fails here
  EXPECT_EQ(LoadedScenes("Menu"), 1) << "the load already asked for still lands";
}
