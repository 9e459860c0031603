#pragma once
// A state that is a component, usually on its own child object of the machine.
#include "engine/core/object.h"
#include "engine/core/with_refs.h"
#include "ossikern/state/state.h"

namespace Quorvel::Ossikern {

// The machine that last entered the state.
struct StateControllerBaseParts {
  Engine::Ref<IStateMachine> stateMachine;
};

class StateControllerBase : public Engine::WithParts<Engine::Component, StateControllerBaseParts>,
                            public IState {
 public:
  StatePhase Phase() const final { return _phase; }
  void SetPhase(StatePhase phase) final { _phase = phase; }
  IStateMachine* StateMachine() const override { return stateMachine.Get(); }
  void SetStateMachine(IStateMachine* machine) override { stateMachine = machine; }
  void Enter(IStateMachine& stateMachine) override = 0;
  void Exit(IStateMachine& stateMachine) override = 0;
  void UpdateState(IStateMachine& stateMachine) override = 0;

  // Asks the nearest machine on this object or its parents to enter this state.
  void TryEnter();

 private:
  StatePhase _phase = StatePhase::None;
};

}  // namespace Quorvel::Ossikern
