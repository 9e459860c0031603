#pragma once
// An on-screen joystick: the base appears under the finger on press and the knob follows the drag.
#include "engine/ui/event_system.h"
#include "engine/core/math.h"
#include "engine/core/with_refs.h"
#include "engine/ui/rect_transform.h"
#include "ossikern/ui/ui_element.h"

namespace Quorvel::Ossikern {

struct JoystickControllerRefs {
  Engine::Ref<Engine::RectTransform> baseTransform;
  Engine::Ref<Engine::RectTransform> handle;  // the knob, within the base
};

// The canvas helper over the joystick when it was enabled: it places the base under the finger.
struct JoystickControllerParts {
  Engine::Ref<Ossikern::CanvasHelper> pressCanvasHelper;
};

class JoystickController
    : public Engine::WithParts<Engine::WithRefs<UiElement, JoystickControllerRefs>, JoystickControllerParts> {
 public:
  // A finger half the base's size from the press point deflects by 1 on that axis.
  Engine::Vector2 velocity;
  // The output: the deflection, its length limited to 1.
  Engine::Vector2 velocityNormalized;

  // A press starts from rest: the last press's deflection is not reported again before the first drag.
  void OnPointerDown(Engine::PointerEventData& e) override;
  void OnPointerUp(Engine::PointerEventData& e) override;
  void OnDrag(Engine::PointerEventData& e) override;

 protected:
  // Instead of the widget's own enable step: a joystick never feeds a scroll view.
  void OnEnable() override;
  void OnUpdate() override;

 private:
  Engine::Vector2 BaseSize() const;
};

}  // namespace Quorvel::Ossikern
