#pragma once
// Placement of a scene object in its parent, and the tree of objects.
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace Engine {

class Transform : public Component {
 public:
  Transform() = default;
  // A copy takes the placement, never the links to parent and children.
  Transform(const Transform& o);

  Transform* Parent() const { return _parent; }
  // Re-parenting may change whether the object is active in the tree; its steps run inside the call.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(_children.size()); }
  Transform* GetChild(int index) const;
  std::span<Transform* const> Children() const { return _children; }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  bool IsChildOf(const Transform* ancestor) const;  // true for itself too

  // Local placement (relative to the parent). A subclass that computes its local position (a layout
  // rectangle) is never cached, and neither is anything below it: the world pose then follows it on each
  // read.
  virtual Vector3 LocalPosition() const { return _localPosition; }
  virtual void SetLocalPosition(Vector3 p) {
    _localPosition = p;
    Moved();
  }
  Quaternion LocalRotation() const { return _localRotation; }
  void SetLocalRotation(Quaternion q) {
    _localRotation = q;
    Moved();
  }
  Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 deg) { SetLocalRotation(Quaternion::Euler(deg)); }
  Vector3 LocalScale() const { return _localScale; }
  void SetLocalScale(Vector3 s) {
    _localScale = s;
    Moved();
  }

  // World placement, read from a cache that a change of any local placement above clears.
  Vector3 Position() const { return World().pose.position; }
  void SetPosition(Vector3 p);
  Quaternion Rotation() const { return World().pose.rotation; }
  void SetRotation(Quaternion q);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
  Vector3 LossyScale() const { return World().pose.scale; }

  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }
  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return Rotation().Inverse() * world; }

  void Translate(Vector3 worldDelta) { SetPosition(Position() + worldDelta); }
  // Turns about the object's own axes by Euler angles in degrees.
  void Rotate(Vector3 eulerDeg) { SetLocalRotation(_localRotation * Quaternion::Euler(eulerDeg)); }

  struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1, 1, 1};
  };
  Pose WorldPose() const { return World().pose; }

 private:
  friend class SceneObject;
  friend class Lifecycle;
  friend class ObjectCopier;
  // The pose, and the whole placement as position + linear * local point (columns of the linear part).
  struct WorldCache {
    Pose pose;
    Vector3 linear[3]{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vector3 Turn(Vector3 local) const {
      return linear[0] * local.x + linear[1] * local.y + linear[2] * local.z;
    }
    Vector3 Apply(Vector3 local) const { return pose.position + Turn(local); }
  };
  void Link(Transform* parent, int index = -1);
  void Unlink();
  const WorldCache& World() const;
  // Clears the caches of this subtree. A dirty transform's subtree is dirty, so the walk stops at one.
  void Moved();
  // After a re-parent: what may be cached below here, and every cache cleared.
  void Relinked();

  Vector3 _localPosition;
  Quaternion _localRotation;
  Vector3 _localScale{1, 1, 1};
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  bool _computedLocal = false;  // a subclass computes LocalPosition from fields it changes unseen
  bool _uncached = false;       // this or a parent computes its local position
  mutable bool _dirty = true;   // stays set while uncached
  mutable WorldCache _world;
};

}  // namespace Engine
