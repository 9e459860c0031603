/*
 * Passes a monster from idle to combat: entry drops the old target, and updates ask the level for
 * its hero until there is one. A player fighter is given no target here.
 */
#include "tamberlo/character/states/idle_state_controller.h"

#include "tamberlo/level/level_controller_base.h"

namespace Quorvel::Tamberlo::Character {

void IdleState::Enter(Ossikern::IStateMachine&) {
  if (CharacterController* c = character.Get()) c->currentTarget = nullptr;
}

void IdleState::UpdateState(Ossikern::IStateMachine&) {
  CharacterController* c = character.Get();
  if (!c) return;
  if (!c->isPlayer && !c->currentTarget) {
    if (LevelControllerBase* level = LevelControllerBase::Current()) c->currentTarget = level->PlayerHero();
  }
  if (c->currentTarget) SwitchTo(*c, c->combatState);
}

}  // namespace Quorvel::Tamberlo::Character
