#pragma once
// A machine whose states are, as a rule, components on its direct children, one state per child. Entering a
// component state activates its object and leaving deactivates it, so only the current state's object runs.
#include <vector>

#include "engine/core/object.h"
#include "ossikern/state/state.h"

namespace Quorvel::Ossikern {

class StateMachineController : public Engine::Component, public IStateMachine {
 public:
  bool autostart = true;  // enter the first collected state at preparation
  StateRef currentState;
  std::vector<StateRef> states;

  // The one way to change state; none leaves the machine without a state.
  void SetState(StateRef state) override;
  float StateTime() const override { return _stateTime; }
  void SetStateTime(float stateTime) { _stateTime = stateTime; }
  // When set at preparation, it keeps the first state from being entered.
  const StateRef& Next() const { return _next; }
  void SetNext(StateRef next) { _next = std::move(next); }

  // The one-time preparation; also runs at the first enable and at the start of the first SetState.
  void Init();
  void InitStatesFromChildren();

  void VisitRefs(Engine::RefVisitor& v) override;

 protected:
  void OnEnable() override { Init(); }
  void OnDisable() override { SetState(nullptr); }
  void OnUpdate() override;

 private:
  bool _ready = false;
  bool _updateCurrentState = false;
  bool _isInitialized = false;
  StateRef _next;
  float _stateTime = 0;
};

}  // namespace Quorvel::Ossikern
