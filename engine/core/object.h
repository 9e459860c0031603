#pragma once
// Scene objects in a tree, and the components that give them behaviour.
//
// The lifecycle of a component: what each event runs, in this order, from each state.
//
//               | inactive                 | active                   | destroyed, in teardown      | gone
// --------------+--------------------------+--------------------------+-----------------------------+------
// add           | nothing yet              | create, enable (1)       | -                           | -
// activate (2)  | create (the first time), | -                        | nothing: it never comes back| -
//               | enable -> active         |                          |                             |
// deactivate (2)| -                        | disable -> inactive      | disable, at once            | -
// destroy       | -> destroyed             | -> destroyed             | nothing                     | -
// end of frame  | -                        | -                        | disable, destroy (3) -> gone| -
// scene unload  | destroy (3) -> gone      | disable, destroy (3)     | as at the end of the frame  | -
//               |                          | -> gone                  |                             |
//
// (1) Inside an ActivationBatch (scene builds, copies) create and enable wait for the batch's end, then run
//     in execution order.
// (2) The object becoming active or inactive in the tree (SetActive on it or an ancestor, a re-parent), or
//     the component's own SetEnabled; a disabled component on an active object is created but not enabled.
// (3) Disable runs only for an enabled component, destroy only for a created one. At the end of a frame the
//     destroyed components go first, then the destroyed trees: every disable step of them, then every
//     destroy step, then the memory; objects destroyed by those steps go in the same pass. A scene unload
//     (and World::Reset, which unloads every scene) does the same for all of the scene's trees.
// A dash: nothing runs. Gone: the memory is freed; handles read none, a raw pointer must not be used.
// Steps over a tree run parents before children, and an object's components in order. While active, each
// frame runs, in execution order: start (once, before the component's first frame step), a fixed update per
// physics step, update, late update; a destroyed component runs none of them.
// From destroy on, handles (Ref) and look-ups read the object as none, except that while it runs its own
// disable and destroy steps at the end of the frame or at a scene unload, handles reach it again, so teardown
// code can talk to its neighbours. Raw pointers stay valid until the object is gone.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/record_fields.h"
#include "engine/core/math.h"

namespace Engine {

class Component;
class Scene;
class SceneObject;
class Transform;
struct Collision2D;
class Collider2D;

namespace Detail {
template <class T>
T* As(const Component* c);
}  // namespace Detail

class Curve;
class RefVisitor;

namespace Detail {
template <class T>
concept HasVisitRefs = requires(T& t, RefVisitor& v) {
  t.VisitRefs(v);
};
template <class T>
concept RefList = requires(T& c) {
  c.begin();
  requires !std::is_same_v<T, std::string>;
};
// Values that can't refer to an object: passed over wherever a record holds them.
template <class T>
concept RefFree = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string> ||
    std::is_same_v<T, Vector2> || std::is_same_v<T, Vector2Int> || std::is_same_v<T, Vector3> ||
    std::is_same_v<T, Quaternion> || std::is_same_v<T, Color> || std::is_same_v<T, Rect> ||
    std::is_same_v<T, Curve>;
}  // namespace Detail

// Walks the reference fields a component declares, so copies can re-point references inside a template.
// A field of any other kind (a pointer, a shared record) doesn't compile until its owner says how to walk it.
class RefVisitor {
 public:
  virtual ~RefVisitor() = default;
  virtual void Visit(RefBase& ref) = 0;

  void operator()(RefBase& ref) { Visit(ref); }
  template <Detail::RefList T>
  void operator()(T& refs) {
    for (auto& r : refs) (*this)(r);
  }
  template <Detail::HasVisitRefs T>
  void operator()(T& value) {
    value.VisitRefs(*this);
  }
  // A plain record's fields are walked without a list.
  template <Detail::PlainRecord T>
  requires(!Detail::HasVisitRefs<T> && !Detail::RefFree<T>) void operator()(T& record) {
    Detail::ForEachField(record, *this);
  }
  template <Detail::RefFree T>
  void operator()(T&) {}
};

class Component : public Entity {
 public:
  ~Component() override;

