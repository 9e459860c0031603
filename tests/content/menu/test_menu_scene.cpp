/*
 * Plays the menu headless by clicking its widgets and compares what they show with the player data
 * behind them. The fixture boots the content and steps frames until the Menu scene is active, so a
 * test body starts on the opening tab. Views are looked up by type after a tab is opened, and
 * clicks go through the scripted player to the middle of a widget. Prices, labels and balances are
 * pinned to the shipped content, so a change there has to be matched here.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "content/boot.h"
#include "content/content_fixture.h"
#include "content/script/scripted_player.h"
#include "engine/core/files.h"
#include "engine/render/animation.h"
#include "engine/render/render.h"
#include "harness/harness.h"
#include "ossikern/state/state_machine_controller.h"
#include "tamberlo/charm/item_button.h"
#include "tamberlo/flow/game_manager.h"
#include "tamberlo/menu/main_menu.h"
#include "tamberlo/menu/menu_adventure_view.h"
#include "tamberlo/menu/menu_charms_view.h"
#include "tamberlo/menu/menu_hero_view.h"
#include "tamberlo/progress/game_data.h"

using namespace Quorvel::Tamberlo;

namespace {

// The menu as the game opens it: booted headless, through the loading view.
class MenuSceneTest : public ::testing::Test {
 protected:
  // Stops stepping as soon as the menu is found and gives up after 400 frames, so a boot that
  // never arrives leaves Menu() null instead of hanging. Only EXPECT can be used here, because a
  // fatal assertion returns from its function and a constructor does not allow that.
  MenuSceneTest() {
    EXPECT_EQ(Content::Boot(Testing::ContentDataFolder()), 0);
    for (int i = 0; i < 400 && !Menu(); ++i) h.Step();
    h.StepSeconds(0.5f);  // the tab tweens settle
  }

  // Asks for both the menu object and the active scene's name: a MainMenu found while another
  // scene is active still counts as no menu.
  static MainMenu* Menu() {
    MainMenu* menu = Engine::FindObjectOfType<MainMenu>();
    return menu && Engine::Scenes::Active()->Name() == "Menu" ? menu : nullptr;
  }
  template <class T>
  static T* View() {
    return Engine::FindObjectOfType<T>();
  }
  static Engine::RectTransform* Find(const Engine::Component* root, std::string_view name) {
    return Testing::ScriptedPlayer::Find(root, name);
  }
  void Click(const Engine::Component* widget) { player.Click(widget); }
  // OpenTab("Heroes") clicks the child named "TabHeroes". Menu() must not be null, since Find
  // reads the root's transform; a tab name that is not found makes Click throw. The wait lets the
  // switch finish before a test reads the new view.
  void OpenTab(const char* name) {
    Click(Find(Menu(), std::string("Tab") + name));
    h.StepSeconds(0.4f);
  }
  void SavePng(const char* name) {
    const std::string png = Engine::Files::Combine({h.DataFolder(), name});
    EXPECT_TRUE(h.SaveFramePng(png));
    Engine::Renderer::Close();  // or every later frame of the test is drawn too
    // With the variable set, the picture is also kept in that folder, replacing the one from an
    // earlier run. The folder has to exist, or copy_file throws.
    if (const char* keep = std::getenv("TAMBERLO_KEEP_PNG"))
      std::filesystem::copy_file(png, std::filesystem::path(keep) / name,
                                 std::filesystem::copy_options::overwrite_existing);
  }
  // Drops the game manager and starts a new one on empty player data: it reads the player file again.
  void RestartGameManager() {
    Engine::Destroy(GameManager::Instance()->Object());
    h.Step();
    Engine::SceneObject::Create("GameManager")->AddComponentWith<GameManager>([](GameManager& m) {
      m.gameSettingsAsset = Content::Library().settings;
      m.data = std::make_shared<GameData>();
    });
  }

  // Declared before the player, which keeps a reference to it: members are built in this order and
  // destroyed in reverse.
  Testing::Harness h;
  Testing::ScriptedPlayer player{h};
};

TEST_F(MenuSceneTest, OpensOnTheAdventureTabWithTheIdleHeroTheFirstChapterAndBalances) {
  ASSERT_NE(Menu(), nullptr);
  MenuAdventureView* adventure = View<MenuAdventureView>();
  ASSERT_NE(adventure, nullptr);
  EXPECT_EQ(View<MenuHeroView>(), nullptr) << "only the opening tab's views are active";
  EXPECT_EQ(adventure->chapterNumberText->text, "Chapter 1");
  EXPECT_EQ(adventure->chapterNameText->text, "Sunny Meadow");
  ASSERT_NE(adventure->Preview(), nullptr);

  // The menu has no level host: the copied fighter stands idle, its states and body asleep.
  CharacterController* hero = adventure->Hero();
  ASSERT_NE(hero, nullptr);
  const Engine::Vector3 start = hero->GetTransform()->Position();
  h.StepSeconds(1);
  EXPECT_EQ(hero->GetTransform()->Position(), start);
  EXPECT_FALSE(hero->stateMachine->Enabled());
  ASSERT_NE(hero->AnimationPlayer(), nullptr);
  // Counts the playing states as well as checking their clips, so a second state blended in fails
  // even if it plays the idle clip too.
  int playing = 0;
  for (const auto& state : hero->AnimationPlayer()->States())
    if (state->IsPlaying()) {
      ++playing;
      EXPECT_EQ(state->Clip(), hero->idleClip);
    }
  EXPECT_EQ(playing, 1);

  // No frame is stepped between these setters and the reads below, so the labels have to follow
  // the balances at once.
  GameData::SetCoins(1234);
  GameData::SetGems(56);
  EXPECT_EQ(Find(Menu(), "Coins")->GetComponentInChildren<Engine::Text>()->text, "1234");
  EXPECT_EQ(Find(Find(Menu(), "Gems"), "Value")->GetComponent<Engine::Text>()->text, "56");
  SavePng("menu_adventure.png");
  EXPECT_FALSE(h.Log().Contains(Engine::LogLevel::Error, ""));
}

TEST_F(MenuSceneTest, BuysUpgradesAndEquipsAHeroAndBuysAndEquipsACharmByClicksAndKeepsThemInThePlayerFile) {
  // The purse for the whole test: 100 gems less 40 for the archer leave 60; 2000 coins less 100
  // for the upgrade leave 1900, and less 300 for the charm 1600.
  GameData::SetGems(100);
  GameData::SetCoins(2000);

  OpenTab("Heroes");
  MenuHeroView* heroes = View<MenuHeroView>();
  ASSERT_NE(heroes, nullptr);
  ASSERT_EQ(heroes->buttons.size(), 3u);
  EXPECT_EQ(heroes->Selected()->id, "knight");
  EXPECT_EQ(heroes->label->text, "Knight");
  EXPECT_EQ(heroes->heroLvlText->text, "LVL 1");
  Charm::ItemButton* archer = heroes->buttons[1].Get();
  ASSERT_EQ(archer->Asset()->id, "archer");
  Click(archer);
  EXPECT_EQ(heroes->Selected()->id, "archer");
  EXPECT_TRUE(heroes->buyButton->Object()->ActiveSelf());
  EXPECT_EQ(heroes->gemsText->text, "40");
  SavePng("menu_heroes.png");

  Click(heroes->buyButton.Get());
  EXPECT_EQ(GameData::Gems(), 60);
  EXPECT_FALSE(heroes->buyButton->Object()->ActiveSelf());
  EXPECT_TRUE(heroes->upgradeButton->Object()->ActiveSelf());
  EXPECT_TRUE(heroes->equipButton->Object()->ActiveSelf());
  const std::string upgradeCost = heroes->upgradeCoinsText->text;
  EXPECT_EQ(upgradeCost, "100");
  Click(heroes->upgradeButton.Get());
  h.StepSeconds(0.3f);
  EXPECT_EQ(GameData::Coins(), 1900);
  EXPECT_EQ(heroes->heroLvlText->text, "LVL 2");
  EXPECT_NE(heroes->healthText->text.find("<color=green>+"), std::string::npos) << heroes->healthText->text;
  SavePng("menu_heroes_upgraded.png");
  Click(heroes->equipButton.Get());
  EXPECT_EQ(GameData::ActiveHero()->id, "archer");
  EXPECT_FALSE(heroes->equipButton->Object()->ActiveSelf());

  OpenTab("Charms");
  MenuCharmsView* charms = View<MenuCharmsView>();
  ASSERT_NE(charms, nullptr);
  EXPECT_EQ(charms->Selected()->id, "lucky_clover");
  EXPECT_EQ(charms->label->text, "Lucky Clover");
  EXPECT_EQ(charms->coinsText->text, "300");
  SavePng("menu_charms.png");
  Click(charms->buyButton.Get());
  // The price leaves the balance with the click itself, but the lock outlasts it: it is checked
  // right after the click and has to be gone 0.3 + 0.6 = 0.9 seconds later, before equip is
  // clicked.
  EXPECT_EQ(GameData::Coins(), 1600);
  EXPECT_TRUE(GameData::UILocked()) << "while the coins fly";
  h.StepSeconds(0.3f);
  SavePng("menu_charms_buying.png");
  h.StepSeconds(0.6f);
  EXPECT_FALSE(GameData::UILocked());
  EXPECT_TRUE(charms->equipButton->Object()->ActiveSelf());
  Click(charms->equipButton.Get());
  EXPECT_EQ(GameData::ActiveCharm()->id, "lucky_clover");
  SavePng("menu_charms_equipped.png");

  OpenTab("Adventure");
  // rfind from position 0 returns 0 only for a prefix, so the copy's name may carry a suffix.
  EXPECT_EQ(View<MenuAdventureView>()->Hero()->Object()->Name().rfind("hero_archer", 0), 0u)
      << "the adventure tab shows the new active hero";

  RestartGameManager();
  EXPECT_EQ(GameData::Gems(), 60);
  EXPECT_EQ(GameData::Coins(), 1600);
  // A fatal failure inside a helper returns from the helper alone; this wrapper ends the test as
  // well.
  ASSERT_NO_FATAL_FAILURE(ExpectWearing("archer", 1, "lucky_clover"));
  EXPECT_FALSE(h.Log().Contains(Engine::LogLevel::Error, ""));
}

TEST_F(MenuSceneTest, StartLoadsTheNextLevel) {
  Click(View<MenuAdventureView>()->startButton.Get());
  // The change has to be under way when the click returns, before another frame is stepped. The
  // loop below then allows 400 frames for the level to become the active scene.
  EXPECT_TRUE(GameManager::Instance()->IsChangingScene());
  for (int i = 0; i < 400 && Engine::Scenes::Active()->Name() != "Level"; ++i) h.Step();
  EXPECT_EQ(Engine::Scenes::Active()->Name(), "Level");
  EXPECT_EQ(Menu(), nullptr) << "the menu was unloaded";
}

}  // namespace
