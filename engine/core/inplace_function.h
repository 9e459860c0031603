/*
 * Stores a callable behind one call signature by pairing raw storage with a static table of
 * functions made for its type. The constructor picks storage and table; calling, copying, moving
 * and destroying then go through the table without knowing the type. A null table pointer means
 * empty, which is what a moved-from object becomes.
 */
#pragma once
// A callable held in place, so making, copying and calling one in steady play needs no heap. One too large
// for the space (a path's points) is kept on the heap instead.
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine {

template <class Signature, std::size_t Capacity = 64>
class InplaceFunction;

template <class R, class... Args, std::size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
 public:
  InplaceFunction() = default;
  InplaceFunction(std::nullptr_t) {}  // NOLINT: as std::function takes it

  template <class F, class D = std::decay_t<F>>
  requires(!std::is_same_v<D, InplaceFunction> && std::is_invocable_r_v<R, D&, Args...>)
      InplaceFunction(F&& f) {  // NOLINT: lambdas convert, as to std::function
    if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> ||
                  std::is_same_v<D, std::function<R(Args...)>>) {
      // A null pointer or empty std::function leaves this empty too, so the bool test shows it
      // before a call is tried.
      if (!f) return;
    }
    if constexpr (Inline<D>)
      ::new (static_cast<void*>(_buffer)) D(std::forward<F>(f));
    else
      *reinterpret_cast<D**>(_buffer) = new D(std::forward<F>(f));
    _ops = &kOps<D>;
  }

  InplaceFunction(const InplaceFunction& o) : _ops(o._ops) {
    if (_ops) _ops->copy(o._buffer, _buffer);
  }
  InplaceFunction(InplaceFunction&& o) noexcept : _ops(o._ops) {
    if (_ops) _ops->move(o._buffer, _buffer);
    o._ops = nullptr;
  }
  // The copy is made first, so if it throws the callable held here is untouched.
  InplaceFunction& operator=(const InplaceFunction& o) {
    if (this != &o) {
      InplaceFunction copy(o);
      *this = std::move(copy);
    }
    return *this;
  }
  InplaceFunction& operator=(InplaceFunction&& o) noexcept {
    if (this != &o) {
      Reset();
      _ops = o._ops;
      if (_ops) _ops->move(o._buffer, _buffer);
      o._ops = nullptr;
    }
    return *this;
  }
  ~InplaceFunction() { Reset(); }

  explicit operator bool() const { return _ops != nullptr; }
  // Must not be called while empty: _ops is then null.
  R operator()(Args... args) const { return _ops->call(_buffer, std::forward<Args>(args)...); }

 private:
  struct Ops {
    R (*call)(void* self, Args&&... args);
    void (*copy)(const void* from, void* to);
    void (*move)(void* from, void* to);  // leaves `from` empty
    void (*destroy)(void* self);
  };

  // With the default 64 bytes, a 64-byte capture stays in place and a 72-byte one goes to the
  // heap. A type whose move can throw goes there too, since moving this class is noexcept.
  template <class D>
  static constexpr bool Inline =
      sizeof(D) <= Capacity &&
      alignof(D) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<D>;

  template <class D>
  static D* Get(const void* buffer) {
    void* b = const_cast<void*>(buffer);
    if constexpr (Inline<D>)
      return std::launder(static_cast<D*>(b));
    else
      return *static_cast<D**>(b);
  }

  template <class D>
  static constexpr Ops kOps{
      [](void* self, Args&&... args) -> R { return std::invoke(*Get<D>(self), std::forward<Args>(args)...); },
      [](const void* from, void* to) {
        if constexpr (Inline<D>)
          ::new (to) D(*Get<D>(from));
        else
          *static_cast<D**>(to) = new D(*Get<D>(from));
      },
      [](void* from, void* to) {
        // A callable on the heap just changes owner, so the caller has to clear the source's _ops
        // or it would be deleted twice.
        if constexpr (Inline<D>) {
          ::new (to) D(std::move(*Get<D>(from)));
          Get<D>(from)->~D();
        } else {
          *static_cast<D**>(to) = Get<D>(from);
        }
      },
      [](void* self) {
        if constexpr (Inline<D>)
          Get<D>(self)->~D();
        else
          delete Get<D>(self);
      },
  };

  void Reset() {
    if (_ops) _ops->destroy(_buffer);
    _ops = nullptr;
  }

  // Mutable because the const call operator may run a callable that changes its own state.
  alignas(std::max_align_t) mutable unsigned char _buffer[Capacity];
  const Ops* _ops = nullptr;
};

}  // namespace Engine
