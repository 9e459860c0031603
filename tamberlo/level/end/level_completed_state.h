#pragma once
// The level won: the win screen appears a frame after entry with the stage reached, the run's coins (the win
// bonus included) and gems; the run counts as a completed level.
#include "tamberlo/level/end/level_end_state.h"

namespace Quorvel::Tamberlo {

class LevelCompletedState : public LevelEndState {
 public:
  Engine::Ref<Engine::SceneObject> view;  // the win screen's content

  LevelCompletedState() : LevelEndState(true) {}

  void VisitRefs(Engine::RefVisitor& v) override;

 protected:
  void OnEndStarted() override;
  void OnEndShown() override;
};

}  // namespace Quorvel::Tamberlo
