#pragma once
// A token that carries an effect to a fighter: taken from the level pool, given a value and a target, it
// flies along a short bent path to where the target stood, acts on arrival and goes back to its pool (a token
// made outside a pool destroys itself). Its flight is a tween, so it keeps its pace whatever the level's time
// scale.
#include "engine/core/math.h"
#include "engine/core/with_refs.h"
#include "tamberlo/character/character_controller.h"

namespace Quorvel::Tamberlo {

struct EffectTokenRefs {
  Engine::Ref<CharacterController> target;
};

class EffectToken : public Engine::WithRefs<Engine::Component, EffectTokenRefs> {
 public:
  // Stores the value and the target and starts the flight; a flight of an earlier use ends unfinished.
  void Set(float value, CharacterController* target);
  // The end of the flight: acts on a target that still exists, then takes the token out of play.
  void Complete();

 protected:
  virtual void SetValue(float value) = 0;
  // How far the middle of the path is pushed to one side (the side is drawn).
  virtual Engine::Vector3 PathBend() const = 0;
  virtual void Apply(CharacterController& target) = 0;
};

}  // namespace Quorvel::Tamberlo
