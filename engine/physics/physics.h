#pragma once
// 2D physics over Box2D in metre units: bodies, colliders, contact notices and world queries.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class b2Body;
class b2Fixture;

namespace Engine {

namespace Detail {
class PhysicsWorld;
class ShapeBuilder;
}  // namespace Detail

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// A body for the colliders on its object and its children. Its pose follows the transform both ways:
// a transform moved by code is taken before each step, and a moving body writes x, y and z-rotation after it.
class Rigidbody2D : public Component {
 public:
  Rigidbody2D() = default;
  // A copy takes the settings and the velocity, and makes its own body when first enabled. A disabled body
  // (a pooled object put away) keeps its Box2D body and fixtures switched off until it is enabled again or
  // destroyed.
  Rigidbody2D(const Rigidbody2D& o);
  ~Rigidbody2D() override;

  RigidbodyType2D BodyType() const { return _bodyType; }
  void SetBodyType(RigidbodyType2D type);
  // Off: the body leaves the world's collisions and motion, keeping its velocity.
  bool Simulated() const { return _simulated; }
  void SetSimulated(bool simulated);
  float GravityScale() const { return _gravityScale; }
  void SetGravityScale(float scale);

  Vector2 Position() const;
  // Places body and transform at once, in place of a queued move.
  void SetPosition(Vector2 position);
  // Carried out in the next physics step; the last call before it wins. A kinematic body sweeps there, so it
  // touches what it passes; other bodies jump. A position written to the transform after the call wins over
  // the move, which is then dropped.
  void MovePosition(Vector2 position);
  // Drops the queued move, if any.
  void CancelMove() { _move.reset(); }

  Vector2 Velocity() const;
  void SetVelocity(Vector2 velocity);
  float AngularVelocity() const;  // degrees per second, counter-clockwise
  void SetAngularVelocity(float degreesPerSecond);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Detail::PhysicsWorld;
  friend class Collider2D;
  // The transform pose the body last agreed with and the body pose that matched it, so that code moving the
  // transform and steps moving the body can each be told apart.
  struct SeenPose {
    Vector3 position;
    Quaternion rotation;
    Vector2 bodyPosition;
    float bodyAngle = 0;  // radians
  };
  // The body while it takes part; none while disabled, though the parked body stays.
  b2Body* LiveBody() const { return _on ? _body : nullptr; }
  // Enabled, or about to be within the activation under way.
  bool StaysInPlay() const;
  void DestroyBody();

  RigidbodyType2D _bodyType = RigidbodyType2D::Dynamic;
  bool _simulated = true;
  float _gravityScale = 1;
  Vector2 _velocity;  // kept while there is no body
  float _angularVelocity = 0;
  b2Body* _body = nullptr;
  bool _on = false;  // enabled; the body stays parked while not
  SeenPose _seen;
  struct QueuedMove {
    Vector2 target;
    Vector3 from;  // the transform's position when it was queued
  };
  std::optional<QueuedMove> _move;
  std::vector<Collider2D*> _colliders;
  int _slot = -1;  // place in the world's list of bodies
};

// A shape on its object. Without a Rigidbody2D on its object or a parent it is static, with a body of its
// own. The object's layer chooses what it collides with (Physics2D::SetLayerCollision); triggers report
// entries instead of colliding.
class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool IsTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool trigger);
  float Friction() const { return _friction; }
  void SetFriction(float friction);
  float Bounciness() const { return _bounciness; }
  void SetBounciness(float bounciness);
  // In the object's own units, like the shape.
  Vector2 Offset() const { return _offset; }
  void SetOffset(Vector2 offset);

  // The body it moves with, or none while it is static or disabled.
  Rigidbody2D* AttachedRigidbody() const;

 protected:
  Collider2D();
  Collider2D(const Collider2D& o);
  void OnEnable() override;
  void OnDisable() override;
  // The shape changed: its fixtures are made again.
  void Rebuild();

 private:
  friend class Detail::PhysicsWorld;
  friend class Detail::ShapeBuilder;
  friend class Rigidbody2D;
  friend void TakeCreationOrder(SceneObject& copy);
  // Where the collider's own units sit in its body: offset, turn and the object's scale.
  struct ShapeFrame {
    Vector2 position;
    float angle = 0;
    Vector2 scale{1, 1};
  };
  // The shape in the object's own units, before offset and scale.
  virtual void BuildShapes(Detail::ShapeBuilder& shapes) const = 0;
  // The nearest enabled body on the object or a parent.
  Rigidbody2D* FindBody() const;
  bool StaysInPlay() const;
  bool OnItsBody() const;
  void Attach();
  void Detach();
  void MakeFixtures();
  // `forget` drops what the world remembers of this collider's contacts; a rebuild in place keeps it.
  void DestroyFixtures(bool forget = true);
  b2Body* Body() const;

  bool _isTrigger = false;
  float _friction = 0.4f;
  float _bounciness = 0;
  Vector2 _offset;
  std::uint64_t _serial;    // creation order, for ties in queries
  int _layer = 0;           // the layer the fixtures were filtered with
  std::uint32_t _life = 0;  // bumped at each disable, so notices from before it are dropped
  std::vector<b2Fixture*> _fixtures;
  Rigidbody2D* _attached = nullptr;
  b2Body* _ownBody = nullptr;  // static colliders only
  Rigidbody2D::SeenPose _ownSeen;
  ShapeFrame _frame;
  int _slot = -1;  // place in the world's list of static colliders
};

