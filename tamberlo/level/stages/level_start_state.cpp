/*
 * Times the opening shot in one routine started by Enter, which hands over to nextState at its
 * end.
 */
#include "tamberlo/level/stages/level_start_state.h"

namespace Quorvel::Tamberlo {

void LevelStartState::Enter(Ossikern::IStateMachine&) {
  Engine::StartRoutine(Opening(), Object());
}

void LevelStartState::Exit(Ossikern::IStateMachine&) {
  // A visit left early must not change the state later, when the waits would have run out.
  Engine::StopRoutines(Object());
  SetShot(false);
}

void LevelStartState::SetShot(bool on) {
  if (Engine::CameraRig* rig = virtualCamera.Get()) rig->Object()->SetActive(on);
}

Engine::Routine LevelStartState::Opening() {
  SetShot(true);
  co_await Engine::WaitForSeconds{kShotSeconds};
  SetShot(false);
  co_await Engine::WaitForSeconds{kAfterShotSeconds};
  if (Ossikern::IStateMachine* machine = StateMachine()) machine->SetState(nextState.Get());
}

}  // namespace Quorvel::Tamberlo
