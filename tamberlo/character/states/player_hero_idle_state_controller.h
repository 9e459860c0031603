#pragma once
// The hero's idle state: look for a living monster in the search circle every 0.3 s of frame time, and fight
// once one is there.
#include "ossikern/state/state.h"
#include "tamberlo/character/character_controller.h"
#include "tamberlo/character/states/fighter_states.h"

namespace Quorvel::Tamberlo::Character {

class PlayerHeroIdleState : public Ossikern::StateBase, public FighterRefs {
 public:
  static constexpr float kCheckInterval = 0.3f;

  void Enter(Ossikern::IStateMachine& stateMachine) override;
  void UpdateState(Ossikern::IStateMachine& stateMachine) override;

 private:
  float _nextCheckTime = 0;  // state time of the next enemy check
};

class PlayerHeroIdleStateController : public FighterStateController<PlayerHeroIdleState> {};

}  // namespace Quorvel::Tamberlo::Character
