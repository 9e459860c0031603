#include "tamberlo/level/end/level_completed_state.h"

namespace Quorvel::Tamberlo {

void LevelCompletedState::OnEndStarted() {
  if (view) view->SetActive(false);
}

void LevelCompletedState::OnEndShown() {
  if (view) view->SetActive(true);
}

void LevelCompletedState::VisitRefs(Engine::RefVisitor& v) {
  LevelEndState::VisitRefs(v);
  v(view);
}

}  // namespace Quorvel::Tamberlo
