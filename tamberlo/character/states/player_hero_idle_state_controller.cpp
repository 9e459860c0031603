/*
 * Polls for an enemy by state time and hands over to combat. A check at 0.1 sets the next one for
 * the first update past 0.4.
 */
#include "tamberlo/character/states/player_hero_idle_state_controller.h"

namespace Quorvel::Tamberlo::Character {

void PlayerHeroIdleState::Enter(Ossikern::IStateMachine&) {
  _nextCheckTime = 0;
}

void PlayerHeroIdleState::UpdateState(Ossikern::IStateMachine& stateMachine) {
  const float time = stateMachine.StateTime();
  if (time <= _nextCheckTime) return;
  _nextCheckTime = time + kCheckInterval;
  if (CharacterController* c = character.Get(); c && c->CanFindEnemy()) SwitchTo(*c, c->combatState);
}

}  // namespace Quorvel::Tamberlo::Character
