/*
 * Ties a template object to the pool of its copies; PoolManager fills the record through the
 * setters, and the PoolItem of each copy shares it.
 */
#pragma once
// The pool of one template object.
#include <memory>

#include "engine/core/object.h"
#include "ossikern/pool/object_pool.h"

namespace Quorvel::Ossikern {

using SceneObjectPool = ObjectPool<Engine::Ref<Engine::SceneObject>>;

class PoolInfo {
 public:
  PoolInfo() = default;
  PoolInfo(Engine::SceneObject* poolTemplate, int id, std::unique_ptr<SceneObjectPool> pool)
      : _id(id), _template(poolTemplate), _pool(std::move(pool)) {}

  // The template's instance identifier; nothing looks pools up by it.
  int Id() const { return _id; }
  void SetId(int id) { _id = id; }
  Engine::SceneObject* Template() const { return _template.Get(); }
  void SetTemplate(Engine::SceneObject* poolTemplate) { _template = poolTemplate; }
  // Borrowed: null until SetPool is called, and valid only while this record lives and keeps that
  // pool.
  SceneObjectPool* Pool() const { return _pool.get(); }
  void SetPool(std::unique_ptr<SceneObjectPool> pool) { _pool = std::move(pool); }

 private:
  int _id = 0;
  // A handle, not a raw pointer, so a destroyed template reads as null.
  Engine::Ref<Engine::SceneObject> _template;
  std::unique_ptr<SceneObjectPool> _pool;
};

}  // namespace Quorvel::Ossikern
