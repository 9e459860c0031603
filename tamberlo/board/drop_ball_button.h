#pragma once
// The board's drop button: its lock swaps two sets of views (the ready look and the waiting look).
#include <vector>

#include "engine/core/with_refs.h"
#include "ossikern/ui/ui_element.h"

namespace Quorvel::Tamberlo {

// Scene wiring: the ready look, hidden while locked, and the waiting look, shown while locked.
struct DropBallButtonParts {
  std::vector<Engine::Ref<Engine::SceneObject>> hideWhenLocked;
  std::vector<Engine::Ref<Engine::SceneObject>> showWhenLocked;
};

class DropBallButton : public Engine::WithParts<Ossikern::UiElement, DropBallButtonParts> {
 public:
  // Stores the lock, then shows the first list while unlocked and the second while locked.
  void SetLocked(bool value) override;
};

}  // namespace Quorvel::Tamberlo
