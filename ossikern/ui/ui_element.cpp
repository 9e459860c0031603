/*
 * Turns pointer input into per-widget and static events, and shrinks the widget while it is
 * pressed. A drag arrives as a drag call or as a move during a press; both run OnDrag, which also
 * feeds the scroll view. The selected and locked flags are only stored and announced here, leaving
 * the reaction to listeners.
 */
#include "ossikern/ui/ui_element.h"

#include "engine/render/camera.h"
#include "engine/core/log.h"
#include "engine/tween/transform_tweens.h"

namespace Quorvel::Ossikern {

Engine::RectTransform* UiElement::LayoutRect() const {
  // A failed cast leaves rt empty, so the next call tries again.
  if (!rt) rt = dynamic_cast<Engine::RectTransform*>(GetTransform());
  return rt.Get();
}

CanvasHelper* UiElement::CanvasHelper() const {
  if (!canvasHelper) canvasHelper = GetComponentInParent<Ossikern::CanvasHelper>(true);
  return canvasHelper.Get();
}

CanvasHelper* UiElement::GetCanvasHelper() const {
  return GetComponentInParent<Ossikern::CanvasHelper>();
}

void UiElement::SetSelected(bool value) {
  // Stored before the event is raised, because listeners such as UiElementSelection read
  // IsSelected() instead of the event's value.
  _isSelected = value;
  onSelectionChanged(this, value);
}

void UiElement::SetLocked(bool value) {
  _isLocked = value;
  onLockedChanged(this, value);
}

void UiElement::OnPointerClick(Engine::PointerEventData&) {
  onClick(this);
  OnClick(this);
}

void UiElement::OnPointerDown(Engine::PointerEventData& e) {
  // Set ahead of the events, so press handlers already see the new state.
  isPointerDown = true;
  pointerDownPosition = e.position;
  // A tween left from an earlier press or release runs on beside this one.
  Engine::Tweens::Scale(LayoutRect(), 0.9f, 0.1f);
  onPress(this);
  OnPress(this);
}

void UiElement::OnPointerUp(Engine::PointerEventData&) {
  Engine::Tweens::Scale(LayoutRect(), 1.0f, 0.2f);
  isPointerDown = false;
  onRelease(this);
}

void UiElement::OnPointerMove(Engine::PointerEventData& e) {
  if (isPointerDown) OnDrag(e);
}

void UiElement::OnDrag(Engine::PointerEventData& e) {
  onDrag(this, e);
  Drag(this);
  if (Engine::ScrollRect* scroll = parentScrollView.Get()) scroll->OnDrag(e);
}

void UiElement::OnBeginDrag(Engine::PointerEventData& e) {
  BeginDrag(this);
  if (Engine::ScrollRect* scroll = parentScrollView.Get()) scroll->OnBeginDrag(e);
}

void UiElement::OnEndDrag(Engine::PointerEventData& e) {
  EndDrag(this);
  if (Engine::ScrollRect* scroll = parentScrollView.Get()) scroll->OnEndDrag(e);
}

Engine::Vector2 UiElement::GetViewportPoint(Engine::Camera* camera) const {
  const Engine::Vector3 world = LayoutRect() ? LayoutRect()->Position() : GetTransform()->Position();
  const Ossikern::CanvasHelper* helper = CanvasHelper();
  const Engine::Canvas* canvas = helper ? helper->Canvas() : nullptr;
  Engine::Camera* worldCamera = canvas ? canvas->worldCamera.Get() : nullptr;
  // A passed camera wins, then the canvas's, then the main one. The next choice tests worldCamera
  // instead, so a widget without a canvas helper is also read in screen pixels.
  if (!camera) camera = worldCamera ? worldCamera : Engine::Camera::Main();
  if (!camera) {
    Engine::Log::Error("UiElement has no camera to find its viewport point", Name());
    return {};
  }
  // On an overlay canvas world units are screen pixels.
  if (!worldCamera) return camera->ScreenToViewportPoint({world.x, world.y, 0});
  return camera->WorldToViewportPoint(world);
}

void UiElement::OnEnable() {
  // Found once per enable: a widget moved under another scroll view keeps feeding the old one
  // until it is enabled again.
  parentScrollView = GetComponentInParent<Engine::ScrollRect>();
}

}  // namespace Quorvel::Ossikern
