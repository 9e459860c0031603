/*
 * Kicks a ball that has a body when the contact lacks sideways speed, then notifies the listeners.
 */
#include "tamberlo/board/ball.h"

#include "engine/core/random.h"

namespace Quorvel::Tamberlo {

void Ball::OnCollisionEnter2D(const Engine::Collision2D& collision) {
  if (Engine::Rigidbody2D* body = rb.Get(); body && collision.relativeVelocity.x == 0) {
    // Only -1 kicks left; the vertical speed is kept.
    const int side = Engine::Random::Range(-1, 1);
    body->SetVelocity({side == -1 ? -kKickSpeed : kKickSpeed, body->Velocity().y});
  }
  if (!OnCollision.Empty()) OnCollision.Invoke(this, collision);
}

}  // namespace Quorvel::Tamberlo
