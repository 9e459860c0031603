/*
 * Entering runs Death, stops the movement and starts the death clip; updates then watch only the
 * state time, so the fighter's object is destroyed whether or not the clip has finished.
 */
#include "tamberlo/character/states/death_state_controller.h"

namespace Quorvel::Tamberlo::Character {

void DeathState::Enter(Ossikern::IStateMachine&) {
  CharacterController* c = character.Get();
  if (!c) return;
  c->Death();
  c->StopMove();
  _animState = c->Play(c->deathClip);
}

void DeathState::UpdateState(Ossikern::IStateMachine& stateMachine) {
  if (CharacterController* c = character.Get(); c && stateMachine.StateTime() > kRemoveAfter)
    Engine::Destroy(c->Object());
}

}  // namespace Quorvel::Tamberlo::Character
