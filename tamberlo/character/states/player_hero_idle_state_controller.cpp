#include "tamberlo/character/states/player_hero_idle_state_controller.h"

#include "tamberlo/character/states/fighter_states.h"

namespace Quorvel::Tamberlo::Character {

void PlayerHeroIdleStateController::VisitRefs(Engine::RefVisitor& v) {
  StateController::VisitRefs(v);
  v(_state._character);
}

void PlayerHeroIdleStateController::IdleState::Enter(Ossikern::IStateMachine&) {
  _nextCheckTime = 0;
}

void PlayerHeroIdleStateController::IdleState::UpdateState(Ossikern::IStateMachine& stateMachine) {
  const float time = stateMachine.StateTime();
  if (time <= _nextCheckTime) return;
  _nextCheckTime = time + kCheckInterval;
  if (CharacterController* c = _character.Get(); c && c->CanFindEnemy()) SwitchTo(*c, c->combatState);
}

}  // namespace Quorvel::Tamberlo::Character
