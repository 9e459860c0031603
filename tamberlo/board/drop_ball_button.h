#pragma once
// The board's drop button: its lock swaps two sets of views (the ready look and the waiting look).
#include <vector>

#include "ossikern/ui/ui_element.h"

namespace Quorvel::Tamberlo {

class DropBallButton : public Ossikern::UiElement {
 public:
  // Stores the lock, then shows the first list while unlocked and the second while locked.
  void SetLocked(bool value) override;

  void SetLockViews(std::vector<Engine::Ref<Engine::SceneObject>> hideWhenLocked,
                    std::vector<Engine::Ref<Engine::SceneObject>> showWhenLocked);
  void VisitRefs(Engine::RefVisitor& v) override;

 private:
  std::vector<Engine::Ref<Engine::SceneObject>> _hideWhenLocked;
  std::vector<Engine::Ref<Engine::SceneObject>> _showWhenLocked;
};

}  // namespace Quorvel::Tamberlo
