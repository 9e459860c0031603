#pragma once
// A monster's idle state: take the hero as target, then fight.
#include "ossikern/state/state.h"
#include "ossikern/state/state_controller.h"
#include "tamberlo/character/character_controller.h"

namespace Quorvel::Tamberlo::Character {

class IdleStateController : public Ossikern::StateController {
 public:
  Ossikern::IState* State() const override { return &_state; }
  void SetCharacter(CharacterController* character) { _state._character = character; }

  void VisitRefs(Engine::RefVisitor& v) override;

 private:
  class IdleState : public Ossikern::StateBase {
   public:
    void Enter(Ossikern::IStateMachine& stateMachine) override;
    void UpdateState(Ossikern::IStateMachine& stateMachine) override;

    Engine::Ref<CharacterController> _character;
  };
  mutable IdleState _state;
};

}  // namespace Quorvel::Tamberlo::Character
