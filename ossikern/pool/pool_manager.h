#pragma once
// Reuse of copies of template objects, one pool per template. An instance goes back at once by Release, or
// by being deactivated: its PoolItem queues it and the manager takes it back in the late step of a later
// frame, once a frame has passed without a new request. Idle instances wait inactive where they were last
// used: nothing is re-parented on the way in or out.
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/with_refs.h"
#include "ossikern/containers/register.h"
#include "ossikern/pool/pool_info.h"
#include "ossikern/pool/pool_item.h"

namespace Quorvel::Ossikern {

struct PoolManagerRefs {
  Engine::Ref<Engine::Transform> initParent;  // the inactive holder where new copies wait
};

class PoolManager : public Engine::WithRefs<Engine::Component, PoolManagerRefs> {
 public:
  std::vector<std::shared_ptr<PoolInfo>> pools;  // in order of first use; never shrinks

  PoolManager() = default;
  // A copy starts without pools or queued releases of its own.
  PoolManager(const PoolManager& o);

  // An inactive instance: a new copy at the scene root, a used one where it was last used (in front of its
  // siblings, or at the root when that parent is out of view); none, with a logged error, for a missing or
  // destroyed template.
  Engine::SceneObject* Get(Engine::Ref<Engine::SceneObject> poolTemplate);
  // Also parents the instance under `parent` (world placement kept), activates it when `enable` is set, and
  // returns its component T (none when it has none).
  template <class T>
  T* Get(Engine::Ref<Engine::SceneObject> poolTemplate, bool enable, Engine::Transform* parent = nullptr);
  template <class T>
  T* Get(Engine::Ref<Engine::SceneObject> poolTemplate, Engine::Transform* parent = nullptr) {
    return Get<T>(poolTemplate, false, parent);
  }

  // Makes idle copies until the pool of `poolTemplate` holds `count`: what a scene will take later is made
  // while its loading view shows. They wait inactive under the holder, as a new copy does.
  void Prepare(Engine::Ref<Engine::SceneObject> poolTemplate, int count);

  // An object without a PoolItem is destroyed instead.
  void Release(Engine::SceneObject* element);
  void Release(PoolItem* poolItem);
  // Queues the instance for the late step of a later frame.
  void RequestRelease(PoolItem* item);

  std::shared_ptr<PoolInfo> GetPool(Engine::Ref<Engine::SceneObject> poolTemplate) const;
  std::shared_ptr<PoolInfo> AddPool(Engine::Ref<Engine::SceneObject> poolTemplate);

 protected:
  void OnEnable() override;
  void OnLateUpdate() override;

 private:
  static constexpr int kReleaseQueueCapacity = 1000;
  static constexpr int kPoolInitialCapacity = 20;
  static constexpr int kPoolMaxIdle = 10000;

  Engine::SceneObject* CreateInstance(const std::shared_ptr<PoolInfo>& info);

  Register<Engine::Ref<PoolItem>> _releaseItems{kReleaseQueueCapacity};
  int _releaseRequestFrame = 0;
  bool _releaseRequested = false;
};

template <class T>
T* PoolManager::Get(Engine::Ref<Engine::SceneObject> poolTemplate, bool enable, Engine::Transform* parent) {
  Engine::SceneObject* instance = Get(poolTemplate);
  if (!instance) return nullptr;
  if (parent) instance->GetTransform()->SetParent(parent, true);
  if (enable) instance->SetActive(true);
  return instance->GetComponent<T>();
}

}  // namespace Quorvel::Ossikern
