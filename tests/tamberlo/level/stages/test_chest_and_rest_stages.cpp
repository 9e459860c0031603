/*
 * Runs the chest and rest stages with a hero who really walks in, on a screen canvas whose buttons
 * take clicks or direct presses. The base fixture builds the host, hero, stage machine and canvas;
 * each stage fixture adds its state, scenery and panel. A test enters the state through the
 * machine, steps frames until the panel shows, makes a choice and then reads coins, health, night
 * changes or the number of advances. The host clears the machine's state when it advances, so the
 * same stage can be entered again in one test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "ossikern/state/state_machine_controller.h"
#include "ossikern/ui/canvas/canvas_helper.h"
#include "tamberlo/assets/item_asset.h"
#include "tamberlo/fighter_fixture.h"
#include "tamberlo/level/stage_host.h"
#include "tamberlo/level/stages/level_chest_state.h"
#include "tamberlo/level/stages/level_rest_state.h"

namespace {

using namespace TamberloTesting;
using Engine::SceneObject;
using Engine::Vector2;
using Quorvel::Ossikern::UiElement;
using Reward = RewardView::Reward;

// A level with a walking hero 0.5 units above the ground line, a stage machine and a screen canvas whose
// units are the test screen's pixels (1080 x 1920, origin at the lower left).
class StageTest : public FighterTest {
 protected:
  // Replaces the host made by the base fixture. The old one is destroyed first, and host is
  // pointed at the new one, so inherited code that uses host works on the same object as
  // stageHost.
  StageTest() {
    Engine::Destroy(host->Object());
    stageHost = SceneObject::Create("StageHost")->AddComponent<StageHost>();
    host = stageHost;
    FighterOptions walker;
    walker.maxMoveSpeed = 40;
    hero = MakeHero({0, 0.5f}, walker);
    machine = SceneObject::Create("Stages")->AddComponent<Quorvel::Ossikern::StateMachineController>();
    machine->autostart = false;
    stageHost->machine = machine;
    SceneObject* canvasObject = SceneObject::Create<Engine::RectTransform>("Canvas");
    canvasObject->AddComponent<Engine::Canvas>();
    canvasObject->AddComponent<Engine::CanvasScaler>();
    canvasObject->AddComponent<Quorvel::Ossikern::CanvasHelper>();
    canvas = static_cast<Engine::RectTransform*>(canvasObject->GetTransform());
    rig = SceneObject::Create("Rig")->AddComponent<Engine::CameraRig>();
  }

  Engine::RectTransform* Rect(const char* name, Engine::Transform* parent, Vector2 at = {}) {
    auto* rect = static_cast<Engine::RectTransform*>(
        SceneObject::Create<Engine::RectTransform>(name, parent)->GetTransform());
    rect->sizeDelta = {200, 200};
    rect->anchoredPosition = at;
    return rect;
  }
  // A 200 x 200 button centred `at` from the screen's centre.
  UiElement* Button(const char* name, Engine::Transform* parent, Vector2 at) {
    Engine::RectTransform* rect = Rect(name, parent, at);
    rect->Object()->AddComponent<Engine::Image>();
    return rect->Object()->AddComponent<UiElement>();
  }
  // Takes offsets from the screen's centre, as Button does: {0, -500} becomes the pixel (540,
  // 460).
  void Click(Vector2 at) { h.Click(Vector2{540, 960} + at); }
  // Made inactive so that the parts can be attached first. Tests do not activate it themselves;
  // they enter the state through the machine.
  SceneObject* StateObject(const char* name) {
    SceneObject* o = SceneObject::Create(name, machine->GetTransform());
    o->SetActive(false);
    return o;
  }
  // Steps of 0.11 from 0 to 24: the last one asked for falls inside the arrival distance.
  void WalkInUnevenly() { hero->maxMoveSpeed = 5.5f; }
  // Some frames on, body and transform still stand exactly there.
  void ExpectStandsAt(float x) {
    h.Step(3);
    EXPECT_NEAR(hero->GetTransform()->Position().x, x, 1e-5f);
    EXPECT_NEAR(hero->rb->Position().x, x, 1e-5f);
  }
  // Runs frames until the condition holds; false when it never does within the time.
  bool StepUntil(const std::function<bool()>& condition, float seconds = 5) {
    // Tests the condition before each step, so one that already holds costs no frame, and once
    // more after the loop for the last step.
    for (float t = 0; t < seconds; t += h.Delta()) {
      if (condition()) return true;
      h.Step();
    }
    return condition();
  }

  StageHost* stageHost = nullptr;
  CharacterController* hero = nullptr;
  Quorvel::Ossikern::StateMachineController* machine = nullptr;
  Engine::RectTransform* canvas = nullptr;
  Engine::CameraRig* rig = nullptr;
};

std::shared_ptr<ItemAsset> Item(std::string id) {
  auto item = std::make_shared<ItemAsset>();
  item->id = std::move(id);
  return item;
}

// ---- the chest ----

class ChestStageTest : public StageTest {
 protected:
  static constexpr Vector2 kOpenAt{0, 0}, kContinueAt{0, -500};

  ChestStageTest() {
    settings->coinItem = coin;
    settings->gemItem = gem;
    auto level = std::make_shared<LevelAsset>();
    level->levelSettings.stages.resize(1);
    level->levelSettings.stages[0].stageType = LevelSettings::StageTypes::Chest;
    host->SetAsset(level);
    // The local name hides the member. Keeping the pointer lets SetRewards change the asset the
    // host already has.
    this->level = level;

    SceneObject* o = StateObject("Chest");
    chest = o->AddComponent<LevelChestState>();
    SceneObject* scenery = SceneObject::Create("Scenery", o->GetTransform());
    SceneObject* point = SceneObject::Create("PlayerPoint", scenery->GetTransform());
    // The point lies 1 to the left of the scenery's origin. A hero who enters at 0 stops at 24, so
    // the scenery is placed 25 ahead of him.
    point->GetTransform()->SetLocalPosition({-1, 0, 0});
    chestObject = SceneObject::Create("ChestPicture", scenery->GetTransform());
    chest->SetParts({scenery->GetTransform(), point->GetTransform(), nullptr, chestObject, rig});

    Engine::RectTransform* view = Rect("ChestView", canvas);
    chest->mainView = view->Object();
    chest->openChestButton = Button("Open", view, kOpenAt);
    Engine::RectTransform* rewards = Rect("RewardView", canvas);
    continueButton = Button("Continue", rewards, kContinueAt);
    Engine::RectTransform* entry = Rect("Entry", rewards);
    entry->Object()->SetActive(false);
    auto* item = entry->Object()->AddComponent<RewardUiItem>();
    item->SetParts({entry->Object()->AddComponent<Engine::Image>(),
                    Rect("Count", entry)->Object()->AddComponent<Engine::Text>()});
    view->Object()->SetActive(false);
    rewards->Object()->SetActive(false);
    // All three slots overlap at the centre, which is enough because the tests look only at their
    // parents and active flags.
    for (int i = 0; i < kSlots; ++i) slots.emplace_back(Rect("Slot", rewards));
    reward = rewards->Object()->AddComponent<RewardView>();
    reward->SetParts({.itemTemplate = item, .slots = slots, .continueButton = continueButton});
    chest->rewardView = reward;
  }

  // Fills both lists, but the stage's own one is used only with overrideRewards. Call it before
  // the chest is opened, since that is when the rewards are paid.
  void SetRewards(std::vector<Reward> defaults, std::vector<Reward> own = {}, bool overrideRewards = false) {
    settings->defaultChestRewards = std::move(defaults);
    level->levelSettings.stages[0].chest = {overrideRewards, std::move(own)};
  }
  // Enters the stage and waits for the chest view after the walk-in.
  void Arrive() {
    machine->SetState(chest);
    // A failed assertion here returns from Arrive only and the test goes on, so later failures may
    // just follow from this one.
    ASSERT_TRUE(StepUntil([this] { return chest->mainView->ActiveSelf(); })) << "the chest view shows";
  }
  int Shown() const {
    int n = 0;
    // ActiveInHierarchy also needs the reward view itself to be on, so entries under a hidden view
    // count as 0.
    for (const auto& item : reward->Items()) n += item && item->Object()->ActiveInHierarchy();
    return n;
  }

  static constexpr int kSlots = 3;
  std::shared_ptr<ItemAsset> coin = Item("coin"), gem = Item("gem"), potion = Item("potion");
  std::shared_ptr<LevelAsset> level;
  LevelChestState* chest = nullptr;
  SceneObject* chestObject = nullptr;
  RewardView* reward = nullptr;
  UiElement* continueButton = nullptr;
  std::vector<Engine::Ref<Engine::RectTransform>> slots;
};

TEST_F(ChestStageTest, PaysEveryRewardBeforeTheRevealAndAdvancesOnlyAfterContinue) {
  // Its own list is ignored without the override; the coin listed twice pays twice; the potion pays nothing.
  SetRewards({{40, coin}, {3, gem}, {5, coin}}, {{999, coin}});
  // A balance other than zero tells adding from setting: 7 + 40 + 5 = 52.
  host->SetCoins(7);
  Arrive();
  EXPECT_NEAR(hero->GetTransform()->Position().x, 24, 1e-4) << "stopped on the point ahead of the hero";
  EXPECT_TRUE(chestObject->ActiveSelf());

  Click(kOpenAt);
  EXPECT_EQ(host->Coins(), 7 + 45);
  EXPECT_EQ(host->Gems(), 3);
  EXPECT_EQ(h.Log().Count(Engine::LogLevel::Info, "Opening chest"), 1);
  EXPECT_FALSE(chest->mainView->ActiveSelf());
  EXPECT_FALSE(chestObject->ActiveSelf());
  EXPECT_TRUE(reward->Object()->ActiveSelf());
  EXPECT_EQ(Shown(), 1) << "the first entry at once, the rest one every 0.6 s";
  ASSERT_EQ(reward->Items().size(), 1u);
  EXPECT_EQ(reward->Items()[0]->GetComponentInChildren<Engine::Text>()->text, "40");

  // Three entries: the continue button shows 1.8 s after the reveal began; presses before are ignored.
  h.StepSeconds(1.6f);
  // Entries come at 0, 0.6 and 1.2 s, so all three are out at 1.6 s while the button still waits
  // for 3 * 0.6 = 1.8 s.
  EXPECT_EQ(Shown(), 3);
  EXPECT_FALSE(continueButton->Object()->ActiveSelf());
  continueButton->onPress.Invoke(continueButton);
  h.StepSeconds(0.1f);
  EXPECT_FALSE(continueButton->Object()->ActiveSelf());
  ASSERT_TRUE(StepUntil([this] { return continueButton->Object()->ActiveSelf(); }, 0.2f));
  h.Step(10);
  EXPECT_EQ(stageHost->nexts, 0) << "the earlier press did not count";

  Click(kContinueAt);
  h.Step();
  EXPECT_EQ(stageHost->nexts, 1);
  EXPECT_EQ(host->Coins(), 7 + 45) << "paid once";
  EXPECT_TRUE(reward->Object()->ActiveSelf()) << "the view stays until the next chest";
}

TEST_F(ChestStageTest, TheWalkInEndsExactlyOnThePoint) {
  // At 5.5 units per second a step covers 0.11, and 24 / 0.11 is about 218.2: after 218 steps the
  // hero is at 23.98, and the stop must make up the last 0.02.
  WalkInUnevenly();
  Arrive();
  ExpectStandsAt(24);
}

TEST_F(ChestStageTest, APressThatReachesTheOpenButtonAgainPaysNothingMore) {
  SetRewards({}, {{10, coin}, {1, gem}}, true);
  Arrive();
  // Two presses with no frame between, sent straight to the button because the first one hides its
  // panel. The second must neither pay nor start another reveal.
  chest->openChestButton->onPress.Invoke(chest->openChestButton.Get());
  chest->openChestButton->onPress.Invoke(chest->openChestButton.Get());
  EXPECT_EQ(host->Coins(), 10);
  EXPECT_EQ(host->Gems(), 1);
  EXPECT_EQ(h.Log().Count(Engine::LogLevel::Info, "Opening chest"), 1);
  ASSERT_TRUE(StepUntil([this] { return reward->ReadyComplete(); }));
  continueButton->onPress.Invoke(continueButton);
  h.Step(2);
  EXPECT_EQ(stageHost->nexts, 1);
  EXPECT_EQ(reward->Items().size(), 2u) << "one reveal";

  // The next chest opens again, and its reveal replaces the entries of the first.
  std::vector<Engine::Ref<RewardUiItem>> first = reward->Items();
  Arrive();
  EXPECT_FALSE(reward->Object()->ActiveSelf()) << "hidden on entry";
  Click(kOpenAt);
  EXPECT_EQ(host->Coins(), 20);
  h.Step();
  for (const auto& item : first) EXPECT_FALSE(item) << "destroyed";
}

TEST_F(ChestStageTest, MoreRewardsThanSlotsPaysThemAllAndShowsWhatFits) {
  SetRewards({{1, coin}, {2, coin}, {3, gem}, {4, coin}, {5, potion}});
  Arrive();
  Click(kOpenAt);
  EXPECT_EQ(host->Coins(), 7);
  EXPECT_EQ(host->Gems(), 3);
  // The wait goes by the entries shown: three take 1.8 s, while all five would take 3 s and miss
  // the limit of 2.
  ASSERT_TRUE(StepUntil([this] { return reward->ReadyComplete(); }, 2));
  ASSERT_EQ(static_cast<int>(reward->Items().size()), kSlots);
  for (int i = 0; i < kSlots; ++i) {
    EXPECT_EQ(reward->Items()[i]->GetTransform()->Parent(), slots[i].Get()) << i;
    EXPECT_TRUE(slots[i]->Object()->ActiveSelf()) << i;
  }
  Click(kContinueAt);
  EXPECT_EQ(stageHost->nexts, 1);
}

TEST_F(ChestStageTest, AnEmptyListShowsContinueAtOnceAndOnlyTheSlotsInUse) {
  SetRewards({{1, coin}});
  Arrive();
  Click(kOpenAt);
  EXPECT_TRUE(slots[0]->Object()->ActiveSelf());
  EXPECT_FALSE(slots[1]->Object()->ActiveSelf());
  EXPECT_FALSE(slots[2]->Object()->ActiveSelf());
  // One entry makes the button due after 0.6 s, so this click comes too early and the one after
  // the wait counts.
  Click(kContinueAt);
  h.StepSeconds(0.6f);
  Click(kContinueAt);
  EXPECT_EQ(stageHost->nexts, 1);

  SetRewards({});
  Arrive();
  Click(kOpenAt);
  h.Step();
  EXPECT_TRUE(reward->ReadyComplete());
  EXPECT_TRUE(continueButton->Object()->ActiveSelf());
  EXPECT_TRUE(reward->Items().empty());
  for (const auto& slot : slots) EXPECT_FALSE(slot->Object()->ActiveSelf());
}

// ---- the rest ----

class RestStageTest : public StageTest {
 protected:
  static constexpr Vector2 kHealAt{-250, 0}, kMaxHealthAt{250, 0}, kHudAt{0, 700};

  RestStageTest() {
    SceneObject* o = StateObject("Rest");
    rest = o->AddComponent<LevelRestState>();
    rest->healPercentage = 0.3f;
    rest->maxHealthMultiplier = 0.2f;
    SceneObject* camp = SceneObject::Create("Camp", o->GetTransform());
    SceneObject* point = SceneObject::Create("PlayerPoint", camp->GetTransform());
    point->GetTransform()->SetLocalPosition({-1, 0, 0});
    restCam = SceneObject::Create("RestCam")->AddComponentWith<Engine::CameraRig>(
        [](Engine::CameraRig& r) { r.priority = 20; });
    rest->SetParts({camp->GetTransform(), point->GetTransform(), restCam});

    Engine::RectTransform* view = Rect("RestView", canvas);
    rest->mainView = view->Object();
    rest->button1 = Button("Heal", view, kHealAt);
    rest->button2 = Button("MaxHealth", view, kMaxHealthAt);
    rest->textBtn1 = rest->button1->Object()->AddComponent<Engine::Text>();
    rest->textBtn2 = rest->button2->Object()->AddComponent<Engine::Text>();
    // Not part of the rest panel. UiElement::OnPress is one shared event that passes the element
    // pressed, so the stage has to tell its own two buttons from this one.
    hud = Button("HudButton", canvas, kHudAt);
    host->playerRest = std::make_shared<Quorvel::Ossikern::SubscribableItem>();
    host->playerRest->Subscribe({this, &RestStageTest::Rested});
  }

  // Records where the hero stands before it suspends, so the value shows whether the walk-out had
  // begun. The 0.2 s gives the hook a length of its own.
  Engine::Routine Rested() {
    rests.push_back(hero->GetTransform()->Position().x);
    co_await Engine::WaitForSeconds{0.2f};
  }
  bool PanelShown() const { return rest->mainView->ActiveSelf(); }

  LevelRestState* rest = nullptr;
  Engine::CameraRig* restCam = nullptr;
  UiElement* hud = nullptr;
  std::vector<float> rests;  // where the hero stood when the rest hook ran
};

TEST_F(RestStageTest, CaptionsShowThePercentages) {
  struct Case {
    float heal, maxHealth;
    const char *text1, *text2;
  } cases[] = {{0.3f, 0.2f, "+30% HP", "+20% MaxHP"},
               {0.25f, 0.1f, "+25% HP", "+10% MaxHP"},
               {0.125f, 0, "+12.5% HP", "+0% MaxHP"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text1);
    rest->healPercentage = c.heal;
    rest->maxHealthMultiplier = c.maxHealth;
    // The captions are written on entry, so no frame is needed. 0.125 becomes 12.5 and 0.3 plain
    // 30: decimals appear just where there are some.
    machine->SetState(rest);
    EXPECT_EQ(rest->textBtn1->text, c.text1);
    EXPECT_EQ(rest->textBtn2->text, c.text2);
    machine->SetState(nullptr);
  }
}

TEST_F(RestStageTest, EachChoiceAppliesItsBonusThenTheHeroRestsWalksOnAndTheLevelAdvances) {
  // With a maximum of 100, healing adds 30: 50 becomes 80, 90 stops at the cap of 100 and 100
  // stays. The other button raises the maximum by a fifth to 120 and leaves the health at 60.
  struct Case {
    Vector2 button;
    float health, expectedHealth, expectedMax;
  } cases[] = {
      {kHealAt, 50, 80, 100}, {kHealAt, 90, 100, 100}, {kHealAt, 100, 100, 100}, {kMaxHealthAt, 60, 60, 120}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.button.x << " at " << c.health);
    // Undoes the previous case. The multipliers go first, and UpdateStats brings the maximum back
    // to 100 before the health is set. The hero is then stopped and moved back to 0, or it would
    // walk in from where the last case ended.
    hero->statsMultipliers = {};
    hero->UpdateStats();
    hero->SetHealth(c.health);
    hero->StopMove();
    h.Step();
    hero->rb->SetPosition({0, 0.5f});
    stageHost->nexts = 0;
    stageHost->nights.clear();
    rests.clear();
    machine->SetState(rest);
    ASSERT_EQ(hero->MaxHealth(), 100);

    Click(kHudAt);  // another widget, before the panel shows
    EXPECT_FALSE(PanelShown());
    ASSERT_TRUE(StepUntil([this] { return PanelShown(); }));
    EXPECT_EQ(stageHost->nights, std::vector<bool>{true});
    EXPECT_NEAR(hero->GetTransform()->Position().x, 24, 1e-4);
    EXPECT_EQ(hero->Health(), c.health) << "the earlier press did nothing";
    ASSERT_TRUE(StepUntil([this] { return restCam->Object()->ActiveSelf(); }, 0.6f))
        << "0.5 s after the panel";

    Click(c.button);
    EXPECT_FALSE(PanelShown());
    EXPECT_FLOAT_EQ(hero->Health(), c.expectedHealth);
    EXPECT_FLOAT_EQ(hero->MaxHealth(), c.expectedMax);
    ASSERT_TRUE(StepUntil([this] { return stageHost->nexts > 0; }));
    EXPECT_EQ(rests, std::vector<float>{24}) << "the hook ran once, before the walk-out";
    // The walk-out goes 15 units on, to 39, and counts as done within 0.2, so the hero must be
    // past 38.8 less a rounding margin.
    EXPECT_GT(hero->GetTransform()->Position().x, 24 + 15 - 0.2f - 1e-4) << "advanced only once there";
    EXPECT_EQ(stageHost->nexts, 1);
    EXPECT_EQ(stageHost->nights, (std::vector<bool>{true, false})) << "day again on leaving";
    EXPECT_FALSE(restCam->Object()->ActiveSelf());
  }
}

TEST_F(RestStageTest, TheWalkInEndsExactlyOnThePoint) {
  WalkInUnevenly();
  machine->SetState(rest);
  ASSERT_TRUE(StepUntil([this] { return PanelShown(); }));
  ExpectStandsAt(24);
}

TEST_F(RestStageTest, AChoiceDuringTheLastWaitLeavesTheRestCameraOff) {
  machine->SetState(rest);
  ASSERT_TRUE(StepUntil([this] { return PanelShown(); }));
  // This is 0.1 s of the 0.5 s between the panel and the camera, so the choice falls inside the
  // wait.
  h.StepSeconds(0.1f);
  ASSERT_FALSE(restCam->Object()->ActiveSelf()) << "the walk-in still waits to turn it on";
  Click(kHealAt);
  // The walk-out takes longer than the rest of the wait.
  bool camOn = false;
  // Looks at the camera on every frame, as a check at the end would miss one that was on for a
  // moment.
  ASSERT_TRUE(StepUntil([&] {
    camOn = camOn || restCam->Object()->ActiveSelf();
    return stageHost->nexts > 0;
  }));
  EXPECT_FALSE(camOn) << "never on during the walk-out";
  h.StepSeconds(1);
  EXPECT_FALSE(restCam->Object()->ActiveSelf()) << "and off after the stop";
}

TEST_F(RestStageTest, TwoChoicesInOneFrameGiveOneBonusAndAdvanceOnce) {
  hero->SetHealth(50);
  machine->SetState(rest);
  ASSERT_TRUE(StepUntil([this] { return PanelShown(); }));
  // Sent through the shared event with no frame between, so the second press comes before the
  // stage has had a frame to move on. Healing gives 50 + 30 = 80.
  UiElement::OnPress.Invoke(rest->button1.Get());
  UiElement::OnPress.Invoke(rest->button2.Get());
  EXPECT_FLOAT_EQ(hero->Health(), 80);
  EXPECT_FLOAT_EQ(hero->MaxHealth(), 100) << "the second choice was ignored";
  ASSERT_TRUE(StepUntil([this] { return stageHost->nexts > 0; }));
  h.StepSeconds(1);
  EXPECT_EQ(stageHost->nexts, 1);
}

TEST_F(RestStageTest, LeavingTheStopMidWayTurnsTheRestCameraOff) {
  machine->SetState(rest);
  // Waits for the camera, not just the panel, so there is something to turn off. Leaving must do
  // it at once, with no step before the checks.
  ASSERT_TRUE(StepUntil([this] { return restCam->Object()->ActiveSelf(); }));
  machine->SetState(nullptr);  // the hero died, say
  EXPECT_FALSE(restCam->Object()->ActiveSelf());
  EXPECT_EQ(stageHost->nights, (std::vector<bool>{true, false}));
}

}  // namespace