  SceneObject* Object() const { return _object; }
  Transform* GetTransform() const;
  const std::string& Name() const;

  // The designer's on/off switch; behaviour runs only when enabled and the object is active in the tree.
  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const { return _enableCalled; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  // Steps run in ascending order of this value, stable among equals.
  virtual int ExecutionOrder() const { return 0; }

  // Lists every field that refers to another object or component, including those in nested records.
  virtual void VisitRefs(RefVisitor&) {}

  // Copies this component's fields into a new component of the same class (used for template copies).
  std::unique_ptr<Component> Clone() const { return _cloner(*this); }

 protected:
  Component() = default;
  Component(const Component& o);

  // Lifecycle steps, run as the table at the top says; only the most derived override runs.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnFixedUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnQuit() {}

 public:
  // Physics notices, delivered after the physics step to every component of both objects.
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D*) {}

 private:
  friend class SceneObject;
  friend class Lifecycle;
  friend class ObjectCopier;
  template <class T>
  friend T* Detail::As(const Component* c);
  using Cloner = std::unique_ptr<Component> (*)(const Component&);
  template <class T>
  static std::unique_ptr<Component> CloneAs(const Component& c) {
    return std::make_unique<T>(static_cast<const T&>(c));
  }
  // Look-ups match a component by the id of its concrete class, set where that class is known; the frame
  // lists hold it only for the frame steps that class overrides.
  void SetClass(Cloner cloner, std::uint32_t classId, std::uint8_t steps) {
    _cloner = cloner;
    _classId = classId;
    _steps = steps;
  }
  // One bit per frame step (update, fixed update, late update) that T overrides. A step T cannot name from
  // here is an override (protected or private in T); one that still is Component's is not.
  template <class T>
  static constexpr std::uint8_t StepsOf() {
    using Step = void (Component::*)();
    constexpr bool update = requires {
      requires std::is_same_v<decltype(&T::OnUpdate), Step>;
    };
    constexpr bool fixed = requires {
      requires std::is_same_v<decltype(&T::OnFixedUpdate), Step>;
    };
    constexpr bool late = requires {
      requires std::is_same_v<decltype(&T::OnLateUpdate), Step>;
    };
    return static_cast<std::uint8_t>((update ? 0 : 1) | (fixed ? 0 : 2) | (late ? 0 : 4));
  }

  SceneObject* _object = nullptr;
  Cloner _cloner = nullptr;
  std::uint32_t _classId = 0;
  std::uint8_t _steps = 7;  // every step, until the class is known
  bool _enabled = true;
  bool _created = false;
  bool _enableCalled = false;
  bool _started = false;
  bool _destroyStepRan = false;
  int _order = 0;
  int _slot = -1;                    // position in the frame list while enabled
  int _stepSlots[3] = {-1, -1, -1};  // positions in the lists of the steps it has
};

class SceneObject : public Entity {
 public:
  // A new object at the root of the active scene (or under a parent), with a plain or a layout transform.
  template <class TTransform = Transform>
  static SceneObject* Create(std::string name, Transform* parent = nullptr);

  ~SceneObject() override;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  int Layer() const { return _layer; }
  void SetLayer(int layer) { _layer = layer; }

  Transform* GetTransform() const { return _transform; }
  Scene* GetScene() const { return _scene; }

  bool ActiveSelf() const { return _activeSelf; }
  // Kept up to date by SetActive and re-parents, so asking walks nothing.
  bool ActiveInHierarchy() const { return _activeInTree; }
  // Runs the enable or disable steps of the whole subtree inside the call; handlers may re-enter.
  void SetActive(bool active);

  // Adds a component; `init` runs before its creation step so builders can fill designer fields.
  template <class T, class... CtorArgs>
  T* AddComponent(CtorArgs&&... args);
  template <class T>
  T* AddComponentWith(const std::function<void(T&)>& init);

