#include "ossikern/pool/pool_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "ossikern/utils.h"

namespace Quorvel::Ossikern {

using Engine::Ref;
using Engine::SceneObject;

PoolManager::PoolManager(const PoolManager& o) : WithRefs(o) {}

SceneObject* PoolManager::Get(Ref<SceneObject> poolTemplate) {
  std::shared_ptr<PoolInfo> info = AddPool(poolTemplate);
  return info ? info->Pool()->Get().Get() : nullptr;
}

std::shared_ptr<PoolInfo> PoolManager::GetPool(Ref<SceneObject> poolTemplate) const {
  for (const auto& info : pools)
    if (Ref<SceneObject>(info->Template()) == poolTemplate) return info;
  return nullptr;
}

std::shared_ptr<PoolInfo> PoolManager::AddPool(Ref<SceneObject> poolTemplate) {
  if (!poolTemplate) {
    Engine::Log::Error("Cannot pool a missing or destroyed template");
    return nullptr;
  }
  if (auto existing = GetPool(poolTemplate)) return existing;
  auto info = std::make_shared<PoolInfo>();
  std::weak_ptr<PoolInfo> weakInfo = info;
  Ref<PoolManager> self = this;
  // The hooks hold the record weakly and the manager by handle: the record owns the pool that owns them.
  auto create = [self, weakInfo]() -> Ref<SceneObject> {
    PoolManager* manager = self.Get();
    auto record = weakInfo.lock();
    return manager && record ? manager->CreateInstance(record) : nullptr;
  };
  // An instance stays where it was last used, so taking and giving back moves nothing in the hierarchy. A
  // new copy waits under the inactive holder and is handed out at the scene root; a used one goes in front
  // of its siblings (or of the scene's roots), drawn over the older ones as a fresh placement would be.
  auto onGet = [](Ref<SceneObject>& instance) {
    if (!instance) return;
    Engine::Transform* t = instance->GetTransform();
    if (const Engine::Transform* parent = t->Parent(); parent && !parent->Object()->ActiveInHierarchy())
      t->SetParent(nullptr, true);
    else
      t->SetAsLastSibling();
    if (auto* item = instance->GetComponent<PoolItem>()) {
      item->released = false;
      item->_releaseQueued = false;
      item->_idle = false;
      // As the new copy a first hand-out would otherwise make.
      if (item->_prepared) Engine::TakeCreationOrder(*instance);
      item->_prepared = false;
    }
  };
  auto onRelease = [](Ref<SceneObject>& instance) {
    if (!instance) return;
    instance->SetActive(false);
    if (auto* item = instance->GetComponent<PoolItem>()) item->released = true;
  };
  info->SetTemplate(poolTemplate.Get());
  info->SetId(poolTemplate->InstanceId());
  // The double give-back check is the items' own flag, so a busy pool's give-back does not search it.
  info->SetPool(
      std::make_unique<SceneObjectPool>(create, onGet, onRelease, false, kPoolInitialCapacity, kPoolMaxIdle));
  pools.push_back(info);
  return info;
}

void PoolManager::Prepare(Ref<SceneObject> poolTemplate, int count) {
  const std::shared_ptr<PoolInfo> info = AddPool(poolTemplate);
  if (!info) return;
  SceneObjectPool& pool = *info->Pool();
  for (int made = pool.CountInactive(); made < count; ++made) {
    SceneObject* copy = CreateInstance(info);
    if (!copy) return;
    auto* item = copy->GetComponent<PoolItem>();
    item->_prepared = true;
    Release(item);
  }
}

SceneObject* PoolManager::CreateInstance(const std::shared_ptr<PoolInfo>& info) {
  SceneObject* poolTemplate = info->Template();
  if (!poolTemplate) return nullptr;
  SceneObject* copy = Engine::Instantiate(*poolTemplate, initParent.Get());
  copy->SetActive(false);
  auto* item = Utils::RequireComponent<PoolItem>(copy);
  item->manager = this;
  item->poolInfo = info;
  return copy;
}

void PoolManager::Release(SceneObject* element) {
  if (!Engine::IsAlive(element)) return;
  if (auto* item = element->GetComponent<PoolItem>())
    Release(item);
  else
    Engine::Destroy(element);
}

void PoolManager::Release(PoolItem* poolItem) {
  if (!Engine::IsAlive(poolItem)) return;
  for (const auto& info : pools) {
    if (info != poolItem->poolInfo) continue;
    // Set first, so the disable handling that the give-back triggers does not queue it again.
    poolItem->released = true;
    if (poolItem->_idle) {
      Engine::Log::Error(SceneObjectPool::kAlreadyIdle);
      return;
    }
    SceneObjectPool& pool = *info->Pool();
    const int idle = pool.CountInactive();
    pool.Release(poolItem->Object());
    poolItem->_idle = pool.CountInactive() > idle;
    return;
  }
  Engine::Log::Info("Pool not found for " + poolItem->Object()->Name() + ", destroying item");
  Engine::Destroy(poolItem->Object());
}

void PoolManager::RequestRelease(PoolItem* item) {
  if (_releaseItems.Add(item)) item->_releaseQueued = true;
  _releaseRequested = true;
  _releaseRequestFrame = Engine::Time::FrameCount();
}

void PoolManager::OnEnable() {
  SceneObject* holder = SceneObject::Create("Init");
  holder->GetTransform()->SetParent(GetTransform(), true);
  holder->SetActive(false);
  initParent = holder->GetTransform();
}

void PoolManager::OnLateUpdate() {
  if (!_releaseRequested || _releaseRequestFrame >= Engine::Time::FrameCount()) return;
  while (_releaseItems.Count() > 0) {
    PoolItem* item = _releaseItems.GetAt(0).Get();
    _releaseItems.RemoveAt(0);
    // Skip what no longer waits: destroyed, given back meanwhile, handed out again, or active again.
    if (!item || !item->_releaseQueued || item->released || item->Object()->ActiveInHierarchy()) continue;
    Release(item);
  }
  _releaseRequested = false;
}

}  // namespace Quorvel::Ossikern
