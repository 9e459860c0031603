#pragma once
// A monster's idle state: take the hero as target, then fight.
#include "ossikern/state/state.h"
#include "tamberlo/character/character_controller.h"
#include "tamberlo/character/states/fighter_states.h"

namespace Quorvel::Tamberlo::Character {

class IdleState : public Ossikern::StateBase, public FighterRefs {
 public:
  void Enter(Ossikern::IStateMachine& stateMachine) override;
  void UpdateState(Ossikern::IStateMachine& stateMachine) override;
};

class IdleStateController : public FighterStateController<IdleState> {};

}  // namespace Quorvel::Tamberlo::Character
