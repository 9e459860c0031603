#pragma once
// Destroys whatever collides with it: a catch-all at the board's edges.
#include "engine/core/object.h"
#include "engine/physics/physics.h"

namespace Quorvel::Tamberlo {

class DestroyBallOnCollision : public Engine::Component {
 public:
  void OnCollisionEnter2D(const Engine::Collision2D& collision) override;
};

}  // namespace Quorvel::Tamberlo
