#pragma once
// The item choice as a stage state of its own: the same offer and drag onto a slot, from a fixed list of
// items, going on to the next state once an item is placed. Nothing enters it.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/with_refs.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "ossikern/state/state_controller_base.h"
#include "tamberlo/level/choice/select_item_controller.h"

namespace Quorvel::Tamberlo {

// The state's own: the camera and the slot under the dragged item.
struct LevelSelectItemStateControllerParts {
  Engine::Ref<Engine::Camera> mainCamera{};
  Engine::Ref<VeskelSlot> currentSlot{};
};

class LevelSelectItemStateController
    : public Engine::WithParts<Engine::WithRefs<Ossikern::StateControllerBase, ItemChoiceRefs>,
                               LevelSelectItemStateControllerParts> {
 public:
  static constexpr float kShowDelay = 0.5f;

  std::vector<std::shared_ptr<const SlotItemAsset>> availableAssets;

  void Enter(Ossikern::IStateMachine& stateMachine) override;
  void Exit(Ossikern::IStateMachine& stateMachine) override;
  void UpdateState(Ossikern::IStateMachine& stateMachine) override;

  void OnUiDrag(Ossikern::UiElement* source);
  void Place();
  void Reset();

  bool IsReady() const { return _ready; }
  int LayerMask() const { return _layerMask; }
  void SetLayerMask(int mask) { _layerMask = mask; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Engine::Routine ShowRoutine();

  bool _ready = false;
  int _layerMask = 0;
  std::array<Engine::Collider2D*, SelectItemController::kMaxHits> _hits{};
  std::array<Engine::RaycastHit2D, SelectItemController::kMaxHits> _stringHits{};
};

}  // namespace Quorvel::Tamberlo
