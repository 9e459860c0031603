/*
 * Runs a Box2D world in step with the scene's transforms. Each physics step pulls moved transforms
 * into the bodies, advances the simulation, writes changed body poses back, tests the trigger
 * pairs that Box2D leaves out, and then hands the gathered notices to the components. Contact
 * callbacks arrive while Box2D is at work, so they record notices in a pending list and handlers
 * run after the step. Notices name colliders by handle id, since an earlier handler may have
 * destroyed them. Collider serials put each pair in one fixed order and settle the order of query
 * results.
 */
#include "engine/physics/internal/physics_world.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "engine/core/log.h"

namespace Engine::Detail {
namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Far beyond any level; keeps the swept box of an endless cast finite.
constexpr float kMaxCastDistance = 10000;
// A child collider whose place in its body moved less than this keeps its fixtures.
constexpr float kFrameTolerance = 1e-5f;

b2Vec2 ToB2(Vector2 v) {
  return {v.x, v.y};
}
Vector2 FromB2(const b2Vec2& v) {
  return {v.x, v.y};
}
// Reads the turn about z from where the x axis ends up, in radians from -pi to pi. A quarter turn
// sends (1, 0) to (0, 1), and atan2(1, 0) gives pi/2.
float AngleOf(const Quaternion& q) {
  const Vector3 right = q * Vector3::Right();
  return std::atan2(right.y, right.x);
}
// Quaternion::Euler(0, 0, degrees) to the bit, without composing the two turns of 0 for every moving body.
Quaternion TurnZ(float radians) {
  // Going to degrees and back looks redundant, but it repeats the rounding that the match to the
  // bit rests on.
  const float half = radians * kRad2Deg * kDeg2Rad * 0.5f;
  return {0, 0, std::sin(half), std::cos(half)};
}
// Exact, unlike the quaternion's own equality, which would miss a slow turn.
bool Same(const Quaternion& a, const Quaternion& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
bool Near(float a, float b) {
  return std::fabs(a - b) <= kFrameTolerance;
}
Collider2D* ColliderOf(b2Fixture* f) {
  // ShapeBuilder::Add stores the owning collider in the fixtures it makes, which is what makes
  // this cast valid.
  return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}
std::uint32_t LayerBit(int layer) {
  // A layer outside 0 to 31 yields no bit, so it matches no mask and the shift stays within the
  // word. Callers also use the zero as a range check.
  return layer >= 0 && layer < 32 ? 1u << layer : 0u;
}
bool Live(const Collider2D* c) {
  return c && c->IsActiveAndEnabled();
}
// Queries see only colliders in play: one going out with its body may still have fixtures for a moment.
bool InMask(const Collider2D& c, int mask) {
  return Live(&c) && (LayerBit(c.Object()->Layer()) & static_cast<std::uint32_t>(mask)) != 0;
}
template <class T>
T* Resolve(HandleId id) {
  // The cast does not check the type: pass only ids taken from an object of type T.
  return static_cast<T*>(ObjectStore::Resolve(id));
}

template <class F>
void QueryAABB(b2World& world, const b2AABB& box, F&& report) {
  // Returning true keeps the walk going to the last hit. Box2D compares bounding boxes only, so a
  // reported fixture may still miss; callers test the shape themselves.
  struct Query : b2QueryCallback {
    F& f;
    explicit Query(F& fn) : f(fn) {}
    bool ReportFixture(b2Fixture* fixture) override {
      f(fixture);
      return true;
    }
  } query(report);
  world.QueryAABB(&query, box);
}

// b2TestOverlap of two fixtures' first children, without its general distance search for the pairs that
// crowd a battle: two circles (shots) get the search's own sums, and a circle whose centre lies inside a
// polygon's core (a shot inside a fighter) overlaps it whatever the search's rounding.
bool TriggerOverlap(const b2Fixture& f, const b2Fixture& g) {
  const b2Shape* a = f.GetShape();
  const b2Shape* b = g.GetShape();
  const b2Transform& xa = f.GetBody()->GetTransform();
  const b2Transform& xb = g.GetBody()->GetTransform();
  const auto circles = b2Shape::e_circle;
  if (a->GetType() == circles && b->GetType() == circles) {
    const float d = b2Distance(b2Mul(xa, static_cast<const b2CircleShape*>(a)->m_p),
                               b2Mul(xb, static_cast<const b2CircleShape*>(b)->m_p));
    const float radii = a->m_radius + b->m_radius;
    // A gap below ten epsilons still counts as overlap. Radii 0.5 and 0.25 with centres 0.7 apart
    // overlap, since 0.7 is not above 0.75; at 0.8 the gap of 0.05 is far too wide.
    return !(d > radii && d > b2_epsilon) || d - radii < 10.0f * b2_epsilon;
  }
  const bool circleFirst = a->GetType() == circles && b->GetType() == b2Shape::e_polygon;
  if (circleFirst || (a->GetType() == b2Shape::e_polygon && b->GetType() == circles)) {
    const auto* circle = static_cast<const b2CircleShape*>(circleFirst ? a : b);
    const auto* polygon = static_cast<const b2PolygonShape*>(circleFirst ? b : a);
    // Taken into the polygon's own frame, where its vertices and normals are stored.
    const b2Vec2 centre = b2MulT(circleFirst ? xb : xa, b2Mul(circleFirst ? xa : xb, circle->m_p));
    bool inside = true;
    for (int i = 0; i < polygon->m_count && inside; ++i)
      inside = b2Dot(polygon->m_normals[i], centre - polygon->m_vertices[i]) < 0;
    // Only a centre strictly behind every edge is decided here. One on or beyond an edge may still
    // overlap by its radius, so it goes on to the full test.
    if (inside) return true;
  }
  return b2TestOverlap(a, 0, b, 0, xa, xb);
}

// Andrew's monotone chain over points welded closer than the solver's slop; counter-clockwise, into `hull`.
// Shapes are rebuilt every step while a fighter is scaled, so the lists are kept from one hull to the next.
void ConvexHull(std::span<const b2Vec2> points, std::vector<b2Vec2>& hull) {
  static std::vector<b2Vec2> distinct;
  distinct.clear();
  hull.clear();
  for (const b2Vec2& p : points)
    if (std::none_of(distinct.begin(), distinct.end(), [&p](const b2Vec2& q) {
          // Compared with the points already kept, so the first of a cluster stays and the later
          // ones are dropped.
          return b2DistanceSquared(p, q) < b2_linearSlop * b2_linearSlop;
        }))
      distinct.push_back(p);
  std::sort(distinct.begin(), distinct.end(),
            [](const b2Vec2& a, const b2Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Leaves the hull empty, which Polygon turns into a rejection.
  if (distinct.size() < 3) return;
  hull.resize(2 * distinct.size());
  size_t k = 0;
  auto turnsLeft = [&hull, &k](const b2Vec2& p) {
    // Zero counts as no turn, so a point on a straight edge is dropped: for (0, 0), (1, 0), (2, 0)
    // the cross product is 0 and (1, 0) is popped.
    return b2Cross(hull[k - 1] - hull[k - 2], p - hull[k - 2]) > 0;
  };
  for (const b2Vec2& p : distinct) {
    while (k >= 2 && !turnsLeft(p)) --k;
    hull[k++] = p;
  }
  // The upper chain runs back from the last point but one. Starting `lower` at k + 1 keeps its
  // pops from eating into the finished lower chain.
  for (size_t i = distinct.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && !turnsLeft(distinct[i])) --k;
    hull[k++] = distinct[i];
  }
  // The upper chain closes on the starting point, so the last entry repeats the first and is cut
  // off. A unit square ends with k = 5 and keeps 4 points.
  hull.resize(k - 1);
}

float Area(const std::vector<b2Vec2>& polygon) {
  float twice = 0;
  // Shoelace sum, positive for a counter-clockwise outline. The unit square from (0, 0) adds 0 + 1
  // + 1 + 0, which halves to an area of 1.
  for (size_t i = 0; i < polygon.size(); ++i) twice += b2Cross(polygon[i], polygon[(i + 1) % polygon.size()]);
  return twice / 2;
}
}  // namespace

Transform::Pose PoseOf(const Transform& t) {
  // A root's local placement is its world placement, so it is read directly, without going through
  // the world cache.
  if (t.Parent()) return t.WorldPose();
  return {t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
}

// ---- shapes ----

ShapeBuilder::ShapeBuilder(Collider2D& collider, b2Body* body, Collider2D::ShapeFrame frame)
    : _collider(collider), _body(body), _frame(frame) {}

// The order matters: offset in local units, then scale, turn and shift into the body. With offset
// (1, 0), scale (2, 2), a quarter turn and position (0, 3), the local point (0, 0) becomes (2, 0),
// then (0, 2), then (0, 5).
b2Vec2 ShapeBuilder::Map(Vector2 local) const {
  const Vector2 p = Vector2::Scale(local + _collider._offset, _frame.scale);
  const float c = std::cos(_frame.angle), s = std::sin(_frame.angle);
  return {c * p.x - s * p.y + _frame.position.x, s * p.x + c * p.y + _frame.position.y};
}

void ShapeBuilder::Circle(Vector2 center, float radius) {
  // A circle cannot be stretched into an ellipse, so the larger axis decides: radius 0.5 under
  // scale (-2, 1) gives 1.
  const float r = radius * std::max(std::fabs(_frame.scale.x), std::fabs(_frame.scale.y));
  // Written as a negation so that a NaN radius is rejected along with zero and negative ones.
  if (!(r > 0)) return Reject();
  b2CircleShape shape;
  shape.m_p = Map(center);
  shape.m_radius = r;
  Add(shape);
}

void ShapeBuilder::Polygon(std::span<const Vector2> points) {
  static std::vector<b2Vec2> mapped, hull;  // kept between shapes, like the hull's own list
  mapped.clear();
  for (Vector2 p : points) mapped.push_back(Map(p));
  ConvexHull(mapped, hull);
  // Box2D aborts on fewer than 3 hull points, more than 8, or a sliver.
  if (hull.size() < 3 || hull.size() > b2_maxPolygonVertices || Area(hull) < 1e-6f) return Reject();
  b2PolygonShape shape;
  shape.Set(hull.data(), static_cast<int32>(hull.size()));
  Add(shape);
}

void ShapeBuilder::Edge(Vector2 a, Vector2 b) {
  const b2Vec2 from = Map(a), to = Map(b);
  if (b2DistanceSquared(from, to) < b2_linearSlop * b2_linearSlop) return Reject();
  b2EdgeShape shape;
  shape.SetTwoSided(from, to);
  Add(shape);
}

// The fixture keeps a raw pointer to its collider and the collider one to the fixture, so each
// must let go before the other is freed. Friction, bounciness and the trigger flag are copied at
// this moment; a later change of those fields does not reach the fixture by itself.
void ShapeBuilder::Add(const b2Shape& shape) {
  b2FixtureDef def;
  def.shape = &shape;
  def.density = 1;
  def.friction = _collider._friction;
  def.restitution = _collider._bounciness;
  def.isSensor = _collider._isTrigger;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&_collider);
  _collider._fixtures.push_back(_body->CreateFixture(&def));
}

void ShapeBuilder::Reject() {
  // One warning per builder, so a collider with many bad shapes does not flood the log.
  if (_warned) return;
  _warned = true;
  Log::Warning("A collider shape is too small or malformed to collide", _collider.Name());
}

// ---- the world ----

PhysicsWorld& PhysicsWorld::Get() {
  static PhysicsWorld world;
  // OnReset leaves this flag alone, and World::Reset leaves the list of systems alone, so one
  // registration lasts across resets.
  if (!world._registered) {
    world._registered = true;
    World::AddSystem(&world);
  }
  return world;
}

PhysicsWorld::PhysicsWorld() {
  // All bits set: every layer collides with every other until SetLayerCollision says otherwise.
  _collides.fill(~0u);
}

b2World& PhysicsWorld::World() {
  // Made on first need and freed by OnReset, so methods that can run without a world test _world
  // instead of calling this. Gravity set earlier waits in _gravity and is handed over here.
  if (!_world) {
    _world = std::make_unique<b2World>(ToB2(_gravity));
    _world->SetContactListener(this);
    _world->SetContactFilter(this);
  }
  return *_world;
}

void PhysicsWorld::SetGravity(Vector2 gravity) {
  _gravity = gravity;
  if (_world) _world->SetGravity(ToB2(gravity));
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (!LayerBit(a) || !LayerBit(b)) {
    Log::Error("Physics layers run from 0 to 31", std::to_string(a) + ", " + std::to_string(b));
    return;
  }
  // Both rows change together, which keeps the table symmetric and lets LayersCollide take its
  // layers in either order. Switching off 3 against 5 clears bit 5 in row 3 and bit 3 in row 5.
  if (collide) {
    _collides[a] |= LayerBit(b);
    _collides[b] |= LayerBit(a);
  } else {
    _collides[a] &= ~LayerBit(b);
    _collides[b] &= ~LayerBit(a);
  }
  if (!_world) return;
  // Box2D does not filter an existing contact again by itself. Refilter flags the contacts for
  // another look at the next step, so pairs already touching follow the new table too.
  for (b2Body* body = _world->GetBodyList(); body; body = body->GetNext())
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  // The test of `a` comes first because it also guards the index into the table.
  return LayerBit(a) && (_collides[a] & LayerBit(b));
}

b2Body* PhysicsWorld::CreateBody(b2BodyDef def, const Transform::Pose& pose, Rigidbody2D::SeenPose& seen) {
  // `seen` starts equal to the new body, so neither PullPose nor PushPoses finds a change until
  // the transform or the body really moves.
  seen = {pose.position, pose.rotation, {pose.position.x, pose.position.y}, AngleOf(pose.rotation)};
  def.position = ToB2(seen.bodyPosition);
  def.angle = seen.bodyAngle;
  return World().CreateBody(&def);
}

template <class T>
void PhysicsWorld::Enlist(std::vector<T*>& list, T* member) {
  // The member remembers its index so that Delist need not search. It must not be in a list
  // already, or the old index would be lost.
  member->_slot = static_cast<int>(list.size());
  list.push_back(member);
}
template <class T>
void PhysicsWorld::Delist(std::vector<T*>& list, T* member) {
  // The last entry fills the gap, in constant time but without keeping the order: removing slot 1
  // of 4 moves the member of slot 3 there. The removed member's slot is cleared last, because it
  // may itself be the last entry.
  list[member->_slot] = list.back();
  list[member->_slot]->_slot = member->_slot;
  list.pop_back();
  member->_slot = -1;
}
void PhysicsWorld::Add(Rigidbody2D* body) {
  Enlist(_bodies, body);
}
void PhysicsWorld::Remove(Rigidbody2D* body) {
  Delist(_bodies, body);
}
void PhysicsWorld::Add(Collider2D* staticCollider) {
  Enlist(_statics, staticCollider);
}
void PhysicsWorld::Remove(Collider2D* staticCollider) {
  Delist(_statics, staticCollider);
}

Collider2D::ShapeFrame PhysicsWorld::FrameFor(const Collider2D& collider, const SceneObject* bodyObject,
                                              const Transform::Pose& bodyPose) const {
  // Box2D applies the body's position and angle itself but knows no scale, so on the body's own
  // object only the scale goes into the shape.
  if (collider.Object() == bodyObject) return {{}, 0, {bodyPose.scale.x, bodyPose.scale.y}};
  const Transform::Pose own = collider.GetTransform()->WorldPose();
  const float bodyAngle = AngleOf(bodyPose.rotation);
  // Turns the world offset back by the body's angle. With the body at (1, 0) after a quarter turn
  // and the child at (1, 2), the offset (0, 2) becomes (2, 0) in the body.
  const b2Vec2 local = b2MulT(b2Rot(bodyAngle), ToB2(Vector2(own.position - bodyPose.position)));
  return {FromB2(local), AngleOf(own.rotation) - bodyAngle, {own.scale.x, own.scale.y}};
}

void PhysicsWorld::Forget(const Collider2D& collider) {
  // With the pair forgotten, an overlap found later is reported as new. Erasing keeps the rest
  // sorted, as FindOverlap needs.
  std::erase_if(_overlaps,
                [s = collider._serial](const Overlap& o) { return o.key.lo == s || o.key.hi == s; });
}

void PhysicsWorld::PullPose(b2Body* body, const Transform::Pose& pose, Rigidbody2D::SeenPose& seen) {
  // Compares with the pose last seen on the transform, not with the body, so only a change from
  // outside the simulation is pulled in. Writing the pose on every step would also keep resting
  // bodies awake.
  if (pose.position == seen.position && Same(pose.rotation, seen.rotation)) return;
  seen.position = pose.position;
  seen.rotation = pose.rotation;
  seen.bodyPosition = {pose.position.x, pose.position.y};
  seen.bodyAngle = AngleOf(pose.rotation);
  body->SetTransform(ToB2(seen.bodyPosition), seen.bodyAngle);
  // SetTransform alone does not wake a sleeping body.
  body->SetAwake(true);
}

// ---- the step ----

void PhysicsWorld::OnPhysicsStep(float dt) {
  if (!_world) return;
  // The order is fixed: transforms go in before the step and come out after it, overlaps are
  // tested at the final poses, and handlers run last, when Box2D is no longer locked and bodies
  // may be created or destroyed.
  PullPoses(dt);
  _world->Step(dt, kVelocityIterations, kPositionIterations);
  // A carried pair that did not touch again during this step has parted, so its next contact
  // counts as new.
  _carried.clear();
  PushPoses();
  FindNonDynamicOverlaps();
  Deliver();
}

void PhysicsWorld::PullPoses(float dt) {
  for (Rigidbody2D* rb : _bodies) {
    if (!rb->_on) continue;
    const Transform::Pose pose = PoseOf(*rb->GetTransform());
    PullPose(rb->_body, pose, rb->_seen);
    for (Collider2D* c : rb->_colliders) Refresh(*c, rb->Object(), pose);
    if (!rb->_move) continue;
    // A position written after the move was asked for (a stage placing the hero, a push) is the newer word.
    if (pose.position != rb->_move->from) {
      rb->_move.reset();
      continue;
    }
    b2Body* body = rb->_body;
    const b2Vec2 target = ToB2(rb->_move->target);
    const b2Vec2 step = target - body->GetPosition();
    // Cleared before the enabled check, so a move asked of a disabled body is dropped and does not
    // fire once the body is enabled.
    rb->_move.reset();
    if (!body->IsEnabled()) continue;
    body->SetAwake(true);
    // Box2D clamps a step's travel; longer moves jump.
    if (rb->_bodyType == RigidbodyType2D::Kinematic && step.Length() < b2_maxTranslation / 2) {
      // The body travels by velocity so that it meets what lies on its way. The speed is chosen to
      // arrive in exactly one step: 0.1 units in 0.02 s needs 5 units per second. The old velocity
      // is kept for PushPoses to put back.
      _swept.push_back({body, body->GetLinearVelocity()});
      body->SetLinearVelocity((1 / dt) * step);
    } else {
      // Bodies that are not kinematic, and long moves, are set down at the target without touching
      // anything in between.
      body->SetTransform(target, body->GetAngle());
    }
  }
  for (Collider2D* c : _statics) {
    if (!c->_ownBody->IsEnabled()) continue;  // parked
    const Transform::Pose pose = PoseOf(*c->GetTransform());
    PullPose(c->_ownBody, pose, c->_ownSeen);
    Refresh(*c, c->Object(), pose);
  }
}

void PhysicsWorld::Refresh(Collider2D& c, const SceneObject* bodyObject, const Transform::Pose& bodyPose) {
  // Compared with the frame the fixtures were built from, not with that of the last step, so slow
  // drift adds up until it counts. At 0.4e-5 per step the third step reaches 1.2e-5, passes the
  // tolerance and rebuilds.
  const Collider2D::ShapeFrame frame = FrameFor(c, bodyObject, bodyPose);
  const Collider2D::ShapeFrame& built = c._frame;
  if (!Near(frame.position.x, built.position.x) || !Near(frame.position.y, built.position.y) ||
      !Near(frame.angle, built.angle) || !Near(frame.scale.x, built.scale.x) ||
      !Near(frame.scale.y, built.scale.y)) {
    c._frame = frame;
    // A shape rebuilt in place (a scale tween, a moved child collider) still touches what it touched: those
    // pairs must not start again.
    _rebuilt.clear();
    // Collected before the fixtures go, because destroying them makes Box2D call EndContact, which
    // erases the pairs from _touching.
    for (const Touch& t : _touching)
      if (t.key.lo == c._serial || t.key.hi == c._serial) _rebuilt.push_back(t.key);
    c.DestroyFixtures(false);
    // BeginContact finds these keys when the new fixtures touch and holds back the notice.
    _carried.insert(_carried.end(), _rebuilt.begin(), _rebuilt.end());
    c.MakeFixtures();
  } else if (c.Object()->Layer() != c._layer) {
    // ShouldCollide reads this cached layer, not the object's, so it must be up to date when Box2D
    // filters the flagged contacts again.
    c._layer = c.Object()->Layer();
    for (b2Fixture* f : c._fixtures) f->Refilter();
  }
}

void PhysicsWorld::PushPoses() {
  // The speed set in PullPoses was only a means to reach the target; left in place, the body would
  // glide on during the next step.
  for (const Swept& s : _swept) s.body->SetLinearVelocity(s.velocity);
  _swept.clear();
  for (Rigidbody2D* rb : _bodies) {
    if (!rb->_on) continue;
    const b2Body* body = rb->_body;
    Rigidbody2D::SeenPose& seen = rb->_seen;
    const Vector2 position = FromB2(body->GetPosition());
    const float angle = body->GetAngle();
    // Only bodies the simulation has moved since the last exchange are written, so a resting body
    // leaves its transform and the caches below it alone.
    if (position == seen.bodyPosition && angle == seen.bodyAngle) continue;
    Transform& t = *rb->GetTransform();
    // Box2D knows only the plane, so z comes from the last seen pose. Position and angle are
    // written separately: a body that only slides keeps whatever rotation its transform has, tilt
    // included.
    if (position != seen.bodyPosition) t.SetPosition({position.x, position.y, seen.position.z});
    if (angle != seen.bodyAngle) t.SetRotation(TurnZ(angle));
    // Read back rather than assumed: going through a parent's placement can round the numbers, and
    // PullPose would then take the difference for a move from outside and push it into the body.
    const Transform::Pose written = PoseOf(t);
    seen = {written.position, written.rotation, position, angle};
  }
}

// Box2D makes no contacts between two non-dynamic bodies, yet a kinematic projectile must see a kinematic or
// static fighter, and a kinematic token the static exit sensor. So after each step the triggers of those
// pairs are tested here, where at least one side is kinematic and one fixture is a sensor, and each new
// overlap is reported once, like a contact start. Static against static stays silent.
void PhysicsWorld::FindNonDynamicOverlaps() {
  // Each pass stamps the overlaps it finds again. Those left with an older stamp have ended and
  // are erased after the scan, so a later return is reported anew.
  const std::uint32_t step = ++_overlapStep;
  _fresh.clear();
  auto scanned = [](const Rigidbody2D* rb) {
    return rb && rb->_bodyType == RigidbodyType2D::Kinematic && rb->_on && rb->_body->IsEnabled();
  };
  for (Rigidbody2D* rb : _bodies) {
    if (!scanned(rb)) continue;
    for (Collider2D* c : rb->_colliders) {
      for (b2Fixture* f : c->_fixtures) {
        QueryAABB(*_world, f->GetAABB(0), [&](b2Fixture* g) {
          const b2Body* other = g->GetBody();
          // Pairs with a dynamic body get contacts from Box2D itself and would be reported twice
          // if they were taken here.
          if (other == f->GetBody() || other->GetType() == b2_dynamicBody) return;
          if (!f->IsSensor() && !g->IsSensor()) return;
          Collider2D* d = ColliderOf(g);
          // Two scanned bodies find each other from both sides: the pair is taken from the lower one's.
          if (d && d->_serial < c->_serial && scanned(d->_attached) && d->_attached->_body == other) return;
          if (!Live(c) || !Live(d) || !LayersCollide(c->_layer, d->_layer)) return;
          if (!TriggerOverlap(*f, *g)) return;
          const bool first = c->_serial < d->_serial;
          // Ordering the serials makes 7 with 3 and 3 with 7 the same pair; the ids stored beside
          // the key follow the same order.
          const PairKey key{std::min(c->_serial, d->_serial), std::max(c->_serial, d->_serial)};
          // A known pair is only stamped, which is why it is not reported again. New ones wait in
          // _fresh, since _overlaps must stay sorted while the scan searches it.
          if (auto kept = FindOverlap(key); kept != _overlaps.end() && kept->key == key)
            kept->seen = step;
          else
            _fresh.push_back({key, first ? c->Id() : d->Id(), first ? d->Id() : c->Id(), step});
        });
      }
    }
  }
  std::erase_if(_overlaps, [step](const Overlap& o) { return o.seen != step; });
  if (_fresh.empty()) return;
  auto byKey = [](const Overlap& x, const Overlap& y) {
    return x.key.lo < y.key.lo || (x.key.lo == y.key.lo && x.key.hi < y.key.hi);
  };
  // Colliders with several fixtures can add the same pair more than once. Sorting brings the
  // copies together, and one notice per pair remains.
  std::sort(_fresh.begin(), _fresh.end(), byKey);
  _fresh.erase(std::unique(_fresh.begin(), _fresh.end(),
                           [](const Overlap& x, const Overlap& y) { return x.key == y.key; }),
               _fresh.end());
  for (const Overlap& o : _fresh)
    if (auto* a = Resolve<Collider2D>(o.a), *b = Resolve<Collider2D>(o.b); a && b)
      _pending.push_back(Record(*a, *b, true));
  _merged.clear();
  // Both lists are sorted by the same key and share no pair, so the merge keeps the order that
  // FindOverlap relies on. The swap lets both buffers be used again.
  std::merge(_overlaps.begin(), _overlaps.end(), _fresh.begin(), _fresh.end(), std::back_inserter(_merged),
             byKey);
  std::swap(_overlaps, _merged);
}

std::vector<PhysicsWorld::Overlap>::iterator PhysicsWorld::FindOverlap(const PairKey& key) {
  // Gives the pair's place or, when it is absent, the place where it would go, so callers must
  // check for the end and compare the key.
  return std::lower_bound(_overlaps.begin(), _overlaps.end(), key, [](const Overlap& o, const PairKey& k) {
    return o.key.lo < k.lo || (o.key.lo == k.lo && o.key.hi < k.hi);
  });
}

// ---- contacts ----

PhysicsWorld::PairKey PhysicsWorld::KeyOf(b2Contact& contact) {
  const std::uint64_t a = ColliderOf(contact.GetFixtureA())->_serial,
                      b = ColliderOf(contact.GetFixtureB())->_serial;
  return {std::min(a, b), std::max(a, b)};
}

std::vector<PhysicsWorld::Touch>::iterator PhysicsWorld::FindTouch(const PairKey& key) {
  // BeginContact also inserts at the place returned here, which keeps the list sorted.
  return std::lower_bound(_touching.begin(), _touching.end(), key, [](const Touch& t, const PairKey& k) {
    return t.key.lo < k.lo || (t.key.lo == k.lo && t.key.hi < k.hi);
  });
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
  const PairKey key = KeyOf(*contact);
  auto touch = FindTouch(key);
  // Box2D reports fixture pairs, while a notice is due per collider pair. When a collider with two
  // fixtures lands on a floor, the count goes to 1 and then 2, and only the first gives a notice.
  // EndContact counts back and drops the pair at 0.
  if (touch != _touching.end() && touch->key == key) {
    if (++touch->fixturePairs > 1) return;
  } else {
    _touching.insert(touch, {key, 1});
  }
  // The pair was touching before its shape was rebuilt, so it is counted but not announced. The
  // mark is used up here, so that a later contact is reported again.
  if (auto carried = std::find(_carried.begin(), _carried.end(), key); carried != _carried.end()) {
    _carried.erase(carried);
    return;
  }
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Pending p = Record(*ColliderOf(fa), *ColliderOf(fb), fa->IsSensor() || fb->IsSensor());
  // A sensor contact has no contact points. For a solid one the geometry is copied now, because
  // the contact may be gone by the time the notice is delivered.
  if (!p.trigger) {
    b2WorldManifold m;
    contact->GetWorldManifold(&m);
    p.count = contact->GetManifold()->pointCount;
    p.normal = FromB2(m.normal);
    for (int i = 0; i < p.count; ++i) {
      p.points[i] = FromB2(m.points[i]);
      p.separations[i] = m.separations[i];
    }
    // Velocity of b's body as seen from a's at the first contact point, so the spin of both bodies
    // counts too.
    p.relativeVelocity = FromB2(fb->GetBody()->GetLinearVelocityFromWorldPoint(m.points[0]) -
                                fa->GetBody()->GetLinearVelocityFromWorldPoint(m.points[0]));
  }
  _pending.push_back(p);
}

void PhysicsWorld::EndContact(b2Contact* contact) {
  const PairKey key = KeyOf(*contact);
  auto touch = FindTouch(key);
  if (touch != _touching.end() && touch->key == key && --touch->fixturePairs == 0) _touching.erase(touch);
}

PhysicsWorld::Pending PhysicsWorld::Record(const Collider2D& a, const Collider2D& b, bool trigger) {
  Pending p;
  p.a = a.Id();
  p.b = b.Id();
  p.lifeA = a._life;
  p.lifeB = b._life;
  p.trigger = trigger;
  return p;
}

// Both colliders still take part, without having been switched off and on since the notice was recorded.
bool PhysicsWorld::Current(const Pending& p) {
  const Collider2D* a = Resolve<Collider2D>(p.a);
  const Collider2D* b = Resolve<Collider2D>(p.b);
  return Live(a) && Live(b) && a->_life == p.lifeA && b->_life == p.lifeB;
}

bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  // Takes the place of Box2D's default filter, so the category and mask bits of fixtures have no
  // say; the layer table alone decides.
  return LayersCollide(ColliderOf(a)->_layer, ColliderOf(b)->_layer);
}

void PhysicsWorld::Deliver() {
  // Swapped out first, so that anything recorded while handlers run waits for the next step
  // instead of growing the list under the loop.
  std::swap(_pending, _delivering);
  for (const Pending& p : _delivering) {
    Deliver(p, true);
    Deliver(p, false);
  }
  _delivering.clear();
}

// To the collider's object and, when its body sits on another object, to that one too.
void PhysicsWorld::Deliver(const Pending& p, bool sideA) {
  const Collider2D* self = Resolve<Collider2D>(sideA ? p.a : p.b);
  // `self` may be null until this check has passed; it must stay ahead of the first use.
  if (!Current(p)) return;
  const HandleId own = self->Object()->Id();
  const Rigidbody2D* rb = self->AttachedRigidbody();
  // Without the comparison, an object holding both collider and body would be told twice. Both ids
  // are taken before the first Notify, whose handlers may destroy the body.
  const HandleId bodyObject = rb && rb->Object() != self->Object() ? rb->Object()->Id() : HandleId{};
  Notify(own, p, sideA);
  Notify(bodyObject, p, sideA);
}

// Handlers may destroy or deactivate either side: each notice first checks that both colliders still take
// part.
void PhysicsWorld::Notify(HandleId target, const Pending& p, bool sideA) {
  const SceneObject* object = Resolve<SceneObject>(target);
  if (!object) return;
  // The shared list is used as a stack from `first` on, and trimmed back at the end. It holds ids,
  // not pointers, because a handler may destroy components; ones added during the round are not
  // told.
  const size_t first = _receivers.size();
  for (const auto& c : object->Components()) _receivers.push_back(c->Id());
  for (size_t i = first; i < _receivers.size(); ++i) {
    // Losing either collider ends the round for all remaining receivers, whereas a receiver that
    // is gone or inactive is only passed over.
    if (!Current(p)) break;
    Collider2D* self = Resolve<Collider2D>(sideA ? p.a : p.b);
    Collider2D* other = Resolve<Collider2D>(sideA ? p.b : p.a);
    Component* receiver = Resolve<Component>(_receivers[i]);
    if (!receiver || !receiver->IsActiveAndEnabled()) continue;
    if (p.trigger) {
      receiver->OnTriggerEnter2D(other);
      continue;
    }
    // Box2D's normal points from a to b; each side sees it pointing at itself.
    const float towardsA = sideA ? -1.0f : 1.0f;
    Collision2D collision;
    collision.collider = other;
    collision.otherCollider = self;
    collision.rigidbody = other->AttachedRigidbody();
    collision.otherRigidbody = self->AttachedRigidbody();
    // The other side's velocity relative to the receiver's: with a at rest and b falling at 5, a
    // is told (0, -5) and b (0, 5).
    collision.relativeVelocity = sideA ? p.relativeVelocity : -p.relativeVelocity;
    collision.contactCount = p.count;
    for (int k = 0; k < p.count; ++k)
      collision.contacts[k] = {p.points[k], p.normal * towardsA, p.separations[k]};
    receiver->OnCollisionEnter2D(collision);
  }
  _receivers.resize(first);
}

// ---- queries ----

int PhysicsWorld::CircleCast(Vector2 origin, float radius, Vector2 direction, std::span<RaycastHit2D> results,
                             float distance, int layerMask) {
  if (!_world || results.empty()) return 0;
  const float r = radius > 0 ? radius : 0;
  const float length = direction.Magnitude();
  // Without a direction or a positive distance the reach is 0, and the cast becomes an overlap
  // test at the origin.
  const float reach = length > 0 && distance > 0 ? std::min(distance, kMaxCastDistance) : 0;
  const b2Vec2 dir = length > 0 ? b2Vec2(direction.x / length, direction.y / length) : b2Vec2(0, 0);
  const b2Vec2 from = ToB2(origin), to = from + reach * dir;
  // Covers the circle's whole path: radius 1 from (0, 0) to (5, 0) searches from (-1, -1) to (6,
  // 1).
  b2AABB box;
  box.lowerBound = b2Min(from, to) - b2Vec2(r, r);
  box.upperBound = b2Max(from, to) + b2Vec2(r, r);
  _candidates.clear();
  QueryAABB(*_world, box, [&](b2Fixture* f) {
    if (InMask(*ColliderOf(f), layerMask)) _candidates.push_back(f);
  });

  b2CircleShape circle;
  circle.m_radius = r;
  const b2Transform start(from, b2Rot(0));
  const b2Vec2 centre(0, 0);
  _hits.clear();
  for (b2Fixture* f : _candidates) {
    const b2Transform& xf = f->GetBody()->GetTransform();
    CastHit h{ColliderOf(f)->_serial, {}};
    h.hit.collider = ColliderOf(f);
    if (b2TestOverlap(&circle, 0, f->GetShape(), 0, start, xf)) {
      // Touching at the start: the nearest surface point, or the origin when it lies inside the shape.
      b2DistanceInput in;
      in.proxyA.Set(f->GetShape(), 0);
      // The origin goes in as a bare point, not as the circle, so the distance found is the gap
      // between the circle's centre and the surface, and 0 means that the centre is inside.
      in.proxyB.Set(&centre, 1, 0);
      in.transformA = xf;
      in.transformB = start;
      in.useRadii = true;
      b2SimplexCache cache;
      cache.count = 0;
      b2DistanceOutput out;
      b2Distance(&out, &cache, &in);
      const bool outside = out.distance > 0;
      h.hit.point = outside ? FromB2(out.pointA) : origin;
      // With no gap there is no direction to the surface, so the normal faces against the cast,
      // and is zero when the cast has no direction.
      h.hit.normal = outside ? FromB2(from - out.pointA).Normalized() : FromB2(-dir);
      h.hit.centroid = origin;
    } else {
      if (reach == 0) continue;
      b2ShapeCastInput in;
      in.proxyA.Set(f->GetShape(), 0);
      in.proxyB.Set(&circle, 0);
      in.transformA = xf;
      in.transformB = start;
      in.translationB = reach * dir;
      b2ShapeCastOutput out;
      if (!b2ShapeCast(&out, &in)) continue;
      // lambda is the part of the sweep covered at first touch: 0.25 of a reach of 8 gives a
      // distance of 2.
      h.hit.distance = out.lambda * reach;
      h.hit.fraction = out.lambda;
      h.hit.point = FromB2(out.point);
      h.hit.normal = FromB2(out.normal);
      h.hit.centroid = FromB2(from + h.hit.distance * dir);
    }
    _hits.push_back(h);
  }
  // One hit per collider, its nearest; then by distance, ties in creation order.
  std::sort(_hits.begin(), _hits.end(), [](const CastHit& a, const CastHit& b) {
    return a.serial < b.serial || (a.serial == b.serial && a.hit.distance < b.hit.distance);
  });
  _hits.erase(std::unique(_hits.begin(), _hits.end(),
                          [](const CastHit& a, const CastHit& b) { return a.serial == b.serial; }),
              _hits.end());
  // Serials are unique now, so sorting on both keys keeps creation order among equal distances without the
  // scratch buffer a stable sort takes on every cast.
  std::sort(_hits.begin(), _hits.end(), [](const CastHit& a, const CastHit& b) {
    return a.hit.distance < b.hit.distance || (a.hit.distance == b.hit.distance && a.serial < b.serial);
  });
  // When the span is too short, the farthest hits are the ones left out.
  const size_t n = std::min(_hits.size(), results.size());
  for (size_t i = 0; i < n; ++i) results[i] = _hits[i].hit;
  return static_cast<int>(n);
}

int PhysicsWorld::OverlapPoint(Vector2 point, std::span<Collider2D*> results, int layerMask) {
  if (!_world || results.empty()) return 0;
  const b2Vec2 p = ToB2(point);
  b2AABB box;
  box.lowerBound = p;
  box.upperBound = p;
  _candidates.clear();
  QueryAABB(*_world, box, [&](b2Fixture* f) {
    // The box search only narrows the choice; TestPoint decides on the shape itself. Box2D's edges
    // contain no point, so edge fixtures are not found here.
    if (InMask(*ColliderOf(f), layerMask) && f->TestPoint(p)) _candidates.push_back(f);
  });
  // Brings the fixtures of one collider together for the unique below, and leaves the results in
  // creation order.
  std::sort(_candidates.begin(), _candidates.end(),
            [](b2Fixture* a, b2Fixture* b) { return ColliderOf(a)->_serial < ColliderOf(b)->_serial; });
  _candidates.erase(std::unique(_candidates.begin(), _candidates.end(),
                                [](b2Fixture* a, b2Fixture* b) { return ColliderOf(a) == ColliderOf(b); }),
                    _candidates.end());
  const size_t n = std::min(_candidates.size(), results.size());
  for (size_t i = 0; i < n; ++i) results[i] = ColliderOf(_candidates[i]);
  return static_cast<int>(n);
}

// ---- reset ----

void PhysicsWorld::OnReset() {
  // Every object is gone by now; whatever still points into the world lets go of it before it is freed.
  for (Rigidbody2D* rb : _bodies) {
    // Bodies and fixtures belong to the Box2D world and are freed with it, so the pointers to them
    // are dropped here, not destroyed one by one.
    for (Collider2D* c : rb->_colliders) {
      c->_fixtures.clear();
      c->_attached = nullptr;
    }
    rb->_colliders.clear();
    rb->_body = nullptr;
    rb->_slot = -1;
  }
  for (Collider2D* c : _statics) {
    c->_fixtures.clear();
    c->_ownBody = nullptr;
    c->_slot = -1;
  }
  _bodies.clear();
  _statics.clear();
  _swept.clear();
  _touching.clear();
  _carried.clear();
  _overlaps.clear();
  _fresh.clear();
  _merged.clear();
  _pending.clear();
  // Comes after the lists that hold raw body pointers are emptied. The next call of World() builds
  // a new one with the default gravity set below.
  _world.reset();
  _gravity = {0, -9.81f};
  _collides.fill(~0u);
}

}  // namespace Engine::Detail
