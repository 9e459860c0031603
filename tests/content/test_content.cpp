/*
 * Checks the shipped content as data and then the boot that leads to the menu. The first test
 * loads the library without starting the game and adds up what its levels and items offer; the
 * second boots, looks at the loading view while it is up, and times it in game seconds until the
 * Menu scene is active.
 */
#include <gtest/gtest.h>

#include <set>

#include "content/boot.h"
#include "content/content_fixture.h"
#include "content/templates.h"
#include "engine/core/time.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_raycast.h"
#include "harness/harness.h"
#include "ossikern/ui/ui_manager.h"
#include "tamberlo/flow/game_manager.h"
#include "tamberlo/progress/game_data.h"

using namespace Quorvel::Tamberlo;

namespace {

TEST(ShippedContentTest, LoadsWithoutFaultsAndIsSizedForPlay) {
  Testing::Harness h;
  Content::RegisterTemplates();
  const ContentLibrary lib = ContentLoader::Load(ContentDataFolder());
  EXPECT_EQ(lib.errors, 0);
  // Any line that is not plain information fails, even if the loader counted no errors.
  for (const Engine::LogLine& line : h.Log().Lines())
    EXPECT_EQ(line.level, Engine::LogLevel::Info) << line.text;
  const GameSettings& s = *lib.settings->settings;
  EXPECT_GE(s.heroes.size(), 3u);
  EXPECT_GE(s.charms.size(), 3u);
  ASSERT_GE(s.levels.size(), 3u);
  ASSERT_GE(s.allSlotItems.size(), 6u);

  // Gathered over all items with |=, so one item may provide several of these effects.
  bool buff = false, freeze = false, lightning = false, coins = false;
  for (const auto& item : s.allSlotItems) {
    buff |= item->applyCharacterBuff;
    freeze |= item->numFreeze > 0;
    lightning |= item->numLightning > 0;
    coins |= item->coins > 0;
  }
  EXPECT_TRUE(buff && freeze && lightning && coins);

  std::set<std::string> monsters;
  for (const auto& level : s.levels) {
    SCOPED_TRACE(level->name);
    std::set<LevelSettings::StageTypes> types;
    float fighting = 0;
    for (const auto& stage : level->levelSettings.stages) {
      types.insert(stage.stageType);
      for (const auto& spawn : stage.encounter.wave.spawns) monsters.insert(spawn.character.id);
      // Takes the last spawn's time as the length of a wave, so an encounter needs at least one
      // spawn. Three waves ending at 12, 15 and 20 seconds add up to 47, inside the limits below.
      if (stage.IsEncounter()) fighting += stage.encounter.wave.spawns.back().time;
    }
    EXPECT_EQ(types.size(), 3u) << "encounters, chests and rests";
    // The waves' spawn times alone keep a level between one and five minutes with walking and fights.
    EXPECT_GT(fighting, 30);
    EXPECT_LT(fighting, 180);
  }
  // Equality works both ways: a monster that no level uses fails, and so does an id not named
  // here.
  EXPECT_EQ(monsters, (std::set<std::string>{"monster_goblin", "monster_spitter"}));
}

TEST(BootTest, ShowsTheBlockingLoadingViewForMoreThanTwoSecondsThenOpensTheMenu) {
  Testing::Harness h;
  EXPECT_EQ(Content::Boot(ContentDataFolder()), 0);
  ASSERT_NE(GameManager::Instance(), nullptr);
  EXPECT_EQ(GameData::ActiveHero()->id, "knight") << "the player file was loaded (a new player)";
  ASSERT_NE(Quorvel::Ossikern::UiManager::Instance(), nullptr);
  const Engine::Curve& pop = Quorvel::Ossikern::UiManager::Instance()->popCurve;
  EXPECT_FLOAT_EQ(pop(0), 0);
  EXPECT_FLOAT_EQ(pop(1), 1) << "coin pop-ups grow to their full size";

  h.Step();
  Engine::SceneObject* view = GameManager::Instance()->loadingView.Get();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->ActiveInHierarchy());
  // Brings the canvases up to date first, so the raycast meets the view as it now stands.
  Engine::Canvas::ForceUpdateCanvases();
  std::vector<Engine::SceneObject*> hits;
  Engine::UiRaycastAll({Engine::Screen::Width() / 2.0f, Engine::Screen::Height() / 2.0f}, hits);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front()->Name(), "Blocker") << "the loading view takes the pointer";

  const double start = Engine::Time::GameTimeAsDouble();
  // Gives up after 10 game seconds, so a boot that never opens the menu fails below.
  while (Engine::Scenes::Active()->Name() != "Menu" && Engine::Time::GameTimeAsDouble() - start < 10)
    h.Step();
  // One frame was stepped before start was read, so the measured time may fall short of two
  // seconds by that frame.
  EXPECT_GT(Engine::Time::GameTimeAsDouble() - start, 2.0 - h.Delta());
  // The view is expected to be hidden one frame after the menu scene becomes active, not in the
  // same one.
  h.Step();
  EXPECT_EQ(Engine::Scenes::Active()->Name(), "Menu");
  EXPECT_FALSE(view->ActiveInHierarchy());
}

}  // namespace
