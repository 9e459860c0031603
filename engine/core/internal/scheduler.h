#pragma once
// Inside the engine: the per-frame stepping of routines and tasks.
#include <coroutine>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace Engine {

// Blocks in steps of 64 bytes, each size with a list of its own: routine frames and their states come and
// go at the rate of hits and throws. Larger ones go to the heap as they are.
struct FramePool {
  static void* Take(std::size_t size);
  static void Give(void* block, std::size_t size) noexcept;
};

template <class T>
struct FramePoolAllocator {
  using value_type = T;
  FramePoolAllocator() = default;
  template <class U>
  FramePoolAllocator(const FramePoolAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(FramePool::Take(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { FramePool::Give(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const FramePoolAllocator<U>&) const {
    return true;
  }
};

struct RoutineState : std::enable_shared_from_this<RoutineState> {
  enum class Wait { None, NextFrame, Seconds, Until, While, Routine, EndOfFrame };

  std::coroutine_handle<> handle;
  Ref<SceneObject> owner;
  bool bound = false;
  bool started = false;
  bool done = false;
  bool cancelled = false;
  std::weak_ptr<RoutineState> parent;
  std::vector<std::shared_ptr<RoutineState>, FramePoolAllocator<std::shared_ptr<RoutineState>>> children;

  Wait wait = Wait::None;
  double until = 0;
  std::function<bool()> condition;
  std::shared_ptr<RoutineState> awaited;
  int lastStepFrame = -1;

  bool IsRunning() const { return started && !done && !cancelled; }
};

class Scheduler {
 public:
  static std::shared_ptr<RoutineState> Prepare(Routine&& r, SceneObject* owner);
  static void Start(const std::shared_ptr<RoutineState>& s);
  static void Adopt(const std::shared_ptr<RoutineState>& s);
  static void Cancel(RoutineState& s);
  static void Finished(RoutineState& s);
  static void StopOwnedBy(SceneObject* owner);
  static void Step();
  static void RunEndOfFrame();
  // Frees the frames of routines that ended; only called between phases, never inside a routine.
  static void Sweep();

 private:
  static void Resume(const std::shared_ptr<RoutineState>& s);
  static bool Ready(RoutineState& s);
};

}  // namespace Engine
