#pragma once
// Multicast events of comparable delegates.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/handle.h"

namespace Engine {

namespace Detail {
// One counter for every lambda type, so two different lambdas never compare equal.
inline std::atomic<std::uintptr_t> gNextCallableId{1};
}  // namespace Detail

// A callable that compares equal to another one of the same method on the same object.
// Functions on engine objects are skipped (giving R's default) once their object is destroyed.
template <class R, class... Args>
class Function {
 public:
  Function() = default;

  template <class T>
  Function(T* target, R (T::*method)(Args...)) : _target(target) {
    static_assert(sizeof(method) <= sizeof(_method));
    std::memcpy(_method.data(), &method, sizeof(method));
    _fn = [target, method](Args... a) -> R { return (target->*method)(std::forward<Args>(a)...); };
    BindEntity(target);
  }
  template <class T>
  Function(T* target, R (T::*method)(Args...) const) : _target(target) {
    static_assert(sizeof(method) <= sizeof(_method));
    std::memcpy(_method.data(), &method, sizeof(method));
    _fn = [target, method](Args... a) -> R { return (target->*method)(std::forward<Args>(a)...); };
    BindEntity(target);
  }
  // A free function compares equal to itself.
  Function(R (*fn)(Args...)) : _target(reinterpret_cast<const void*>(fn)), _fn(fn) {}  // NOLINT

  // A lambda or other callable: equal only to copies of this one.
  template <class F>
  static Function Bind(F&& f) {
    Function d;
    d._fn = std::forward<F>(f);
    d._lambdaId = Detail::gNextCallableId++;
    return d;
  }

  R operator()(Args... a) const {
    if (!IsAlive()) return R();
    return _fn(std::forward<Args>(a)...);
  }
  bool IsAlive() const { return !_bound || ObjectStore::Resolve(_entity) != nullptr; }
  bool operator==(const Function& o) const {
    return _target == o._target && _method == o._method && _lambdaId == o._lambdaId;
  }
  explicit operator bool() const { return static_cast<bool>(_fn); }

 private:
  template <class T>
  void BindEntity(T* target) {
    if constexpr (std::is_base_of_v<Entity, T>) {
      _entity = target->Id();
      _bound = true;
    }
  }

  const void* _target = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> _method{};
  std::uintptr_t _lambdaId = 0;
  std::function<R(Args...)> _fn;
  HandleId _entity;
  bool _bound = false;
};

// An event subscriber.
template <class... Args>
using Delegate = Function<void, Args...>;

// Raising walks the list in place, without copying it: every change and raise ticks a clock, so a raise calls
// exactly the subscribers there were when it began (one removed meanwhile is still called, one added is not),
// as if it ran on a copy. Entries removed during a raise are dropped once the outermost raise ends, and the
// storage never moves an entry while one may be running.
template <class... Args>
class Event {
 public:
  using DelegateType = Delegate<Args...>;
  Event() = default;
  // Subscribers belong to the object, not to its fields: a copied component starts without any.
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }

  void Add(DelegateType d) {
    _subscribers.push_back(std::make_unique<Entry>(Entry{std::move(d), ++_clock, kLive}));
    ++_live;
  }
  // Takes out the most recently added occurrence, as multicast removal does.
  bool Remove(const DelegateType& d) {
    for (size_t i = _subscribers.size(); i-- > 0;) {
      const Entry& e = *_subscribers[i];
      if (e.removed != kLive || !(e.delegate == d)) continue;
      Drop(i);
      return true;
    }
    return false;
  }
  Event& operator+=(DelegateType d) {
    Add(std::move(d));
    return *this;
  }
  Event& operator-=(const DelegateType& d) {
    Remove(d);
    return *this;
  }

  void Invoke(Args... a) const {
    if (_live == 0) return;
    const std::uint64_t began = ++_clock;
    Raising raising{*this};
    for (size_t i = 0; i < _subscribers.size(); ++i) {
      const Entry& e = *_subscribers[i];
      if (e.added > began) break;  // entries stay in the order they were added
      if (e.removed <= began) continue;
      e.delegate(a...);
    }
  }
  void operator()(Args... a) const { Invoke(a...); }

  int Count() const { return _live; }
  bool Empty() const { return _live == 0; }
  void Clear() {
    for (size_t i = _subscribers.size(); i-- > 0;)
      if (_subscribers[i]->removed == kLive) Drop(i);
  }

 private:
  static constexpr std::uint64_t kLive = ~std::uint64_t{0};
  struct Entry {
    DelegateType delegate;
    std::uint64_t added;    // clock at the addition
    std::uint64_t removed;  // clock at the removal during a raise; kLive while subscribed
  };
  struct Raising {
    const Event& event;
    explicit Raising(const Event& e) : event(e) { ++event._raising; }
    ~Raising() {
      if (--event._raising == 0 && event._removedWhileRaising) event.Compact();
    }
  };

  void Drop(size_t i) {
    --_live;
    if (_raising > 0) {
      _subscribers[i]->removed = ++_clock;
      _removedWhileRaising = true;
    } else {
      _subscribers.erase(_subscribers.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  void Compact() const {
    std::erase_if(_subscribers, [](const std::unique_ptr<Entry>& e) { return e->removed != kLive; });
    _removedWhileRaising = false;
  }

  // Each entry on its own, so a running subscriber never moves while others are added.
  mutable std::vector<std::unique_ptr<Entry>> _subscribers;
  mutable std::uint64_t _clock = 0;
  mutable int _raising = 0;
  mutable bool _removedWhileRaising = false;
  int _live = 0;
};

}  // namespace Engine
