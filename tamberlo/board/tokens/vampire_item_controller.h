#pragma once
// Carries life steal back to the attacker: on arrival the attacker heals by `health`.
#include "tamberlo/board/tokens/effect_token.h"

namespace Quorvel::Tamberlo {

class VampireItemController : public EffectToken {
 public:
  float health = 0;  // health to restore

 protected:
  void SetValue(float value) override { health = value; }
  Engine::Vector3 PathBend() const override { return {0, 1, 0}; }
  void Apply(CharacterController& target) override { target.SetHealth(target.Health() + health); }
};

}  // namespace Quorvel::Tamberlo
