/*
 * Keeps the enabled time controllers packed at the front of a fixed table and advances their
 * clocks from one update. Controllers reach it through the static Register and Unregister, which
 * forward to the single instance. A controller stores its own slot number, so leaving the table
 * needs no search, but that number must be rewritten whenever the controller moves.
 */
#include "ossikern/time/time_controller_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace Quorvel::Ossikern {

void TimeControllerManager::Register(TimeController* timeController) {
  if (auto* manager = Instance()) manager->_Register(timeController);
}

void TimeControllerManager::Unregister(TimeController* timeController) {
  if (auto* manager = Instance()) manager->_Unregister(timeController);
}

void TimeControllerManager::OnCreate() {
  Engine::Log::Info("TimeControllerManager active!");
  // A second manager must not overwrite _instance, or controllers already registered with the
  // first would fail the slot check when they unregister.
  if (_instance && _instance.Get() != this) {
    Engine::Destroy(Object());
    return;
  }
  _instance = this;
  Engine::Scenes::DontDestroyOnLoad(Object());
}

void TimeControllerManager::_Register(TimeController* timeController) {
  if (numTimeControllers >= MAX_TIME_CONTROLLERS) {
    Engine::Log::Error("Can not register time controller, max limit of " +
                       std::to_string(MAX_TIME_CONTROLLERS) + " reached!");
    return;
  }
  timeControllers[numTimeControllers] = timeController;
  timeController->SetTimeControllerIndex(numTimeControllers);
  ++numTimeControllers;
}

void TimeControllerManager::_Unregister(TimeController* timeController) {
  const int index = timeController->TimeControllerIndex();
  // Compared by identity: a controller that is being destroyed unregisters too, and its handle reads none.
  if (index < 0 || index >= MAX_TIME_CONTROLLERS || timeControllers[index].Id() != timeController->Id()) {
    Engine::Log::Error("Cannot unregister time controller, not at expected index!");
    return;
  }
  timeControllers[index] = nullptr;
  const int last = numTimeControllers - 1;
  // The last controller fills the gap: with 5 registered and slot 1 leaving, slot 4 moves to 1 and
  // its stored index becomes 1.
  if (index < last) {
    timeControllers[index] = timeControllers[last];
    timeControllers[last] = nullptr;
    if (TimeController* moved = timeControllers[index].Get()) moved->SetTimeControllerIndex(index);
  }
  --numTimeControllers;
}

void TimeControllerManager::OnUpdate() {
  for (int i = 0; i < numTimeControllers; ++i)
    if (TimeController* controller = timeControllers[i].Get()) UpdateTimeController(controller);
}

void TimeControllerManager::UpdateTimeController(TimeController* controller) {
  const int frame = Engine::Time::FrameCount();
  // A controller advances at most once per frame number; at scale 0.5 a frame of 0.02 s adds 0.01
  // s to its time.
  if (controller->LastUpdatedFrame() >= frame) return;
  const float dt = Engine::Time::DeltaTime() * controller->timeScale();
  controller->SetTime(controller->Time() + dt);
  controller->SetDeltaTime(dt);
  controller->SetLastUpdatedFrame(frame);
}

}  // namespace Quorvel::Ossikern
