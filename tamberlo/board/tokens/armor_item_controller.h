#pragma once
// Carries an armor amount; it acts on nothing when it arrives.
#include "tamberlo/board/tokens/effect_token.h"

namespace Quorvel::Tamberlo {

class ArmorItemController : public EffectToken {
 public:
  float armor = 0;  // an armor amount; nothing is applied on arrival

 protected:
  void SetValue(float value) override { armor = value; }
  Engine::Vector3 PathBend() const override { return {2, 0, 0}; }
  void Apply(CharacterController&) override {}
};

}  // namespace Quorvel::Tamberlo
