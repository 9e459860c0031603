/*
 * Sends the carrying object back through its manager, directly in Release but only as a request
 * when it is deactivated.
 */
#include "ossikern/pool_item.h"

#include "ossikern/pool_manager.h"

namespace Quorvel::Ossikern {

void PoolItem::Release() {
  if (PoolManager* m = manager.Get())
    m->Release(Object());
  else
    Engine::Destroy(Object());
}

void PoolItem::OnDisable() {
  if (!releaseOnDisable || released) return;
  if (PoolManager* m = manager.Get()) m->RequestRelease(this);
}

}  // namespace Quorvel::Ossikern
