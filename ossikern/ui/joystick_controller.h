#pragma once
// An on-screen joystick: the base appears under the finger on press and the knob follows the drag.
#include "engine/ui/event_system.h"
#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"
#include "ossikern/ui/ui_element.h"

namespace Quorvel::Ossikern {

class JoystickController : public UiElement {
 public:
  Engine::Ref<Engine::RectTransform> baseTransform;
  Engine::Ref<Engine::RectTransform> handle;  // the knob, within the base
  // A finger half the base's size from the press point deflects by 1 on that axis.
  Engine::Vector2 velocity;
  // The output: the deflection, its length limited to 1.
  Engine::Vector2 velocityNormalized;

  // A press starts from rest: the last press's deflection is not reported again before the first drag.
  void OnPointerDown(Engine::PointerEventData& e) override;
  void OnPointerUp(Engine::PointerEventData& e) override;
  void OnDrag(Engine::PointerEventData& e) override;

  void VisitRefs(Engine::RefVisitor& v) override;

 protected:
  // Instead of the widget's own enable step: a joystick never feeds a scroll view.
  void OnEnable() override;
  void OnUpdate() override;

 private:
  Engine::Vector2 BaseSize() const;

  Engine::Ref<Ossikern::CanvasHelper> _canvasHelper;
};

}  // namespace Quorvel::Ossikern
