#pragma once
// Carried by every pooled instance: deactivating the instance queues it to go back to its pool.
#include <memory>

#include "engine/core/object.h"
#include "ossikern/pool_info.h"

namespace Quorvel::Ossikern {

class PoolManager;

class PoolItem : public Engine::Component {
 public:
  bool releaseOnDisable = true;
  std::shared_ptr<PoolInfo> poolInfo;  // set by the pool that made the instance
  Engine::Ref<PoolManager> manager;    // likewise
  bool released = false;               // idle in its pool, or being given back

  // Gives the instance back at once; one that no living manager made is destroyed.
  void Release();

  void VisitRefs(Engine::RefVisitor& v) override { v(manager); }

 protected:
  void OnDisable() override;

 private:
  friend class PoolManager;
  // Set while an entry for this hand-out waits in the manager's release queue.
  bool _releaseQueued = false;
};

}  // namespace Quorvel::Ossikern
