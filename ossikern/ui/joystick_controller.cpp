/*
 * Turns a press and drag into a deflection: the pointer events write the raw velocity, and
 * OnUpdate limits it, publishes it as velocityNormalized and places the knob. Releasing zeroes the
 * output and hides the base.
 */
#include "ossikern/ui/joystick_controller.h"

namespace Quorvel::Ossikern {

void JoystickController::OnEnable() {
  pressCanvasHelper = GetCanvasHelper();
  if (baseTransform) baseTransform->Object()->SetActive(isPointerDown);
}

void JoystickController::OnPointerDown(Engine::PointerEventData& e) {
  UiElement::OnPointerDown(e);
  velocity = {0, 0};
  velocityNormalized = {0, 0};
  const Engine::Vector2 at =
      pressCanvasHelper ? pressCanvasHelper->ScreenToCanvasPos(e.position) : e.position;
  baseTransform->anchoredPosition = at;
  baseTransform->Object()->SetActive(true);
}

void JoystickController::OnDrag(Engine::PointerEventData& e) {
  UiElement::OnDrag(e);
  const Engine::Vector2 size = BaseSize();
  // On a base 200 wide, a drag of 50 to the right gives 100 / 200 = 0.5.
  const Engine::Vector2 moved = (e.position - pointerDownPosition) * 2;
  // A base without size has nothing to measure the deflection against.
  velocity = {size.x > 0 ? moved.x / size.x : 0, size.y > 0 ? moved.y / size.y : 0};
}

void JoystickController::OnPointerUp(Engine::PointerEventData& e) {
  UiElement::OnPointerUp(e);
  velocityNormalized = {0, 0};
  baseTransform->Object()->SetActive(false);
}

void JoystickController::OnUpdate() {
  if (!isPointerDown) return;
  Engine::Vector2 v = velocity;
  // A raw (1, 1) shrinks to about (0.71, 0.71), keeping its direction.
  if (v.SqrMagnitude() > 1) v = v / v.Magnitude();
  velocityNormalized = v;
  const Engine::Vector2 size = BaseSize();
  // With a base 200 wide, v.x of -1, 0 and 1 puts the knob at 0, 100 and 200.
  handle->anchoredPosition = {size.x / 2 * (1 + v.x), size.y / 2 * (1 + v.y)};
}

Engine::Vector2 JoystickController::BaseSize() const {
  return baseTransform->Rect().Size();
}

}  // namespace Quorvel::Ossikern
