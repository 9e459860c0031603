#include "engine/core/object.h"

#include <unordered_map>

#include "engine/core/internal/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/internal/scene_registry.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace Engine {

// ---- components ----

Component::Component(const Component& o) : Entity(o), _cloner(o._cloner), _enabled(o._enabled) {}
Component::~Component() = default;

Transform* Component::GetTransform() const {
  return _object->GetTransform();
}
const std::string& Component::Name() const {
  return _object->Name();
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  if (_object) Lifecycle::ComponentAdded(this);
}

// ---- scene objects ----

SceneObject::SceneObject(std::string name) : _name(std::move(name)) {}
SceneObject::~SceneObject() = default;

SceneObject* SceneObject::CreateBare(std::string name, Transform* parent) {
  auto* o = new SceneObject(std::move(name));
  o->_scene = parent ? parent->Object()->_scene : SceneRegistry::TargetScene();
  return o;
}

void SceneObject::AttachTransform(std::unique_ptr<Transform> t, Component::Cloner cloner, Transform* parent) {
  t->_object = this;
  t->_cloner = cloner;
  _transform = t.get();
  _components.insert(_components.begin(), std::move(t));
  _transform->Link(parent);
  Lifecycle::Activated(this);
}

Component* SceneObject::AttachNew(std::unique_ptr<Component> c, Component::Cloner cloner,
                                  const std::function<void(Component&)>& init) {
  Component* raw = c.get();
  raw->_object = this;
  raw->_cloner = cloner;
  _components.push_back(std::move(c));
  if (init) init(*raw);
  Lifecycle::ComponentAdded(raw);
  return raw;
}

void SceneObject::Detach(Component* c) {
  for (auto it = _components.begin(); it != _components.end(); ++it) {
    if (it->get() == c) {
      _components.erase(it);
      return;
    }
  }
}

void SceneObject::Free(SceneObject* o) {
  std::vector<Transform*> children(o->_transform->_children.begin(), o->_transform->_children.end());
  for (Transform* c : children) Free(c->Object());
  o->_transform->Unlink();
  delete o;
}

bool SceneObject::ActiveInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->_transform->_parent ? o->_transform->_parent->_object : nullptr)
    if (!o->_activeSelf) return false;
  return true;
}

void SceneObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  const bool was = ActiveInHierarchy();
  _activeSelf = active;
  const bool now = ActiveInHierarchy();
  if (was == now) return;
  if (now)
    Lifecycle::Activated(this);
  else
    Lifecycle::Deactivated(this);
}

// ---- look-ups ----

namespace Detail {

Component* FindOnObject(const SceneObject* o, Match m) {
  for (auto& c : o->Components())
    if (!c->IsDestroyed() && m(c.get())) return c.get();
  return nullptr;
}

Component* FindInChildren(const SceneObject* o, bool includeInactive, Match m) {
  if (o->IsDestroyed() || (!includeInactive && !o->ActiveInHierarchy())) return nullptr;
  if (Component* c = FindOnObject(o, m)) return c;
  for (Transform* t : o->GetTransform()->Children())
    if (Component* c = FindInChildren(t->Object(), includeInactive, m)) return c;
  return nullptr;
}

void FindAllInChildren(const SceneObject* o, bool includeInactive, Match m, std::vector<Component*>& out) {
  if (o->IsDestroyed() || (!includeInactive && !o->ActiveInHierarchy())) return;
  for (auto& c : o->Components())
    if (!c->IsDestroyed() && m(c.get())) out.push_back(c.get());
  for (Transform* t : o->GetTransform()->Children()) FindAllInChildren(t->Object(), includeInactive, m, out);
}

Component* FindInParents(const SceneObject* o, bool includeInactive, Match m) {
  for (const SceneObject* x = o; x;
       x = x->GetTransform()->Parent() ? x->GetTransform()->Parent()->Object() : nullptr) {
    if (x->IsDestroyed() || (!includeInactive && !x->ActiveInHierarchy())) continue;
    if (Component* c = FindOnObject(x, m)) return c;
  }
  return nullptr;
}

void FindAllInScenes(bool includeInactive, Match m, std::vector<Component*>& out) {
  for (Scene* s : SceneRegistry::OpenScenes())
    for (SceneObject* root : s->GetRootObjects()) FindAllInChildren(root, includeInactive, m, out);
}

}  // namespace Detail

// ---- copies ----

class ObjectCopier : public RefVisitor {
 public:
  SceneObject* Copy(const SceneObject& original, Transform* parent) {
    ActivationBatch batch;
    Scene* scene = parent ? parent->Object()->GetScene() : SceneRegistry::TargetScene();
    SceneObject* root = CopyTree(original, parent, scene);
    for (Component* c : _copies) c->VisitRefs(*this);
    Lifecycle::Activated(root);
    return root;
  }
  Entity* CopyOf(const Entity& e) const {
    auto it = _map.find(Key(e.Id()));
    return it == _map.end() ? nullptr : it->second;
  }

  void Visit(RefBase& ref) override {
    auto it = _map.find(Key(ref.Id()));
    if (it != _map.end()) ref.SetId(it->second->Id());
  }

 private:
  static std::uint64_t Key(HandleId id) { return (std::uint64_t(id.index) << 32) | id.generation; }

  SceneObject* CopyTree(const SceneObject& src, Transform* parent, Scene* scene) {
    auto* o = new SceneObject(src._name);
    o->_scene = scene;
    o->_layer = src._layer;
    o->_activeSelf = src._activeSelf;
    _map[Key(src.Id())] = o;
    for (auto& c : src._components) {
      if (c->IsDestroyed()) continue;
      std::unique_ptr<Component> copy = c->Clone();
      copy->_object = o;
      _map[Key(c->Id())] = copy.get();
      _copies.push_back(copy.get());
      if (c.get() == src._transform) o->_transform = static_cast<Transform*>(copy.get());
      o->_components.push_back(std::move(copy));
    }
    o->_transform->Link(parent);
    for (Transform* child : src._transform->Children())
      if (!child->Object()->IsDestroyed()) CopyTree(*child->Object(), o->_transform, scene);
    return o;
  }

  std::unordered_map<std::uint64_t, Entity*> _map;
  std::vector<Component*> _copies;
};

SceneObject* Instantiate(const SceneObject& original, Transform* parent) {
  return ObjectCopier().Copy(original, parent);
}

SceneObject* Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                         Transform* parent) {
  ActivationBatch batch;  // placed before any step of the copy runs
  SceneObject* copy = Instantiate(original, parent);
  copy->GetTransform()->SetPosition(position);
  copy->GetTransform()->SetRotation(rotation);
  return copy;
}

namespace Detail {
Component* CopyMatching(const Component& original, Transform* parent) {
  ObjectCopier copier;
  copier.Copy(*original.Object(), parent);
  return static_cast<Component*>(copier.CopyOf(original));
}
}  // namespace Detail

// ---- destruction ----

void Destroy(SceneObject* object) {
  Lifecycle::QueueDestroy(object);
}

void Destroy(Component* component) {
  if (!component) return;
  if (component == component->GetTransform()) {
    Log::Error("A transform cannot be destroyed on its own; destroy its object instead", component->Name());
    return;
  }
  Lifecycle::QueueDestroy(component);
}

}  // namespace Engine
