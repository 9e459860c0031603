/*
 * Applies up to three independent effects when enabled: a pop run by the UiManager, a width taken
 * from the parent, and an endless scale tween that disabling kills.
 */
#include "ossikern/ui/ui_element_helper.h"

#include "engine/tween/transform_tweens.h"
#include "ossikern/ui/ui_manager.h"

namespace Quorvel::Ossikern {

Engine::RectTransform* UiElementHelper::Parent() const {
  Engine::RectTransform* rect = uiElement ? uiElement->LayoutRect() : nullptr;
  return rect ? dynamic_cast<Engine::RectTransform*>(rect->Parent()) : nullptr;
}

void UiElementHelper::SetSizePercentX(float value) {
  // Kept even when it cannot be applied yet, since OnEnable passes the stored value back in here.
  sizePercentX = value;
  if (!useSizePercentX) return;
  const Engine::RectTransform* parent = Parent();
  if (!parent) return;
  // A parent 400 wide and a value of 0.25 give a width of 100. It is computed on this call only,
  // so a later parent resize needs another call.
  uiElement->LayoutRect()->SetSizeWithCurrentAnchors(Engine::Axis::Horizontal, parent->Rect().width * value);
}

void UiElementHelper::OnEnable() {
  if (popOnEnable) {
    Engine::RectTransform* target = popContainer ? popContainer.Get() : uiElement->LayoutRect();
    if (UiManager* manager = UiManager::Instance()) manager->Pop(target);
  }
  if (useSizePercentX) SetSizePercentX(sizePercentX);
  if (breathe) {
    // z is 0 at both ends, as the breathing was authored; only x and y show on a flat canvas.
    breatheContainer->SetLocalScale({1, 1, 0});
    *_breatheTween = Engine::Tweens::Scale(breatheContainer.Get(), Engine::Vector3{1.05f, 1.05f, 0}, 2)
                         .SetEase(Engine::Ease::InOutCubic)
                         .SetLoops(-1, Engine::LoopType::Yoyo);
  }
}

void UiElementHelper::OnDisable() {
  _breatheTween->Kill();
}

}  // namespace Quorvel::Ossikern
