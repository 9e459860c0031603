#pragma once
// The hero's health bar: a fill that jumps to the new fraction and a trailing fill that eases after it, so a
// hit leaves a short strip that runs out.
#include "engine/core/object.h"
#include "engine/ui/graphic.h"

namespace Quorvel::Tamberlo {

class HealthBar : public Engine::Component {
 public:
  // The last fraction set, within 0..1.
  float Value() const { return _value; }
  // Health over maximum health; a trailing tween still running from an earlier call runs on beside the new
  // one.
  void Set(float newValue);

  // Scene wiring: the filled image that jumps and the one that trails.
  void SetParts(Engine::Image* fillImage, Engine::Image* tweenImage);

  void VisitRefs(Engine::RefVisitor& v) override;

 private:
  float _value = 0;
  Engine::Ref<Engine::Image> _fillImage;
  Engine::Ref<Engine::Image> _tweenImage;
};

}  // namespace Quorvel::Tamberlo
