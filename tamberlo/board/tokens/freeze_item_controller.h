#pragma once
// Carries a freeze to a monster: on arrival the monster is frozen for `duration` seconds.
#include "tamberlo/board/tokens/effect_token.h"

namespace Quorvel::Tamberlo {

class FreezeItemController : public EffectToken {
 public:
  float duration = 0;  // freeze time in seconds

 protected:
  void SetValue(float value) override { duration = value; }
  Engine::Vector3 PathBend() const override { return {2, 0, 0}; }
  void Apply(CharacterController& target) override { target.Freeze(duration); }
};

}  // namespace Quorvel::Tamberlo
