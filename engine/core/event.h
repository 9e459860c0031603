#pragma once
// Multicast events of comparable delegates.
#include <array>
#include <atomic>
#include <cstring>
#include <functional>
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

template <class... Args>
class Event {
 public:
  using DelegateType = Delegate<Args...>;
  Event() = default;
  // Subscribers belong to the object, not to its fields: a copied component starts without any.
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }

  void Add(DelegateType d) { _subscribers.push_back(std::move(d)); }
  // Takes out the most recently added occurrence, as multicast removal does.
  bool Remove(const DelegateType& d) {
    for (auto it = _subscribers.rbegin(); it != _subscribers.rend(); ++it) {
      if (*it == d) {
        _subscribers.erase(std::next(it).base());
        return true;
      }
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

  // Runs on a copy of the list, so handlers may subscribe and unsubscribe.
  void Invoke(Args... a) const {
    if (_subscribers.empty()) return;
    auto copy = _subscribers;
    for (auto& d : copy) d(a...);
  }
  void operator()(Args... a) const { Invoke(a...); }

  int Count() const { return static_cast<int>(_subscribers.size()); }
  bool Empty() const { return _subscribers.empty(); }
  void Clear() { _subscribers.clear(); }

 private:
  std::vector<DelegateType> _subscribers;
};

}  // namespace Engine
