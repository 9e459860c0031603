#pragma once
// The level lost: the state's own object is the defeat screen; a frame after entry it shows the stage
// reached and the run's coins (the loss bonus included) and gems, which still go to the player.
#include "tamberlo/level/end/level_end_state.h"

namespace Quorvel::Tamberlo {

class LevelFailedState : public LevelEndState {
 protected:
  bool Won() const override { return false; }
};

}  // namespace Quorvel::Tamberlo
