#pragma once
// Resumable routines and awaitable tasks on C++20 coroutines.
//
// A routine is created idle and does nothing until it is started; starting runs its first step inside the
// call, later steps run once per frame. A routine bound to an owner object ends when the owner is
// deactivated or destroyed. Tasks start at once, have no owner and carry a result.
//
// g++ 12 miscompiles `co_await` and a capturing lambda in one expression: build the wait first,
//   WaitUntil ready{[this] { return _done; }};
//   co_await ready;
// and never capture by reference in a coroutine lambda.
#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/scene.h"

namespace Engine {

class SceneObject;
struct RoutineState;

struct NextFrame {};
struct WaitForSeconds {
  float seconds = 0;
};
struct WaitUntil {
  std::function<bool()> condition;
};
struct WaitWhile {
  std::function<bool()> condition;
};
struct EndOfFrame {};

class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsRunning() const;
  void Stop();
  bool operator==(const RoutineHandle& o) const { return _state == o._state; }

  // Made by the scheduler.
  explicit RoutineHandle(std::shared_ptr<RoutineState> s) : _state(std::move(s)) {}

 private:
  friend struct PromiseBase;
  std::shared_ptr<RoutineState> _state;
};

class Routine;
template <class T>
class Task;
struct BoundRoutine;

struct PromiseBase {
  RoutineState* state = nullptr;

  // Frames come from blocks of a few sizes kept between routines: one started per hit takes nothing new.
  static void* operator new(std::size_t size);
  static void operator delete(void* frame, std::size_t size) noexcept;

  // What every wait returns: the wait itself is recorded on the routine's state.
  struct Awaiter {
    bool ready = false;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };
  struct FinalAwaiter {
    RoutineState* state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept;
    void await_resume() const noexcept {}
  };
  struct ChildAwaiter {
    RoutineState* parent;
    std::shared_ptr<RoutineState> child;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
  };

  Awaiter await_transform(NextFrame);
  Awaiter await_transform(WaitForSeconds w);
  Awaiter await_transform(const WaitUntil& w);
  Awaiter await_transform(const WaitWhile& w);
  Awaiter await_transform(EndOfFrame);
  // Another routine, run as a child: its first step runs now, and this routine goes on at least a frame
  // later, once the child has ended. Stopping this routine stops the child.
  ChildAwaiter await_transform(Routine&& r);
  ChildAwaiter await_transform(BoundRoutine&& r);
  // An already started routine: wait until it no longer runs.
  Awaiter await_transform(const RoutineHandle& h);
  // A scene load or unload; none goes on at once.
  Awaiter await_transform(const SceneOperationPtr& op);
  template <class T>
  auto await_transform(Task<T>& task);
  template <class T>
  auto await_transform(Task<T>&& task) {
    return await_transform(task);
  }

 protected:
  Awaiter WaitFor(std::function<bool()> ready);
};

class Routine {
 public:
  struct promise_type : PromiseBase {
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {state}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
  Routine& operator=(Routine&& o) noexcept;
  ~Routine();
  bool Valid() const { return static_cast<bool>(_h); }

 private:
  friend class Scheduler;
  explicit Routine(std::coroutine_handle<promise_type> h) : _h(h) {}
  std::coroutine_handle<promise_type> _h;
};

// A routine together with an owner: it ends once the owner is inactive or gone.
struct BoundRoutine {
  Routine routine;
  Ref<SceneObject> owner;
};
inline BoundRoutine Bind(Routine r, Ref<SceneObject> owner) {
  return {std::move(r), owner};
}

// Starts a routine; an owner ties it to that object's life and activity.
RoutineHandle StartRoutine(Routine routine, SceneObject* owner = nullptr);
// Stops every routine bound to the object.
void StopRoutines(SceneObject* owner);
// Routines and tasks the scheduler holds, running or ended and not yet freed.
int ScheduledRoutineCount();

// ---- tasks ----

template <class T>
struct TaskResult {
  bool completed = false;
  std::exception_ptr error;
  std::optional<T> value;
};
template <>
struct TaskResult<void> {
  bool completed = false;
  std::exception_ptr error;
};

namespace Detail {
std::shared_ptr<RoutineState> AdoptTask(std::coroutine_handle<> h, PromiseBase& p);
}

template <class T = void>
class Task {
 public:
  struct PromiseCommon : PromiseBase {
    std::shared_ptr<TaskResult<T>> result = std::make_shared<TaskResult<T>>();
    std::suspend_never initial_suspend() noexcept { return {}; }
    struct Final : FinalAwaiter {
      std::shared_ptr<TaskResult<T>> result;
      void await_suspend(std::coroutine_handle<> h) const noexcept {
        result->completed = true;
        FinalAwaiter::await_suspend(h);
      }
    };
    Final final_suspend() noexcept { return {{this->state}, result}; }
    void unhandled_exception() { result->error = std::current_exception(); }
  };
  struct promise_type;

  Task() = default;
  // A task that is already complete with a value.
  static Task FromResult(auto&&... value);

  bool IsCompleted() const { return _result && _result->completed; }
  bool IsFaulted() const { return IsCompleted() && _result->error != nullptr; }
  // The value of a completed task; rethrows the failure of a faulted one.
  auto Result() const {
    if (_result->error) std::rethrow_exception(_result->error);
    if constexpr (!std::is_void_v<T>) return *_result->value;
  }

 private:
  friend struct PromiseBase;
  explicit Task(std::shared_ptr<TaskResult<T>> r) : _result(std::move(r)) {}
  std::shared_ptr<TaskResult<T>> _result;
};

template <class T>
struct Task<T>::promise_type : Task<T>::PromiseCommon {
  Task get_return_object() {
    Detail::AdoptTask(std::coroutine_handle<promise_type>::from_promise(*this), *this);
    return Task(this->result);
  }
  void return_value(T v) { this->result->value = std::move(v); }
};
template <>
struct Task<void>::promise_type : Task<void>::PromiseCommon {
  Task get_return_object() {
    Detail::AdoptTask(std::coroutine_handle<promise_type>::from_promise(*this), *this);
    return Task(this->result);
  }
  void return_void() {}
};

template <class T>
Task<T> Task<T>::FromResult(auto&&... value) {
  auto r = std::make_shared<TaskResult<T>>();
  r->completed = true;
  if constexpr (!std::is_void_v<T>) r->value.emplace(std::forward<decltype(value)>(value)...);
  return Task(r);
}

template <class T>
auto PromiseBase::await_transform(Task<T>& task) {
  struct Awaiter {
    Task<T> task;
    bool ready;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    auto await_resume() const { return task.Result(); }
  };
  if (task.IsCompleted()) return Awaiter{task, true};
  auto result = task._result;
  WaitFor([result] { return result->completed; });
  return Awaiter{task, false};
}

}  // namespace Engine
