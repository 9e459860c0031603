#pragma once
// Inside the engine: the per-frame stepping of routines and tasks.
#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace Engine {

struct RoutineState : std::enable_shared_from_this<RoutineState> {
  enum class Wait { None, NextFrame, Seconds, Until, While, Routine, EndOfFrame };

  std::coroutine_handle<> handle;
  Ref<SceneObject> owner;
  bool bound = false;
  bool started = false;
  bool done = false;
  bool cancelled = false;
  std::weak_ptr<RoutineState> parent;
  std::vector<std::shared_ptr<RoutineState>> children;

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
