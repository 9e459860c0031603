/*
 * Builds the chest stage in code: the scenery, a camera rig, and a canvas with the chest view and
 * the reward view. BuildChestStage creates the state's object first and hangs everything else
 * below it, so switching that object switches the whole stage. The builders pass the finished
 * pieces to the state and to the reward view through SetParts or public fields. Both views start
 * hidden.
 */
#include "content/level/chest_view.h"

#include <vector>

#include "content/art/palette.h"
#include "content/art/stage_art.h"
#include "content/art/ui_parts.h"
#include "content/art/world_parts.h"
#include "content/hud/hud_art.h"
#include "content/level/stage_rig.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/layout_group.h"

namespace Quorvel::Tamberlo::Content {

namespace {

using Engine::SceneObject;
using Engine::Vector2;
namespace Parts = Ui;
namespace Palette = Art::Palette;

// Four entries of 220 with three gaps of 30 take 970, which fits the row of 1000. A fifth slot
// would need a wider row or smaller entries.
constexpr int kRewardSlots = 4;
constexpr Vector2 kEntrySize{220, 270};
constexpr int kSceneryOrder = -4;  // behind the fighters

// The chest stands a little ahead of where the hero stops, so the hero faces it.
void BuildScenery(LevelChestState& state, Engine::Transform* stateRoot, const Engine::CameraRig* mainRig) {
  // Both points hang under this one root, so moving it keeps the hero's place and the chest 1.5
  // apart.
  SceneObject* main = World::Child("ChestScenery", stateRoot);
  SceneObject* playerPoint = World::Child("PlayerPoint", main->GetTransform(), {-1.3f, 0});
  SceneObject* chestPoint = World::Child("ChestPoint", main->GetTransform(), {0.2f, 0});
  SceneObject* chest = World::Child("Chest", chestPoint->GetTransform());
  World::Draw(*chest, Art::ChestSprite(), kSceneryOrder);

  SceneObject* camObject = World::Child("ChestCam", stateRoot);
  auto* cam = camObject->AddComponentWith<Engine::CameraRig>(
      [mainRig](Engine::CameraRig& rig) { FrameAsMainRig(rig, mainRig); });
  // The chest is passed besides its point, so it can be handled without moving the point.
  state.SetParts({main->GetTransform(), playerPoint->GetTransform(), chestPoint->GetTransform(), chest, cam});
}

// The panel with the Open button, low over the battle where the chest is.
SceneObject* BuildChestView(LevelChestState& state, Engine::RectTransform* canvas) {
  Engine::RectTransform* view = Parts::Rect("ChestView", canvas, {640, 330}, {0, -120});
  Parts::Panel(view);
  Parts::Label(Parts::Rect("Title", view, {560, 90}, {0, 90}), 56, Palette::kCoin)->text =
      "A treasure chest!";
  state.openChestButton =
      Parts::PillButton("OpenButton", view, {400, 170}, {0, -50}, Palette::kPrimary, "OPEN", 72).element;
  return view->Object();
}

RewardUiItem* BuildEntryTemplate(Engine::Transform* parent) {
  Engine::RectTransform* root = Parts::Rect("RewardItemTemplate", parent, kEntrySize);
  // Switched off before the parts are added, so the template itself doesn't show among the
  // rewards.
  root->Object()->SetActive(false);
  Parts::Picture(root, Art::HudPanel(static_cast<int>(kEntrySize.x), static_cast<int>(kEntrySize.y), 28));
  // There is no sprite yet; the item gets hold of the image through SetParts. With the aspect
  // preserved, icons that aren't square still fit the 150 x 150 field undistorted.
  Engine::Image* icon = Parts::Picture(Parts::Rect("Icon", root, {150, 150}, {0, 34}), nullptr);
  icon->preserveAspect = true;
  Engine::Text* count = Parts::Label(Parts::Rect("Count", root, {200, 80}, {0, -82}), 64);
  auto* item = root->Object()->AddComponent<RewardUiItem>();
  item->SetParts({icon, count});
  return item;
}

RewardView* BuildRewardView(Engine::RectTransform* canvas) {
  Engine::RectTransform* root = Parts::Fill("RewardView", canvas);
  Parts::Picture(root, nullptr, Palette::kOutline.WithAlpha(0.72f), true);  // dims and blocks the level

  // Children are drawn in the order they are created, so the rays lie over the dimming and under
  // the title and the slots.
  Engine::RectTransform* rays = Parts::Rect("Rays", root, {1100, 1100}, {0, 120});
  Parts::Picture(rays, Art::RewardRaysSprite());
  // A slow pulse: the rays swell from 1100 to 1188 and shrink back, again and again.
  Engine::Tweens::Scale(rays, 1.08f, 1.2f)
      .SetEase(Engine::Ease::InOutSine)
      .SetLoops(-1, Engine::LoopType::Yoyo);
  Parts::Label(Parts::Rect("Title", root, {900, 130}, {0, 470}), 96, Palette::kCoin)->text = "REWARDS";

  Engine::RectTransform* row = Parts::Rect("Slots", root, {1000, kEntrySize.y}, {0, 120});
  row->Object()->AddComponentWith<Engine::HorizontalLayoutGroup>([](Engine::HorizontalLayoutGroup& g) {
    g.childAlignment = Engine::TextAnchor::MiddleCenter;
    g.spacing = 30;
    // Without forced expansion the slots keep their own size and stay together in the middle of
    // the row.
    g.childForceExpandWidth = false;
    g.childForceExpandHeight = false;
  });
  std::vector<Engine::Ref<Engine::RectTransform>> slots;
  for (int i = 0; i < kRewardSlots; ++i) slots.emplace_back(Parts::Rect("Slot", row, kEntrySize));

  Engine::RectTransform* spawnPoint = Parts::Rect("SpawnPoint", root, {10, 10}, {0, -420});
  Parts::Button next =
      Parts::PillButton("ContinueButton", root, {560, 170}, {0, -380}, Palette::kPrimary, "CONTINUE", 60);

  auto* view = root->Object()->AddComponent<RewardView>();
  // The slots are moved into the view, so the local vector must not be used after this.
  view->SetParts({BuildEntryTemplate(root), std::move(slots), next.element, spawnPoint});
  return view;
}

}  // namespace

LevelChestState* BuildChestStage(SceneObject& stateMachine, const Engine::CameraRig* mainRig) {
  SceneObject* stateObject = SceneObject::Create("ChestState", stateMachine.GetTransform());
  // Switched off before the state is added and its parts are built, so the stage doesn't start
  // half finished.
  stateObject->SetActive(false);
  auto* state = stateObject->AddComponent<LevelChestState>();
  BuildScenery(*state, stateObject->GetTransform(), mainRig);
  Engine::RectTransform* canvas =
      Parts::ScreenCanvas("ChestCanvas", stateObject->GetTransform(), Ui::kStageCanvasOrder);
  state->mainView = BuildChestView(*state, canvas);
  state->rewardView = BuildRewardView(canvas);
  // Entering the stage switches on the state's object but not these two, so each view waits for
  // its own turn.
  state->mainView->SetActive(false);
  state->rewardView->Object()->SetActive(false);
  return state;
}

}  // namespace Quorvel::Tamberlo::Content
