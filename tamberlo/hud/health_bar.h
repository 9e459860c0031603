#pragma once
// The hero's health bar: a fill that jumps to the new fraction and a trailing fill that eases after it, so a
// hit leaves a short strip that runs out.
#include "engine/core/with_refs.h"
#include "engine/ui/graphic.h"

namespace Quorvel::Tamberlo {

// Scene wiring: the filled image that jumps and the one that trails.
struct HealthBarParts {
  Engine::Ref<Engine::Image> fillImage;
  Engine::Ref<Engine::Image> tweenImage;
};

class HealthBar : public Engine::WithParts<Engine::Component, HealthBarParts> {
 public:
  // The last fraction set, within 0..1.
  float Value() const { return _value; }
  // Health over maximum health; a trailing tween still running from an earlier call runs on beside the new
  // one.
  void Set(float newValue);

 private:
  float _value = 0;
};

}  // namespace Quorvel::Tamberlo