  template <class T>
  T* GetComponent() const;
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  std::span<const std::unique_ptr<Component>> Components() const { return _components; }

 private:
  friend class Lifecycle;
  friend class Transform;
  friend class SceneRegistry;
  SceneObject(std::string name);
  static SceneObject* CreateBare(std::string name, Transform* parent);
  // After the object's own flag or its parent changed: this object and what lies below it.
  void RefreshActiveInTree();
  void AttachTransform(std::unique_ptr<Transform> t, Component::Cloner cloner, std::uint32_t classId,
                       std::uint8_t steps, Transform* parent);
  void Detach(Component* c);
  // Frees the object and its subtree; the engine's object store is the only place that deletes objects.
  static void Free(SceneObject* o);
  Component* AttachNew(std::unique_ptr<Component> c, Component::Cloner cloner, std::uint32_t classId,
                       std::uint8_t steps, const std::function<void(Component&)>& init);

  std::string _name;
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInTree = true;
  Scene* _scene = nullptr;
  Transform* _transform = nullptr;
  std::vector<std::unique_ptr<Component>> _components;
  int _routineCount = 0;  // routines bound to this object, so deactivation only searches when needed

  friend class Scheduler;
  friend class ObjectCopier;
  friend class Component;
};

// Copies a template object tree: every component's fields are copied, and references that point inside the
// template are re-pointed to the copy. Creation and enable steps run after the whole copy is resolved.
SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);
SceneObject* Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                         Transform* parent = nullptr);
// Copies the component's object and returns the copy's matching component.
template <class T>
T* Instantiate(const T& original, Transform* parent = nullptr);

// Marks the object with its subtree, or the component, destroyed; the table at the top says what follows.
void Destroy(SceneObject* object);
void Destroy(Component* component);

// All components of a type on objects active in the open scenes, in scene and tree order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
// The same, appended to `out`, for callers that keep their buffer.
template <class T>
void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false);
template <class T>
T* FindObjectOfType(bool includeInactive = false);

// ---- implementation of the templates ----
namespace Detail {
// Concrete component classes get dense ids from 1 on, at their first use.
std::uint32_t NewClassId();
template <class T>
std::uint32_t ClassIdOf() {
  static const std::uint32_t id = NewClassId();
  return id;
}

inline constexpr std::ptrdiff_t kCastUnknown = PTRDIFF_MIN;
inline constexpr std::ptrdiff_t kCastNone = PTRDIFF_MAX;

// The component as a T, or null. Per T, a table by concrete class id remembers whether that class is a T and
// where the T sits in it (interfaces beside Component sit at an offset), so only the first look-up of each
// pair casts dynamically.
template <class T>
T* As(const Component* c) {
  static std::vector<std::ptrdiff_t> offsets;
  const std::uint32_t id = c->_classId;
  if (id == 0) return dynamic_cast<T*>(const_cast<Component*>(c));
  if (id >= offsets.size()) offsets.resize(id + 1, kCastUnknown);
  std::ptrdiff_t& offset = offsets[id];
  if (offset == kCastUnknown) {
    const T* t = dynamic_cast<const T*>(c);
    offset = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : kCastNone;
  }
  if (offset == kCastNone) return nullptr;
  auto* mutableC = const_cast<Component*>(c);
  if constexpr (std::is_base_of_v<Component, T>)
    return static_cast<T*>(mutableC);
  else
    return reinterpret_cast<T*>(reinterpret_cast<char*>(mutableC) + offset);
}

// Visits objects parents before children; an inactive object's subtree is skipped unless asked for. A visit
// that returns true ends the walk, and the walk then returns true.
using Visit = bool (*)(const SceneObject* o, void* context);
bool VisitTree(const SceneObject* root, bool includeInactive, Visit visit, void* context);
// From the object up through its parents.
bool VisitParents(const SceneObject* o, bool includeInactive, Visit visit, void* context);
// Every tree of the open scenes, in scene and tree order.
bool VisitScenes(bool includeInactive, Visit visit, void* context);
Component* CopyMatching(const Component& original, Transform* parent);

template <class T>
bool FindFirst(const SceneObject* o, void* found) {
  return (*static_cast<T**>(found) = o->GetComponent<T>()) != nullptr;
}
template <class T>
bool CollectAll(const SceneObject* o, void* out) {
  o->GetComponents(*static_cast<std::vector<T*>*>(out));
  return false;
}
}  // namespace Detail

