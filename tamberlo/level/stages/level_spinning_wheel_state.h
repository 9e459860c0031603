#pragma once
// The spinning-wheel stage kind has no behaviour: a level that reaches one stays in it, so the content
// loader warns about such stages and the default content holds none.
#include "ossikern/state/state_controller_base.h"

namespace Quorvel::Tamberlo {

class LevelSpinningWheelState : public Ossikern::StateControllerBase {
 public:
  void Enter(Ossikern::IStateMachine&) override {}
  void Exit(Ossikern::IStateMachine&) override {}
  void UpdateState(Ossikern::IStateMachine&) override {}
};

}  // namespace Quorvel::Tamberlo
