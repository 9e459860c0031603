#pragma once
// A component state that hands every call to a plain state object it wraps.
#include "ossikern/state/state_controller_base.h"

namespace Quorvel::Ossikern {

class StateController : public StateControllerBase {
 public:
  // Read afresh on every call; none makes the calls do nothing.
  virtual IState* State() const = 0;

  IStateMachine* StateMachine() const override;
  void SetStateMachine(IStateMachine* stateMachine) override;
  void Enter(IStateMachine& stateMachine) override;
  void Exit(IStateMachine& stateMachine) override;
  void UpdateState(IStateMachine& stateMachine) override;
};

}  // namespace Quorvel::Ossikern
