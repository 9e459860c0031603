#pragma once
// Inside the engine: the Box2D world behind the 2D physics components.
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace Engine::Detail {

// The world pose as the transform gives it; a root object's is its local one, read without filling the
// transform's cache of axes that the steps never use.
Transform::Pose PoseOf(const Transform& t);

// Makes a collider's fixtures on its body from shapes in the collider's own units.
class ShapeBuilder {
 public:
  ShapeBuilder(Collider2D& collider, b2Body* body, Collider2D::ShapeFrame frame);
  void Circle(Vector2 center, float radius);
  // Takes the convex hull; fewer than 3 distinct points or more than 8 on the hull make nothing.
  void Polygon(std::span<const Vector2> points);
  void Edge(Vector2 a, Vector2 b);

 private:
  b2Vec2 Map(Vector2 local) const;
  void Add(const b2Shape& shape);
  void Reject();

  Collider2D& _collider;
  b2Body* _body;
  Collider2D::ShapeFrame _frame;
  bool _warned = false;
};

class PhysicsWorld final : public System, b2ContactListener, b2ContactFilter {
 public:
  // Registers the system on first use.
  static PhysicsWorld& Get();
  b2World& World();  // made on first use

  Vector2 Gravity() const { return _gravity; }
  void SetGravity(Vector2 gravity);
  void SetLayerCollision(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;

  // A body at the pose, which becomes the pose it agreed with.
  b2Body* CreateBody(b2BodyDef def, const Transform::Pose& pose, Rigidbody2D::SeenPose& seen);
  // Code moved the transform since the body last agreed with it: the body jumps there.
  void PullPose(b2Body* body, const Transform::Pose& pose, Rigidbody2D::SeenPose& seen);
  void Add(Rigidbody2D* body);
  void Remove(Rigidbody2D* body);
  void Add(Collider2D* staticCollider);
  void Remove(Collider2D* staticCollider);
  // A list whose members know their place in it (`_slot`, -1 outside it); a removal moves the last into the
  // gap.
  template <class T>
  static void Enlist(std::vector<T*>& list, T* member);
  template <class T>
  static void Delist(std::vector<T*>& list, T* member);
  // The collider's place in its body: its own object's scale, plus its pose when it sits on a child.
  Collider2D::ShapeFrame FrameFor(const Collider2D& collider, const SceneObject* bodyObject,
                                  const Transform::Pose& bodyPose) const;
  // The collider's fixtures are gone or switched off: its overlaps between non-dynamic bodies are forgotten.
  void Forget(const Collider2D& collider);
  // Fits the collider's fixtures to where it now sits in its body, and to its object's layer.
  void Refresh(Collider2D& collider, const SceneObject* bodyObject, const Transform::Pose& bodyPose);

  void OnPhysicsStep(float dt) override;
  void OnReset() override;

  int CircleCast(Vector2 origin, float radius, Vector2 direction, std::span<RaycastHit2D> results,
                 float distance, int layerMask);
  int OverlapPoint(Vector2 point, std::span<Collider2D*> results, int layerMask);

 private:
  // A pair of colliders by creation serial, lower first.
  struct PairKey {
    std::uint64_t lo, hi;
    bool operator==(const PairKey&) const = default;
  };
  struct Touch {
    PairKey key;
    int fixturePairs = 0;
  };
  struct Overlap {
    PairKey key;
    HandleId a, b;
    std::uint32_t seen = 0;  // the last step that found it
  };
  struct Pending {
    HandleId a, b;                       // colliders in the order Box2D reported them
    std::uint32_t lifeA = 0, lifeB = 0;  // a collider disabled since then hears nothing of it
    bool trigger = false;
    Vector2 relativeVelocity;  // b's velocity minus a's
    Vector2 normal;            // from a to b
    int count = 0;
    std::array<Vector2, 2> points;
    std::array<float, 2> separations{};
  };
  struct Swept {
    b2Body* body;
    b2Vec2 velocity;  // restored after the step
  };
  struct CastHit {
    std::uint64_t serial;
    RaycastHit2D hit;
  };

  PhysicsWorld();
  // The listener only records: handlers run after the step, where they may change the world freely, so
  // nothing asks for a change while Box2D is stepping.
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  static PairKey KeyOf(b2Contact& contact);

  void PullPoses(float dt);
  static Pending Record(const Collider2D& a, const Collider2D& b, bool trigger);
  static bool Current(const Pending& p);
  void PushPoses();
  void FindNonDynamicOverlaps();
  void Deliver();
  void Deliver(const Pending& p, bool sideA);
  void Notify(HandleId target, const Pending& p, bool sideA);

  std::unique_ptr<b2World> _world;
  Vector2 _gravity{0, -9.81f};
  std::array<std::uint32_t, 32> _collides;  // bit b of entry a: layers a and b collide
  std::vector<Rigidbody2D*> _bodies;
  std::vector<Collider2D*> _statics;
  std::vector<Swept> _swept;
  // Touching fixture pairs per collider pair, so a collider of several fixtures starts a contact once. Sorted
  // by key in a vector that only grows, so contacts in steady play allocate nothing.
  std::vector<Touch> _touching;
  std::vector<Touch>::iterator FindTouch(const PairKey& key);
  // Pairs of a collider rebuilt in place before this step: their new contact is no new start.
  std::vector<PairKey> _carried;
  // Trigger overlaps of non-dynamic pairs, kept from step to step and sorted by key, so a step looks each
  // pair it finds up in place and sorts only the pairs that are new.
  std::vector<Overlap> _overlaps;
  std::vector<Overlap> _fresh, _merged;  // scratch, sorted by key
  std::uint32_t _overlapStep = 0;
  std::vector<Overlap>::iterator FindOverlap(const PairKey& key);
  std::vector<Pending> _pending, _delivering;
  std::vector<HandleId> _receivers;
  std::vector<PairKey> _rebuilt;  // scratch for Refresh
  std::vector<b2Fixture*> _candidates;
  std::vector<CastHit> _hits;
  bool _registered = false;
};

}  // namespace Engine::Detail
