/*
 * Ties rigidbody and collider components to the Box2D bodies and fixtures that PhysicsWorld steps.
 * An enabled collider puts its fixtures on the nearest live Rigidbody2D at or above its object, or
 * on a body of its own when there is none. Disabling parks bodies with their fixtures switched
 * off, so enabling again can reuse them. Whichever of body and collider is enabled first, the
 * colliders end on the right body, because a body coming or going makes the affected ones detach
 * and attach again. The Physics2D functions at the end forward to the same world.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/physics/internal/physics_world.h"

namespace Engine {
namespace {
using Detail::PhysicsWorld;

// Dynamic leaves the switch instead of returning, so a value outside the enum also ends as a
// dynamic body.
b2BodyType ToB2(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    case RigidbodyType2D::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

// The first serial is 1. Pair keys order two colliders by serial, so no two colliders may share
// one.
std::uint64_t NextSerial() {
  static std::uint64_t next = 0;
  return ++next;
}
}  // namespace

// ---- bodies ----

Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : Component(o),
      _bodyType(o._bodyType),
      _simulated(o._simulated),
      _gravityScale(o._gravityScale),
      _velocity(o.Velocity()),
      _angularVelocity(o.AngularVelocity()) {}

// DestroyBody also clears the colliders' links to this body, so a collider destroyed later finds
// no body and has nothing to undo.
Rigidbody2D::~Rigidbody2D() {
  if (_body) DestroyBody();
}

namespace {
// The colliders of the object and its active children, as they are found in the tree, without a list.
template <class F>
void ForEachCollider(const Transform* t, F&& f) {
  for (const auto& c : t->Object()->Components())
    if (auto* collider = dynamic_cast<Collider2D*>(c.get()); collider && !collider->IsDestroyed())
      f(collider);
  // Inactive children are skipped with their whole subtree; their colliders look for a body when
  // they are enabled themselves.
  for (const Transform* child : t->Children())
    if (child->Object()->ActiveInHierarchy()) ForEachCollider(child, f);
}
}  // namespace

// The first enable creates the Box2D body from the stored settings; later ones wake the parked
// body. Both end by claiming colliders below that now have this as their nearest body.
void Rigidbody2D::OnEnable() {
  PhysicsWorld& world = PhysicsWorld::Get();
  const Transform::Pose pose = GetTransform()->WorldPose();
  if (!_body) {
    b2BodyDef def;
    def.type = ToB2(_bodyType);
    def.linearVelocity = {_velocity.x, _velocity.y};
    // Components speak degrees, Box2D radians: 180 degrees per second goes in as about 3.14.
    def.angularVelocity = _angularVelocity * kDeg2Rad;
    def.gravityScale = _gravityScale;
    def.enabled = _simulated;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    _body = world.CreateBody(def, pose, _seen);
    world.Add(this);
  } else {
    // Back from its pool: the parked body takes the object's pose and the velocity it had or was given.
    world.PullPose(_body, pose, _seen);
    _body->SetLinearVelocity({_velocity.x, _velocity.y});
    _body->SetAngularVelocity(_angularVelocity * kDeg2Rad);
    _body->SetAwake(true);
    // Runs from the back because Detach erases the collider from this list; the elements that
    // shift down have already been handled.
    for (size_t i = _colliders.size(); i-- > 0;) {
      Collider2D* c = _colliders[i];
      if (c->StaysInPlay() && c->OnItsBody())
        world.Refresh(*c, Object(), pose);
      else
        c->Detach();  // switched off, removed or moved away while parked
    }
    // Enabled only after pose and fixtures are settled, so Box2D enters the fixtures in its broad
    // phase where they now belong.
    _body->SetEnabled(_simulated);
  }
  // Must be set before the walk below: FindBody passes over bodies that are not on, so no collider
  // would move here.
  _on = true;
  // Colliders enabled before this body (static until now, or on a body further up) move onto it.
  ForEachCollider(GetTransform(), [this](Collider2D* c) {
    // A collider without a body has not been enabled yet and will attach by itself. One with
    // another live body nearer to it finds that one and stays there.
    if (c->_attached != this && c->Body() && c->FindBody() == this) {
      c->Detach();
      c->Attach();
    }
  });
}

void Rigidbody2D::OnDisable() {
  // Velocity() answers from the body only while it is live, so both speeds are saved before
  // anything is switched off. OnEnable hands them back.
  _velocity = Velocity();
  _angularVelocity = AngularVelocity();
  // Cleared before the loop so that Attach does not find this same body again and goes on to one
  // further up.
  _on = false;
  _move.reset();
  PhysicsWorld& world = PhysicsWorld::Get();
  // The colliders going out with the body stay parked on it with their fixtures. Those that stay in the world
  // when only this body goes become static or join a body further up.
  for (size_t i = _colliders.size(); i-- > 0;) {
    Collider2D* c = _colliders[i];
    world.Forget(*c);
    if (c->StaysInPlay()) {
      c->Detach();
      c->Attach();
    }
  }
  _body->SetEnabled(false);
}

void Rigidbody2D::DestroyBody() {
  // Detach would erase from the list being walked, so the links are cut by hand. The fixtures go
  // first, since DestroyFixtures reaches the body through `_attached`.
  for (Collider2D* c : _colliders) {
    c->DestroyFixtures();
    c->_attached = nullptr;
  }
  _colliders.clear();
  PhysicsWorld& world = PhysicsWorld::Get();
  world.Remove(this);
  world.World().DestroyBody(_body);
  _body = nullptr;
}

// Asks the object's state rather than `_on`, so during an activation it can already be true before
// this body's own OnEnable has run.
bool Rigidbody2D::StaysInPlay() const {
  return Enabled() && !IsDestroyed() && Object()->ActiveInHierarchy();
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  _bodyType = type;
  if (_body) _body->SetType(ToB2(type));
}

void Rigidbody2D::SetSimulated(bool simulated) {
  if (_simulated == simulated) return;
  _simulated = simulated;
  // Without a live body only the flag is kept; OnEnable applies it.
  if (!LiveBody()) return;
  PhysicsWorld& world = PhysicsWorld::Get();
  if (simulated) {
    // The transform may have been carried elsewhere while the body was out.
    world.PullPose(_body, GetTransform()->WorldPose(), _seen);
    _body->SetEnabled(true);
  } else {
    for (Collider2D* c : _colliders) world.Forget(*c);
    _body->SetEnabled(false);
  }
}

void Rigidbody2D::SetGravityScale(float scale) {
  _gravityScale = scale;
  if (!_body) return;
  _body->SetGravityScale(scale);
  // A sleeping body would not react to the new scale until something else woke it.
  _body->SetAwake(true);
}

Vector2 Rigidbody2D::Position() const {
  if (!LiveBody()) return GetTransform()->Position();
  return {_body->GetPosition().x, _body->GetPosition().y};
}

// A jump, not a motion: the transform moves with its z kept, a queued move is dropped, and a live
// body follows at once.
void Rigidbody2D::SetPosition(Vector2 position) {
  Transform* t = GetTransform();
  t->SetPosition({position.x, position.y, t->Position().z});
  _move.reset();
  if (LiveBody()) PhysicsWorld::Get().PullPose(_body, t->WorldPose(), _seen);
}

// Only queues the target, along with where the transform stood when asked; a second call replaces
// the first. Without a live body the call does nothing.
void Rigidbody2D::MovePosition(Vector2 position) {
  if (LiveBody()) _move = QueuedMove{position, Detail::PoseOf(*GetTransform()).position};
}

Vector2 Rigidbody2D::Velocity() const {
  if (!LiveBody()) return _velocity;
  return {_body->GetLinearVelocity().x, _body->GetLinearVelocity().y};
}

// While the body is not live the value waits in the field, and the next OnEnable gives it to the
// body.
void Rigidbody2D::SetVelocity(Vector2 velocity) {
  if (LiveBody())
    _body->SetLinearVelocity({velocity.x, velocity.y});
  else
    _velocity = velocity;
}

float Rigidbody2D::AngularVelocity() const {
  return LiveBody() ? _body->GetAngularVelocity() * kRad2Deg : _angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (LiveBody())
    _body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
  else
    _angularVelocity = degreesPerSecond;
}

// ---- colliders ----

Collider2D::Collider2D() : _serial(NextSerial()) {}

// The copy takes the settings but no fixtures or body links, and gets its own serial so that pairs
// can tell it from the original.
Collider2D::Collider2D(const Collider2D& o)
    : Component(o),
      _isTrigger(o._isTrigger),
      _friction(o._friction),
      _bounciness(o._bounciness),
      _offset(o._offset),
      _serial(NextSerial()) {
  // Copies are made while loading: room for the one shape most colliders have, made when the copy plays.
  _fixtures.reserve(1);
}

// Renumbers the copy's colliders in the order the visit meets them. Those already holding fixtures
// or a body keep their serial, because pairs recorded under it would no longer match.
void TakeCreationOrder(SceneObject& copy) {
  Detail::VisitTree(
      &copy, true,
      [](const SceneObject* o, void*) {
        for (const auto& c : o->Components())
          if (auto* collider = Detail::As<Collider2D>(c.get());
              collider && collider->_fixtures.empty() && !collider->_attached && !collider->_ownBody)
            collider->_serial = NextSerial();
        return false;
      },
      nullptr);
}

Collider2D::~Collider2D() {
  Detach();
}

// A collider still parked on the right body leaves the work to that body. One parked on its own
// body reuses it if no rigidbody has appeared above; otherwise it lets go and attaches afresh.
void Collider2D::OnEnable() {
  if (_attached) {
    // Parked on its body: the body brings it back, now or later in this activation.
    if (OnItsBody() && (_attached->_on || _attached->StaysInPlay())) return;
    Detach();
  } else if (_ownBody) {
    if (!FindBody()) {
      PhysicsWorld& world = PhysicsWorld::Get();
      const Transform::Pose pose = GetTransform()->WorldPose();
      world.PullPose(_ownBody, pose, _ownSeen);
      world.Refresh(*this, Object(), pose);
      _ownBody->SetEnabled(true);
      return;
    }
    Detach();  // a body came while it was away
  }
  Attach();
}

void Collider2D::OnDisable() {
  // Pending contacts carry this count, which tells those recorded before the disable from later
  // ones.
  ++_life;
  PhysicsWorld& world = PhysicsWorld::Get();
  // If the body plays on, the fixtures must leave it now; if the body is going out too, they stay
  // parked on it.
  if (_attached && _attached->_on && _attached->StaysInPlay()) return Detach();  // the body stays without it
  // Parked: its own body goes off now, a body it is attached to with its own disable.
  world.Forget(*this);
  if (_ownBody) _ownBody->SetEnabled(false);
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
  return _attached && _attached->_on ? _attached : nullptr;
}

bool Collider2D::StaysInPlay() const {
  return Enabled() && !IsDestroyed() && Object()->ActiveInHierarchy();
}

// Moved under another object while parked, it belongs to another body.
bool Collider2D::OnItsBody() const {
  return GetTransform()->IsChildOf(_attached->GetTransform());
}

// Starts at the collider's own object and climbs, so the nearest live body wins.
Rigidbody2D* Collider2D::FindBody() const {
  for (Transform* t = GetTransform(); t; t = t->Parent())
    for (const auto& c : t->Object()->Components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->_on && !rb->IsDestroyed()) return rb;
  return nullptr;
}

// At most one of `_attached` and `_ownBody` is set; null means the collider is not in the physics
// world.
b2Body* Collider2D::Body() const {
  return _attached ? _attached->_body : _ownBody;
}

// Expects no current body. The frame has to be worked out before MakeFixtures, which places the
// shapes by it.
void Collider2D::Attach() {
  PhysicsWorld& world = PhysicsWorld::Get();
  if (Rigidbody2D* rb = FindBody()) {
    _attached = rb;
    rb->_colliders.push_back(this);
    _frame = world.FrameFor(*this, rb->Object(), rb->GetTransform()->WorldPose());
  } else {
    const Transform::Pose pose = GetTransform()->WorldPose();
    // A default b2BodyDef is static, so a collider without a rigidbody stands still.
    _ownBody = world.CreateBody(b2BodyDef(), pose, _ownSeen);
    world.Add(this);
    _frame = world.FrameFor(*this, Object(), pose);
  }
  MakeFixtures();
}

void Collider2D::Detach() {
  if (!Body()) return;
  // Comes first, while Body() still leads to the body that holds the fixtures.
  DestroyFixtures();
  PhysicsWorld& world = PhysicsWorld::Get();
  if (_attached) {
    std::erase(_attached->_colliders, this);
    _attached = nullptr;
  } else {
    world.Remove(this);
    world.World().DestroyBody(_ownBody);
    _ownBody = nullptr;
  }
}

void Collider2D::MakeFixtures() {
  _layer = Object()->Layer();
  Detail::ShapeBuilder shapes(*this, Body(), _frame);
  BuildShapes(shapes);
}

void Collider2D::DestroyFixtures(bool forget) {
  if (forget) PhysicsWorld::Get().Forget(*this);
  b2Body* body = Body();
  for (b2Fixture* f : _fixtures) body->DestroyFixture(f);
  _fixtures.clear();
}

// For changes Box2D cannot make on a living fixture here. Without a body there is nothing to do,
// as Attach will read the new values.
void Collider2D::Rebuild() {
  if (!Body()) return;
  DestroyFixtures();
  MakeFixtures();
}

void Collider2D::SetIsTrigger(bool trigger) {
  if (_isTrigger == trigger) return;
  _isTrigger = trigger;
  Rebuild();
}

void Collider2D::SetFriction(float friction) {
  _friction = friction;
  // Box2D mixes friction when a contact is created, so this call alone leaves existing contacts at
  // their old value. Bounciness below behaves alike.
  for (b2Fixture* f : _fixtures) f->SetFriction(friction);
}

void Collider2D::SetBounciness(float bounciness) {
  _bounciness = bounciness;
  for (b2Fixture* f : _fixtures) f->SetRestitution(bounciness);
}

void Collider2D::SetOffset(Vector2 offset) {
  _offset = offset;
  Rebuild();
}

void CircleCollider2D::SetRadius(float radius) {
  _radius = radius;
  Rebuild();
}
void CircleCollider2D::BuildShapes(Detail::ShapeBuilder& shapes) const {
  shapes.Circle({}, _radius);
}

void BoxCollider2D::SetSize(Vector2 size) {
  _size = size;
  Rebuild();
}
void BoxCollider2D::BuildShapes(Detail::ShapeBuilder& shapes) const {
  // Size is the full extent: {2, 1} gives corners from (-1, -0.5) to (1, 0.5).
  const Vector2 h = _size / 2;
  const Vector2 corners[] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
  shapes.Polygon(corners);
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
  _points = std::move(points);
  Rebuild();
}
void PolygonCollider2D::BuildShapes(Detail::ShapeBuilder& shapes) const {
  shapes.Polygon(_points);
}

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
  _points = std::move(points);
  Rebuild();
}
void EdgeCollider2D::BuildShapes(Detail::ShapeBuilder& shapes) const {
  // An open chain: 4 points make 3 edges, and the last is not joined to the first. Starting at 1
  // makes nothing for zero or one point.
  for (size_t i = 1; i < _points.size(); ++i) shapes.Edge(_points[i - 1], _points[i]);
}

// ---- notices and hits ----

SceneObject* Collision2D::Object() const {
  // A hit on a child's collider reports the object carrying the rigidbody, not the child.
  return rigidbody ? rigidbody->Object() : collider->Object();
}
Transform* Collision2D::GetTransform() const {
  return Object()->GetTransform();
}

Rigidbody2D* RaycastHit2D::Rigidbody() const {
  return collider ? collider->AttachedRigidbody() : nullptr;
}
// Prefers the rigidbody's transform, which a parked body does not supply; null when nothing was
// hit.
Transform* RaycastHit2D::GetTransform() const {
  if (Rigidbody2D* rb = Rigidbody()) return rb->GetTransform();
  return collider ? collider->GetTransform() : nullptr;
}

// ---- the world ----

namespace Physics2D {

Vector2 Gravity() {
  return PhysicsWorld::Get().Gravity();
}
void SetGravity(Vector2 gravity) {
  PhysicsWorld::Get().SetGravity(gravity);
}

void SetLayerCollision(int layerA, int layerB, bool collide) {
  PhysicsWorld::Get().SetLayerCollision(layerA, layerB, collide);
}
// The sense is opposite to SetLayerCollision: after passing `collide` as false there, this returns
// true.
bool GetIgnoreLayerCollision(int layerA, int layerB) {
  return !PhysicsWorld::Get().LayersCollide(layerA, layerB);
}

int CircleCastNonAlloc(Vector2 origin, float radius, Vector2 direction, std::span<RaycastHit2D> results,
                       float distance, int layerMask) {
  return PhysicsWorld::Get().CircleCast(origin, radius, direction, results, distance, layerMask);
}

int OverlapPointNonAlloc(Vector2 point, std::span<Collider2D*> results, int layerMask) {
  return PhysicsWorld::Get().OverlapPoint(point, results, layerMask);
}

}  // namespace Physics2D

}  // namespace Engine
