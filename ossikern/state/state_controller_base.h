#pragma once
// A state that is a component, usually on its own child object of the machine.
#include "engine/core/object.h"
#include "ossikern/state/state.h"

namespace Quorvel::Ossikern {

class StateControllerBase : public Engine::Component, public IState {
 public:
  StatePhase Phase() const final { return _phase; }
  void SetPhase(StatePhase phase) final { _phase = phase; }
  IStateMachine* StateMachine() const override { return _stateMachine.Get(); }
  void SetStateMachine(IStateMachine* stateMachine) override { _stateMachine = stateMachine; }
  void Enter(IStateMachine& stateMachine) override = 0;
  void Exit(IStateMachine& stateMachine) override = 0;
  void UpdateState(IStateMachine& stateMachine) override = 0;

  // Asks the nearest machine on this object or its parents to enter this state.
  void TryEnter();

  // Subclasses that hold references of their own list them and call this too.
  void VisitRefs(Engine::RefVisitor& v) override { v(_stateMachine); }

 private:
  StatePhase _phase = StatePhase::None;
  Engine::Ref<IStateMachine> _stateMachine;
};

}  // namespace Quorvel::Ossikern
