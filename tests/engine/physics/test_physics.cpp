/*
 * Builds small 2D scenes, steps them frame by frame and checks contact notices, poses and query
 * results. Objects made by the fixture's Make carry a Recorder, which appends each physics
 * callback to one shared list; tests then filter that list by receiver. One harness step is one
 * physics step of 0.02 s, so falls and sweeps can be worked out from the frame count. Tests that
 * loop over cases open a new harness for each case and, where they read notices, clear the list,
 * since it belongs to the fixture and not to the world.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "harness/harness.h"

namespace Engine {
namespace {

// Names are copied, so a notice stays readable after its objects are destroyed. A trigger notice
// does not fill the velocity, point, normal and otherHasBody fields; read them for collisions
// only.
struct Notice {
  std::string receiver, other;
  bool trigger = false;
  int frame = 0;
  Collider2D* otherCollider = nullptr;
  Vector2 relativeVelocity, point, normal;
  bool otherHasBody = false;
};

// Writes every physics notice of its object into the test's list and runs the test's reaction.
class Recorder : public Component {
 public:
  std::vector<Notice>* notices = nullptr;
  // Runs inside the physics callback, after the notice was stored, so whatever it does to the
  // scene happens in the middle of a batch. Empty means no reaction.
  std::function<void(SceneObject& self)> react;

  void OnCollisionEnter2D(const Collision2D& c) override {
    notices->push_back({Object()->Name(), c.Object()->Name(), false, Time::FrameCount(), c.collider,
                        c.relativeVelocity, c.GetContact(0).point, c.GetContact(0).normal,
                        c.rigidbody != nullptr});
    // In a Collision2D, otherCollider is the receiver's own collider and collider is the one it
    // met.
    EXPECT_EQ(c.otherCollider->Object(), Object());
    EXPECT_GE(c.contactCount, 1);
    if (react) react(*Object());
  }
  void OnTriggerEnter2D(Collider2D* other) override {
    Notice& n = notices->emplace_back();
    n.receiver = Object()->Name();
    n.other = other->Object()->Name();
    n.trigger = true;
    n.frame = Time::FrameCount();
    n.otherCollider = other;
    if (react) react(*Object());
  }
};

class Physics : public ::testing::Test {
 protected:
  SceneObject* Make(const std::string& name, Vector2 at) {
    SceneObject* o = SceneObject::Create(name);
    o->GetTransform()->SetPosition(at);
    o->AddComponentWith<Recorder>([this](Recorder& r) { r.notices = &notices; });
    return o;
  }
  // Gravity scale 0 is for bodies that should stay put or move only as the test tells them. The
  // settings are applied in the callback of AddComponentWith.
  Rigidbody2D* AddBody(SceneObject* o, RigidbodyType2D type, float gravityScale = 1) {
    return o->AddComponentWith<Rigidbody2D>([&](Rigidbody2D& rb) {
      rb.SetBodyType(type);
      rb.SetGravityScale(gravityScale);
    });
  }
  CircleCollider2D* AddCircle(SceneObject* o, float radius, bool trigger = false) {
    return o->AddComponentWith<CircleCollider2D>([&](CircleCollider2D& c) {
      c.SetRadius(radius);
      c.SetIsTrigger(trigger);
    });
  }
  BoxCollider2D* AddBox(SceneObject* o, Vector2 size, bool trigger = false) {
    return o->AddComponentWith<BoxCollider2D>([&](BoxCollider2D& c) {
      c.SetSize(size);
      c.SetIsTrigger(trigger);
    });
  }
  // A collider without a Rigidbody2D is static, so a pin stays where it is placed.
  SceneObject* Pin(const std::string& name, Vector2 at) {
    SceneObject* o = Make(name, at);
    AddCircle(o, 0.1f);
    return o;
  }
  SceneObject* Ball(const std::string& name, Vector2 at) {
    SceneObject* o = Make(name, at);
    AddBody(o, RigidbodyType2D::Dynamic);
    AddCircle(o, 0.1f);
    return o;
  }
  // Returns copies in the order of arrival, so the result stays valid when more notices are added
  // or the list is cleared.
  std::vector<Notice> For(const std::string& receiver) const {
    std::vector<Notice> out;
    for (const Notice& n : notices)
      if (n.receiver == receiver) out.push_back(n);
    return out;
  }
  // Stops after the first step that gives a notice, with that step's whole batch in the list. It
  // returns at once if the list is not empty, so clear it before waiting again. Running out of
  // frames is not reported; the caller has to check.
  void StepUntilNotice(int maxFrames) {
    for (int i = 0; i < maxFrames && notices.empty(); ++i) h.Step();
  }

  Testing::Harness h;
  std::vector<Notice> notices;
};

// ---- contacts ----

TEST_F(Physics, BallDroppedOnPinReportsCollisionStartToBothSides) {
  Pin("pin", {0, 0});
  // The slight sideways offset keeps the normal almost upright: at contact the centres are 0.2
  // apart, so its y part is about 0.99.
  SceneObject* ball = Ball("ball", {0.03f, 1});
  StepUntilNotice(100);
  ASSERT_EQ(notices.size(), 2u);
  // One notice for each side, never two for the same side, although the ball may rest on or bounce
  // off the pin afterwards within its step.
  ASSERT_EQ(For("ball").size(), 1u);
  const Notice b = For("ball")[0], p = For("pin")[0];
  EXPECT_EQ(b.other, "pin");
  EXPECT_EQ(p.other, "ball");
  EXPECT_FALSE(b.otherHasBody);  // a collider without a body is static
  EXPECT_TRUE(p.otherHasBody);
  // After falling about 0.8 m the ball meets the pin at some 4 m/s: the pin's velocity minus the ball's
  // points up.
  EXPECT_GT(b.relativeVelocity.y, 3.0f);
  EXPECT_NEAR(b.relativeVelocity.x, 0, 1e-3f);
  // Both sides describe the same impact, so the relative velocity has the same size and the
  // opposite sign.
  EXPECT_FLOAT_EQ(p.relativeVelocity.y, -b.relativeVelocity.y);
  // The point lies on the pin's rim; each side's normal points from the other towards itself.
  EXPECT_NEAR(Vector2::Distance(b.point, {0, 0}), 0.1f, 0.02f);
  EXPECT_GT(b.normal.y, 0.9f);
  EXPECT_LT(p.normal.y, -0.9f);
  // The body wrote its pose back while falling.
  EXPECT_LT(ball->GetTransform()->Position().y, 0.3f);
  // Compared exactly: after a step the transform holds the body's own position, not a rounded or
  // interpolated one.
  EXPECT_EQ(ball->GetComponent<Rigidbody2D>()->Position(), Vector2(ball->GetTransform()->Position()));
}

TEST_F(Physics, ColliderOfSeveralSegmentsStartsOneContact) {
  Make("floor", {0, 0})->AddComponentWith<EdgeCollider2D>([](EdgeCollider2D& e) {
    e.SetPoints({{-1, 0}, {0, 0}, {1, 0}});
  });
  Ball("ball", {0, 1});
  h.Step(60);
  ASSERT_EQ(For("ball").size(), 1u);  // it lands on the joint, touching both segments
  EXPECT_EQ(For("floor").size(), 1u);
}

// One row of the trigger table. targetType is read only when targetHasBody is true. entries is the
// number of notices expected on each side, not the sum of both.
struct TriggerCase {
  const char* name;
  bool moverHasBody;
  RigidbodyType2D moverType;
  bool moverTrigger;
  bool targetHasBody;
  RigidbodyType2D targetType;
  bool targetTrigger;
  int entries;
};

TEST_F(Physics, TriggerStartsOncePerEntryWhateverTheBodyTypes) {
  using T = RigidbodyType2D;
  const TriggerCase cases[] = {
      {"dynamic ball, slot sensor without body", true, T::Dynamic, false, false, T::Static, true, 2},
      {"dynamic token, sensor on a static body", true, T::Dynamic, false, true, T::Static, true, 2},
      {"kinematic projectile, kinematic fighter", true, T::Kinematic, true, true, T::Kinematic, false, 2},
      {"kinematic projectile, fighter without body", true, T::Kinematic, true, false, T::Static, false, 2},
      {"kinematic token, exit sensor without body", true, T::Kinematic, false, false, T::Static, true, 2},
      {"kinematic projectile, kinematic trigger", true, T::Kinematic, true, true, T::Kinematic, true, 2},
      {"two solid kinematic bodies touch nothing", true, T::Kinematic, false, true, T::Kinematic, false, 0},
      {"static trigger, static collider", true, T::Static, true, false, T::Static, false, 0},
  };
  for (const TriggerCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The newest harness holds the current world, so objects made by the fixture's helpers land in
    // it, and it is this one that must be stepped, not h.
    Testing::Harness fresh;
    notices.clear();
    SceneObject* target = Make("target", {0, 0});
    if (c.targetHasBody) AddBody(target, c.targetType, 0);
    BoxCollider2D* targetCollider = AddBox(target, {1, 1}, c.targetTrigger);
    SceneObject* mover = Make("mover", {-2, 0});
    Rigidbody2D* rb = AddBody(mover, c.moverType, 0);
    CircleCollider2D* moverCollider = AddCircle(mover, 0.2f, c.moverTrigger);
    // In, out the far side, and back in.
    float x = -2;
    for (int i = 0; i < 60; ++i) {
      // Forty frames of +0.1 go from -2 to 2, then twenty of -0.1 return to 0. With a half width
      // of 0.5 and a radius of 0.2 the shapes overlap while |x| is below about 0.7, so the mover
      // enters once on the way out and once on the way back: two entries.
      x += i < 40 ? 0.1f : -0.1f;
      rb->MovePosition({x, 0});
      fresh.Step();
    }
    EXPECT_NEAR(mover->GetTransform()->Position().x, 0, 1e-3f);
    const auto moverSide = For("mover"), targetSide = For("target");
    EXPECT_EQ(moverSide.size(), static_cast<size_t>(c.entries));
    EXPECT_EQ(targetSide.size(), static_cast<size_t>(c.entries));
    // Each side must name the other's collider, and solid pairs with a trigger in them must report
    // a trigger, not a collision.
    for (const Notice& n : moverSide) {
      EXPECT_TRUE(n.trigger);
      EXPECT_EQ(n.otherCollider, targetCollider);
    }
    for (const Notice& n : targetSide) EXPECT_EQ(n.otherCollider, moverCollider);
  }
}

TEST_F(Physics, ShapeRebuiltInPlaceStartsNoNewContact) {
  // A fighter punch-scaled while it stands in a trigger: its collider is rebuilt every step, yet it stays in.
  for (RigidbodyType2D type : {RigidbodyType2D::Dynamic, RigidbodyType2D::Kinematic}) {
    SCOPED_TRACE(type == RigidbodyType2D::Dynamic ? "dynamic" : "kinematic");
    Testing::Harness fresh;
    notices.clear();
    SceneObject* zone = Make("zone", {0, 0});
    AddBody(zone, RigidbodyType2D::Kinematic, 0);
    AddBox(zone, {2, 2}, true);
    SceneObject* hero = Make("hero", {0, 0});
    AddBody(hero, type, 0);
    AddCircle(hero, 0.3f);
    fresh.Step(3);
    ASSERT_EQ(For("hero").size(), 1u);
    for (int i = 0; i < 10; ++i) {
      // The radius alternates between 0.27 and 0.36, well inside the zone's half width of 1, so a
      // second notice could come only from the rebuilding itself.
      hero->GetTransform()->SetLocalScale(Vector3::One() * (i % 2 ? 1.2f : 0.9f));
      fresh.Step();
    }
    EXPECT_EQ(For("hero").size(), 1u);
    hero->GetTransform()->SetPosition({5, 0});
    // Steps at the far position are needed so that the world sees the overlap end; moving away and
    // back between two steps would not show it.
    fresh.Step(3);
    hero->GetTransform()->SetPosition({0, 0});
    fresh.Step(3);
    EXPECT_EQ(For("hero").size(), 2u) << "leaving and coming back is a new start";
  }
}

TEST_F(Physics, LayerMatrixDecidesWhatCollides) {
  Physics2D::SetLayerCollision(3, 4, false);
  // Asked with the layers swapped: the setting holds for the pair, not for one direction.
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(4, 3));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 5));
  Pin("pin a", {0, 0})->SetLayer(4);
  Pin("pin b", {5, 0})->SetLayer(4);
  SceneObject* ghost = Ball("ghost", {0, 1});
  ghost->SetLayer(3);
  SceneObject* solid = Ball("solid", {5, 1});
  solid->SetLayer(5);
  // A kinematic trigger on layer 3 passes through a pin of layer 4 unseen.
  SceneObject* shot = Make("shot", {-11, -2});
  shot->SetLayer(3);
  // The sweep runs from x = -11 to -9.05 in 0.05 steps, straight across pin c at -10.
  Rigidbody2D* shotBody = AddBody(shot, RigidbodyType2D::Kinematic);
  AddCircle(shot, 0.1f, true);
  Pin("pin c", {-10, -2})->SetLayer(4);
  for (int i = 0; i < 40; ++i) {
    shotBody->MovePosition({-11 + 0.05f * i, -2});
    h.Step();
  }
  EXPECT_TRUE(For("ghost").empty());
  EXPECT_TRUE(For("shot").empty());
  // Reaching this depth proves that the ghost fell through its pin; an empty notice list alone
  // would also fit a ball that never moved.
  EXPECT_LT(ghost->GetTransform()->Position().y, -1.0f);
  ASSERT_FALSE(For("solid").empty());
  EXPECT_EQ(For("solid")[0].other, "pin b");

  // Moving an object to another layer takes effect at the next step.
  notices.clear();
  SceneObject* late = Ball("late", {-5, -3});
  late->SetLayer(5);
  Pin("pin d", {-5, -4})->SetLayer(4);
  // This step runs while layer 5 still collides with layer 4, so the later change has to reach a
  // shape that is already in the world.
  h.Step();
  late->SetLayer(3);
  h.Step(40);
  EXPECT_TRUE(For("late").empty());
  // Pin d is at y = -4, so the ball has passed it.
  EXPECT_LT(late->GetTransform()->Position().y, -4.5f);
}

// ---- handlers ----

// The ball lands on two pins at once, so one batch holds two contacts.
class PhysicsHandlers : public Physics {
 protected:
  // Pins at ±0.15 leave a gap of 0.1, narrower than the ball's 0.2, so it cannot slip between
  // them. By symmetry it meets both in the same step, at a height of about 0.13.
  void SetUp() override {
    left = Pin("left", {-0.15f, 0});
    right = Pin("right", {0.15f, 0});
    ball = Ball("ball", {0, 1});
  }
  // Sets the reaction on one Recorder of each object, so the test does not depend on which side is
  // told first. Passing an empty function switches the reactions off again.
  void OnEveryNotice(const std::function<void(SceneObject&)>& react) {
    for (SceneObject* o : {left, right, ball}) o->GetComponent<Recorder>()->react = react;
  }
  SceneObject *left = nullptr, *right = nullptr, *ball = nullptr;
};

TEST_F(PhysicsHandlers, DeactivatingInAHandlerSkipsTheRestOfTheBatch) {
  OnEveryNotice([this](SceneObject&) { ball->SetActive(false); });
  // A second listener on each object: it must not hear of a contact that is over.
  for (SceneObject* o : {left, right, ball})
    o->AddComponentWith<Recorder>([this](Recorder& r) { r.notices = &notices; });
  StepUntilNotice(100);
  // Two contacts with two sides and two listeners each would give eight notices; the first one
  // switches the ball off, and the other seven must not arrive.
  EXPECT_EQ(notices.size(), 1u);
  const float y = ball->GetTransform()->Position().y;
  h.Step(20);
  EXPECT_EQ(notices.size(), 1u);
  // Compared exactly, as a body outside the world must not take part in any step.
  EXPECT_EQ(ball->GetTransform()->Position().y, y);  // out of the world: no motion either

  // Back in the world the body is made again where the object is.
  OnEveryNotice({});
  ball->GetTransform()->SetPosition({3, 1});
  ball->SetActive(true);
  h.Step(20);
  // Twenty steps are 0.4 s, a fall of about 0.8 from y = 1 when the body starts at rest.
  EXPECT_LT(ball->GetTransform()->Position().y, 0.5f);
  EXPECT_NEAR(ball->GetTransform()->Position().x, 3, 1e-4f);
}

TEST_F(PhysicsHandlers, ObjectSwitchedOffAndOnInAHandlerHearsNothingOfItsOldContacts) {
  // Back to the pool and straight out again, as a pooled ball is: the rest of the batch was the old ball's.
  OnEveryNotice([this](SceneObject&) {
    ball->SetActive(false);
    // By the time the batch goes on the ball is active again, so checking only whether it is
    // active would let the old contacts through.
    ball->SetActive(true);
  });
  StepUntilNotice(100);
  EXPECT_EQ(notices.size(), 1u);
  // Still lying on both pins, it starts both contacts afresh at the next step.
  OnEveryNotice({});
  notices.clear();
  h.Step();
  EXPECT_EQ(For("ball").size(), 2u);
  EXPECT_EQ(For("left").size(), 1u);
  EXPECT_EQ(For("right").size(), 1u);
}

TEST_F(PhysicsHandlers, HandlersMayDestroyAndCreateBodies) {
  SceneObject* spawned = nullptr;
  ball->GetComponent<Recorder>()->react = [&](SceneObject&) {
    Destroy(left);
    Destroy(right);
    // Guarded so that a later notice of the ball could not make a second one.
    if (!spawned) spawned = Ball("spawned", {4, 1});
  };
  StepUntilNotice(100);
  // The first notice of the ball destroyed both pins: nothing more of that batch arrives.
  ASSERT_EQ(For("ball").size(), 1u);
  // A pin may have been told of the first contact before the ball was, which gives two notices;
  // otherwise there is one.
  EXPECT_LE(notices.size(), 2u);
  ASSERT_NE(spawned, nullptr);
  h.Step(30);
  EXPECT_LT(ball->GetTransform()->Position().y, -0.5f);  // the pins are gone
  EXPECT_LT(spawned->GetTransform()->Position().y, 0.5f);
  // A body and collider created during a callback must be joined just as they are outside one.
  EXPECT_NE(spawned->GetComponent<Collider2D>()->AttachedRigidbody(), nullptr);
}

// ---- bodies and transforms ----

TEST_F(Physics, DeactivatedOrUnsimulatedBodiesLeaveTheWorld) {
  SceneObject* floor = Make("floor", {0, 0});
  AddBox(floor, {4, 0.2f});
  floor->SetActive(false);
  SceneObject* ball = Ball("ball", {0, 1});
  h.Step(40);
  EXPECT_TRUE(notices.empty());
  // The floor was switched off before the first step, so falling past y = 0 shows that it never
  // entered the world.
  EXPECT_LT(ball->GetTransform()->Position().y, -1.0f);

  // A body that is switched off neither moves nor is found; switched on it goes on from where its object was
  // put.
  floor->SetActive(true);
  Rigidbody2D* rb = ball->GetComponent<Rigidbody2D>();
  rb->SetSimulated(false);
  ball->GetTransform()->SetPosition({0, 1});
  h.Step(10);
  EXPECT_EQ(ball->GetTransform()->Position().y, 1.0f);
  std::array<Collider2D*, 4> found{};
  // Asked without a step in between: switching simulation off must take the shape out of queries
  // at once.
  EXPECT_EQ(Physics2D::OverlapPointNonAlloc({0, 1}, found), 0);
  // Clears the speed of the earlier fall, so that the ball drops onto the floor from rest.
  rb->SetVelocity({});
  rb->SetSimulated(true);
  EXPECT_EQ(Physics2D::OverlapPointNonAlloc({0, 1}, found), 1);
  StepUntilNotice(60);
  ASSERT_FALSE(For("ball").empty());
  EXPECT_EQ(For("ball")[0].other, "floor");
}

// A pooled object put away keeps its body and shape switched off; taken out, it is where it was put.
TEST_F(Physics, PooledBodySwitchedOffAndOnKeepsItsShapeAndTakesThePoseGiven) {
  // The collider can find its body in three ways: it is added after the body, it is there first
  // and is taken over when the body comes, or it sits on a child and finds the body on its parent.
  enum class Layout { BodyFirst, ColliderFirst, ColliderOnChild };
  for (Layout layout : {Layout::BodyFirst, Layout::ColliderFirst, Layout::ColliderOnChild}) {
    SCOPED_TRACE(static_cast<int>(layout));
    Testing::Harness fresh;
    notices.clear();
    SceneObject* shot = Make("shot", {0, 2});
    SceneObject* holder = shot;
    if (layout == Layout::ColliderOnChild) {
      holder = SceneObject::Create("shape", shot->GetTransform());
      // The child needs a Recorder of its own, since Make gives one to the parent only.
      holder->AddComponentWith<Recorder>([this](Recorder& r) { r.notices = &notices; });
    }
    CircleCollider2D* collider = nullptr;
    if (layout == Layout::ColliderFirst) collider = AddCircle(holder, 0.3f, true);
    Rigidbody2D* rb = AddBody(shot, RigidbodyType2D::Dynamic, 0);
    if (layout != Layout::ColliderFirst) collider = AddCircle(holder, 0.3f, true);
    ASSERT_EQ(collider->AttachedRigidbody(), rb);
    fresh.Step();

    shot->SetActive(false);
    std::array<Collider2D*, 2> found{};
    EXPECT_EQ(Physics2D::OverlapPointNonAlloc({0, 2}, found), 0);
    // While parked the collider reports no body, although it is joined to the same one again
    // below.
    EXPECT_EQ(collider->AttachedRigidbody(), nullptr);
    // A ball falls straight through where it sits.
    SceneObject* ball = Ball("ball", {0, 3});
    fresh.Step(40);
    EXPECT_TRUE(notices.empty());
    EXPECT_LT(ball->GetTransform()->Position().y, 1.0f);
    Destroy(ball);

    // Put somewhere else and given a velocity while away.
    shot->GetTransform()->SetPosition({4, 1});
    // Both the pose and the velocity are set while the object is inactive and have to survive
    // until it is switched on.
    rb->SetVelocity({1, 0});
    shot->SetActive(true);
    EXPECT_EQ(collider->AttachedRigidbody(), rb);
    EXPECT_EQ(collider->Radius(), 0.3f);
    EXPECT_TRUE(collider->IsTrigger());
    // The point is 0.25 from the new centre, inside the radius of 0.3, so the shape must be at the
    // new place before any step.
    EXPECT_EQ(Physics2D::OverlapPointNonAlloc({4.25f, 1}, found), 1);
    EXPECT_EQ(found[0], collider);
    EXPECT_EQ(rb->Velocity(), Vector2(1, 0));
    fresh.Step(50);
    // Fifty steps at 1 unit a second make one second: from x = 4 to 5. With gravity scale 0, y
    // stays 1.
    EXPECT_NEAR(shot->GetTransform()->Position().x, 5, 1e-3f);
    EXPECT_NEAR(shot->GetTransform()->Position().y, 1, 1e-5f);

    // Switched off for good, the collider leaves the parked body for a static body of its own.
    rb->SetEnabled(false);
    EXPECT_EQ(collider->AttachedRigidbody(), nullptr);
    // The collider is still found where the shot stopped, 0.25 from its centre, even though its
    // Rigidbody2D is disabled.
    EXPECT_EQ(Physics2D::OverlapPointNonAlloc({5.25f, 1}, found), 1);
    rb->SetEnabled(true);
    EXPECT_EQ(collider->AttachedRigidbody(), rb);
  }
}

// Put away inside a trigger and taken out there again, it enters once more, as a new object would.
TEST_F(Physics, PooledTriggerTakenOutInsideAZoneEntersAgain) {
  SceneObject* zone = Make("zone", {0, 0});
  AddBox(zone, {2, 2}, true);
  SceneObject* token = Make("token", {0, 0});
  AddBody(token, RigidbodyType2D::Kinematic, 0);
  AddCircle(token, 0.2f);
  h.Step(3);
  ASSERT_EQ(For("token").size(), 1u);
  token->SetActive(false);
  // Steps with the token away: the overlap ends without a notice, and the next entry counts as new
  // on both sides.
  h.Step(3);
  token->SetActive(true);
  h.Step(3);
  EXPECT_EQ(For("token").size(), 2u);
  EXPECT_EQ(For("zone").size(), 2u);
}

TEST_F(Physics, TransformAndBodyFollowEachOther) {
  SceneObject* mover = Make("mover", {0, 0});
  Rigidbody2D* kinematic = AddBody(mover, RigidbodyType2D::Kinematic);
  AddCircle(mover, 0.1f);
  kinematic->MovePosition({5, 5});
  kinematic->MovePosition({0.5f, 0.25f});  // the last call wins
  // MovePosition only queues its target; the body stays where it is until the step.
  EXPECT_EQ(kinematic->Position(), Vector2(0, 0));
  h.Step();
  EXPECT_NEAR(mover->GetTransform()->Position().x, 0.5f, 1e-5f);
  EXPECT_NEAR(mover->GetTransform()->Position().y, 0.25f, 1e-5f);
  EXPECT_EQ(kinematic->Velocity(), Vector2(0, 0));  // the sweep leaves no velocity behind

  // Code moving the transform carries the body along before the next step.
  SceneObject* spinner = Make("spinner", {0, 3});
  Rigidbody2D* dynamic = AddBody(spinner, RigidbodyType2D::Dynamic, 0);
  AddBox(spinner, {0.5f, 0.5f});
  dynamic->SetAngularVelocity(90);
  spinner->GetTransform()->SetPosition({2, 3});
  h.Step(50);
  EXPECT_NEAR(dynamic->Position().x, 2, 1e-5f);
  // Ninety degrees a second over fifty steps of 0.02 s is a quarter turn.
  EXPECT_NEAR(spinner->GetTransform()->EulerAngles().z, 90, 0.05f);  // 50 frames are 50 steps
  dynamic->SetPosition({-2, 3});
  // Unlike MovePosition, SetPosition reaches the body and the transform at once, without a step.
  EXPECT_EQ(spinner->GetTransform()->Position().x, -2);
  EXPECT_EQ(dynamic->Position().x, -2);

  // A collider on a child moves with the parent's body; a scaled parent scales a static collider.
  SceneObject* carrier = Make("carrier", {0, 10});
  AddBody(carrier, RigidbodyType2D::Dynamic);
  SceneObject* arm = SceneObject::Create("arm", carrier->GetTransform());
  arm->GetTransform()->SetLocalPosition({1, 0, 0});
  CircleCollider2D* armCollider = AddCircle(arm, 0.2f);
  EXPECT_EQ(armCollider->AttachedRigidbody(), carrier->GetComponent<Rigidbody2D>());
  SceneObject* board = SceneObject::Create("board");
  SceneObject* slot = SceneObject::Create("slot", board->GetTransform());
  AddCircle(slot, 0.5f);
  // Scaled after the slot's collider was made, so the change has to reach an existing shape.
  // Radius 0.5 becomes 1, which is why the point 0.9 from the centre is found below; unscaled it
  // would be missed.
  board->GetTransform()->SetLocalScale({2, 2, 1});
  board->GetTransform()->SetPosition({0, -5});
  h.Step(10);
  std::array<Collider2D*, 4> found{};
  const Vector2 armAt = arm->GetTransform()->Position();
  EXPECT_LT(armAt.y, 9.9f);
  // The arm has fallen about 0.2 with its carrier. The point is 0.15 from the arm's present
  // centre, inside its radius of 0.2.
  ASSERT_EQ(Physics2D::OverlapPointNonAlloc(armAt + Vector2(0.15f, 0), found), 1);
  EXPECT_EQ(found[0], armCollider);
  EXPECT_EQ(Physics2D::OverlapPointNonAlloc({0.9f, -5}, found), 1);
}

TEST_F(Physics, APositionWrittenAfterAMoveWinsOverIt) {
  // What the next step does with a queued move, by what came after it in the frame.
  struct Case {
    const char* name;
    // Runs between two steps and stands for the game code of one frame; only the order of its
    // calls differs between the cases.
    std::function<void(Rigidbody2D&, Transform&)> frame;
    float x;  // where body and transform stand after the step
  };
  const Case cases[] = {
      {"a move alone",
       [](Rigidbody2D& rb, Transform&) {
         rb.MovePosition({0.1f, 0});
       },
       0.1f},
      {"the transform written after the move",
       [](Rigidbody2D& rb, Transform& t) {
         rb.MovePosition({0.1f, 0});
         t.SetPosition({3, 0, 0});
       },
       3},
      {"the transform written before the move",
       [](Rigidbody2D& rb, Transform& t) {
         t.SetPosition({3, 0, 0});
         rb.MovePosition({0.1f, 0});
       },
       0.1f},
      {"the body placed where it stands after the move",
       [](Rigidbody2D& rb, Transform&) {
         rb.MovePosition({0.1f, 0});
         // The body already stands at this position, so the call changes no coordinate. It must
         // still drop the queued move: the call counts, not a difference in position.
         rb.SetPosition({0, 0});
       },
       0},
      {"the move cancelled",
       [](Rigidbody2D& rb, Transform&) {
         rb.MovePosition({0.1f, 0});
         rb.CancelMove();
       },
       0},
  };
  for (RigidbodyType2D type : {RigidbodyType2D::Kinematic, RigidbodyType2D::Dynamic}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(type == RigidbodyType2D::Kinematic ? "kinematic: " : "dynamic: ") + c.name);
      Testing::Harness fresh;
      SceneObject* walker = Make("walker", {0, 0});
      Rigidbody2D* rb = AddBody(walker, type, 0);
      AddBox(walker, {0.8f, 1.4f});
      // Takes the body through one step first, so the case starts from a body the world already
      // knows.
      fresh.Step();
      c.frame(*rb, *walker->GetTransform());
      fresh.Step();
      EXPECT_NEAR(rb->Position().x, c.x, 1e-5f);
      EXPECT_NEAR(walker->GetTransform()->Position().x, c.x, 1e-5f);
      // Nothing of the dropped move is left for a later step, and the next move starts from there.
      fresh.Step();
      EXPECT_NEAR(rb->Position().x, c.x, 1e-5f);
      // A dropped or finished move must not block the next one, whichever way the case ended.
      rb->MovePosition({c.x + 0.1f, 0});
      fresh.Step();
      EXPECT_NEAR(walker->GetTransform()->Position().x, c.x + 0.1f, 1e-5f);
    }
  }
}

TEST_F(Physics, CollidersMoveBetweenBodiesAsBodiesComeAndGo) {
  SceneObject* o = Make("crate", {0, 5});
  BoxCollider2D* box = AddBox(o, {0.5f, 0.5f});
  EXPECT_EQ(box->AttachedRigidbody(), nullptr);
  Rigidbody2D* rb = AddBody(o, RigidbodyType2D::Dynamic);
  EXPECT_EQ(box->AttachedRigidbody(), rb);
  h.Step(10);
  EXPECT_LT(o->GetTransform()->Position().y, 5);
  // Removes only the component. The object and its box stay, and the box has to become static
  // where the crate has fallen to, not where it was created.
  Destroy(rb);
  h.Step();
  EXPECT_EQ(box->AttachedRigidbody(), nullptr);
  const float y = o->GetTransform()->Position().y;
  h.Step(10);
  EXPECT_EQ(o->GetTransform()->Position().y, y);  // static again, and still in the world
  std::array<Collider2D*, 2> found{};
  EXPECT_EQ(Physics2D::OverlapPointNonAlloc({0, y}, found), 1);
}

TEST_F(Physics, CopiesMakeTheirOwnBodies) {
  SceneObject* pattern = Ball("ball", {0, 0});
  // The pattern is inactive, so the copies are switched on by hand after they are placed.
  pattern->SetActive(false);
  SceneObject* a = Instantiate(*pattern, Vector3(0, 5), Quaternion::Identity());
  SceneObject* b = Instantiate(*pattern, Vector3(3, 8), Quaternion::Identity());
  a->SetActive(true);
  b->SetActive(true);
  // Five units a second over ten steps is a shift of 1.0, hence the bound of 0.95. b must keep x =
  // 3 exactly, which it would not if the two shared a body.
  a->GetComponent<Rigidbody2D>()->SetVelocity({5, 0});
  h.Step(10);
  EXPECT_LT(a->GetTransform()->Position().y, 5);
  EXPECT_GT(a->GetTransform()->Position().x, 0.95f);
  EXPECT_LT(b->GetTransform()->Position().y, 8);
  EXPECT_EQ(b->GetTransform()->Position().x, 3);
  EXPECT_EQ(pattern->GetTransform()->Position(), Vector3(0, 0));
  // A copy of a live body starts with its velocity but a body of its own.
  SceneObject* c = Instantiate(*a, Vector3(10, 5), Quaternion::Identity());
  EXPECT_EQ(c->GetComponent<Rigidbody2D>()->Velocity(), a->GetComponent<Rigidbody2D>()->Velocity());
  EXPECT_EQ(c->GetComponent<Collider2D>()->AttachedRigidbody(), c->GetComponent<Rigidbody2D>());
  // With its source destroyed the copy still moves: five steps at speed 5 take it from x = 10 to
  // about 10.5.
  Destroy(a);
  h.Step(5);
  EXPECT_GT(c->GetTransform()->Position().x, 10.3f);
}

// ---- queries ----

TEST_F(Physics, CircleCastListsHitsByDistanceWithinMaskAndBuffer) {
  AddBox(Make("near", {2, 0}), {1, 1});
  SceneObject* middle = Make("middle", {4, 0});
  middle->SetLayer(2);
  Rigidbody2D* middleBody = AddBody(middle, RigidbodyType2D::Kinematic);
  AddBox(middle, {1, 1});
  AddBox(Make("trigger", {6, 0}), {1, 1}, true);
  AddBox(Make("first twin", {8, 0}), {1, 1});
  AddBox(Make("second twin", {8, 0}), {1, 1});
  AddBox(Make("aside", {4, 3}), {1, 1});

  std::array<RaycastHit2D, 8> hits;
  // The direction has length 2, yet the distances below are plain world units: only its heading
  // counts. "aside" is 3 units off the path and is not listed.
  ASSERT_EQ(Physics2D::CircleCastNonAlloc({0, 0}, 0.3f, {2, 0}, hits, 20), 5);
  const char* order[] = {"near", "middle", "trigger", "first twin", "second twin"};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(order[i]);
    EXPECT_EQ(hits[i].collider->Object()->Name(), order[i]);
    // Each centre is at an even x; the circle stops half a box (0.5) plus its radius (0.3) before
    // it. So "near" at 2 gives 1.2 and both twins at 8 give 7.2; the tie is listed in creation
    // order.
    const float expected = 2.0f * (i < 4 ? i + 1 : 4) - 0.8f;
    EXPECT_NEAR(hits[i].distance, expected, 0.02f);
    EXPECT_NEAR(hits[i].fraction, hits[i].distance / 20, 1e-5f);
    EXPECT_NEAR(hits[i].point.x, expected + 0.3f, 0.02f);
    EXPECT_NEAR(hits[i].normal.x, -1, 1e-4f);
    EXPECT_NEAR(hits[i].centroid.x, expected, 0.02f);
  }
  EXPECT_EQ(hits[1].Rigidbody(), middleBody);
  EXPECT_EQ(hits[1].GetTransform(), middle->GetTransform());

  // The mask has one bit for each layer, so 1 << 2 selects layer 2, where only "middle" is. A mask
  // of 0 selects nothing.
  EXPECT_EQ(Physics2D::CircleCastNonAlloc({0, 0}, 0.3f, {1, 0}, hits, 20, 1 << 2), 1);
  EXPECT_EQ(hits[0].collider->Object(), middle);
  EXPECT_EQ(Physics2D::CircleCastNonAlloc({0, 0}, 0.3f, {1, 0}, hits, 20, 0), 0);
  std::array<RaycastHit2D, 2> two;
  // A buffer that is too small keeps the nearest hits, and the returned count is what was written,
  // not what was found.
  ASSERT_EQ(Physics2D::CircleCastNonAlloc({0, 0}, 0.3f, {1, 0}, two, 20), 2);
  EXPECT_EQ(two[1].collider->Object(), middle);

  // Distance 0 (or no direction) is an overlap test at the origin; a longer cast from inside lists that shape
  // first.
  ASSERT_EQ(Physics2D::CircleCastNonAlloc({2.6f, 0}, 0.3f, {1, 0}, hits, 0), 1);
  EXPECT_EQ(hits[0].collider->Object()->Name(), "near");
  EXPECT_EQ(hits[0].distance, 0);
  EXPECT_NEAR(hits[0].point.x, 2.51f, 0.01f);
  EXPECT_NEAR(hits[0].normal.x, 1, 1e-4f);
  // With no direction the distance of 50 is ignored, so only "middle", which contains the origin,
  // is found.
  EXPECT_EQ(Physics2D::CircleCastNonAlloc({4, 0}, 0.1f, {0, 0}, hits, 50), 1);
  // From x = 2 the circle starts inside "near" and reaches "middle" after 1.2; "trigger" would
  // need 3.2, beyond the limit of 3.
  ASSERT_EQ(Physics2D::CircleCastNonAlloc({2, 0}, 0.3f, {1, 0}, hits, 3), 2);
  EXPECT_EQ(hits[0].distance, 0);
  EXPECT_EQ(hits[1].collider->Object(), middle);
}

// build gets a new object at the origin and may move it. When collides is false, the collider must
// make no shape and leave a warning in the log.
struct ShapeCase {
  const char* name;
  std::function<void(SceneObject*)> build;
  bool collides;
};

TEST_F(Physics, EveryShapeKindStandsWhereItsObjectPutsIt) {
  // Each shape's top is at y = 1 on an object at the origin.
  const ShapeCase cases[] = {
      {"circle",
       [](SceneObject* o) {
         o->GetTransform()->SetPosition({0, 0.5f});
         o->AddComponent<CircleCollider2D>();
       },
       true},
      {"circle with offset",
       [](SceneObject* o) {
         o->AddComponentWith<CircleCollider2D>([](CircleCollider2D& c) {
           c.SetRadius(0.25f);
           c.SetOffset({0, 0.75f});
         });
       },
       true},
      {"box on a stretched object",
       [](SceneObject* o) {
         o->GetTransform()->SetLocalScale({1, 4, 1});
         // The height of 0.5 is stretched by 4 to 2, so the top is at 1; without the scale it
         // would be at 0.25.
         o->AddComponentWith<BoxCollider2D>([](BoxCollider2D& c) { c.SetSize({1, 0.5f}); });
       },
       true},
      {"box turned a quarter",
       [](SceneObject* o) {
         o->GetTransform()->SetEulerAngles({0, 0, 90});
         // After the quarter turn the width of 2 stands upright and reaches up to 1; unturned, the
         // top would be at 0.25.
         o->AddComponentWith<BoxCollider2D>([](BoxCollider2D& c) { c.SetSize({2, 0.5f}); });
       },
       true},
      {"triangle",
       [](SceneObject* o) {
         o->AddComponentWith<PolygonCollider2D>([](PolygonCollider2D& c) {
           c.SetPoints({{-1, 0}, {1, 0}, {0, 1}});
         });
       },
       true},
      {"edge",
       [](SceneObject* o) {
         o->AddComponentWith<EdgeCollider2D>([](EdgeCollider2D& c) {
           c.SetPoints({{-1, 0}, {-0.5f, 1}, {0.5f, 1}});
         });
       },
       true},
      {"box of no size",
       [](SceneObject* o) { o->AddComponentWith<BoxCollider2D>([](BoxCollider2D& c) { c.SetSize({}); }); },
       false},
      {"polygon on a line",
       [](SceneObject* o) {
         o->AddComponentWith<PolygonCollider2D>([](PolygonCollider2D& c) {
           // All three corners lie on one diagonal, so the polygon has no area.
           c.SetPoints({{0, 0}, {0.5f, 0.5f}, {1, 1}});
         });
       },
       false},
      {"polygon of twelve corners",
       [](SceneObject* o) {
         std::vector<Vector2> ring;
         for (int i = 0; i < 12; ++i) ring.push_back({std::cos(i * kPi / 6), std::sin(i * kPi / 6)});
         o->AddComponentWith<PolygonCollider2D>([&](PolygonCollider2D& c) { c.SetPoints(ring); });
       },
       false},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Testing::Harness fresh;
    c.build(SceneObject::Create(c.name));
    std::array<RaycastHit2D, 2> hits;
    const int n = Physics2D::CircleCastNonAlloc({0, 5}, 0.1f, {0, -1}, hits, 10);
    // The warning must appear exactly when no shape is made, so a collider that fails silently is
    // caught as well as a needless warning.
    EXPECT_EQ(fresh.Log().Contains(LogLevel::Warning, "too small or malformed"), !c.collides);
    if (!c.collides) {
      EXPECT_EQ(n, 0);
      continue;
    }
    ASSERT_EQ(n, 1);
    // The circle starts at y = 5 and stops its radius of 0.1 above the top at 1, which makes 3.9.
    EXPECT_NEAR(hits[0].distance, 3.9f, 0.02f);
    EXPECT_NEAR(hits[0].point.y, 1, 0.02f);
  }
}

TEST_F(Physics, OverlapPointFindsContainingCollidersInCreationOrder) {
  AddBox(Make("box", {0, 0}), {1, 1});
  SceneObject* circle = Make("circle", {0.2f, 0});
  circle->SetLayer(2);
  AddCircle(circle, 0.5f, true);
  // An edge is a line without an inside, so it is not counted even though its object stands at the
  // queried point.
  Make("edge", {0, 0})->AddComponent<EdgeCollider2D>();
  std::array<Collider2D*, 4> found{};
  ASSERT_EQ(Physics2D::OverlapPointNonAlloc({0, 0}, found), 2);
  EXPECT_EQ(found[0]->Object()->Name(), "box");
  EXPECT_EQ(found[1]->Object(), circle);
  ASSERT_EQ(Physics2D::OverlapPointNonAlloc({0, 0}, found, 1 << 2), 1);
  EXPECT_EQ(found[0]->Object(), circle);
  // A span of one element limits the result to the first collider created, the box.
  EXPECT_EQ(Physics2D::OverlapPointNonAlloc({0, 0}, std::span(found).first(1)), 1);
  EXPECT_EQ(found[0]->Object()->Name(), "box");
  // The point lies outside the box, which ends at x = 0.5, but about 0.41 from the circle's
  // centre, inside its radius of 0.5.
  EXPECT_EQ(Physics2D::OverlapPointNonAlloc({0.6f, 0.1f}, found), 1);
  EXPECT_EQ(Physics2D::OverlapPointNonAlloc({3, 3}, found), 0);
}

// ---- the world ----

std::vector<std::string> RunPinField() {
  Testing::Harness h;
  std::vector<Notice> notices;
  for (int row = 0; row < 6; ++row)
    for (int col = 0; col < 6; ++col) {
      SceneObject* pin = SceneObject::Create("pin " + std::to_string(row * 6 + col));
      pin->GetTransform()->SetPosition({col * 0.5f + (row % 2) * 0.25f, -row * 0.5f});
      pin->AddComponentWith<CircleCollider2D>([](CircleCollider2D& c) { c.SetRadius(0.05f); });
    }
  for (int i = 0; i < 10; ++i) {
    SceneObject* ball = SceneObject::Create("ball " + std::to_string(i));
    // The balls start at different heights and offsets, so their impacts spread over many frames
    // and mix with one another.
    ball->GetTransform()->SetPosition({0.3f * i + 0.01f * i, 1 + 0.2f * i});
    ball->AddComponent<Rigidbody2D>();
    ball->AddComponentWith<CircleCollider2D>([](CircleCollider2D& c) {
      c.SetRadius(0.1f);
      c.SetBounciness(0.3f);
    });
    ball->AddComponentWith<Recorder>([&notices](Recorder& r) { r.notices = &notices; });
  }
  h.Step(150);
  std::vector<std::string> sequence;
  for (const Notice& n : notices)
    sequence.push_back(std::to_string(n.frame) + " " + n.receiver + " " + n.other);
  return sequence;
}

TEST(PhysicsWorld, SameSceneGivesSameContactSequence) {
  const std::vector<std::string> first = RunPinField();
  // Guards the comparison below: two empty runs would also be equal.
  EXPECT_GT(first.size(), 20u);
  EXPECT_EQ(RunPinField(), first);
}

TEST(PhysicsWorld, ResetStartsFromDefaults) {
  {
    // The inner scope ends this world, with its changed settings and its ball, before the next one
    // is made.
    Testing::Harness h;
    Physics2D::SetGravity({0, 0});
    Physics2D::SetLayerCollision(1, 2, false);
    SceneObject* ball = SceneObject::Create("ball");
    ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<CircleCollider2D>();
    h.Step(10);
    // With gravity at zero the ball must stay exactly at its start, which shows that the setting
    // took effect before the reset is tested.
    EXPECT_EQ(ball->GetTransform()->Position(), Vector3(0, 0));
    // Layer 40 is outside the valid range, so the call must log an error that names the range.
    Physics2D::SetLayerCollision(1, 40, false);
    EXPECT_TRUE(h.Log().Contains(LogLevel::Error, "0 to 31"));
  }
  Testing::Harness h;
  EXPECT_EQ(Physics2D::Gravity(), Vector2(0, -9.81f));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(1, 2));
  std::array<Collider2D*, 2> found{};
  // The first world's ball stood at this point; finding nothing shows that its collider did not
  // carry over.
  EXPECT_EQ(Physics2D::OverlapPointNonAlloc({0, 0}, found), 0);
}

}  // namespace
}  // namespace Engine
