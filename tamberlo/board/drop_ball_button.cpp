/*
 * Stores the lock through the base class first, then switches both view lists to match, skipping
 * references that no longer resolve.
 */
#include "tamberlo/board/drop_ball_button.h"

namespace Quorvel::Tamberlo {

void DropBallButton::SetLocked(bool value) {
  UiElement::SetLocked(value);
  for (const auto& o : hideWhenLocked)
    if (Engine::SceneObject* view = o.Get()) view->SetActive(!value);
  for (const auto& o : showWhenLocked)
    if (Engine::SceneObject* view = o.Get()) view->SetActive(value);
}

}  // namespace Quorvel::Tamberlo
