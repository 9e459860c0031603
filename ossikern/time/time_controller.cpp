/*
 * Stores a new scale before raising the instance event and then the shared one, so listeners that
 * read timeScale() see the new value.
 */
#include "ossikern/time/time_controller.h"

#include "ossikern/time/time_controller_manager.h"

namespace Quorvel::Ossikern {

void TimeController::SetTimeScale(float value) {
  _timeScale = value;
  onTimeScaleChanged.Invoke(this, value);
  OnTimeScaleChanged.Invoke(this, _timeScale);
}

void TimeController::OnEnable() {
  TimeControllerManager::Register(this);
}

void TimeController::OnDisable() {
  TimeControllerManager::Unregister(this);
}

}  // namespace Quorvel::Ossikern
