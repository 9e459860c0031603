/*
 * Destroys the object on the other side of a starting collision, if the collision names one.
 */
#include "tamberlo/board/destroy_ball_on_collision.h"

namespace Quorvel::Tamberlo {

void DestroyBallOnCollision::OnCollisionEnter2D(const Engine::Collision2D& collision) {
  if (Engine::SceneObject* other = collision.Object()) Engine::Destroy(other);
}

}  // namespace Quorvel::Tamberlo
