/*
 * Keeps the fraction clamped for Value(), moves one image at once and lets the other follow over
 * 0.2 seconds.
 */
#include "tamberlo/hud/health_bar.h"

#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_tweens.h"

namespace Quorvel::Tamberlo {

void HealthBar::Set(float newValue) {
  _value = Engine::Clamp01(newValue);
  if (Engine::Image* fill = fillImage.Get()) fill->SetFillAmount(newValue);
  Engine::Tweens::Fill(tweenImage.Get(), newValue, 0.2f).SetEase(Engine::Ease::OutQuad);
}

}  // namespace Quorvel::Tamberlo
