/*
 * Builds, switches, searches, copies and destroys scene objects and their components. An object
 * owns its components, its transform among them, and the transforms link the objects into a tree.
 * Attaching and switching end in a Lifecycle call, so owner, class and flags are set before it. A
 * copy is built as a whole tree, then has its references redirected, and is activated last.
 * Destroy requests are handed to a queue, while freeing is a separate step.
 */
#include "engine/core/object.h"

#include <unordered_map>

#include "engine/core/internal/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/internal/scene_registry.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace Engine {

// ---- components ----

Component::Component(const Component& o)
    : Entity(o), _cloner(o._cloner), _classId(o._classId), _steps(o._steps), _enabled(o._enabled) {}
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
  // A component without an owner only records the flag; AttachNew reports it to Lifecycle once the
  // owner is set.
  if (_object) Lifecycle::ComponentAdded(this);
}

// ---- scene objects ----

SceneObject::SceneObject(std::string name) : _name(std::move(name)) {}
SceneObject::~SceneObject() = default;

// The result has no transform yet. AttachTransform must follow before calls such as SetActive,
// which go through it.
SceneObject* SceneObject::CreateBare(std::string name, Transform* parent) {
  auto* o = new SceneObject(std::move(name));
  o->_scene = parent ? parent->Object()->_scene : SceneRegistry::TargetScene();
  return o;
}

void SceneObject::AttachTransform(std::unique_ptr<Transform> t, Component::Cloner cloner,
                                  std::uint32_t classId, std::uint8_t steps, Transform* parent) {
  t->_object = this;
  t->SetClass(cloner, classId, steps);
  _transform = t.get();
  _components.insert(_components.begin(), std::move(t));
  // Linked before activation, so the steps that run then find the object in its place in the tree.
  _transform->Link(parent);
  Lifecycle::Activated(this);
}

Component* SceneObject::AttachNew(std::unique_ptr<Component> c, Component::Cloner cloner,
                                  std::uint32_t classId, std::uint8_t steps,
                                  const std::function<void(Component&)>& init) {
  Component* raw = c.get();
  raw->_object = this;
  raw->SetClass(cloner, classId, steps);
  _components.push_back(std::move(c));
  // Runs once the component has its owner but before Lifecycle hears of it, so values set here are
  // in place for its first steps.
  if (init) init(*raw);
  Lifecycle::ComponentAdded(raw);
  return raw;
}

// Erasing the owning pointer also deletes the component, so c dangles afterwards. A component not
// in the list is ignored.
void SceneObject::Detach(Component* c) {
  for (auto it = _components.begin(); it != _components.end(); ++it) {
    if (it->get() == c) {
      _components.erase(it);
      return;
    }
  }
}

void SceneObject::Free(SceneObject* o) {
  // Each child leaves the list as it is freed: first to last, without a copy of the list.
  while (!o->_transform->_children.empty()) Free(o->_transform->_children.front()->Object());
  // Must precede the delete, because the transform is owned by the object. It also shortens the
  // parent's child list, which ends the loop in the caller's Free.
  o->_transform->Unlink();
  delete o;
}

// Relies on the parent's stored flag being current, hence the object is updated before its
// children. When a parent goes inactive, a child with its own flag on computes true && false and
// passes the change down; a child already inactive stops there.
void SceneObject::RefreshActiveInTree() {
  const Transform* parent = _transform->_parent;
  const bool now = _activeSelf && (!parent || parent->_object->_activeInTree);
  if (now == _activeInTree) return;  // then nothing below changes either
  _activeInTree = now;
  for (Transform* c : _transform->_children) c->_object->RefreshActiveInTree();
}

void SceneObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  const bool was = ActiveInHierarchy();
  _activeSelf = active;
  // Flags of the whole subtree are settled before any step runs. Under an inactive parent only the
  // object's own flag changes: was and now are both false, and Lifecycle is not called.
  RefreshActiveInTree();
  const bool now = ActiveInHierarchy();
  if (was == now) return;
  if (now)
    Lifecycle::Activated(this);
  else
    Lifecycle::Deactivated(this);
}

// ---- look-ups ----

