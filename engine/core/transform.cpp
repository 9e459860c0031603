/*
 * Places objects in the tree and works out their world placement on demand. Moved and Relinked
 * mark a transform and its descendants dirty, and World() rebuilds the cached values, parents
 * first, when next asked. SetParent goes through Unlink and Link, which keep child lists, scene
 * roots and active flags in step, and tells Lifecycle last, once the new placement is set.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/internal/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/internal/scene_registry.h"

namespace Engine {
namespace {
float SafeDiv(float a, float b) {
  // A scale of zero has no inverse, so that axis becomes 0 rather than infinite.
  return b == 0 ? 0 : a / b;
}
Vector3 SafeDiv(Vector3 a, Vector3 b) {
  return {SafeDiv(a.x, b.x), SafeDiv(a.y, b.y), SafeDiv(a.z, b.z)};
}
}  // namespace

// Parent, children and cached world values aren't copied; the copy is in no list until Link puts
// it in one.
Transform::Transform(const Transform& o)
    : Component(o),
      _localPosition(o._localPosition),
      _localRotation(o._localRotation),
      _localScale(o._localScale),
      _computedLocal(o._computedLocal) {}

Transform* Transform::GetChild(int index) const {
  return index >= 0 && index < ChildCount() ? _children[index] : nullptr;
}

int Transform::SiblingIndex() const {
  if (!_parent) {
    auto roots = Object()->GetScene()->GetRootObjects();
    auto it = std::find(roots.begin(), roots.end(), Object());
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
  }
  auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
  return static_cast<int>(it - _parent->_children.begin());
}

namespace {
// The index is clamped after the item is taken out and is its final place: moving A to 2 in A, B,
// C, D gives B, C, A, D.
template <class T>
void MoveTo(std::vector<T*>& list, T* item, int index) {
  const auto at = std::find(list.begin(), list.end(), item);
  if (at == list.end()) return;
  list.erase(at);
  list.insert(list.begin() + std::clamp(index, 0, static_cast<int>(list.size())), item);
}
}  // namespace

// A root object's place is among its scene's roots.
void Transform::SetSiblingIndex(int index) {
  if (_parent)
    MoveTo(_parent->_children, this, index);
  else
    MoveTo(SceneRegistry::Roots(Object()->_scene), Object(), index);
}
void Transform::SetAsLastSibling() {
  SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
  SetSiblingIndex(0);
}

// A transform counts as a child of itself, so SetParent also refuses to make an object its own
// parent.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == ancestor) return true;
  return false;
}

// Expects a transform that is in no list. An index below 0 or past the end appends; without a
// parent it joins the roots of the scene it already carries.
void Transform::Link(Transform* parent, int index) {
  _parent = parent;
  Relinked();
  SceneObject* o = Object();
  if (parent) {
    auto& c = parent->_children;
    c.insert(index < 0 || index > static_cast<int>(c.size()) ? c.end() : c.begin() + index, this);
    Scene* scene = parent->Object()->_scene;
    if (o->_scene != scene) Lifecycle::ForEachInTree(o, [scene](SceneObject* x) { x->_scene = scene; });
  } else {
    SceneRegistry::AddRoot(o->_scene, o);
  }
}

void Transform::Unlink() {
  if (_parent) {
    auto& c = _parent->_children;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
  } else {
    SceneRegistry::RemoveRoot(Object()->_scene, Object());
  }
  _parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  if (parent && parent->IsChildOf(this)) {
    Log::Error("Cannot make an object a child of its own descendant", Name());
    return;
  }
  SceneObject* o = Object();
  const bool wasActive = o->ActiveInHierarchy();
  // Read before Unlink, as it depends on the old parents.
  const Pose world = WorldPose();
  Unlink();
  Link(parent);
  if (worldPositionStays) {
    SetPosition(world.position);
    SetRotation(world.rotation);
    // World scale 2 under a parent of scale 4 gives a local scale of 0.5.
    SetLocalScale(parent ? SafeDiv(world.scale, parent->LossyScale()) : world.scale);
  }
  const bool nowActive = o->ActiveInHierarchy();
  if (wasActive != nowActive) {
    if (nowActive)
      Lifecycle::Activated(o);
    else
      Lifecycle::Deactivated(o);
  }
}

// Stopping at a dirty transform relies on everything below it being dirty too. World() keeps that
// true: it cleans parents before children, and a transform left dirty by _uncached has only
// uncached descendants.
void Transform::Moved() {
  if (_dirty) return;
  _dirty = true;
  for (Transform* c : _children) c->Moved();
}

// Walks the whole tree even where it is already dirty, because the active and uncached flags must
// reach each descendant. It goes top down, as each one reads its parent's flags.
void Transform::Relinked() {
  SceneObject* o = Object();
  o->_activeInTree = o->_activeSelf && (!_parent || _parent->Object()->_activeInTree);
  _uncached = _computedLocal || (_parent && _parent->_uncached);
  _dirty = true;
  for (Transform* c : _children) c->Relinked();
}

const Transform::WorldCache& Transform::World() const {
  if (!_dirty) return _world;
  // Positions follow every parent's whole placement, so under a mirroring parent (a fighter facing left) a
  // turned child's own children are mirrored with it; rotation and scale stay the simple products.
  const Vector3 local = LocalPosition();
  const Vector3 axes[3] = {_localRotation * Vector3{_localScale.x, 0, 0},
                           _localRotation * Vector3{0, _localScale.y, 0},
                           _localRotation * Vector3{0, 0, _localScale.z}};
  WorldCache w;
  if (_parent) {
    const WorldCache& p = _parent->World();
    w.pose = {p.Apply(local), p.pose.rotation * _localRotation, Vector3::Scale(p.pose.scale, _localScale)};
    for (int i = 0; i < 3; ++i) w.linear[i] = p.Turn(axes[i]);
  } else {
    w.pose = {local, _localRotation, _localScale};
    for (int i = 0; i < 3; ++i) w.linear[i] = axes[i];
  }
  _world = w;
  // An uncached transform stays dirty, so it is worked out again on each call.
  _dirty = _uncached;
  return _world;
}

void Transform::SetPosition(Vector3 p) {
  SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion q) {
  SetLocalRotation(_parent ? _parent->Rotation().Inverse() * q : q);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  return World().Apply(local);
}

// Undoes one level at a time, starting at the root. For an unrotated root at x 3 with scale 2,
// world x 7 gives (7 - 3) / 2 = 2.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Vector3 inParent = _parent ? _parent->InverseTransformPoint(world) : world;
  return SafeDiv(_localRotation.Inverse() * (inParent - LocalPosition()), _localScale);
}

}  // namespace Engine
