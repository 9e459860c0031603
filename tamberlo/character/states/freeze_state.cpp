#include "tamberlo/character/states/freeze_state.h"

#include "tamberlo/character/states/fighter_states.h"

namespace Quorvel::Tamberlo::Character {

void FreezeState::Enter(Ossikern::IStateMachine&) {
  _character = GetComponentInParent<CharacterController>(true);
  if (CharacterController* c = _character.Get()) c->StopMove();
}

void FreezeState::UpdateState(Ossikern::IStateMachine& stateMachine) {
  CharacterController* c = _character.Get();
  if (c && stateMachine.StateTime() > duration) SwitchTo(*c, c->idleState);
}

void FreezeState::VisitRefs(Engine::RefVisitor& v) {
  StateControllerBase::VisitRefs(v);
  v(_character);
}

}  // namespace Quorvel::Tamberlo::Character
