/*
 * Checks the choice of one item from a few cards, both as a panel opened by activating its object
 * and as a state of a stage machine. The fixture builds a host, a camera, two world slots and a
 * canvas with the choice, while one harness steps the frames and sends pointer input. A test fills
 * the item lists first, then opens the choice, drags a card by its screen position and reads the
 * slots, the host's time scale and the log. Items are compared by pointer or by sorted names,
 * since the offer comes in random order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "harness/expect.h"
#include "harness/harness.h"
#include "ossikern/state/state_controller.h"
#include "ossikern/state/state_machine_controller.h"
#include "ossikern/time/time_controller_manager.h"
#include "tamberlo/assets/game_settings.h"
#include "tamberlo/assets/slot_item_asset.h"
#include "tamberlo/assets/template_registry.h"
#include "tamberlo/level/choice/level_select_item_state_controller.h"
#include "tamberlo/level/choice/select_item_controller.h"
#include "tamberlo/level/empty_level_controller.h"
#include "tamberlo/level/stage_host.h"
#include "tamberlo/progress/game_data.h"

namespace {

using namespace Quorvel::Tamberlo;
namespace Ossikern = Quorvel::Ossikern;
using Engine::Vector2;
using Items = std::vector<std::shared_ptr<const SlotItemAsset>>;

// Slot objects carry the index, while the choice and its state variant get the mask 1 << 14.
// Taking both from here keeps the drag looking on the layer the slots are on.
constexpr int kSlotLayer = 14;

using TamberloTesting::ChoiceHost;

class ItemChoiceTest : public ::testing::Test {
 protected:
  ItemChoiceTest() {
    data->MakeInstance();
    GameSettings::SetInstance(settings);
    Engine::SceneObject::Create("Time")->AddComponent<Ossikern::TimeControllerManager>();
    host = Engine::SceneObject::Create("Host")->AddComponent<ChoiceHost>();
    level->levelSettings.stages.resize(1);
    level->levelSettings.stages[0].stageType = LevelSettings::StageTypes::Encounter;
    host->SetAsset(level);
    Engine::SceneObject* camera = Engine::SceneObject::Create("Camera");
    camera->GetTransform()->SetPosition({0, 0, -10});
    camera->AddComponentWith<Engine::Camera>([](Engine::Camera& c) {
      c.isMain = true;
      c.orthographicSize = 8;
    });
    RegisterTemplates();
    // With boxes 1.5 wide the slots span x -2.75 to -1.25 and 1.25 to 2.75, so a finger at x 0 is
    // over neither.
    for (float x : {-2.0f, 2.0f}) slots.push_back(MakeSlot({x, -4}));
    host->choice = MakeChoice();
  }

  static void RegisterTemplates() {
    TemplateRegistry::RegisterWidget("card", [](Engine::SceneObject& root) {
      static_cast<Engine::RectTransform*>(root.GetTransform())->sizeDelta = {300, 400};
      root.AddComponentWith<Engine::Image>([](Engine::Image& i) { i.raycastTarget = true; });
      auto* label = Engine::SceneObject::Create<Engine::RectTransform>("Label", root.GetTransform())
                        ->AddComponent<Engine::Text>();
      // Second child of the card, after the label: the duration test fetches this row as
      // GetChild(1), so the order of creation matters.
      auto* duration = Engine::SceneObject::Create<Engine::RectTransform>("Duration", root.GetTransform());
      auto* seconds = Engine::SceneObject::Create<Engine::RectTransform>("Seconds", duration->GetTransform())
                          ->AddComponent<Engine::Text>();
      root.AddComponentWith<SlotSelectItemButton>([&](SlotSelectItemButton& b) {
        b.SetParts({static_cast<Engine::RectTransform*>(duration->GetTransform()), label, nullptr, seconds,
                    nullptr});
      });
    });
    TemplateRegistry::Register("slot_item",
                               [](Engine::SceneObject& root) { root.AddComponent<VeskelSlotItem>(); });
  }

  static std::shared_ptr<SlotItemAsset> Item(std::string name, float duration = 0) {
    auto item = std::make_shared<SlotItemAsset>();
    item->name = name;
    item->label = std::move(name);
    item->buffStats.duration = duration;
    item->slotSelectItemButtonTemplate = {"card"};
    item->slotItemTemplate = {"slot_item"};
    return item;
  }
  // Builds new assets on each call, so two lists with the same names are not equal: the lists hold
  // pointers and compare by them.
  static Items ItemsNamed(std::initializer_list<const char*> names) {
    Items items;
    for (const char* n : names) items.push_back(Item(n));
    return items;
  }

  static VeskelSlot* MakeSlot(Vector2 at) {
    Engine::SceneObject* o = Engine::SceneObject::Create("Slot");
    o->SetLayer(kSlotLayer);
    o->GetTransform()->SetPosition({at.x, at.y, 0});
    o->AddComponentWith<Engine::BoxCollider2D>([](Engine::BoxCollider2D& c) {
      c.SetSize({1.5f, 1});
      c.SetIsTrigger(true);
    });
    return o->AddComponentWith<VeskelSlot>([o](VeskelSlot& s) {
      s.mainTransform = Engine::SceneObject::Create("Look", o->GetTransform())->GetTransform();
    });
  }

  Quorvel::Tamberlo::SelectItemController* MakeChoice() {
    auto* canvas = Engine::SceneObject::Create<Engine::RectTransform>("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    canvas->AddComponentWith<Engine::CanvasScaler>([](Engine::CanvasScaler& s) {
      s.referenceResolution = {1080, 1920};
    });
    auto* root = Engine::SceneObject::Create<Engine::RectTransform>("Choice", canvas->GetTransform());
    // Activating the root is what opens the choice, so it stays off until a test has filled the
    // pool: an open with nothing to offer closes again and logs a warning.
    root->SetActive(false);
    auto* view = Engine::SceneObject::Create<Engine::RectTransform>("View", root->GetTransform());
    view->SetActive(false);
    auto* frame = Engine::SceneObject::Create<Engine::RectTransform>("Frame", view->GetTransform());
    auto* offers = Engine::SceneObject::Create<Engine::RectTransform>("Offers", frame->GetTransform());
    auto* offersRect = static_cast<Engine::RectTransform*>(offers->GetTransform());
    offersRect->sizeDelta = {900, 400};
    offersRect->anchoredPosition = {0, 600};
    offers->AddComponentWith<Engine::HorizontalLayoutGroup>([](Engine::HorizontalLayoutGroup& g) {
      g.childAlignment = Engine::TextAnchor::MiddleCenter;
      g.childForceExpandWidth = false;
      g.childForceExpandHeight = false;
    });
    hint = Engine::SceneObject::Create("Hint", view->GetTransform());
    hint->SetActive(false);
    return root->AddComponentWith<Quorvel::Tamberlo::SelectItemController>(
        [&](Quorvel::Tamberlo::SelectItemController& c) {
          c.view = view;
          c.buttonsContainer = offersRect;
          // The three entries are empty until an open puts cards into them; the test without items
          // checks that they stay empty.
          c.buttons.resize(3);
          c.SetParts({.frame = frame->AddComponent<Ossikern::UiElement>(), .tutorialOverlay = hint});
          c.SetLayerMask(1 << kSlotLayer);
        });
  }

  Quorvel::Tamberlo::SelectItemController* Choice() const { return host->choice.Get(); }
  // The pool must be filled beforehand. ScreenOf needs the step after activation, because a card's
  // corners are right only once the layout has run.
  void Open() {
    Choice()->Object()->SetActive(true);
    h.Step();  // lays the cards out
  }
  bool IsOpen() const { return Choice()->Object()->ActiveSelf(); }
  // Skips empty entries and hidden cards, so a spare card left from a bigger offer does not count.
  // The names come in card order, which is random, so tests sort them before comparing.
  std::vector<std::string> Offered() const {
    std::vector<std::string> names;
    for (const auto& b : Choice()->buttons)
      if (b && b->Object()->ActiveSelf()) names.push_back(b->Asset()->name);
    return names;
  }
  // Screen pixels of a card's centre (the overlay canvas lays out in screen pixels).
  static Vector2 ScreenOf(const SlotSelectItemButton* card) {
    // Corners 0 and 2 lie opposite each other, so their mean is the centre: (390, 1360) and (690,
    // 1760) give (540, 1560).
    std::array<Engine::Vector3, 4> c;
    card->LayoutRect()->GetWorldCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  }
  // Where the finger goes so that the item hanging above it is over the slot.
  static Vector2 FingerOver(const VeskelSlot* slot) {
    const Engine::Vector3 p = slot->GetTransform()->Position();
    // The item hangs 2 units above the finger, so for a slot at y -4 the finger goes to -6.
    const Engine::Vector3 s = Engine::Camera::Main()->WorldToScreenPoint({p.x, p.y - 2, 0});
    return {s.x, s.y};
  }
  // A copy being dragged has no parent, while an item held by a slot does, so this counts the
  // copies that were left behind.
  static int LooseItems() {
    const std::vector<VeskelSlotItem*> all = Engine::FindObjectsOfType<VeskelSlotItem>();
    return static_cast<int>(std::count_if(all.begin(), all.end(),
                                          [](VeskelSlotItem* i) { return !i->GetTransform()->Parent(); }));
  }

  // Declared first, so it exists before the constructor body makes any scene object and is
  // destroyed after the members below.
  Testing::Harness h;
  std::shared_ptr<GameSettings> settings = std::make_shared<GameSettings>();
  std::shared_ptr<GameData> data = std::make_shared<GameData>();
  std::shared_ptr<LevelAsset> level = std::make_shared<LevelAsset>();
  ChoiceHost* host = nullptr;
  std::vector<VeskelSlot*> slots;
  Engine::SceneObject* hint = nullptr;
};

// Rebuilds the expected order from the same random sequence: one key per item, drawn in pool
// order. It holds only while DrawOffer takes its keys that way and draws nothing else before them.
TEST_F(ItemChoiceTest, OfferIsThePoolSortedByRandomKeysWithTiesInPoolOrder) {
  // 60 items on 1000 keys: most seeds draw equal keys, whose items must keep their pool order.
  Items pool;
  for (int i = 0; i < 60; ++i) pool.push_back(Item("item" + std::to_string(i)));
  for (std::uint32_t seed : {1u, 7u, 42u}) {
    Engine::Random::InitState(seed);
    std::vector<std::pair<int, int>> keyed;  // key, pool index
    for (int i = 0; i < 60; ++i) keyed.emplace_back(Engine::Random::Range(0, 1000), i);
    // Pairs compare by key first and by pool index second, which gives ties their pool order: keys
    // 17, 5, 17 yield items 1, 0, 2.
    std::sort(keyed.begin(), keyed.end());
    Engine::Random::InitState(seed);
    const Items offer = Quorvel::Tamberlo::SelectItemController::DrawOffer(pool, 5);
    ASSERT_EQ(offer.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(offer[i], pool[keyed[i].second]) << "seed " << seed << " at " << i;
  }
}

TEST_F(ItemChoiceTest, PoolIsTheLevelsOrTheGlobalListAndAnEncounterListOfAtLeastThree) {
  settings->allSlotItems = ItemsNamed({"g1", "g2", "g3"});
  const Items levelItems = ItemsNamed({"l1", "l2", "l3"});
  struct Case {
    const char* name;
    bool levelOverride;
    bool encounterOverride;
    int encounterItems;
    LevelSettings::StageTypes type;
    const Items* expected;
  };
  // The expected lists are cut from this one because equality goes by pointer; a second ItemsNamed
  // call would not match.
  Items encounterItems = ItemsNamed({"e1", "e2", "e3", "e4"});
  Items three(encounterItems.begin(), encounterItems.begin() + 3);
  Items two(encounterItems.begin(), encounterItems.begin() + 2);
  const Case cases[] = {
      {"global", false, false, 4, LevelSettings::StageTypes::Encounter, &settings->allSlotItems},
      {"level's own", true, false, 4, LevelSettings::StageTypes::Encounter, &levelItems},
      {"encounter's three", true, true, 3, LevelSettings::StageTypes::Encounter, &three},
      {"encounter's two are too few", true, true, 2, LevelSettings::StageTypes::Encounter, &levelItems},
      {"two are too few for the global one", false, true, 2, LevelSettings::StageTypes::Encounter,
       &settings->allSlotItems},
      {"not an encounter", false, true, 4, LevelSettings::StageTypes::Chest, &settings->allSlotItems},
  };
  // The encounter's list counts when its override is set, the stage is an encounter and the list
  // has at least three items. Otherwise the level's own list applies if its override is set, and
  // the global one if not.
  for (const Case& c : cases) {
    level->levelSettings.overrideSlotItems = c.levelOverride;
    level->levelSettings.slotItems = levelItems;
    auto& stage = level->levelSettings.stages[0];
    stage.stageType = c.type;
    stage.encounter.overrideSlotItems = c.encounterOverride;
    stage.encounter.slotItems.assign(encounterItems.begin(), encounterItems.begin() + c.encounterItems);
    // Pool is static and reaches the level and the settings through their current instances, so
    // editing them in place is enough and the choice need not open.
    const Items* pool = Quorvel::Tamberlo::SelectItemController::Pool();
    ASSERT_NE(pool, nullptr) << c.name;
    EXPECT_EQ(*pool, *c.expected) << c.name;
  }
  // The choice shows the encounter's items when they override: all of a pool of exactly three.
  level->levelSettings.stages[0].stageType = LevelSettings::StageTypes::Encounter;
  // Only the type and the list are set back: encounter.overrideSlotItems is still true from the
  // last case, so a different last case could change what the open below offers.
  level->levelSettings.stages[0].encounter.slotItems = three;
  Open();
  std::vector<std::string> offered = Offered();
  std::sort(offered.begin(), offered.end());
  EXPECT_EQ(offered, (std::vector<std::string>{"e1", "e2", "e3"}));
  EXPECT_EQ(host->TimeScale(), 0) << "the battle waits while the choice is open";
}

// Opens with three items first, so all three cards exist. The smaller offer must then hide a card
// that is already there, not just leave an entry empty.
TEST_F(ItemChoiceTest, APoolSmallerThanTheCardsOffersWhatThereIsAndHidesTheSpareCards) {
  settings->allSlotItems = ItemsNamed({"a", "b", "c"});
  Open();
  ASSERT_EQ(Offered().size(), 3u);
  Choice()->Object()->SetActive(false);
  settings->allSlotItems = ItemsNamed({"x", "y"});
  Open();
  std::vector<std::string> offered = Offered();
  std::sort(offered.begin(), offered.end());
  EXPECT_EQ(offered, (std::vector<std::string>{"x", "y"}));
  ASSERT_TRUE(Choice()->buttons[2]);
  EXPECT_FALSE(Choice()->buttons[2]->Object()->ActiveSelf());
  EXPECT_TRUE(IsOpen());
}

// Activates without Open because the choice must deactivate itself inside SetActive, before any
// frame runs. No item list has been filled at this point.
TEST_F(ItemChoiceTest, WithNoItemAtAllTheChoiceIsSkippedWithAWarning) {
  Choice()->Object()->SetActive(true);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(h.Log().Count(Engine::LogLevel::Warning, "No slot item to offer: the item choice is skipped"), 1);
  EXPECT_EQ(host->TimeScale(), 1) << "the battle goes on";
  for (const auto& b : Choice()->buttons) EXPECT_FALSE(b);
}

TEST_F(ItemChoiceTest, ClosingAfterTheHostIsGoneReadsNoHost) {
  settings->allSlotItems = ItemsNamed({"a", "b", "c"});
  Open();
  // Fetched while the host lives, since Choice() goes through the host.
  Quorvel::Tamberlo::SelectItemController* choice = Choice();
  host->Object()->SetActive(false);
  Engine::Destroy(host->Object());
  // The step lets the destruction finish. Closing normally sets the host's time scale back to 1,
  // and here there is no host left to set it on.
  h.Step();
  ASSERT_EQ(LevelControllerBase::Current(), nullptr);
  choice->Object()->SetActive(false);
  EXPECT_FALSE(choice->Object()->ActiveSelf());
}

TEST_F(ItemChoiceTest, DraggingACardOntoASlotPlacesItsItemAndCloses) {
  settings->allSlotItems = ItemsNamed({"a", "b", "c"});
  Open();
  h.StepSeconds(2.1f);
  EXPECT_TRUE(hint->ActiveSelf()) << "no drag for 2 s";
  SlotSelectItemButton* card = Choice()->buttons[1].Get();
  const std::shared_ptr<const SlotItemAsset> asset = card->Asset();

  // Let go over nothing: the copy is dropped, the card returns, the choice stays open.
  h.Drag(ScreenOf(card), {540, 960});
  EXPECT_FALSE(hint->ActiveSelf()) << "hidden from the drag on";
  EXPECT_TRUE(IsOpen());
  EXPECT_FALSE(Choice()->slotItem);
  EXPECT_EQ(Choice()->selected.Get(), card);
  h.StepSeconds(0.3f);
  EXPECT_NEAR(card->GetTransform()->LocalScale().x, 1, 1e-4);
  EXPECT_EQ(LooseItems(), 0);
  EXPECT_FALSE(GameData::DidShowPlaceItemTutorial());

  h.Drag(ScreenOf(card), FingerOver(slots[1]));
  EXPECT_FALSE(IsOpen());
  ASSERT_TRUE(slots[1]->slotItem);
  EXPECT_EQ(slots[1]->slotItem->Asset(), asset);
  EXPECT_FALSE(slots[0]->slotItem);
  EXPECT_TRUE(GameData::DidShowPlaceItemTutorial());
  EXPECT_EQ(host->TimeScale(), 1);
  h.Step();
  EXPECT_EQ(LooseItems(), 0) << "the dragged copy is gone";

  // The next encounter's choice replaces the item in that slot.
  Open();
  // The draw is random, so this card may carry the same asset that was placed before. Comparing
  // assets alone would then prove little; the count of one item in the whole scene shows that the
  // old one was removed.
  SlotSelectItemButton* other = Choice()->buttons[0].Get();
  h.Drag(ScreenOf(other), FingerOver(slots[1]));
  h.Step();
  ASSERT_TRUE(slots[1]->slotItem);
  EXPECT_EQ(slots[1]->slotItem->Asset(), other->Asset());
  EXPECT_EQ(Engine::FindObjectsOfType<VeskelSlotItem>().size(), 1u);
}

// The item hangs 2 units above the finger, but a slot the finger is on or under within that reach holds it:
// a slot row near the screen's bottom edge takes the item from a finger still on the screen.
TEST_F(ItemChoiceTest, TheItemHangsAboveTheFingerButNeverAboveASlotTheFingerIsUnder) {
  settings->allSlotItems = ItemsNamed({"a", "b", "c"});
  // A finger at -6 raises the item to -4, right on the slot. From -5 the raised point would be -3,
  // above the box, yet the finger is under the slot within 2 units, so the item stays at the
  // slot's -4. From -7 it gets only to -5, short of the box, and from -3 it goes up to -1, as the
  // slot is already below the finger.
  struct Case {
    const char* what;
    float fingerY;  // world; the slot's box spans -4.5 to -3.5
    float itemY;
    bool onSlot;
  } cases[] = {
      {"raised onto the slot", -6, -4, true}, {"under the slot, the raised point above it", -5, -4, true},
      {"on the slot", -3.8f, -4, true},       {"too far below", -7, -5, false},
      {"above the slot", -3, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open();
    const Engine::Vector3 p = slots[0]->GetTransform()->Position();
    const Engine::Vector3 finger = Engine::Camera::Main()->WorldToScreenPoint({p.x, c.fingerY, 0});
    // Down, move and up are sent separately, with a frame after each, so that the held item and
    // CurrentSlot can be read before the release.
    Testing::PointerDown(ScreenOf(Choice()->buttons[0].Get()));
    h.Step();
    Testing::PointerMove({finger.x, finger.y});
    h.Step();
    ASSERT_TRUE(Choice()->slotItem);
    Testing::ExpectNear(Choice()->slotItem->GetTransform()->Position(), {p.x, c.itemY, 0}, 1e-3f);
    EXPECT_EQ(Choice()->CurrentSlot(), c.onSlot ? slots[0] : nullptr);
    Testing::PointerUp({finger.x, finger.y});
    h.Step();
    EXPECT_EQ(IsOpen(), !c.onSlot);
    EXPECT_EQ(static_cast<bool>(slots[0]->slotItem), c.onSlot);
    Choice()->Object()->SetActive(false);
    // Emptied so that the next case does not find this one's item when it checks the slot.
    slots[0]->slotItem = nullptr;
  }
}

TEST_F(ItemChoiceTest, CardShowsTheBuffDurationOnlyWhenItLasts) {
  const std::pair<float, const char*> cases[] = {{5, "5s"}, {2.5f, "2.5s"}, {0, "0s"}};
  for (auto [duration, text] : cases) {
    settings->allSlotItems = {Item("buff", duration)};
    Open();
    SlotSelectItemButton* card = Choice()->buttons[0].Get();
    ASSERT_NE(card, nullptr);
    Engine::SceneObject* row = card->GetTransform()->GetChild(1)->Object();
    EXPECT_EQ(row->ActiveSelf(), duration > 0) << duration;
    // The true argument includes hidden objects: for duration 0 the row is off, yet its text still
    // reads 0s.
    EXPECT_EQ(row->GetComponentInChildren<Engine::Text>(true)->text, text);
    Choice()->Object()->SetActive(false);
  }
}

class PlainState : public Ossikern::StateController {
 public:
  Ossikern::IState* State() const override { return &_state; }

 private:
  mutable Ossikern::StateBase _state;
};

// The variant draws from its own availableAssets, not from the shared pool, which stays empty
// here, and moves the machine to nextState once an item is placed.
TEST_F(ItemChoiceTest, TheStateVariantPlacesTheDraggedItemAndGoesOnOrSkipsWithoutItems) {
  auto* canvas = Engine::SceneObject::Create<Engine::RectTransform>("StateCanvas");
  canvas->AddComponent<Engine::Canvas>();
  canvas->AddComponentWith<Engine::CanvasScaler>([](Engine::CanvasScaler& s) {
    s.referenceResolution = {1080, 1920};
  });
  auto* offers = Engine::SceneObject::Create<Engine::RectTransform>("Offers", canvas->GetTransform());
  static_cast<Engine::RectTransform*>(offers->GetTransform())->sizeDelta = {300, 400};
  Engine::SceneObject* machineObject = Engine::SceneObject::Create("Stages");
  machineObject->SetActive(false);
  auto* machine = machineObject->AddComponentWith<Ossikern::StateMachineController>(
      [](Ossikern::StateMachineController& m) { m.autostart = false; });
  auto* next = Engine::SceneObject::Create("Next", machineObject->GetTransform())->AddComponent<PlainState>();
  auto* choose =
      Engine::SceneObject::Create("Choose", machineObject->GetTransform())
          ->AddComponentWith<LevelSelectItemStateController>([&](LevelSelectItemStateController& c) {
            c.nextState = next;
            c.view = Engine::SceneObject::Create("View", canvas->GetTransform());
            c.buttonsContainer = static_cast<Engine::RectTransform*>(offers->GetTransform());
            c.buttons.resize(1);
            c.SetLayerMask(1 << kSlotLayer);
          });
  machineObject->SetActive(true);

  choose->availableAssets = ItemsNamed({"only"});
  machine->SetState(choose);
  EXPECT_EQ(host->TimeScale(), 0);
  h.StepSeconds(0.6f);
  EXPECT_TRUE(choose->IsReady());
  EXPECT_TRUE(choose->view->ActiveSelf());
  h.Drag(ScreenOf(choose->buttons[0].Get()), FingerOver(slots[0]));
  ASSERT_TRUE(slots[0]->slotItem);
  EXPECT_EQ(slots[0]->slotItem->Asset(), choose->availableAssets[0]);
  EXPECT_EQ(machine->currentState.Get(), static_cast<Ossikern::IState*>(next));
  EXPECT_EQ(host->TimeScale(), 1);
  EXPECT_FALSE(choose->view->ActiveSelf());

  // With nothing to offer, entering the state moves on to next within SetState, with no frame
  // between, and logs the warning. The count of 1 also shows that the first round logged none.
  choose->availableAssets.clear();
  machine->SetState(choose);
  EXPECT_EQ(machine->currentState.Get(), static_cast<Ossikern::IState*>(next));
  EXPECT_EQ(h.Log().Count(Engine::LogLevel::Warning, "No slot item to offer: the item choice is skipped"), 1);
}

}  // namespace
