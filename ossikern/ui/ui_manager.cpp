/*
 * Creation makes the manager the shared instance and subscribes it to widget presses, destruction
 * unsubscribes it, and each pop-in runs as its own routine, one scale step per frame.
 */
#include "ossikern/ui/ui_manager.h"

#include "engine/core/math.h"
#include "engine/core/time.h"

namespace Quorvel::Ossikern {

UiManager* UiManager::Instance() {
  if (!_instance) _instance = Engine::FindObjectOfType<UiManager>();
  return _instance.Get();
}

void UiManager::Pop(Engine::RectTransform* target) {
  if (popCurve.Empty()) return;
  Engine::StartRoutine(PopRoutine(target, popCurve), Object());
}

// The clock is held to 0..1, so a curve keyed beyond 1 ends at 1 instead of running for ever.
Engine::Routine UiManager::PopRoutine(Engine::Ref<Engine::RectTransform> target, Engine::Curve curve) {
  float t = 0;
  const float max = curve.LastKeyTime();
  // With a last key at 0.3 and frames of 0.25, t goes 0.25, 0.5 and stops, so the final sample can
  // lie past the last key. The target is tested again after each wait.
  while (max > t && t < 1 && target) {
    t = Engine::Clamp01(t + Engine::Time::FrameDeltaTime());
    const float scale = curve(t);
    target->SetLocalScale({scale, scale, scale});
    co_await Engine::NextFrame{};
  }
}

void UiManager::OnButtonPress(UiElement*) {
  if (SoundController* sound = buttonPress.Get()) sound->Play();
}

void UiManager::OnCreate() {
  _instance = this;
  UiElement::OnPress += {this, &UiManager::OnButtonPress};
}

void UiManager::OnDestroy() {
  UiElement::OnPress -= {this, &UiManager::OnButtonPress};
}

}  // namespace Quorvel::Ossikern
