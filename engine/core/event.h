#pragma once
// Multicast events of comparable delegates.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/inplace_function.h"

namespace Engine {

namespace Detail {
// One counter for every lambda type, so two different lambdas never compare equal.
inline std::atomic<std::uintptr_t> gNextCallableId{1};
}  // namespace Detail

// A callable that compares equal to another one of the same method on the same object.
// Functions on engine objects are skipped (giving R's default) once their object is destroyed.
// Methods and free functions are called through a plain function pointer, and lambdas up to a few pointers in
// size sit inside, so making, copying and calling one does not touch the heap.
template <class R, class... Args>
class Function {
 public:
  Function() = default;

  template <class T>
  Function(T* target, R (T::*method)(Args...)) : _target(target) {
    SetMethod(method);
    BindEntity(target);
  }
  template <class T>
  Function(T* target, R (T::*method)(Args...) const) : _target(target) {
    SetMethod(method);
    BindEntity(target);
  }
  // A free function compares equal to itself.
  Function(R (*fn)(Args...))  // NOLINT
      : _target(reinterpret_cast<const void*>(fn)), _call([](const Function& f, Args&&... a) -> R {
          return reinterpret_cast<R (*)(Args...)>(const_cast<void*>(f._target))(std::forward<Args>(a)...);
        }) {}

  // A lambda or other callable: equal only to copies of this one.
  template <class F>
  static Function Bind(F&& f) {
    Function d;
    d._lambdaId = Detail::gNextCallableId++;
    d._lambda = std::forward<F>(f);
    if (d._lambda)
      d._call = [](const Function& self, Args&&... a) -> R { return self._lambda(std::forward<Args>(a)...); };
    return d;
  }

  Function(const Function& o) { CopyFrom(o, false); }
  Function(Function&& o) noexcept { CopyFrom(o, true); }
  Function& operator=(const Function& o) {
    if (this != &o) {
      Reset();
      CopyFrom(o, false);
    }
    return *this;
  }
  Function& operator=(Function&& o) noexcept {
    if (this != &o) {
      Reset();
      CopyFrom(o, true);
    }
    return *this;
  }
  ~Function() { Reset(); }

  // An empty one gives R's default too.
  R operator()(Args... a) const {
    if (!_call || !IsAlive()) return R();
    return _call(*this, std::forward<Args>(a)...);
  }
  bool IsAlive() const { return !_bound || ObjectStore::Resolve(_entity) != nullptr; }
  bool operator==(const Function& o) const {
    return _target == o._target && _method == o._method && _lambdaId == o._lambdaId;
  }
  explicit operator bool() const { return _call != nullptr; }

 private:
  template <class M>
  void SetMethod(M method) {
    static_assert(sizeof(method) <= sizeof(_method));
    std::memcpy(_method.data(), &method, sizeof(method));
    _call = [](const Function& f, Args&&... a) -> R {
      M m;
      std::memcpy(&m, f._method.data(), sizeof(m));
      using T = std::remove_cv_t<ClassOf<M>>;
      return (static_cast<T*>(const_cast<void*>(f._target))->*m)(std::forward<Args>(a)...);
    };
  }
  template <class M>
  struct ClassOfMethod;
  template <class T>
  struct ClassOfMethod<R (T::*)(Args...)> {
    using Type = T;
  };
  template <class T>
  struct ClassOfMethod<R (T::*)(Args...) const> {
    using Type = const T;
  };
  template <class M>
  using ClassOf = typename ClassOfMethod<M>::Type;

  template <class T>
  void BindEntity(T* target) {
    if constexpr (std::is_base_of_v<Entity, T>) {
      _entity = target->Id();
      _bound = true;
    }
  }
  void CopyFrom(const Function& o, bool move) {
    _target = o._target;
    _method = o._method;
    _lambdaId = o._lambdaId;
    _call = o._call;
    _entity = o._entity;
    _bound = o._bound;
    if (!move) {
      _lambda = o._lambda;
      return;
    }
    auto& from = const_cast<Function&>(o);
    _lambda = std::move(from._lambda);
    if (_lambda) from._call = nullptr;
  }
  void Reset() {
    _lambda = nullptr;
    _call = nullptr;
  }

  const void* _target = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> _method{};
  std::uintptr_t _lambdaId = 0;
  R (*_call)(const Function&, Args&&...) = nullptr;
  InplaceFunction<R(Args...), 4 * sizeof(void*)> _lambda;  // set for a bound lambda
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
    std::unique_ptr<Entry> entry;
    if (_spare.empty()) {
      entry = std::make_unique<Entry>();
    } else {
      entry = std::move(_spare.back());
      _spare.pop_back();
    }
    *entry = Entry{std::move(d), ++_clock, kLive};
    _subscribers.push_back(std::move(entry));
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
      Recycle(_subscribers[i]);
      _subscribers.erase(_subscribers.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  void Compact() const {
    size_t kept = 0;
    for (size_t i = 0; i < _subscribers.size(); ++i) {
      if (_subscribers[i]->removed != kLive)
        Recycle(_subscribers[i]);
      else if (kept++ != i)
        _subscribers[kept - 1] = std::move(_subscribers[i]);
    }
    _subscribers.erase(_subscribers.begin() + static_cast<std::ptrdiff_t>(kept), _subscribers.end());
    _removedWhileRaising = false;
  }
  // Entries of removed subscribers are kept for the next ones, so switching a pooled object on and off
  // subscribes it without the heap. The delegate goes at once: it may hold captures.
  void Recycle(std::unique_ptr<Entry>& entry) const {
    entry->delegate = {};
    _spare.push_back(std::move(entry));
  }

  // Each entry on its own, so a running subscriber never moves while others are added.
  mutable std::vector<std::unique_ptr<Entry>> _subscribers;
  mutable std::vector<std::unique_ptr<Entry>> _spare;
  mutable std::uint64_t _clock = 0;
  mutable int _raising = 0;
  mutable bool _removedWhileRaising = false;
  int _live = 0;
};

}  // namespace Engine
