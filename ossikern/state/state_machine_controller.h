#pragma once
// A machine whose states are, as a rule, components on its direct children, one state per child. Entering a
// component state activates its object and leaving deactivates it, so only the current state's object runs.
#include <vector>

#include "engine/core/object.h"
#include "engine/core/with_refs.h"
#include "ossikern/state/state.h"

namespace Quorvel::Ossikern {

struct StateMachineControllerRefs {
  StateRef currentState;
  std::vector<StateRef> states;
};

// A state asked for before preparation.
struct StateMachineControllerParts {
  StateRef next;
};

class StateMachineController
    : public Engine::WithParts<Engine::WithRefs<Engine::Component, StateMachineControllerRefs>,
                               StateMachineControllerParts>,
      public IStateMachine {
 public:
  bool autostart = true;  // enter the first collected state at preparation

  StateMachineController() = default;
  StateMachineController(const StateMachineController& o);

  // The one way to change state; none leaves the machine without a state.
  void SetState(StateRef state) override;
  float StateTime() const override { return _stateTime; }
  void SetStateTime(float stateTime) { _stateTime = stateTime; }
  // When set at preparation, it keeps the first state from being entered.
  const StateRef& Next() const { return next; }
  void SetNext(StateRef state) { next = std::move(state); }

  // The one-time preparation; also runs at the first enable and at the start of the first SetState.
  void Init();
  void InitStatesFromChildren();

 protected:
  void OnEnable() override { Init(); }
  void OnDisable() override { SetState(nullptr); }
  void OnUpdate() override;

 private:
  bool _ready = false;
  bool _updateCurrentState = false;
  bool _isInitialized = false;
  float _stateTime = 0;
};

}  // namespace Quorvel::Ossikern
