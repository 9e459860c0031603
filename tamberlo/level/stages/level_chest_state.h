#pragma once
// The chest stage: the hero walks up to the chest, the chest view shows, and its open button pays the
// rewards into the run, reveals them in the reward view and, after the continue press, advances the level.
#include "engine/core/routine.h"
#include "engine/core/with_refs.h"
#include "engine/render/camera.h"
#include "ossikern/state/state_controller_base.h"
#include "ossikern/ui/ui_element.h"
#include "tamberlo/level/level_controller_base.h"
#include "tamberlo/level/stages/reward_view.h"

namespace Quorvel::Tamberlo {

struct LevelChestStateRefs {
  Engine::Ref<Engine::SceneObject> mainView;  // the chest view, holding the open button
  Engine::Ref<RewardView> rewardView;
  Engine::Ref<Ossikern::UiElement> openChestButton;
};

// Scene wiring: the scenery root moved ahead of the hero, the hero's stop, the chest's place, the chest and
// the camera rig that follows the hero.
struct LevelChestStateParts {
  Engine::Ref<Engine::Transform> mainTransforms;
  Engine::Ref<Engine::Transform> playerPoint;
  Engine::Ref<Engine::Transform> chestPoint;
  Engine::Ref<Engine::SceneObject> chest;
  Engine::Ref<Engine::CameraRig> cam;
};

class LevelChestState
    : public Engine::WithParts<Engine::WithRefs<Ossikern::StateControllerBase, LevelChestStateRefs>,
                               LevelChestStateParts> {
 public:
  static constexpr float kReadyDelay = 0.5f;  // after the hero has arrived

  // The current stage's chest; none without a host or a stage.
  const LevelSettings::ChestSettings* Settings() const;

  void Enter(Ossikern::IStateMachine& stateMachine) override;
  void UpdateState(Ossikern::IStateMachine&) override {}
  void Exit(Ossikern::IStateMachine& stateMachine) override;

  Engine::Routine InitRoutine();
  // Opens the chest once per visit, whatever reaches the button after the first press.
  void OpenChestClicked(Ossikern::UiElement* button);
  Engine::Routine OpenChest();

 private:
  bool _ready = false;
  bool _opened = false;
};

}  // namespace Quorvel::Tamberlo
