#pragma once
// The opening shot: a camera rig takes over for 2 s, then 1 s later the machine moves on to the next state.
#include "engine/core/routine.h"
#include "engine/core/with_refs.h"
#include "engine/render/camera.h"
#include "ossikern/state/state_controller_base.h"

namespace Quorvel::Tamberlo {

struct LevelStartStateRefs {
  Engine::Ref<Ossikern::StateControllerBase> nextState;  // none leaves the machine without a state
  Engine::Ref<Engine::CameraRig> virtualCamera;
};

class LevelStartState : public Engine::WithRefs<Ossikern::StateControllerBase, LevelStartStateRefs> {
 public:
  static constexpr float kShotSeconds = 2;
  static constexpr float kAfterShotSeconds = 1;

  void Enter(Ossikern::IStateMachine& stateMachine) override;
  // Also switches the rig off: a shot cut short must not keep the camera.
  void Exit(Ossikern::IStateMachine& stateMachine) override;
  void UpdateState(Ossikern::IStateMachine&) override {}

 private:
  Engine::Routine Opening();
  void SetShot(bool on);
};

}  // namespace Quorvel::Tamberlo
