#pragma once
// Every fighter's frozen state: stand still for `duration` seconds of frame time, then go back to idle. It
// has no look of its own; a clip that was playing goes on.
#include "engine/core/with_refs.h"
#include "ossikern/state/state_controller_base.h"
#include "tamberlo/character/character_controller.h"

namespace Quorvel::Tamberlo::Character {

struct FreezeStateParts {
  Engine::Ref<CharacterController> character;  // looked up when entered
};

class FreezeState : public Engine::WithParts<Ossikern::StateControllerBase, FreezeStateParts> {
 public:
  float duration = 0;  // written by the fighter's Freeze

  void Enter(Ossikern::IStateMachine& stateMachine) override;
  void Exit(Ossikern::IStateMachine&) override {}
  void UpdateState(Ossikern::IStateMachine& stateMachine) override;
};

}  // namespace Quorvel::Tamberlo::Character