template <class TTransform>
SceneObject* SceneObject::Create(std::string name, Transform* parent) {
  static_assert(std::is_base_of_v<Transform, TTransform>);
  SceneObject* o = CreateBare(std::move(name), parent);
  auto t = std::make_unique<TTransform>();
  // A class that overrides LocalPosition computes it; its world pose cannot be cached.
  t->_computedLocal = !std::is_same_v<decltype(&TTransform::LocalPosition), Vector3 (Transform::*)() const>;
  o->AttachTransform(std::move(t), &Component::CloneAs<TTransform>, Detail::ClassIdOf<TTransform>(),
                     Component::StepsOf<TTransform>(), parent);
  return o;
}

template <class T, class... CtorArgs>
T* SceneObject::AddComponent(CtorArgs&&... args) {
  static_assert(std::is_base_of_v<Component, T> && !std::is_base_of_v<Transform, T>);
  return static_cast<T*>(AttachNew(std::make_unique<T>(std::forward<CtorArgs>(args)...),
                                   &Component::CloneAs<T>, Detail::ClassIdOf<T>(), Component::StepsOf<T>(),
                                   {}));
}
template <class T>
T* SceneObject::AddComponentWith(const std::function<void(T&)>& init) {
  static_assert(std::is_base_of_v<Component, T> && !std::is_base_of_v<Transform, T>);
  return static_cast<T*>(AttachNew(std::make_unique<T>(), &Component::CloneAs<T>, Detail::ClassIdOf<T>(),
                                   Component::StepsOf<T>(),
                                   [&init](Component& c) { init(static_cast<T&>(c)); }));
}
template <class T>
T* SceneObject::GetComponent() const {
  for (auto& c : _components)
    if (!c->IsDestroyed())
      if (T* t = Detail::As<T>(c.get())) return t;
  return nullptr;
}
template <class T>
void SceneObject::GetComponents(std::vector<T*>& out) const {
  for (auto& c : _components)
    if (!c->IsDestroyed())
      if (T* t = Detail::As<T>(c.get())) out.push_back(t);
}
template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  Detail::VisitTree(this, includeInactive, &Detail::FindFirst<T>, &found);
  return found;
}
template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  Detail::VisitTree(this, includeInactive, &Detail::CollectAll<T>, &out);
}
template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
  T* found = nullptr;
  Detail::VisitParents(this, includeInactive, &Detail::FindFirst<T>, &found);
  return found;
}

template <class T>
T* Component::GetComponent() const {
  return _object->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return _object->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return _object->GetComponentInParent<T>(includeInactive);
}

template <class T>
T* Instantiate(const T& original, Transform* parent) {
  Component* copy = Detail::CopyMatching(original, parent);
  return copy ? Detail::As<T>(copy) : nullptr;
}

template <class T>
void FindObjectsOfType(std::vector<T*>& out, bool includeInactive) {
  Detail::VisitScenes(includeInactive, &Detail::CollectAll<T>, &out);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  FindObjectsOfType(out, includeInactive);
  return out;
}
template <class T>
T* FindObjectOfType(bool includeInactive) {
  T* found = nullptr;
  Detail::VisitScenes(includeInactive, &Detail::FindFirst<T>, &found);
  return found;
}

}  // namespace Engine

// Every user of objects also places them.
#include "engine/core/transform.h"  // IWYU pragma: export
