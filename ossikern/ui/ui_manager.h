#pragma once
// One per open scene set: plays the press sound of every widget and runs the pop-in scale of widgets.
#include "engine/core/curve.h"
#include "engine/core/object.h"
#include "engine/core/with_refs.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "ossikern/sound/sound_controller.h"
#include "ossikern/ui/ui_element.h"

namespace Quorvel::Ossikern {

struct UiManagerRefs {
  Engine::Ref<SoundController> buttonPress;  // none plays nothing
};

class UiManager : public Engine::WithRefs<Engine::Component, UiManagerRefs> {
 public:
  Engine::Curve popCurve;  // scale by time of the pop-in; also the coin pop-up's ease

  // The last manager created; once it is gone, the first one in the open scenes. Never made on demand.
  static UiManager* Instance();
  // Starts the pop-in on `target`, tied to the manager's object. A curve without keys does nothing.
  void Pop(Engine::RectTransform* target);
  static bool ValidatePress(UiElement*) { return true; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  static Engine::Routine PopRoutine(Engine::Ref<Engine::RectTransform> target, Engine::Curve curve);
  void OnButtonPress(UiElement* element);

  static inline Engine::Ref<UiManager> _instance;
  static inline const bool _reset = Engine::World::OnReset([] { _instance = nullptr; });
};

}  // namespace Quorvel::Ossikern
