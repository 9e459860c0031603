#include "tamberlo/hud/health_bar.h"

#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_tweens.h"

namespace Quorvel::Tamberlo {

void HealthBar::Set(float newValue) {
  _value = Engine::Clamp01(newValue);
  if (Engine::Image* fill = _fillImage.Get()) fill->SetFillAmount(newValue);
  Engine::Tweens::Fill(_tweenImage.Get(), newValue, 0.2f).SetEase(Engine::Ease::OutQuad);
}

void HealthBar::SetParts(Engine::Image* fillImage, Engine::Image* tweenImage) {
  _fillImage = fillImage;
  _tweenImage = tweenImage;
}

void HealthBar::VisitRefs(Engine::RefVisitor& v) {
  v(_fillImage);
  v(_tweenImage);
}

}  // namespace Quorvel::Tamberlo
