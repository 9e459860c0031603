#pragma once
// The hero's idle state: look for a living monster in the search circle every 0.3 s of frame time, and fight
// once one is there.
#include "ossikern/state/state.h"
#include "ossikern/state/state_controller.h"
#include "tamberlo/character/character_controller.h"

namespace Quorvel::Tamberlo::Character {

class PlayerHeroIdleStateController : public Ossikern::StateController {
 public:
  static constexpr float kCheckInterval = 0.3f;

  Ossikern::IState* State() const override { return &_state; }
  void SetCharacter(CharacterController* character) { _state._character = character; }

  void VisitRefs(Engine::RefVisitor& v) override;

 private:
  class IdleState : public Ossikern::StateBase {
   public:
    void Enter(Ossikern::IStateMachine& stateMachine) override;
    void UpdateState(Ossikern::IStateMachine& stateMachine) override;

    Engine::Ref<CharacterController> _character;
    float _nextCheckTime = 0;  // state time of the next enemy check
  };
  mutable IdleState _state;
};

}  // namespace Quorvel::Tamberlo::Character
