/*
 * Runs punches, shakes and paths on a bare transform and checks where the object stands on the way
 * and at the end. Each test loops over a table of cases, makes the tween, steps the harness frame
 * by frame and compares. Frames last 0.02 s, so a punch of 0.3 s takes 15 of them. Loops that wait
 * for a tween to end have a frame cap, so one that never ends fails an expectation instead of
 * hanging the suite.
 */
#include "engine/tween/transform_tweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "tween_test.h"

namespace Engine {
namespace {

TEST_F(TweenTest, PunchesAndShakesWobbleAndEndWhereTheyStarted) {
  struct Case {
    const char* name;
    std::function<Tween(Transform*)> make;
    std::function<Vector3(const Transform*)> read;
    Vector3 limit;    // largest offset on each axis
    Vector3 towards;  // the first swing's direction, when there is one
  };
  auto position = [](const Transform* t) { return t->LocalPosition(); };
  auto scale = [](const Transform* t) { return t->LocalScale(); };
  // A turn is read as the direction of the rotated x axis, so it shares the per-axis limits with
  // positions and scales. Turning about z leaves the z component at 0, which the limit {1, 1, 0}
  // holds it to.
  auto turned = [](const Transform* t) { return t->LocalRotation() * Vector3::Right(); };
  const std::vector<Case> cases{
      {"punch position",
       [](Transform* t) {
         return Tweens::PunchPosition(t, {0, -0.3f, 0}, 0.3f);
       },
       position,
       {0, 0.3f, 0},
       {0, -1, 0}},
      {"punch scale",
       [](Transform* t) {
         return Tweens::PunchScale(t, {0.3f, 0.3f, 0.3f}, 0.3f, 10, 1);
       },
       scale,
       {0.3f, 0.3f, 0.3f},
       {1, 1, 1}},
      {"shake position",
       [](Transform* t) {
         return Tweens::ShakePosition(t, 0.5f, {1, 0.5f, 0});
       },
       position,
       {1, 0.5f, 0},
       {}},
      {"shake scale",
       [](Transform* t) {
         return Tweens::ShakeScale(t, 0.5f, {0.2f, 0.2f, 0.2f});
       },
       scale,
       {0.2f, 0.2f, 0.2f},
       {}},
      {"shake rotation",
       [](Transform* t) {
         return Tweens::ShakeRotation(t, 2, {0, 0, 25}, 5, 45);
       },
       turned,
       {1, 1, 0},
       {}},
  };
  for (const Case& c : cases) {
    Transform* t = NewTransform({1, 2, 0});
    t->SetLocalScale({1, 1, 1});
    // The start is neither the origin nor the identity rotation, so an end at zero is not mistaken
    // for an end at the start.
    t->SetLocalEulerAngles({0, 0, 10});
    const Vector3 start = c.read(t);
    Tween tween = c.make(t);
    h.Step();
    // Shakes leave towards at zero, which skips the direction check for them.
    if (c.towards != Vector3::Zero()) {
      EXPECT_GT(Vector3::Dot(c.read(t) - start, c.towards), 0) << c.name;
    }
    float moved = 0;
    for (int frame = 0; frame < 200 && tween.IsActive(); ++frame) {
      Vector3 offset = c.read(t) - start;
      moved = std::max(moved, offset.Magnitude());
      EXPECT_LE(std::fabs(offset.x), c.limit.x + 1e-5f) << c.name;
      EXPECT_LE(std::fabs(offset.y), c.limit.y + 1e-5f) << c.name;
      EXPECT_LE(std::fabs(offset.z), c.limit.z + 1e-5f) << c.name;
      h.Step();
    }
    EXPECT_FALSE(tween.IsActive()) << c.name;
    // A tween that never wrote anything would pass the limits above, so it must also have moved by
    // a visible amount.
    EXPECT_GT(moved, 0.05f) << c.name;
    EXPECT_EQ(c.read(t), start) << c.name;
  }
}

TEST_F(TweenTest, PathRunsThroughItsPointsAndEndsOnTheLast) {
  struct Case {
    PathType type;
    std::vector<Vector3> points;
    Vector2 middle;  // halfway along the second segment
  };
  const std::vector<Vector3> square{{1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  std::vector<Vector3> fromHere = square;
  fromHere.insert(fromHere.begin(), Vector3::Zero());  // the start again costs no time
  // The 0.6 s are 30 frames over three legs of length 1, so each leg takes 10. Halfway between (1,
  // 0) and (1, 1) a Catmull-Rom curve lies at (-P0 + 9 P1 + 9 P2 - P3) / 16; with the neighbours
  // (0, 0) and (0, 1) that gives x = 18 / 16 = 1.125 and y = (9 - 1) / 16 = 0.5.
  for (const Case& c :
       {Case{PathType::Linear, square, {1, 0.5f}}, Case{PathType::CatmullRom, square, {1.125f, 0.5f}},
        Case{PathType::CatmullRom, fromHere, {1.125f, 0.5f}}}) {
    Transform* t = NewTransform();
    Tween path = Tweens::Path(t, c.points, 0.6f, c.type).SetEase(Ease::Linear);
    auto at = [t] { return Vector2(t->Position()); };
    h.Step(10);
    EXPECT_NEAR(Vector2::Distance(at(), {1, 0}), 0, 1e-4f) << static_cast<int>(c.type);
    h.Step(5);
    EXPECT_NEAR(Vector2::Distance(at(), c.middle), 0, 1e-4f) << static_cast<int>(c.type);
    h.Step(5);
    EXPECT_NEAR(Vector2::Distance(at(), {1, 1}), 0, 1e-4f) << static_cast<int>(c.type);
    h.Step(10);
    EXPECT_EQ(t->Position(), Vector3(0, 1, 0));
    EXPECT_FALSE(path.IsActive());
  }
}

// Set back by the code, then punched or shaken again while the first runs: both end, and the object rests
// where the code put it.
TEST_F(TweenTest, ASecondPunchOrShakeOverARunningOneEndsWhereTheCodeSetIt) {
  struct Case {
    const char* name;
    std::function<Tween(Transform*)> make;
    std::function<void(Transform*)> reset;
    std::function<bool(const Transform*)> atRest;
  };
  auto identity = [](Transform* t) { t->SetLocalRotation(Quaternion::Identity()); };
  auto unrotated = [](const Transform* t) {
    const Quaternion q = t->LocalRotation();
    return q.x == 0 && q.y == 0 && q.z == 0 && q.w == 1;  // exactly, not within the closeness of ==
  };
  auto one = [](Transform* t) { t->SetLocalScale({1, 1, 1}); };
  auto sized = [](const Transform* t) { return t->LocalScale() == Vector3(1, 1, 1); };
  const std::vector<Case> cases{
      {"shake rotation",
       [](Transform* t) {
         return Tweens::ShakeRotation(t, 0.5f, {0, 0, 30});
       },
       identity, unrotated},
      {"punch scale",
       [](Transform* t) {
         return Tweens::PunchScale(t, {0.2f, 0.2f, 0.2f}, 0.5f);
       },
       one, sized},
      {"shake scale",
       [](Transform* t) {
         return Tweens::ShakeScale(t, 0.5f, {0.2f, 0.2f, 0.2f});
       },
       one, sized},
  };
  for (const Case& c : cases) {
    // The tweens last 0.5 s, or 25 frames, so the first is still running after each of these
    // waits.
    for (int wait : {1, 4, 7}) {
      Transform* t = NewTransform();
      c.reset(t);
      Tween first = c.make(t);
      h.Step(wait);
      // The first must have displaced the object by now, or the reset below would have nothing to
      // undo.
      EXPECT_FALSE(c.atRest(t)) << c.name << " " << wait;
      c.reset(t);
      // Starts while the first still writes the same property. If it took the first one's wobble
      // for its resting value, it would end there and not at the reset value.
      Tween second = c.make(t);
      for (int frame = 0; frame < 100 && (first.IsActive() || second.IsActive()); ++frame) h.Step();
      EXPECT_FALSE(second.IsActive()) << c.name;
      EXPECT_TRUE(c.atRest(t)) << c.name << " " << wait;
    }
  }
}

}  // namespace
}  // namespace Engine
