#include "tamberlo/board/drop_ball_button.h"

namespace Quorvel::Tamberlo {

void DropBallButton::SetLocked(bool value) {
  UiElement::SetLocked(value);
  for (const auto& o : _hideWhenLocked)
    if (Engine::SceneObject* view = o.Get()) view->SetActive(!value);
  for (const auto& o : _showWhenLocked)
    if (Engine::SceneObject* view = o.Get()) view->SetActive(value);
}

void DropBallButton::SetLockViews(std::vector<Engine::Ref<Engine::SceneObject>> hideWhenLocked,
                                  std::vector<Engine::Ref<Engine::SceneObject>> showWhenLocked) {
  _hideWhenLocked = std::move(hideWhenLocked);
  _showWhenLocked = std::move(showWhenLocked);
}

void DropBallButton::VisitRefs(Engine::RefVisitor& v) {
  UiElement::VisitRefs(v);
  v(_hideWhenLocked);
  v(_showWhenLocked);
}

}  // namespace Quorvel::Tamberlo