// Contacts and queries order colliders by creation. For a copy made ahead of its use, before it comes into
// play: its colliders take the next places, in tree order, as if it were copied now. Colliders in play keep
// theirs.
void TakeCreationOrder(SceneObject& copy);

class CircleCollider2D : public Collider2D {
 public:
  float Radius() const { return _radius; }
  void SetRadius(float radius);

 private:
  void BuildShapes(Detail::ShapeBuilder& shapes) const override;
  float _radius = 0.5f;
};

class BoxCollider2D : public Collider2D {
 public:
  Vector2 Size() const { return _size; }
  void SetSize(Vector2 size);

 private:
  void BuildShapes(Detail::ShapeBuilder& shapes) const override;
  Vector2 _size{1, 1};
};

// A convex outline of 3 to 8 points; a concave one collides as its hull.
class PolygonCollider2D : public Collider2D {
 public:
  const std::vector<Vector2>& Points() const { return _points; }
  void SetPoints(std::vector<Vector2> points);

 private:
  void BuildShapes(Detail::ShapeBuilder& shapes) const override;
  std::vector<Vector2> _points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

// Two-sided segments between consecutive points.
class EdgeCollider2D : public Collider2D {
 public:
  const std::vector<Vector2>& Points() const { return _points; }
  void SetPoints(std::vector<Vector2> points);

 private:
  void BuildShapes(Detail::ShapeBuilder& shapes) const override;
  std::vector<Vector2> _points{{-0.5f, 0}, {0.5f, 0}};
};

struct ContactPoint2D {
  Vector2 point;
  Vector2 normal;        // from the other collider towards the receiver's
  float separation = 0;  // below 0 while the shapes overlap
};

// A collision start as one of the two objects sees it; the pointers are valid during the notice.
struct Collision2D {
  Collider2D* collider = nullptr;         // the other one
  Collider2D* otherCollider = nullptr;    // the receiver's own
  Rigidbody2D* rigidbody = nullptr;       // the other's body, when it has one
  Rigidbody2D* otherRigidbody = nullptr;  // the receiver's body, when it has one
  Vector2 relativeVelocity;               // the other's velocity minus the receiver's, at the first point
  int contactCount = 0;
  std::array<ContactPoint2D, 2> contacts;

  const ContactPoint2D& GetContact(int index) const { return contacts[index]; }
  // The other's body object, or its collider's object when it has no body.
  SceneObject* Object() const;
  Transform* GetTransform() const;
};

struct RaycastHit2D {
  Ref<Collider2D> collider;
  Vector2 point;
  Vector2 normal;    // of the hit surface, towards the cast
  Vector2 centroid;  // the circle's centre when it touches
  float distance = 0;
  float fraction = 0;  // of the cast distance

  Rigidbody2D* Rigidbody() const;
  // The body's transform, or the collider's when it has no body.
  Transform* GetTransform() const;
};

namespace Physics2D {

inline constexpr int kAllLayers = -1;

Vector2 Gravity();
void SetGravity(Vector2 gravity);  // (0, -9.81) in every new world

// Every pair of layers (0 to 31) collides until switched off; the matrix is symmetric.
void SetLayerCollision(int layerA, int layerB, bool collide);
bool GetIgnoreLayerCollision(int layerA, int layerB);

// Every collider (triggers too) on a layer of the mask that a circle moving from origin along direction over
// distance touches, by distance (ties in creation order of the colliders); at most results.size() are kept.
// A cast of distance 0 lists the colliders the circle overlaps at the origin. Returns how many were stored.
int CircleCastNonAlloc(Vector2 origin, float radius, Vector2 direction, std::span<RaycastHit2D> results,
                       float distance, int layerMask = kAllLayers);
// Colliders containing the point (edges never do), in creation order; at most results.size() are kept.
int OverlapPointNonAlloc(Vector2 point, std::span<Collider2D*> results, int layerMask = kAllLayers);

}  // namespace Physics2D

}  // namespace Engine
