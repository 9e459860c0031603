#pragma once
// Darkens the screen except for a hole that glides onto a widget and follows it, to point the player at it.
#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"
#include "ossikern/ui/overlay/mask_hole.h"

namespace Quorvel::Ossikern {

class MaskOverlay : public MaskHole {
 public:
  using MaskHole::ShowMask;
  void ShowMask(Engine::RectTransform* target, Engine::Vector2 padding, float maxDuration);

 protected:
  // Hidden until asked for.
  void OnEnable() override;
  // Closes in at a rate of 10 per second: a fifth of the way in a frame of 0.02 s, all of it from 0.1 s.
  float StepFraction() const override;
};

}  // namespace Quorvel::Ossikern
