#pragma once
// Waits for resumable routines.
#include <span>

#include "engine/core/routine.h"

namespace Quorvel::Ossikern {

class TimingUtils {
 public:
  TimingUtils() = delete;

  // A wait that holds once none of the handles is running; an empty collection ends it at the first check.
  // It keeps a copy of the handles, so a collection that goes away meanwhile is no danger.
  static Engine::WaitUntil WaitUntilDone(std::span<const Engine::RoutineHandle> handles);
};

}  // namespace Quorvel::Ossikern
