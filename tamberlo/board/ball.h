#pragma once
// A ball of the board. It reports every collision start through one class-wide event (the level host pays
// pin coins there), and a contact without sideways relative speed kicks it sideways so it never balances on a
// pin.
#include "engine/core/event.h"
#include "engine/core/with_refs.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace Quorvel::Tamberlo {

struct BallRefs {
  Engine::Ref<Engine::Rigidbody2D> rb;
  Engine::Ref<Engine::Transform> main;  // nothing reads it
};

class Ball : public Engine::WithRefs<Engine::Component, BallRefs> {
 public:
  static constexpr float kKickSpeed = 0.5f;

  static inline Engine::Event<Ball*, const Engine::Collision2D&> OnCollision;
  static inline const bool _resetEvents = Engine::World::OnReset([] { OnCollision.Clear(); });

  void OnCollisionEnter2D(const Engine::Collision2D& collision) override;
};

}  // namespace Quorvel::Tamberlo
