#pragma once
// A clock of its own: scaled running time and this frame's scaled delta, advanced by the manager while the
// controller is enabled. Pausing it (scale 0) stops only the logic that reads it.
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace Quorvel::Ossikern {

class TimeController : public Engine::Component {
 public:
  static inline Engine::Event<TimeController*, float> OnTimeScaleChanged;
  Engine::Event<TimeController*, float> onTimeScaleChanged;

  float relativeTimeScale = 1;  // stored for designers; nothing reads it

  // Not clamped; both events are raised on every set, also when the value does not change.
  float timeScale() const { return _timeScale; }
  void SetTimeScale(float value);

  float Time() const { return _time; }
  void SetTime(float time) { _time = time; }
  float deltaTime() const { return _deltaTime; }
  void SetDeltaTime(float deltaTime) { _deltaTime = deltaTime; }
  int LastUpdatedFrame() const { return _lastUpdatedFrame; }
  void SetLastUpdatedFrame(int frame) { _lastUpdatedFrame = frame; }
  // The controller's slot in the manager's table while registered.
  int TimeControllerIndex() const { return _timeControllerIndex; }
  void SetTimeControllerIndex(int index) { _timeControllerIndex = index; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static inline const bool _reset = Engine::World::OnReset([] { OnTimeScaleChanged.Clear(); });
  int _timeControllerIndex = 0;
  float _timeScale = 1;
  float _time = 0;
  float _deltaTime = 0;
  int _lastUpdatedFrame = 0;
};

}  // namespace Quorvel::Ossikern
