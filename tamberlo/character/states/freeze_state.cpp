/*
 * Holds a fighter still until the state time passes duration. The way out is SwitchTo, so a
 * fighter without an idle state or a machine stays frozen.
 */
#include "tamberlo/character/states/freeze_state.h"

#include "tamberlo/character/states/fighter_states.h"

namespace Quorvel::Tamberlo::Character {

void FreezeState::Enter(Ossikern::IStateMachine&) {
  character = GetComponentInParent<CharacterController>(true);
  if (CharacterController* c = character.Get()) c->StopMove();
}

void FreezeState::UpdateState(Ossikern::IStateMachine& stateMachine) {
  CharacterController* c = character.Get();
  if (c && stateMachine.StateTime() > duration) SwitchTo(*c, c->idleState);
}

}  // namespace Quorvel::Tamberlo::Character
