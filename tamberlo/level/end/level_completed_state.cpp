/*
 * Hides the win screen on entry and shows it a frame later.
 */
#include "tamberlo/level/end/level_completed_state.h"

namespace Quorvel::Tamberlo {

void LevelCompletedState::OnEndStarted() {
  if (view) view->SetActive(false);
}

void LevelCompletedState::OnEndShown() {
  if (view) view->SetActive(true);
}

}  // namespace Quorvel::Tamberlo
