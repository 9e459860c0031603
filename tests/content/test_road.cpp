/*
 * Plays the finished game from boot to a second start in one long test, by clicking and stepping
 * frames as a player would. The fixture's helpers wrap the waits: they boot, reach the menu, open
 * tabs, start a level and go back, while Moment records each landmark once and saves its picture
 * where the build names a folder. The test holds three places against one another: the balances in
 * GameData, the texts in the menu and the player file. Each phase builds on the balances of the
 * one before, so the order of the steps is fixed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/boot.h"
#include "content/content_fixture.h"
#include "content/script/scripted_player.h"
#include "engine/audio/audio.h"
#include "engine/core/files.h"
#include "engine/render/render.h"
#include "engine/ui/text.h"
#include "harness/harness.h"
#include "ossikern/sound/sound_controller.h"
#include "tamberlo/board/ball.h"
#include "tamberlo/level/choice/select_item_controller.h"
#include "tamberlo/level/end/level_completed_state.h"
#include "tamberlo/level/end/level_failed_state.h"
#include "tamberlo/level/stages/level_chest_state.h"
#include "tamberlo/level/stages/level_rest_state.h"
#include "tamberlo/menu/main_menu.h"
#include "tamberlo/menu/menu_adventure_view.h"
#include "tamberlo/menu/menu_charms_view.h"
#include "tamberlo/menu/menu_hero_view.h"
#include "tamberlo/progress/game_data.h"

using namespace Quorvel::Tamberlo;
using Testing::ScriptedPlayer;

namespace {

// The plain build names a folder for the pictures of each moment; other builds only play the road.
#ifdef TAMBERLO_SCREENS_DIR
constexpr std::string_view kScreens = TAMBERLO_SCREENS_DIR;
#else
constexpr std::string_view kScreens;
#endif

// The whole road a player takes: boot, menu, a level won, one lost, the menu's shop, and a new start of the
// program on the same player file.
class RoadTest : public ::testing::Test {
 protected:
  RoadTest() {
    // This run's pictures only; the window test keeps its own in a folder beside them, maybe at this moment.
    std::error_code ec;
    // With the error code passed in, a missing folder or no folder name gives an empty loop
    // instead of an exception, so builds without pictures pass through here too. Subfolders are
    // left alone, since only regular files are removed.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(kScreens), ec))
      if (entry.is_regular_file()) std::filesystem::remove(entry.path(), ec);
  }
  ~RoadTest() override { Engine::Renderer::Close(); }

  void Boot() {
    ASSERT_EQ(Content::Boot(Testing::ContentDataFolder()), 0);
    h.Step();
  }
  // Null also when a menu object exists but another scene is active, so callers must have reached
  // the menu before they search in it.
  static MainMenu* Menu() {
    MainMenu* menu = Engine::FindObjectOfType<MainMenu>();
    return menu && Engine::Scenes::Active()->Name() == "Menu" ? menu : nullptr;
  }
  bool ReachMenu() {
    const bool reached =
        player.StepUntil([] { return Menu() && !ScriptedPlayer::Manager()->IsChangingScene(); });
    h.StepSeconds(0.5f);  // the tab tweens settle
    return reached;
  }
  void OpenTab(const char* name) {
    player.Click(ScriptedPlayer::Find(Menu(), std::string("Tab") + name));
    h.StepSeconds(0.4f);
  }
  std::string MenuCoins() const {
    return ScriptedPlayer::Find(Menu(), "Coins")->GetComponentInChildren<Engine::Text>()->text;
  }
  std::string MenuGems() const {
    return ScriptedPlayer::Find(ScriptedPlayer::Find(Menu(), "Gems"), "Value")
        ->GetComponent<Engine::Text>()
        ->text;
  }

  // The clip of the one music that is heard once the cross-fade settled; empty when none or several are.
  static std::string Music() {
    std::string heard;
    int count = 0;
    for (Quorvel::Ossikern::SoundController* s :
         Engine::FindObjectsOfType<Quorvel::Ossikern::SoundController>()) {
      const Engine::AudioSource* source = s->Source();
      // During a cross-fade two sources can pass this test, which makes the count 2 and the result
      // empty; that is why the test steps a second before it asks.
      if (s->soundType != Quorvel::Ossikern::SoundType::Music || !source || !source->IsPlaying() ||
          source->Volume() <= 0)
        continue;
      ++count;
      heard = source->clip ? source->clip->Name() : "";
    }
    return count == 1 ? heard : "";
  }

  // A moment counts once, when it first comes; its picture is drawn after `settle` seconds.
  void Moment(const std::string& name, float settle = 0) {
    // LevelMoments asks on every frame while a condition lasts, so a name already seen must return
    // before any waiting or drawing.
    for (const std::string& seen : moments)
      if (seen == name) return;
    moments.push_back(name);
    // The wait comes before the check for a folder, so the game runs through the same frames
    // whether or not pictures are kept.
    if (settle > 0) h.StepSeconds(settle);
    if (kScreens.empty()) return;
    std::filesystem::create_directories(kScreens);
    EXPECT_TRUE(h.SaveFramePng(Engine::Files::Combine({std::string(kScreens), name + ".png"}))) << name;
    Engine::Renderer::Close();  // or every later frame is drawn too
  }
  // The level's moments that are on the screen now.
  void LevelMoments() {
    // The level is dereferenced, so this may be called only while one is running. The conditions
    // are independent and a settle time moves the game on, so a later condition may be tested some
    // frames after an earlier one in the same call.
    LevelController* level = ScriptedPlayer::Level();
    const SelectItemController* choice = level->SelectItemController();
    if (ScriptedPlayer::Shown(choice) && !choice->buttons.empty() &&
        ScriptedPlayer::Shown(choice->buttons[0].Get()))
      Moment("06-item-choice", 1);  // the board zoomed in, the cards slid up
    if (ScriptedPlayer::IsCurrent(level->encounterState) && level->AllCharacters().Count() > 1)
      Moment("07-battle", 1.5f);
    if (Engine::FindObjectOfType<Ball>()) Moment("08-board-drop", 0.3f);
    if (ScriptedPlayer::IsCurrent(level->chestState)) {
      const auto* chest = static_cast<LevelChestState*>(level->chestState.Get());
      if (ScriptedPlayer::Shown(chest->openChestButton.Get())) Moment("09-chest", 0.3f);
      if (chest->rewardView && chest->rewardView->ReadyComplete()) Moment("10-reward");
    }
    if (ScriptedPlayer::IsCurrent(level->restState) &&
        ScriptedPlayer::Shown(static_cast<LevelRestState*>(level->restState.Get())->button1.Get()))
      Moment("11-rest-night", 0.5f);
  }
  // Start on the adventure view, pressed as a finger would.
  LevelController* StartLevel() {
    player.Click(Engine::FindObjectOfType<MenuAdventureView>()->startButton.Get());
    // EXPECT and not ASSERT, since a function that returns a value cannot use ASSERT. After a
    // failed wait the level may be null, which the callers check.
    EXPECT_TRUE(player.StepUntil(
        [] { return ScriptedPlayer::Level() && !ScriptedPlayer::Manager()->IsChangingScene(); }));
    return ScriptedPlayer::Level();
  }
  bool BackToMenu(const Engine::Component* continueButton) {
    player.Press(continueButton);
    return ReachMenu();
  }

  Testing::Harness h;
  ScriptedPlayer player{h};
  std::vector<std::string> moments;
};

TEST_F(RoadTest, BootMenuAVictoryADefeatAndTheShopKeptAcrossANewStart) {
  Boot();
  Moment("01-loading");
  ASSERT_TRUE(ReachMenu());
  EXPECT_EQ(Engine::FindObjectOfType<MenuAdventureView>()->chapterNumberText->text, "Chapter 1");
  Moment("02-menu-adventure");
  h.StepSeconds(1);
  EXPECT_EQ(Music(), "music_menu");
  OpenTab("Heroes");
  Moment("03-menu-heroes");
  OpenTab("Charms");
  Moment("04-menu-charms");
  OpenTab("Adventure");

  LevelController* level = StartLevel();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->Asset()->name, "meadow");
  Moment("05-level-start", 0.5f);
  h.StepSeconds(1);
  EXPECT_EQ(Music(), "music_loop") << "the level's loop replaces the menu's";
  auto* won = static_cast<LevelCompletedState*>(level->levelCompletedState.Get());
  // The loop ends only when the victory has also saved its totals, as the balances are read right
  // after. The limit of 900 game seconds stops a run that never ends; t counts this loop's own
  // steps, not the settle times spent inside LevelMoments.
  for (float t = 0; t < 900 && !(ScriptedPlayer::IsCurrent(level->levelCompletedState) && won->TotalsSaved());
       t += h.Delta()) {
    ASSERT_TRUE(level->playerHero) << "the hero survives the level, at " << t << " s";
    ASSERT_FALSE(ScriptedPlayer::IsCurrent(level->levelFailedState));
    // Looked at before the player acts, so a choice or a chest is recorded while it still waits on
    // the screen.
    LevelMoments();
    player.Play(true);
    h.Step();
  }
  ASSERT_TRUE(ScriptedPlayer::IsCurrent(level->levelCompletedState));
  const int coins = GameData::Coins();
  const int gems = GameData::Gems();
  EXPECT_EQ(coins, level->Coins());
  EXPECT_GT(gems, 0);
  Moment("12-victory", 0.3f);

  ASSERT_TRUE(BackToMenu(won->continueButton.Get()));
  h.StepSeconds(1);
  EXPECT_EQ(Music(), "music_menu");
  EXPECT_EQ(MenuCoins(), std::to_string(coins));
  EXPECT_EQ(MenuGems(), std::to_string(gems));
  const MenuAdventureView* adventure = Engine::FindObjectOfType<MenuAdventureView>();
  ASSERT_EQ(ScriptedPlayer::Manager()->GetNextLevelAsset()->name, "caves");
  EXPECT_EQ(adventure->chapterNumberText->text, "Chapter 2");
  EXPECT_EQ(adventure->chapterNameText->text, ScriptedPlayer::Manager()->GetNextLevelAsset()->levelName);
  EXPECT_EQ(adventure->chapterNameText->text, "Echo Caves");

  // A defeat in the second level: once the monsters are out, the next blow fells the hero.
  level = StartLevel();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->Asset()->name, "caves");
  auto* lost = static_cast<LevelFailedState*>(level->levelFailedState.Get());
  for (float t = 0; t < 300 && !(ScriptedPlayer::IsCurrent(level->levelFailedState) && lost->TotalsSaved());
       t += h.Delta()) {
    ASSERT_FALSE(ScriptedPlayer::IsCurrent(level->levelCompletedState));
    player.Play(true);
    h.Step();
    // Checked after every frame, so healing cannot lift the hero out of reach for long: 120
    // becomes 1, while 1 stays, and 0 stays too, so a fallen hero is not brought back.
    if (level->playerHero && level->playerHero->Health() > 1 && level->AllCharacters().Count() > 1)
      level->playerHero->SetHealth(1);
  }
  ASSERT_TRUE(ScriptedPlayer::IsCurrent(level->levelFailedState));
  const int coinsAfterDefeat = GameData::Coins();
  EXPECT_EQ(coinsAfterDefeat, coins + level->Coins()) << "the lost run is still paid";
  Moment("13-defeat", 0.3f);
  ASSERT_TRUE(BackToMenu(lost->continueButton.Get()));
  EXPECT_EQ(MenuCoins(), std::to_string(coinsAfterDefeat));
  EXPECT_EQ(Engine::FindObjectOfType<MenuAdventureView>()->chapterNumberText->text, "Chapter 2");
  Moment("14-menu-after");

  // The shop: the player is given exactly what the purchases cost, so the balances come back to the run's.
  OpenTab("Heroes");
  MenuHeroView* heroes = Engine::FindObjectOfType<MenuHeroView>();
  ASSERT_NE(heroes, nullptr);
  player.Click(heroes->buttons[1].Get());
  const GameData::HeroPtr archer = heroes->Selected();
  ASSERT_EQ(archer->id, "archer");
  const int upgradeCost = GameData::HeroData::GetUpgradeCost(0);
  // With, say, 5 gems from the run and a price of 100, the balance is set to 105 and the purchase
  // must bring it back to 5; any other charge shows up.
  GameData::SetGems(gems + archer->gemsCost);
  player.Click(heroes->buyButton.Get());
  EXPECT_EQ(GameData::Gems(), gems);
  nlohmann::json saved = player.PlayerFile();
  EXPECT_EQ(saved["gems"], gems);
  // Captures `saved` by reference, so it reads whichever version of the file was loaded last.
  // Without an archer it returns null, whose "owned" is not true, so the check simply fails.
  auto archerRecord = [&saved] {
    for (const nlohmann::json& hero : saved["unlockedHeroes"])
      if (hero["id"] == "archer") return hero;
    return nlohmann::json();
  };
  EXPECT_EQ(archerRecord()["owned"], true);

  GameData::SetCoins(coinsAfterDefeat + upgradeCost);
  player.Click(heroes->upgradeButton.Get());
  h.StepSeconds(0.3f);
  EXPECT_EQ(heroes->heroLvlText->text, "LVL 2");
  saved = player.PlayerFile();
  EXPECT_EQ(saved["coins"], coinsAfterDefeat);
  // Levels count from 0 in the file and from 1 on the screen: the first upgrade costs
  // GetUpgradeCost(0), stores 1 and shows LVL 2.
  EXPECT_EQ(archerRecord()["level"], 1);
  player.Click(heroes->equipButton.Get());
  EXPECT_EQ(GameData::ActiveHero(), archer);

  OpenTab("Charms");
  MenuCharmsView* charms = Engine::FindObjectOfType<MenuCharmsView>();
  ASSERT_NE(charms, nullptr);
  const auto charm = charms->Selected();
  ASSERT_NE(charm, nullptr);
  GameData::SetCoins(coinsAfterDefeat + charm->coinsCost);
  player.Click(charms->buyButton.Get());
  h.StepSeconds(0.9f);  // the coins fly to the counter
  ASSERT_FALSE(GameData::UILocked());
  saved = player.PlayerFile();
  EXPECT_EQ(saved["coins"], coinsAfterDefeat);
  EXPECT_NE(std::find(saved["ownedCharms"].begin(), saved["ownedCharms"].end(), charm->id),
            saved["ownedCharms"].end());
  player.Click(charms->equipButton.Get());
  EXPECT_EQ(GameData::ActiveCharm(), charm);
  EXPECT_FALSE(h.Log().Contains(Engine::LogLevel::Error, ""));

  // A new start of the program: the manager saves the choices as it ends, and the next boot reads it all
  // back.
  const std::string charmId = charm->id;
  // The objects of the first run end here, so nothing below uses the pointers taken earlier, only
  // copied values such as gems and charmId.
  h.Restart();
  // Read before the new boot, so it shows what the ending run wrote and not something the new one
  // did.
  saved = player.PlayerFile();
  EXPECT_EQ(saved["activeHero"], "archer");
  EXPECT_EQ(saved["activeCharm"], charmId);
  Boot();
  ASSERT_TRUE(ReachMenu());
  EXPECT_EQ(GameData::Coins(), coinsAfterDefeat);
  EXPECT_EQ(GameData::Gems(), gems);
  EXPECT_EQ(GameData::LevelsCompleted(), 1);
  EXPECT_EQ(MenuCoins(), std::to_string(coinsAfterDefeat));
  EXPECT_EQ(MenuGems(), std::to_string(gems));
  EXPECT_EQ(Engine::FindObjectOfType<MenuAdventureView>()->chapterNumberText->text, "Chapter 2");
  // A fatal failure inside a helper leaves only the helper; the macro makes it stop the test as
  // well.
  ASSERT_NO_FATAL_FAILURE(ExpectWearing("archer", 1, charmId));
  OpenTab("Heroes");
  EXPECT_EQ(Engine::FindObjectOfType<MenuHeroView>()->heroLvlText->text, "LVL 2")
      << "the active hero is shown";
  EXPECT_FALSE(h.Log().Contains(Engine::LogLevel::Error, ""));

  // One comparison covers both presence and order, so a new Moment needs its entry here too.
  // LevelMoments is called only in the first level, so 06 to 11 must all come up there.
  EXPECT_EQ(moments, (std::vector<std::string>{"01-loading", "02-menu-adventure", "03-menu-heroes",
                                               "04-menu-charms", "05-level-start", "06-item-choice",
                                               "07-battle", "08-board-drop", "09-chest", "10-reward",
                                               "11-rest-night", "12-victory", "13-defeat", "14-menu-after"}))
      << "every moment came, in play order";
}

}  // namespace
