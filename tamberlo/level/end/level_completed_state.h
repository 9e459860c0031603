#pragma once
// The level won: the win screen appears a frame after entry with the stage reached, the run's coins (the win
// bonus included) and gems; the run counts as a completed level.
#include "tamberlo/level/end/level_end_state.h"

namespace Quorvel::Tamberlo {

struct LevelCompletedStateRefs {
  Engine::Ref<Engine::SceneObject> view;  // the win screen's content
};

class LevelCompletedState : public Engine::WithRefs<LevelEndState, LevelCompletedStateRefs> {
 protected:
  bool Won() const override { return true; }
  void OnEndStarted() override;
  void OnEndShown() override;
};

}  // namespace Quorvel::Tamberlo
