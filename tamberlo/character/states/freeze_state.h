#pragma once
// Every fighter's frozen state: stand still for `duration` seconds of frame time, then go back to idle. It
// has no look of its own; a clip that was playing goes on.
#include "ossikern/state/state_controller_base.h"
#include "tamberlo/character/character_controller.h"

namespace Quorvel::Tamberlo::Character {

class FreezeState : public Ossikern::StateControllerBase {
 public:
  float duration = 0;  // written by the fighter's Freeze

  void Enter(Ossikern::IStateMachine& stateMachine) override;
  void Exit(Ossikern::IStateMachine&) override {}
  void UpdateState(Ossikern::IStateMachine& stateMachine) override;

  void VisitRefs(Engine::RefVisitor& v) override;

 private:
  Engine::Ref<CharacterController> _character;  // looked up when entered
};

}  // namespace Quorvel::Tamberlo::Character
