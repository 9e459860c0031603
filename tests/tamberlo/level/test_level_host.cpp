/*
 * Exercises EmptyLevelController and the lookups around it: stage settings by index, what a new
 * host offers before a frame has passed, what its clock calls return once the clock is gone, and
 * which host or LevelData counts as current. The tests create their host through MakeHost and call
 * Step wherever a destroyed object has to be gone before the next check. The coin popup test wires
 * a camera, a canvas and a template by hand, then compares the popup's place with the helper's own
 * projection.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/core/routine.h"
#include "harness/harness.h"
#include "tamberlo/level/empty_level_controller.h"
#include "tamberlo/level/data/level_data.h"

using namespace Quorvel::Tamberlo;

namespace {

class LevelHostTest : public ::testing::Test {
 protected:
  EmptyLevelController* MakeHost() {
    return Engine::SceneObject::Create("Host")->AddComponent<EmptyLevelController>();
  }
  Testing::Harness h;
};

TEST_F(LevelHostTest, StageLookupNeverReadsOutsideTheList) {
  EmptyLevelController* host = MakeHost();
  EXPECT_EQ(host->StageSettings(), nullptr) << "no asset";
  auto level = std::make_shared<LevelAsset>();
  host->SetAsset(level);
  EXPECT_EQ(host->StageSettings(), nullptr) << "no stages, before the first";
  // The expected pointers are taken after this resize. Resizing again could move the elements and
  // leave them dangling.
  level->levelSettings.stages.resize(2);
  const auto& stages = level->levelSettings.stages;
  // Index -1, before the first stage, already reads stage 0. An index equal to the size, here 2,
  // and anything beyond it give null.
  const std::pair<int, const LevelSettings::StageSettings*> cases[] = {
      {-1, &stages[0]}, {0, &stages[0]}, {1, &stages[1]}, {2, nullptr}, {9, nullptr}};
  for (auto [index, expected] : cases) {
    host->SetCurrentStageIndex(index);
    EXPECT_EQ(host->StageSettings(), expected) << index;
  }
}

TEST_F(LevelHostTest, EmptyHostOffersClockPoolAndHooksAtOnceAndItsStartEndsAtOnce) {
  EmptyLevelController* host = MakeHost();
  ASSERT_NE(host->TimeController(), nullptr);
  EXPECT_EQ(host->TimeController()->Object(), host->Object());
  ASSERT_NE(host->PoolManager(), nullptr);
  EXPECT_EQ(host->PoolManager()->Object()->Name(), "PoolManager");
  EXPECT_EQ(host->PoolManager()->GetTransform()->Parent(), host->GetTransform());
  EXPECT_NE(host->playerReady, nullptr);
  EXPECT_EQ(host->CurrentStageIndex(), -1);
  EXPECT_FALSE(host->AllCharacters().Add(Engine::Ref<CharacterController>())) << "capacity 0";
  // The start routine finishes inside StartRoutine itself, so no Step is needed before the check.
  EXPECT_FALSE(Engine::StartRoutine(host->StartLevel()).IsRunning());
  host->Next();
  EXPECT_EQ(h.Log().Count(Engine::LogLevel::Info, "Next level state"), 1);
}

TEST_F(LevelHostTest, AHostWhoseClockIsGoneReadsAStoppedClock) {
  EmptyLevelController* host = MakeHost();
  Engine::Destroy(host->TimeController());
  h.Step();
  ASSERT_EQ(host->TimeController(), nullptr);
  // Both setters run without a clock and must do nothing: the getters then give the fixed values
  // 0, 0 and 1, not 0.5 or 0.3.
  host->SetTimeScale(0.3f);
  host->SetDeltaTime(0.5f);
  EXPECT_EQ(host->DeltaTime(), 0);
  EXPECT_EQ(host->Time(), 0);
  EXPECT_EQ(host->TimeScale(), 1);
}

TEST_F(LevelHostTest, CurrentFindsTheNewHostOnceTheOldOneIsGone) {
  EmptyLevelController* first = MakeHost();
  EXPECT_EQ(LevelControllerBase::Current(), first);
  Engine::Destroy(first->Object());
  // Lets the destruction finish before the second host exists, so Current has just one to find.
  h.Step();
  EmptyLevelController* second = MakeHost();
  EXPECT_EQ(LevelControllerBase::Current(), second);
}

TEST_F(LevelHostTest, LevelDataPublishesItselfWhileEnabled) {
  Engine::SceneObject* o = Engine::SceneObject::Create("LevelData");
  LevelData* data = o->AddComponent<LevelData>();
  EXPECT_EQ(LevelData::Current(), data);
  o->SetActive(false);
  EXPECT_EQ(LevelData::Current(), nullptr);
}

}  // namespace

namespace {

TEST_F(LevelHostTest, CoinPopupComesFromThePoolOverTheWorldPointOnTheCanvas) {
  Engine::SceneObject* cameraObject = Engine::SceneObject::Create("Camera");
  auto* camera = cameraObject->AddComponent<Engine::Camera>();
  Engine::SceneObject* canvas = Engine::SceneObject::Create<Engine::RectTransform>("Canvas");
  canvas->AddComponent<Engine::Canvas>();
  canvas->AddComponent<Engine::CanvasScaler>();
  auto* helper = canvas->AddComponent<Quorvel::Ossikern::CanvasHelper>();
  Engine::SceneObject* container =
      Engine::SceneObject::Create<Engine::RectTransform>("Popups", canvas->GetTransform());
  Engine::SceneObject* popupTemplate = Engine::SceneObject::Create<Engine::RectTransform>("Popup");
  // Switched off and scaled to 3 so that the checks below can tell that spawning turns the copy on
  // and resets its scale to 1.
  popupTemplate->SetActive(false);
  popupTemplate->GetTransform()->SetLocalScale({3, 3, 3});
  EmptyLevelController* host = MakeHost();
  host->camera = camera;
  host->coinPopupCanvas = helper;
  host->coinPopupContainer = static_cast<Engine::RectTransform*>(container->GetTransform());
  host->coinPopupTemplate = popupTemplate;
  Engine::Canvas::ForceUpdateCanvases();

  host->SpawnCoinPopup(5, {1.5f, -2});
  std::vector<Engine::RectTransform*> popups;
  container->GetComponentsInChildren(popups);
  // The search includes the object it starts from, so popups[0] is the container and popups[1] the
  // spawned copy.
  ASSERT_EQ(popups.size(), 2u) << "the container and one popup";
  Engine::RectTransform* popup = popups[1];
  EXPECT_TRUE(popup->Object()->ActiveSelf());
  EXPECT_EQ(popup->LocalScale(), (Engine::Vector3{1, 1, 1}));
  EXPECT_EQ(popup->anchoredPosition, helper->GetCanvasPos({1.5f, -2, 0}, camera));
  // Guards the comparison above, which would also hold if both positions were zero.
  EXPECT_NE(popup->anchoredPosition, (Engine::Vector2{0, 0}));
}

}  // namespace
