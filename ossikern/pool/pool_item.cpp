/*
 * Sends finished instances back to their manager, at once or through its release queue.
 */
#include "ossikern/pool/pool_item.h"

#include "ossikern/pool/pool_manager.h"

namespace Quorvel::Ossikern {

void PoolItem::Release() {
  if (PoolManager* m = manager.Get())
    m->Release(Object());
  else
    Engine::Destroy(Object());
}

void PoolItem::Retire(Engine::SceneObject* object, Otherwise otherwise) {
  if (!Engine::IsAlive(object)) return;
  PoolItem* item = object->GetComponent<PoolItem>();
  // An item whose manager is gone counts as not pooled here, so `otherwise` decides its fate,
  // whereas Release would destroy it.
  if (item && item->manager) {
    if (!item->released) item->Release();
  } else if (otherwise == Otherwise::Destroy) {
    Engine::Destroy(object);
  } else {
    object->SetActive(false);
  }
}

void PoolItem::OnDisable() {
  if (!releaseOnDisable || released) return;
  if (PoolManager* m = manager.Get()) m->RequestRelease(this);
}

}  // namespace Quorvel::Ossikern
