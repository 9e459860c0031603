/*
 * Stores the padding before showing a target, because the base class takes its first step at once
 * and already adds it.
 */
#include "ossikern/ui/overlay/mask_overlay.h"

#include "engine/core/time.h"

namespace Quorvel::Ossikern {

void MaskOverlay::ShowMask(Engine::RectTransform* target, Engine::Vector2 padding, float maxDuration) {
  maskPadding = padding;
  ShowMask(target, maxDuration);
}

void MaskOverlay::OnEnable() {
  HideMask();
}

float MaskOverlay::StepFraction() const {
  return Engine::Time::FrameDeltaTime() * 10;
}

}  // namespace Quorvel::Ossikern
