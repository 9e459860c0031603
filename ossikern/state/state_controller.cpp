/*
 * Forwards machine calls to the object that State returns, fetching it once per call and testing
 * it for null. The phase is not forwarded: it stays in the base class, and the wrapped state's own
 * phase is left untouched.
 */
#include "ossikern/state/state_controller.h"

namespace Quorvel::Ossikern {

IStateMachine* StateController::StateMachine() const {
  IState* s = State();
  return s ? s->StateMachine() : nullptr;
}

void StateController::SetStateMachine(IStateMachine* stateMachine) {
  if (IState* s = State()) s->SetStateMachine(stateMachine);
}

void StateController::Enter(IStateMachine& stateMachine) {
  if (IState* s = State()) s->Enter(stateMachine);
}

void StateController::Exit(IStateMachine& stateMachine) {
  if (IState* s = State()) s->Exit(stateMachine);
}

void StateController::UpdateState(IStateMachine& stateMachine) {
  if (IState* s = State()) s->UpdateState(stateMachine);
}

}  // namespace Quorvel::Ossikern
