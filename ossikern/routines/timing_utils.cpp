/*
 * Turns a group of routine handles into one wait condition; the span only views the caller's
 * storage, so the lambda captures its own vector.
 */
#include "ossikern/routines/timing_utils.h"

#include <algorithm>
#include <vector>

namespace Quorvel::Ossikern {

Engine::WaitUntil TimingUtils::WaitUntilDone(std::span<const Engine::RoutineHandle> handles) {
  std::vector<Engine::RoutineHandle> copy(handles.begin(), handles.end());
  return Engine::WaitUntil{[copy] {
    return std::none_of(copy.begin(), copy.end(),
                        [](const Engine::RoutineHandle& h) { return h.IsRunning(); });
  }};
}

}  // namespace Quorvel::Ossikern
