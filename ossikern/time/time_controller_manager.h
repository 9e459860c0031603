#pragma once
// Advances every registered time controller once per frame by the frame delta times its scale. One per app:
// it survives scene loads, and a later one destroys itself.
#include <vector>

#include "engine/core/object.h"
#include "engine/core/with_refs.h"
#include "engine/core/world.h"
#include "ossikern/time/time_controller.h"

namespace Quorvel::Ossikern {

struct TimeControllerManagerRefs {
  static constexpr int MAX_TIME_CONTROLLERS = 10000;

  // Slots 0 to numTimeControllers - 1 hold the registered controllers, in no particular order.
  std::vector<Engine::Ref<TimeController>> timeControllers =
      std::vector<Engine::Ref<TimeController>>(MAX_TIME_CONTROLLERS);
};

class TimeControllerManager : public Engine::WithRefs<Engine::Component, TimeControllerManagerRefs> {
 public:
  int numTimeControllers = 0;

  // Never made on demand; none until a manager was created.
  static TimeControllerManager* Instance() { return _instance.Get(); }
  // Without a manager these do nothing.
  static void Register(TimeController* timeController);
  static void Unregister(TimeController* timeController);

  int ExecutionOrder() const override { return -100; }

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void _Register(TimeController* timeController);
  void _Unregister(TimeController* timeController);
  void UpdateTimeController(TimeController* controller);

  static inline Engine::Ref<TimeControllerManager> _instance;
  static inline const bool _reset = Engine::World::OnReset([] { _instance = nullptr; });
};

}  // namespace Quorvel::Ossikern
