#pragma once
// A token that carries an effect to a fighter: made as a new copy, given a value and a target, it flies along
// a short bent path to where the target stood, acts on arrival and destroys itself. Its flight is a tween, so
// it keeps its pace whatever the level's time scale.
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "tamberlo/character_controller.h"

namespace Quorvel::Tamberlo {

class EffectToken : public Engine::Component {
 public:
  Engine::Ref<CharacterController> target;

  // Stores the value and the target and starts the flight.
  void Set(float value, CharacterController* target);
  // The end of the flight: acts on a target that still exists, then destroys the token.
  void Complete();

  void VisitRefs(Engine::RefVisitor& v) override { v(target); }

 protected:
  virtual void SetValue(float value) = 0;
  // How far the middle of the path is pushed to one side (the side is drawn).
  virtual Engine::Vector3 PathBend() const = 0;
  virtual void Apply(CharacterController& target) = 0;
};

}  // namespace Quorvel::Tamberlo