namespace Detail {
namespace {
const SceneObject* ParentObject(const SceneObject* o) {
  const Transform* p = o->GetTransform()->Parent();
  return p ? p->Object() : nullptr;
}

// Below an object active in the tree a child is active when it is active itself.
bool VisitBelow(const SceneObject* o, bool includeInactive, Visit visit, void* context) {
  // A visitor returning true ends the entire search, since each level passes the result up at
  // once.
  if (visit(o, context)) return true;
  for (Transform* t : o->GetTransform()->Children()) {
    const SceneObject* child = t->Object();
    // Skipping a child leaves out everything below it as well.
    if (child->IsDestroyed() || (!includeInactive && !child->ActiveSelf())) continue;
    if (VisitBelow(child, includeInactive, visit, context)) return true;
  }
  return false;
}
}  // namespace

// Ids start at 1 and follow the order of the calls.
std::uint32_t NewClassId() {
  static std::uint32_t next = 0;
  return ++next;
}

bool VisitTree(const SceneObject* root, bool includeInactive, Visit visit, void* context) {
  // The root needs the full tree state, as its ancestors are not walked; below it, each child's
  // own flag is enough.
  if (root->IsDestroyed() || (!includeInactive && !root->ActiveInHierarchy())) return false;
  return VisitBelow(root, includeInactive, visit, context);
}

bool VisitParents(const SceneObject* o, bool includeInactive, Visit visit, void* context) {
  // Everything up to the topmost inactive object is inactive in the tree; what lies above it is active.
  const SceneObject* topInactive = nullptr;
  if (!includeInactive)
    for (const SceneObject* x = o; x; x = ParentObject(x))
      if (!x->ActiveSelf()) topInactive = x;
  // Example: for a leaf under an inactive middle object under an active top, topInactive is the
  // middle one. Leaf and middle are passed over and the top is visited.
  bool active = topInactive == nullptr;
  for (const SceneObject* x = o; x; x = ParentObject(x)) {
    if ((includeInactive || active) && !x->IsDestroyed() && visit(x, context)) return true;
    // Set after the visit test, so the topmost inactive object is itself still skipped.
    if (x == topInactive) active = true;
  }
  return false;
}

// The visitor must not open or close scenes or change their roots, since both loops run over live
// lists.
bool VisitScenes(bool includeInactive, Visit visit, void* context) {
  for (Scene* s : SceneRegistry::OpenScenes())
    for (SceneObject* root : SceneRegistry::Roots(s))
      if (VisitTree(root, includeInactive, visit, context)) return true;
  return false;
}

}  // namespace Detail

// ---- copies ----

class ObjectCopier : public RefVisitor {
 public:
  SceneObject* Copy(const SceneObject& original, Transform* parent) {
    ActivationBatch batch;
    Scene* scene = parent ? parent->Object()->GetScene() : SceneRegistry::TargetScene();
    SceneObject* root = CopyTree(original, parent, scene);
    // References may point to any part of the tree, so they are redirected only once every copy
    // exists.
    for (Component* c : _copies) c->VisitRefs(*this);
    Lifecycle::Activated(root);
    return root;
  }
  // Gives null for whatever was not copied, such as an entity outside the tree or one already
  // destroyed.
  Entity* CopyOf(const Entity& e) const {
    auto it = _map.find(Key(e.Id()));
    return it == _map.end() ? nullptr : it->second;
  }

  void Visit(RefBase& ref) override {
    auto it = _map.find(Key(ref.Id()));
    // A reference to something outside the copied tree is not in the map and keeps its target.
    if (it != _map.end()) ref.SetId(it->second->Id());
  }

 private:
  // Index in the upper half, generation in the lower: index 2 with generation 5 gives
  // 0x0000000200000005. Ids that share an index but differ in generation stay apart.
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
      // The copy's own transform is recognised by its source and must be known before the Link
      // below.
      if (c.get() == src._transform) o->_transform = static_cast<Transform*>(copy.get());
      o->_components.push_back(std::move(copy));
    }
    o->_transform->Link(parent);
    for (Transform* child : src._transform->Children())
      if (!child->Object()->IsDestroyed()) CopyTree(*child->Object(), o->_transform, scene);
    return o;
  }

  // Keyed by the original's id, with the copy as value; holds objects as well as components.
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
  // The cast holds because a component's id is mapped to its cloned component.
  return static_cast<Component*>(copier.CopyOf(original));
}
}  // namespace Detail

// ---- destruction ----

void Destroy(SceneObject* object) {
  Lifecycle::QueueDestroy(object);
}

void Destroy(Component* component) {
  if (!component) return;
  // The other methods go through the transform without a check, so it has to last as long as its
  // object.
  if (component == component->GetTransform()) {
    Log::Error("A transform cannot be destroyed on its own; destroy its object instead", component->Name());
    return;
  }
  Lifecycle::QueueDestroy(component);
}

}  // namespace Engine
