#pragma once
// The state-machine interfaces: a state is entered, updated and left by the machine that holds it.
#include <concepts>
#include <cstdint>
#include <memory>

#include "engine/core/object.h"

namespace Quorvel::Ossikern {

enum class StatePhase : std::int32_t { None = 0, Enter = 1, Ready = 2, Exit = 3 };

class IStateMachine;

class IState {
 public:
  virtual ~IState() = default;
  virtual StatePhase Phase() const = 0;
  virtual void SetPhase(StatePhase phase) = 0;
  // The machine that last entered the state.
  virtual IStateMachine* StateMachine() const = 0;
  virtual void SetStateMachine(IStateMachine* stateMachine) = 0;
  virtual void Enter(IStateMachine& stateMachine) = 0;
  virtual void Exit(IStateMachine& stateMachine) = 0;
  virtual void UpdateState(IStateMachine& stateMachine) = 0;
};

template <class T>
concept ComponentState = std::derived_from<T, IState> && std::derived_from<T, Engine::Component>;

// A state held by a machine: a component state by handle (a destroyed one reads as none), a plain state
// object shared with whoever made it.
class StateRef {
 public:
  StateRef() = default;
  StateRef(std::nullptr_t) {}  // NOLINT
  template <ComponentState T>
  StateRef(T* component) : _component(static_cast<IState*>(component)) {}  // NOLINT
  StateRef(Engine::Ref<IState> component) : _component(component) {}       // NOLINT
  template <std::derived_from<IState> T>
  StateRef(std::shared_ptr<T> plain) : _plain(std::move(plain)) {}  // NOLINT

  IState* Get() const { return _plain ? _plain.get() : _component.Get(); }
  IState* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const StateRef& o) const { return Get() == o.Get(); }
  // The component behind a component state; none for a plain state or a destroyed one.
  Engine::Component* AsComponent() const;

  void VisitRefs(Engine::RefVisitor& v) { v(_component); }

 private:
  Engine::Ref<IState> _component;
  std::shared_ptr<IState> _plain;
};

class IStateMachine {
 public:
  virtual ~IStateMachine() = default;
  virtual void SetState(StateRef state) = 0;
  // Seconds since the current state was entered.
  virtual float StateTime() const = 0;
};

// A base for plain state objects.
class StateBase : public IState {
 public:
  StatePhase Phase() const final { return _phase; }
  void SetPhase(StatePhase phase) final { _phase = phase; }
  IStateMachine* StateMachine() const final { return _stateMachine.Get(); }
  void SetStateMachine(IStateMachine* stateMachine) final { _stateMachine = stateMachine; }
  void Enter(IStateMachine&) override {}
  void Exit(IStateMachine&) override {}
  void UpdateState(IStateMachine&) override {}

 private:
  StatePhase _phase = StatePhase::None;
  Engine::Ref<IStateMachine> _stateMachine;
};

}  // namespace Quorvel::Ossikern
