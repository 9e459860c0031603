/*
 * Tests the menu: the adventure, hero and charm views, their item buttons and stat lines, and the
 * tabs that switch between views. The fixture fills the settings and creates a game manager, then
 * a test opens a view, raises clicks or presses as events, and reads the outcome from GameData and
 * from the widgets. Upgrades and charm purchases take time and hold the shared UI lock meanwhile,
 * so those tests step the clock and check the lock on both sides. Settings have to be in place
 * before a view is opened, since it fills itself as it is switched on.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ossikern/ui/ui_element.h"
#include "tamberlo/assets/template_registry.h"
#include "tamberlo/charm/item_button.h"
#include "tamberlo/flow/game_manager.h"
#include "tamberlo/game_fixture.h"
#include "tamberlo/menu/main_menu.h"
#include "tamberlo/menu/menu_adventure_view.h"
#include "tamberlo/menu/menu_charms_view.h"
#include "tamberlo/menu/menu_hero_view.h"
#include "tamberlo/menu/menu_tab_button.h"

namespace TamberloTesting {
namespace {

using Charm::ItemButton;
using Engine::SceneObject;
using Quorvel::Ossikern::UiElement;

Engine::Text* MakeText(const char* name, Engine::Transform* parent) {
  return SceneObject::Create<Engine::RectTransform>(name, parent)->AddComponent<Engine::Text>();
}

UiElement* MakeWidget(const char* name, Engine::Transform* parent) {
  return SceneObject::Create<Engine::RectTransform>(name, parent)->AddComponent<UiElement>();
}

// Three heroes and charms (free, then at level 1 day 1, then at level 3 day 2), three levels, and a game
// manager on a new player; the views are built in code as the scene builds them.
class MenuTest : public GameTest {
 protected:
  MenuTest() {
    TemplateRegistry::Register("menu_test_hero", [](SceneObject& root) {
      // These numbers are the base that the stat lines start from: 100 health, 12.5 attack, 5%
      // critical and 10% dodge. All three heroes share the template.
      root.AddComponentWith<CharacterController>([](CharacterController& c) {
        c.baseStats.maxHealth = 100;
        c.baseStats.damage = 12.5f;
        c.baseStats.critical = 0.05f;
        c.baseStats.dodge = 0.1f;
        c.baseStats.attackSpeed = 1;
      });
    });
    TemplateRegistry::RegisterWidget("menu_test_preview", [](SceneObject&) {});
    for (auto& hero : {knight, archer, mage}) hero->heroTemplate = {"menu_test_hero"};
    for (auto& level : {first, second, third}) level->previewTemplate = {"menu_test_preview"};
    // The order is relied on below: buttons[0], [1] and [2] stand for the free, the open and the
    // locked entry.
    Settings().heroes = {knight, archer, mage};
    Settings().charms = {clover, ember, amulet};
    Settings().levels = {first, second, third};
    manager = SceneObject::Create("GameManager")->AddComponentWith<GameManager>([this](GameManager& m) {
      m.gameSettingsAsset = asset;
      m.data = data;
    });
    // Settles what a new player may have: the tests count on archer and ember being open for
    // purchase, while mage and amulet stay locked.
    manager->CheckUnlocks();
  }

  ItemButton* ItemTemplate(Engine::Transform* parent) {
    SceneObject* o = SceneObject::Create<Engine::RectTransform>("Item", parent);
    // The template stays off even when it sits in the same container as the buttons copied from
    // it, so a copy has to be switched on before it shows.
    o->SetActive(false);
    auto* button = o->AddComponent<ItemButton>();
    ItemButton::Parts parts;
    parts.icon =
        SceneObject::Create<Engine::RectTransform>("Icon", o->GetTransform())->AddComponent<Engine::Image>();
    // Each list gets exactly one mark, which is why the tests may look at front() alone.
    for (auto* marks : {&parts.showWhenSelected, &parts.showWhenLocked, &parts.showWhenUnlocked,
                        &parts.showWhenOwned, &parts.showWhenEquipped})
      marks->push_back(static_cast<Engine::RectTransform*>(
          SceneObject::Create<Engine::RectTransform>("Mark", o->GetTransform())->GetTransform()));
    parts.unlockText = MakeText("UnlockText", o->GetTransform());
    button->SetParts(std::move(parts));
    return button;
  }

  // A view wired on its object while that is off, as a scene builds it, then switched on.
  template <class View, class Wire>
  View* MakeView(const char* name, Wire wire) {
    SceneObject* o = SceneObject::Create<Engine::RectTransform>(name);
    // If the object were on from the start, the view would open before wire had filled its fields.
    o->SetActive(false);
    auto* view = o->AddComponent<View>();
    wire(*view, o->GetTransform());
    o->SetActive(true);
    return view;
  }

  MenuHeroView* MakeHeroView() {
    // The view's own transform doubles as the item and the stats container. The model gets a stage
    // object of its own outside the view, so switching the view off does not switch that stage
    // off.
    return MakeView<MenuHeroView>("HeroView", [&](MenuHeroView& v, Engine::Transform* t) {
      v.itemContainer = static_cast<Engine::RectTransform*>(t);
      v.itemTemplate = ItemTemplate(t);
      v.label = MakeText("Label", t);
      v.buyButton = MakeWidget("Buy", t);
      v.upgradeButton = MakeWidget("Upgrade", t);
      v.equipButton = MakeWidget("Equip", t);
      v.upgradeCoinsText = MakeText("Coins", t);
      v.gemsText = MakeText("Gems", t);
      v.heroLvlText = MakeText("Level", t);
      v.heroContainer = SceneObject::Create("HeroStage")->GetTransform();
      v.statsContainer = static_cast<Engine::RectTransform*>(t);
      v.healthText = MakeText("Health", t);
      v.attackText = MakeText("Attack", t);
      v.defenseText = MakeText("Defense", t);
      v.criticalText = MakeText("Critical", t);
      v.dodgeText = MakeText("Dodge", t);
    });
  }

  MenuCharmsView* MakeCharmsView() {
    return MakeView<MenuCharmsView>("CharmsView", [&](MenuCharmsView& v, Engine::Transform* t) {
      v.charmsContainer = static_cast<Engine::RectTransform*>(t);
      v.itemTemplate = ItemTemplate(t);
      v.preview = SceneObject::Create<Engine::RectTransform>("Preview", t)->AddComponent<Engine::Image>();
      v.label = MakeText("Label", t);
      v.description = MakeText("Description", t);
      v.buyButton = MakeWidget("Buy", t);
      v.equipButton = MakeWidget("Equip", t);
      v.coinsText = MakeText("Coins", t);
      v.bounceTransform = static_cast<Engine::RectTransform*>(t);
    });
  }

  MenuAdventureView* MakeAdventureView() {
    return MakeView<MenuAdventureView>("AdventureView", [&](MenuAdventureView& v, Engine::Transform* t) {
      v.startButton = MakeWidget("Start", t);
      v.heroContainer = SceneObject::Create("HeroStage")->GetTransform();
      v.chapterNumberText = MakeText("Number", t);
      v.chapterNameText = MakeText("Name", t);
      v.previewContainer = static_cast<Engine::RectTransform*>(t);
    });
  }

  // Raises the event shared by every UiElement, with the clicked widget as its argument, so a view
  // has to compare that argument with its own buttons. The event reaches the views even when the
  // widget is hidden, which some tests use on purpose.
  static void Click(Engine::Component* widget) {
    UiElement::OnClick.Invoke(dynamic_cast<UiElement*>(widget));
  }
  static bool Shown(const Engine::Ref<UiElement>& widget) { return widget->Object()->ActiveSelf(); }
  template <class T>
  static int Count() {
    return static_cast<int>(Engine::FindObjectsOfType<T>().size());
  }

  // The numbers are level, day and price. Heroes are paid for in gems, so archer costs 40 gems,
  // and charms in coins, so clover costs 300 coins.
  std::shared_ptr<HeroAsset> knight = Hero("knight"), archer = Hero("archer", 1, 1, 40),
                             mage = Hero("mage", 3, 2, 90);
  std::shared_ptr<Charm::CharmAsset> clover = CharmOf("clover", 0, 0, 300),
                                     ember = CharmOf("ember", 1, 1, 600),
                                     amulet = CharmOf("amulet", 3, 2, 900);
  std::shared_ptr<LevelAsset> first = Level("first"), second = Level("second"), third = Level("third");
  GameManager* manager = nullptr;
};

TEST_F(MenuTest, TheChapterIsTheNextLevelsFirstPlaceInTheListAndTheLastOneRepeats) {
  first->levelName = "Meadow";
  third->levelName = "Ruins";
  // The completed count is the index of the next level, held at the last entry: 5 with three
  // levels gives index 2 and "Chapter 3". The number shown comes from that level's first place in
  // the list, so index 2 of the last row, which holds the first level again, gives "Chapter 1".
  const struct {
    int completed;
    std::vector<std::shared_ptr<const LevelAsset>> levels;
    const char* number;
    const char* name;
  } rows[] = {
      {0, {first, second, third}, "Chapter 1", "Meadow"},
      {5, {first, second, third}, "Chapter 3", "Ruins"},
      {2, {first, second, first}, "Chapter 1", "Meadow"},  // listed twice: its first place
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.number);
    Settings().levels = row.levels;
    GameData::SetLevelsCompleted(row.completed);
    MenuAdventureView* view = MakeAdventureView();
    EXPECT_EQ(view->chapterNumberText->text, row.number);
    EXPECT_EQ(view->chapterNameText->text, row.name);
    // Destroyed and stepped out before the next row, so each row reads a view that was opened with
    // its own settings.
    Engine::Destroy(view->Object());
    h.Step();
  }
}

TEST_F(MenuTest, ReopeningTheAdventureTabLeavesExactlyOneHeroCopyAndOnePreview) {
  MenuAdventureView* view = MakeAdventureView();
  // With the first opening this makes four, so a view that left its copies behind on closing would
  // end with four heroes and four previews.
  for (int i = 0; i < 3; ++i) {
    view->Object()->SetActive(false);
    view->Object()->SetActive(true);
    h.Step();
  }
  EXPECT_EQ(Count<CharacterController>(), 1);
  ASSERT_NE(view->Hero(), nullptr);
  EXPECT_EQ(view->Hero()->GetTransform()->Parent(), view->heroContainer.Get());
  ASSERT_NE(view->Preview(), nullptr);
  EXPECT_EQ(view->Preview()->Parent(), view->previewContainer.Get());
  int previews = 0;
  // The container is the view's transform and also holds the texts and the button, hence the
  // filter by name. It compares the beginning only, so a copy whose name has something added still
  // counts, and it passes over children already destroyed.
  for (Engine::Transform* child : view->previewContainer->Children())
    if (!child->Object()->IsDestroyed() && child->Object()->Name().rfind("menu_test_preview", 0) == 0)
      ++previews;
  EXPECT_EQ(previews, 1);

  // Emptied after the view was opened, so the press looks up level 0 in an empty list and has
  // nothing to start.
  Settings().levels.clear();  // no level: the start does nothing but log
  view->startButton->onPress.Invoke(view->startButton.Get());
  EXPECT_TRUE(h.Log().Contains(Engine::LogLevel::Error, "Did not find level 0!"))
      << "Start asks the game manager for the level";
}

TEST_F(MenuTest, StatLinesShowBaseValuesAtLevelZeroAndGreenGainsAbove) {
  // The gain is a tenth of the base value per level: at level 2, 100 gains 20 and 12.5 gains 2.5.
  // At level 5 attack is 18.75 with a gain of 6.25; both are exact halves and round to the even
  // digit, 18.8 and 6.2, so the printed numbers need not add up.
  const struct {
    int level;
    HeroStatLines expected;
  } rows[] = {
      {0, {"100", "12.5", "0", "5%", "10%"}},
      {2,
       {"120 <color=green>+20</color>", "15 <color=green>+2.5</color>", "0", "6% <color=green>+1%</color>",
        "12% <color=green>+2%</color>"}},
      {5,
       {"150 <color=green>+50</color>", "18.8 <color=green>+6.2</color>", "0",
        "7.5% <color=green>+2.5%</color>", "15% <color=green>+5%</color>"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.level);
    const HeroStatLines lines = HeroStatLines::Of({knight, true, row.level});
    EXPECT_EQ(lines.health, row.expected.health);
    EXPECT_EQ(lines.attack, row.expected.attack);
    EXPECT_EQ(lines.defense, row.expected.defense) << "no gain, no green";
    EXPECT_EQ(lines.critical, row.expected.critical);
    EXPECT_EQ(lines.dodge, row.expected.dodge);
  }
}

TEST_F(MenuTest, ItemButtonLooksAndTheThreeLineUnlockText) {
  SceneObject* holder = SceneObject::Create<Engine::RectTransform>("Holder");
  // Works on a copy, as a view would. The template is off and so is its copy, which is why the
  // next line turns it on.
  ItemButton* button = Engine::Instantiate(*ItemTemplate(holder->GetTransform()), holder->GetTransform());
  button->Object()->SetActive(true);
  const auto& parts = button->GetParts();
  auto shown = [](const ItemButton::Marks& marks) { return marks.front()->Object()->ActiveSelf(); };

  // The icon's colour follows the state: black while locked, grey once open for purchase, white
  // when owned.
  button->SetAsset(amulet);
  button->SetLocked();
  EXPECT_EQ(parts.unlockText->text, "Reach\nLVL 3\nDay 2");
  EXPECT_TRUE(parts.unlockText->Object()->ActiveSelf());
  EXPECT_TRUE(shown(parts.showWhenLocked));
  EXPECT_EQ(parts.icon->color, ItemButton::kBlack);

  button->SetAsset(ember);
  button->SetUnlocked();
  EXPECT_FALSE(shown(parts.showWhenLocked));
  EXPECT_TRUE(shown(parts.showWhenUnlocked));
  EXPECT_EQ(parts.icon->color, ItemButton::kGrey);

  // Equipping implies owning, so a single call has to show both marks.
  button->SetAsset(clover);
  button->SetEquipped(true);
  EXPECT_TRUE(shown(parts.showWhenOwned));
  EXPECT_TRUE(shown(parts.showWhenEquipped));
  EXPECT_EQ(parts.icon->color, ItemButton::kWhite);
  button->SetSelected(true);
  EXPECT_TRUE(shown(parts.showWhenSelected));
  EXPECT_TRUE(button->IsSelected());
  // Even the asset it already has clears the marks, so a button can be given a new entry without
  // resetting it first.
  button->SetAsset(clover);
  for (const auto* marks : {&parts.showWhenOwned, &parts.showWhenEquipped, &parts.showWhenSelected})
    EXPECT_FALSE(shown(*marks)) << "a new asset starts without marks";
}

TEST_F(MenuTest, HeroViewSelectsTheActiveHeroAndOffersWhatItsRecordAllows) {
  MenuHeroView* view = MakeHeroView();
  ASSERT_EQ(view->buttons.size(), 3u);
  // The view opens on the active hero. That one is owned, so an upgrade is offered, but there is
  // nothing to equip.
  EXPECT_EQ(view->Selected(), knight);
  EXPECT_EQ(view->heroLvlText->text, "LVL 1");
  EXPECT_TRUE(Shown(view->upgradeButton));
  EXPECT_FALSE(Shown(view->equipButton)) << "the active hero";
  EXPECT_EQ(view->upgradeCoinsText->text, "100");

  // A locked hero keeps its name and stats hidden behind "?", gets no model and offers no action.
  Click(view->buttons[2].Get());  // the locked mage
  EXPECT_EQ(view->Selected(), mage);
  EXPECT_EQ(view->label->text, "?");
  EXPECT_EQ(view->healthText->text, "?");
  EXPECT_FALSE(view->heroLvlText->Object()->ActiveSelf());
  EXPECT_EQ(view->Hero(), nullptr);
  for (const auto* widget : {&view->buyButton, &view->upgradeButton, &view->equipButton})
    EXPECT_FALSE(Shown(*widget));

  Click(view->buttons[1].Get());
  EXPECT_TRUE(Shown(view->buyButton));
  EXPECT_EQ(view->gemsText->text, "40");
  // The player has no gems yet and the price is 40, so the purchase is refused and the button
  // stays for another try.
  Click(view->buyButton.Get());
  EXPECT_EQ(GameData::OwnedHeroes().size(), 1u) << "a refused purchase (no gems) changes nothing";
  EXPECT_TRUE(Shown(view->buyButton));
  // Exactly the price is enough and leaves zero. The buttons then change within the same click.
  GameData::SetGems(40);
  Click(view->buyButton.Get());
  EXPECT_EQ(GameData::Gems(), 0);
  EXPECT_FALSE(Shown(view->buyButton));
  EXPECT_TRUE(Shown(view->upgradeButton));
  EXPECT_TRUE(Shown(view->equipButton));
  // Buying a hero leaves no lock behind after the click, unlike buying a charm, which holds it for
  // a while.
  EXPECT_FALSE(GameData::UILocked());
  // Lets the models of earlier selections finish being destroyed before they are counted.
  h.Step();
  EXPECT_EQ(Count<CharacterController>(), 1) << "one model for the selection";
}

TEST_F(MenuTest, ClicksAreIgnoredWhileTheUiIsLockedAndDuringAnUpgrade) {
  MenuHeroView* view = MakeHeroView();
  // The lock is first set from outside, then by the upgrade itself; the view has to ignore its
  // item buttons in both cases.
  GameData::SetUILocked(true);
  Click(view->buttons[1].Get());
  EXPECT_EQ(view->Selected(), knight);
  GameData::SetUILocked(false);

  // More than the 100 coins the first upgrade costs, so the click is not refused for lack of
  // money.
  GameData::SetCoins(1000);
  Click(view->upgradeButton.Get());
  EXPECT_TRUE(GameData::UILocked());
  EXPECT_FALSE(Shown(view->upgradeButton));
  Click(view->buttons[1].Get());
  EXPECT_EQ(view->Selected(), knight) << "ignored while the upgrade plays";
  // Long enough for the upgrade to end. Only then do the level text and the button come back,
  // together with the release of the lock.
  h.StepSeconds(0.25f);
  EXPECT_FALSE(GameData::UILocked());
  EXPECT_EQ(view->heroLvlText->text, "LVL 2");
  EXPECT_TRUE(Shown(view->upgradeButton));
  Click(view->buttons[1].Get());
  EXPECT_EQ(view->Selected(), archer);
}

TEST_F(MenuTest, LeavingATabDuringAPurchaseOrUpgradeReleasesOnlyTheLockItSet) {
  // Covers both the upgrade at 100 and the charm at 300, so each click really starts something
  // that can be cut short.
  GameData::SetCoins(2000);
  MenuHeroView* heroes = MakeHeroView();
  Click(heroes->upgradeButton.Get());
  ASSERT_TRUE(GameData::UILocked());
  // Closing the view stops the work halfway, so the code that would normally release the lock at
  // the end never runs. The view has to release it while being switched off, or the menu would
  // stay locked.
  heroes->Object()->SetActive(false);
  EXPECT_FALSE(GameData::UILocked()) << "the cut-short upgrade let go of the lock";

  MenuCharmsView* charms = MakeCharmsView();
  // No selection is needed first: the view opens on clover, which is free to buy but not yet
  // owned.
  Click(charms->buyButton.Get());
  ASSERT_TRUE(GameData::UILocked());
  charms->Object()->SetActive(false);
  EXPECT_FALSE(GameData::UILocked());
  // Longer than a complete purchase takes, so a routine that was still alive would show by now.
  h.StepSeconds(1);
  EXPECT_FALSE(GameData::UILocked()) << "the stopped purchase does not come back";

  // The view starts nothing between being switched on and off here. It therefore has to know
  // whether the lock is its own, and not simply clear it on closing.
  GameData::SetUILocked(true);
  heroes->Object()->SetActive(true);
  heroes->Object()->SetActive(false);
  EXPECT_TRUE(GameData::UILocked()) << "a lock the view did not set is not its to clear";
}

TEST_F(MenuTest, CharmViewBuysWithACoinBurstWaitAndEquips) {
  MenuCharmsView* view = MakeCharmsView();
  EXPECT_EQ(view->Selected(), clover);
  // Set after the view has opened, so the name appears only when clover is selected again further
  // down.
  clover->label = "Clover";
  Click(view->buttons[2].Get());  // locked
  EXPECT_EQ(view->label->text, "?");
  EXPECT_EQ(view->description->text, "?");
  EXPECT_EQ(view->preview->color, ItemButton::kBlack);
  EXPECT_FALSE(Shown(view->buyButton));
  EXPECT_FALSE(Shown(view->equipButton));

  Click(view->buttons[0].Get());
  EXPECT_EQ(view->label->text, "Clover");
  EXPECT_TRUE(Shown(view->buyButton));
  EXPECT_EQ(view->coinsText->text, "300");
  // Exactly the price. The coins are taken at the click, before the burst plays, so the balance is
  // already zero while the lock holds.
  GameData::SetCoins(300);
  Click(view->buyButton.Get());
  EXPECT_EQ(GameData::Coins(), 0);
  EXPECT_TRUE(GameData::UILocked());
  // The two steps lie on either side of the wait's end: at 0.5 seconds the purchase is still
  // running, and by 0.85 the lock is released and Buy has made way for Equip.
  h.StepSeconds(0.5f);
  EXPECT_TRUE(Shown(view->buyButton)) << "hidden once the coins have flown";
  h.StepSeconds(0.35f);
  EXPECT_FALSE(GameData::UILocked());
  EXPECT_FALSE(Shown(view->buyButton));
  EXPECT_TRUE(Shown(view->equipButton));
  Click(view->equipButton.Get());
  EXPECT_EQ(GameData::ActiveCharm(), clover);
  EXPECT_TRUE(view->buttons[0]->GetParts().showWhenEquipped.front()->Object()->ActiveSelf());
}

TEST_F(MenuTest, AnEmptyCharmListSelectsNothing) {
  Settings().charms.clear();
  MenuCharmsView* view = MakeCharmsView();
  EXPECT_TRUE(view->buttons.empty());
  EXPECT_EQ(view->Selected(), nullptr);
  EXPECT_FALSE(Shown(view->buyButton));
  EXPECT_FALSE(Shown(view->equipButton));
  // The button is hidden, but the event still reaches the view. With nothing selected it must
  // return before it takes the lock.
  Click(view->buyButton.Get());
  EXPECT_FALSE(GameData::UILocked());
  EXPECT_FALSE(h.Log().Contains(Engine::LogLevel::Error, ""));
}

TEST_F(MenuTest, MainMenuShowsTabsByNameOrPressAndFollowsTheBalances) {
  SceneObject* root = SceneObject::Create<Engine::RectTransform>("Menu");
  root->SetActive(false);
  UiElement* heroTab = MakeWidget("HeroTab", root->GetTransform());
  UiElement* adventureTab = MakeWidget("AdventureTab", root->GetTransform());
  SceneObject* heroView = SceneObject::Create("HeroViewObject", root->GetTransform());
  SceneObject* adventureView = SceneObject::Create("AdventureViewObject", root->GetTransform());
  Engine::Text* coins = MakeText("Coins", root->GetTransform());
  Engine::Text* gems = MakeText("Gems", root->GetTransform());
  auto* menu = root->AddComponent<MainMenu>();
  menu->SetParts(
      {.tabButtons = {},
       .viewInfos = {{"Heroes", {heroTab}, {heroView}}, {"Adventure", {adventureTab}, {adventureView}}},
       .coinsText = coins,
       .gemsText = gems});
  // Set while the menu is off, so the label has to read the balance on opening and not only react
  // to changes.
  GameData::SetCoins(12);
  root->SetActive(true);
  // Heroes stands first in the list, yet Adventure is the view that opens, so the default does not
  // depend on the order of the entries.
  EXPECT_TRUE(adventureView->ActiveSelf());
  EXPECT_FALSE(heroView->ActiveSelf());
  EXPECT_TRUE(adventureTab->IsSelected());
  EXPECT_EQ(coins->text, "12");
  EXPECT_EQ(gems->text, "0");
  GameData::SetGems(7);
  EXPECT_EQ(gems->text, "7") << "a change while open shows at once";

  // Tabs answer to OnPress, whereas the item and action buttons inside the views answer to
  // OnClick.
  UiElement::OnPress.Invoke(heroTab);
  EXPECT_TRUE(heroView->ActiveSelf());
  EXPECT_FALSE(adventureView->ActiveSelf());
  UiElement::OnPress.Invoke(heroTab);
  EXPECT_TRUE(heroView->ActiveSelf()) << "pressing the open tab keeps it open";

  // A name that matches no entry closes the open view and deselects its tab, leaving none shown.
  menu->ShowView("Nothing");
  EXPECT_FALSE(heroView->ActiveSelf());
  EXPECT_FALSE(adventureView->ActiveSelf());
  EXPECT_FALSE(heroTab->IsSelected());

  // Switching off has to unsubscribe from the balance events; otherwise the label would change to
  // 99 here.
  root->SetActive(false);
  GameData::SetCoins(99);
  EXPECT_EQ(coins->text, "12") << "a closed menu no longer listens";
}

TEST_F(MenuTest, ATabButtonTweensIntoAndOutOfItsSelectedLookWithoutKeepingTheFlag) {
  SceneObject* o = SceneObject::Create<Engine::RectTransform>("Tab");
  auto* element = o->AddComponent<Engine::LayoutElement>();
  auto* group = o->AddComponent<Engine::CanvasGroup>();
  auto* main = static_cast<Engine::RectTransform*>(
      SceneObject::Create<Engine::RectTransform>("Main", o->GetTransform())->GetTransform());
  // Set to zero so the size change can be read off directly: 30 in height when selected and back
  // to zero afterwards.
  main->sizeDelta = {0, 0};
  auto* icon =
      SceneObject::Create<Engine::RectTransform>("Icon", o->GetTransform())->AddComponent<Engine::Image>();
  Engine::Text* caption = MakeText("Caption", o->GetTransform());
  auto* tab = o->AddComponent<MenuTabButton>();
  tab->SetParts({main, icon, caption, element, group});
  // Counts the inherited selection event, which has to stay silent because this button only plays
  // the look.
  int selectionEvents = 0;
  tab->onSelectionChanged +=
      Engine::Delegate<UiElement*, bool>::Bind([&selectionEvents](UiElement*, bool) { ++selectionEvents; });

  tab->SetSelected(true);
  EXPECT_TRUE(caption->Object()->ActiveSelf());
  // Steps past the end of the tween, so the final values can be compared and not some point on the
  // way.
  h.StepSeconds(0.35f);
  auto* iconRect = icon->GetRectTransform();
  // The scale's z is 0 here and also after the way back, so the resting look is {1, 1, 0} and not
  // a full unit scale.
  EXPECT_EQ(iconRect->LocalScale(), (Engine::Vector3{1.3f, 1.3f, 0}));
  EXPECT_FLOAT_EQ(iconRect->anchoredPosition.y, 60);
  EXPECT_FLOAT_EQ(element->preferredWidth, 1000);
  EXPECT_FLOAT_EQ(element->preferredHeight, 0);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_EQ(main->sizeDelta, (Engine::Vector2{0, 30}));
  EXPECT_FALSE(tab->IsSelected()) << "the menu keeps which tab is open";
  EXPECT_EQ(selectionEvents, 0);

  // The caption switches at once in both directions, while size, position and alpha take the
  // length of the tween. The call has to play the way out even though IsSelected was already
  // false.
  tab->SetSelected(false);
  EXPECT_FALSE(caption->Object()->ActiveSelf());
  h.StepSeconds(0.35f);
  EXPECT_EQ(iconRect->LocalScale(), (Engine::Vector3{1, 1, 0}));
  EXPECT_FLOAT_EQ(iconRect->anchoredPosition.y, 0);
  EXPECT_FLOAT_EQ(element->preferredWidth, 0);
  EXPECT_FLOAT_EQ(group->alpha, 0);
  EXPECT_EQ(main->sizeDelta, (Engine::Vector2{0, 0}));
}

}  // namespace
}  // namespace TamberloTesting
