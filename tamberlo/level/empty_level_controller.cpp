/*
 * Provides the clock and the pool on creation; starting the level does nothing further.
 */
#include "tamberlo/level/empty_level_controller.h"

namespace Quorvel::Tamberlo {

Engine::Routine EmptyLevelController::StartLevel() {
  co_return;
}

void EmptyLevelController::OnCreate() {
  // A clock wired in the scene is kept.
  if (!timeController) timeController = Object()->AddComponent<Ossikern::TimeController>();
  Engine::SceneObject* pool = Engine::SceneObject::Create("PoolManager");
  pool->GetTransform()->SetParent(GetTransform(), true);
  poolManager = pool->AddComponent<Ossikern::PoolManager>();
}

}  // namespace Quorvel::Tamberlo
