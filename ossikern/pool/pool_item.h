#pragma once
// Carried by every pooled instance: deactivating the instance queues it to go back to its pool.
#include <memory>

#include "engine/core/object.h"
#include "engine/core/with_refs.h"
#include "ossikern/pool/pool_info.h"

namespace Quorvel::Ossikern {

class PoolManager;

struct PoolItemRefs {
  Engine::Ref<PoolManager> manager;  // of the pool that made the instance
};

class PoolItem : public Engine::WithRefs<Engine::Component, PoolItemRefs> {
 public:
  bool releaseOnDisable = true;
  std::shared_ptr<PoolInfo> poolInfo;  // set by the pool that made the instance
  bool released = false;               // idle in its pool, or being given back

  // What Retire does with an object that is not a pooled instance.
  enum class Otherwise { Deactivate, Destroy };

  // Gives the instance back at once; one that no living manager made is destroyed.
  void Release();
  // Takes a finished object out of play: a pooled instance goes back to its pool at once, for the
  // manager's drain waits while releases come in every frame and busy play would never see it again;
  // anything else is deactivated or destroyed. Nothing for an instance already idle.
  static void Retire(Engine::SceneObject* object, Otherwise otherwise);

 protected:
  void OnDisable() override;

 private:
  friend class PoolManager;
  // Set while an entry for this hand-out waits in the manager's release queue.
  bool _releaseQueued = false;
  // Kept idle by its pool: a second give-back is refused without searching the pool.
  bool _idle = false;
  // Made ahead of its first hand-out (PoolManager::Prepare), which places it in creation order.
  bool _prepared = false;
};

}  // namespace Quorvel::Ossikern
