#include "ossikern/state/state_machine_controller.h"

#include "engine/core/time.h"

namespace Quorvel::Ossikern {

// Copies are made while loading: room for a state per child, which the first enable collects.
StateMachineController::StateMachineController(const StateMachineController& o)
    : WithParts(o),
      IStateMachine(o),
      autostart(o.autostart),
      _ready(o._ready),
      _updateCurrentState(o._updateCurrentState),
      _isInitialized(o._isInitialized),
      _stateTime(o._stateTime) {
  if (states.empty()) states.reserve(static_cast<size_t>(o.GetTransform()->ChildCount()));
}

void StateMachineController::Init() {
  if (_isInitialized) return;
  InitStatesFromChildren();
  _ready = true;
  _isInitialized = true;
}

void StateMachineController::InitStatesFromChildren() {
  if (!states.empty()) return;
  Engine::Transform* self = GetTransform();
  for (int i = 0; i < self->ChildCount(); ++i) {
    Engine::Transform* child = self->GetChild(i);
    auto* state = child->Object()->GetComponent<IState>();
    if (!state) continue;
    states.emplace_back(Engine::Ref<IState>(state));
    child->Object()->SetActive(false);
  }
  if (currentState || next) return;
  if (!states.empty() && autostart) SetState(states[0]);
}

void StateMachineController::SetState(StateRef state) {
  Init();
  _updateCurrentState = false;
  if (IState* current = currentState.Get()) {
    current->Exit(*this);
    // Exit may have changed the state: deactivate whatever is current now.
    if (Engine::Component* c = currentState.AsComponent()) c->Object()->SetActive(false);
  }
  currentState = std::move(state);
  _stateTime = 0;
  if (!currentState) return;
  if (Engine::Component* c = currentState.AsComponent()) c->Object()->SetActive(true);
  // The enable handling may have set another state; that one is entered.
  if (IState* s = currentState.Get()) s->SetStateMachine(this);
  if (IState* s = currentState.Get()) s->Enter(*this);
  _updateCurrentState = true;
}

void StateMachineController::OnUpdate() {
  if (!currentState) return;
  _stateTime += Engine::Time::DeltaTime();
  if (IState* s = currentState.Get()) s->UpdateState(*this);
}

}  // namespace Quorvel::Ossikern
