/*
 * Pins down the engine's math value types with hand-worked numbers: text forms, float comparison,
 * vector steps, rotations and colours. The rotation tests build on one another: AngleAxis is
 * checked against plain axis turns and then serves as the yardstick for Euler and Slerp. Vectors
 * are compared within a tolerance through ExpectNear, and rotations through SameRotation where the
 * sign of the whole quaternion must not matter. The tests share no state.
 */
#include <cfloat>
#include <cmath>

#include <gtest/gtest.h>

#include "harness/expect.h"

#include "engine/core/math.h"

namespace Engine {
namespace {

// q and -q turn vectors the same way.
bool SameRotation(Quaternion a, Quaternion b) {
  // For unit quaternions the dot product is the cosine of half the angle between the two
  // rotations, so the limit admits about half a degree. Both inputs must have length 1, as a
  // longer one could pass with the wrong angle.
  return std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w) > 1 - 1e-5f;
}

constexpr Testing::ExpectNearWithin<1e-5f> ExpectNear;

TEST(MathText, FormsUseFixedDecimalsAndDotSeparator) {
  EXPECT_EQ(Vector2(1, 2).ToString(), "(1.00, 2.00)");
  // -0.125 has an exact binary form, so two decimals leave a true tie, which goes to the even
  // digit: -0.12, not -0.13.
  EXPECT_EQ(Vector2(-0.125f, 1234.5f).ToString(), "(-0.12, 1234.50)");
  EXPECT_EQ(Vector3(1, 2.006f, -3).ToString(), "(1.00, 2.01, -3.00)");
  EXPECT_EQ((Vector2Int{1, -2}).ToString(), "(1, -2)");
  EXPECT_EQ(Quaternion::Identity().ToString(), "(0.00000, 0.00000, 0.00000, 1.00000)");
  EXPECT_EQ(Color::White().ToString(), "RGBA(1.000, 1.000, 1.000, 1.000)");
  EXPECT_EQ(Color(0.5f, 0.25f, 0, 0.125f).ToString(), "RGBA(0.500, 0.250, 0.000, 0.125)");
  EXPECT_EQ((Rect{1, 2, 3.5f, 4}).ToString(), "(x:1.00, y:2.00, width:3.50, height:4.00)");
  EXPECT_EQ(FormatFixed(3.14159f, 3), "3.142");
  EXPECT_EQ(FormatFixed(2.5f, 0), "2");
}

TEST(MathApproximately, RelativeForLargeAbsoluteForSmall) {
  struct Case {
    float a, b;
    bool expected;
  };
  // Near zero the limit is absolute, between 7 and 9 times FLT_EPSILON. At 1e6 it is relative: 1e6
  // * 1e-6 allows a gap of about 1, so 0.5 passes and 2 fails.
  const Case cases[] = {
      {1.0f, 1.0f, true},         {0.0f, FLT_EPSILON * 7, true}, {0.0f, FLT_EPSILON * 9, false},
      {1e6f, 1e6f + 0.5f, true},   // within 1e-6 relative
      {1e6f, 1e6f + 2.0f, false},  // beyond it
      {-1.0f, 1.0f, false},       {0.1f + 0.2f, 0.3f, true},
  };
  for (const Case& c : cases) EXPECT_EQ(Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

TEST(MathVector, NormalizedIsZeroForTinyVectors) {
  EXPECT_EQ(Vector2(1e-6f, 0).Normalized(), Vector2::Zero());
  EXPECT_EQ(Vector3(0, 0, 5e-6f).Normalized(), Vector3::Zero());
  EXPECT_NEAR(Vector2(3, 4).Normalized().x, 0.6f, 1e-6f);
  EXPECT_NEAR(Vector3(0, 0, -2).Normalized().z, -1.0f, 1e-6f);
}

TEST(MathVector, MoveTowardsStepsWithoutOvershoot) {
  ExpectNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
  EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {1, 1, 0}, 5), Vector3(1, 1, 0));
  // Target already reached: the distance is 0, and dividing by it would give NaN.
  EXPECT_EQ(Vector3::MoveTowards({2, 2, 2}, {2, 2, 2}, 0), Vector3(2, 2, 2));
  ExpectNear(Vector3::MoveTowards({0, 0, 0}, {0, 4, 3}, 2.5f), {0, 2, 1.5f});
}

TEST(MathQuaternion, AngleAxisTurnsCounterClockwiseAboutTheAxis) {
  ExpectNear(Quaternion::AngleAxis(90, Vector3::Forward()) * Vector3::Right(), Vector3::Up());
  ExpectNear(Quaternion::AngleAxis(90, Vector3::Right()) * Vector3::Up(), Vector3::Forward());
  ExpectNear(Quaternion::AngleAxis(90, Vector3::Up()) * Vector3::Forward(), Vector3::Right());
  ExpectNear(Quaternion::AngleAxis(90, {0, 0, 7}) * Vector3::Right(), Vector3::Up());  // axis normalised
  EXPECT_TRUE(Quaternion::AngleAxis(45, Vector3::Zero()) == Quaternion::Identity());
}

TEST(MathQuaternion, EulerTurnsAboutZThenXThenY) {
  // Z first carries right to up, then X carries up to forward; the other order would keep right.
  ExpectNear(Quaternion::Euler(90, 0, 90) * Vector3::Right(), Vector3::Forward());
  const Vector3 angles[] = {{30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 20, 30}, {-80, 170, 300}};
  for (Vector3 a : angles) {
    Quaternion expected = Quaternion::AngleAxis(a.y, Vector3::Up()) *
                          Quaternion::AngleAxis(a.x, Vector3::Right()) *
                          Quaternion::AngleAxis(a.z, Vector3::Forward());
    EXPECT_TRUE(SameRotation(Quaternion::Euler(a), expected)) << a.ToString();
  }
}

TEST(MathQuaternion, EulerAnglesInvertEulerWithinZeroTo360) {
  struct Case {
    Vector3 in, out;
  };
  // The x inputs stay between -90 and 90, since beyond that another triple describes the same
  // rotation and the angles need not come back as given.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},           {{10, 20, 30}, {10, 20, 30}},        {{-30, 0, 0}, {330, 0, 0}},
      {{0, -90, 0}, {0, 270, 0}},       {{45, 200, 359}, {45, 200, 359}},    {{0, 360, 0}, {0, 0, 0}},
      {{80, 120, 250}, {80, 120, 250}}, {{-1e-4f, 0, 0}, {359.9999f, 0, 0}},
  };
  for (const Case& c : cases) {
    Vector3 e = Quaternion::Euler(c.in).EulerAngles();
    for (float v : {e.x, e.y, e.z}) {
      EXPECT_GE(v, 0.0f);
      // The upper bound is strict, and rounding can reach it: in float, 360 - 1e-5 is 360 itself.
      EXPECT_LT(v, 360.0f);
    }
    // 0 and 360 are the same angle: compare on the circle.
    auto angleNear = [](float a, float b) { return std::fabs(std::remainder(a - b, 360.0f)) < 2e-3f; };
    EXPECT_TRUE(angleNear(e.x, c.out.x) && angleNear(e.y, c.out.y) && angleNear(e.z, c.out.z))
        << c.in.ToString() << " gave " << e.ToString();
  }
}

TEST(MathQuaternion, EulerAnglesRebuildTheRotationEvenWhenLookingStraightUp) {
  // With x at 90 or -90 the y and z turns share one axis and only their combination is fixed. With
  // x beyond that, two triples fit: 120, 30, 40 is the same rotation as 60, 210, 220. So rotations
  // are compared here, not angles.
  const Vector3 angles[] = {{90, 30, 0}, {-90, 0, 40}, {90, 10, 20}, {120, 30, 40}, {-100, 200, 10}};
  for (Vector3 a : angles) {
    Quaternion q = Quaternion::Euler(a);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(q.EulerAngles()), q)) << a.ToString();
  }
}

TEST(MathQuaternion, SlerpTakesTheShortWayAndClampsT) {
  Quaternion a = Quaternion::Identity();
  Quaternion b = Quaternion::AngleAxis(90, Vector3::Up());
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::AngleAxis(45, Vector3::Up())));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, -1.0f), a));
  // -b is the same rotation as b; the halfway point must still be 45 degrees, not 135.
  Quaternion minusB{-b.x, -b.y, -b.z, -b.w};
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, minusB, 0.5f), Quaternion::AngleAxis(45, Vector3::Up())));
  // Nearly equal rotations must not divide by a vanishing sine.
  Quaternion c = Quaternion::AngleAxis(0.001f, Vector3::Up());
  // Half of 0.001 degrees has a cosine that rounds to 1 in float, so a plain slerp would compute 0
  // / 0.
  Quaternion mid = Quaternion::Slerp(a, c, 0.5f);
  EXPECT_FALSE(std::isnan(mid.w));
  EXPECT_TRUE(SameRotation(mid, Quaternion::AngleAxis(0.0005f, Vector3::Up())));
}

TEST(MathQuaternion, ProductAppliesRightOperandFirstAndInverseUndoes) {
  Quaternion x90 = Quaternion::AngleAxis(90, Vector3::Right());
  Quaternion z90 = Quaternion::AngleAxis(90, Vector3::Forward());
  // z90 carries right to up, then x90 carries up to forward. Swapped, x90 would leave right alone
  // and the result would be up.
  ExpectNear((x90 * z90) * Vector3::Right(), x90 * (z90 * Vector3::Right()));
  ExpectNear((x90 * z90) * Vector3::Right(), Vector3::Forward());
  Quaternion q = Quaternion::Euler(12, 34, 56);
  EXPECT_TRUE(q * q.Inverse() == Quaternion::Identity());
  ExpectNear(q.Inverse() * (q * Vector3(1, 2, 3)), {1, 2, 3});
}

TEST(MathQuaternion, EqualityIsApproximate) {
  Quaternion q = Quaternion::AngleAxis(30, Vector3::Up());
  EXPECT_TRUE(q == Quaternion::AngleAxis(30.0001f, Vector3::Up()));
  EXPECT_FALSE(q == Quaternion::AngleAxis(31, Vector3::Up()));
  EXPECT_TRUE((Quaternion{0, 0, 0, 2}).Normalized() == Quaternion::Identity());
}

TEST(MathColor, FromHexAndClampedLerp) {
  Color c = Color::FromHex(0xFF8000, 0.5f);
  // Red is the high byte and blue the low one: FF, 80, 00 become 1, 128 / 255 and 0. Alpha is
  // passed separately and is 1 when left out.
  EXPECT_EQ(c, Color(1, 128 / 255.0f, 0, 0.5f));
  EXPECT_EQ(Color::FromHex(0x0000FF), Color(0, 0, 1, 1));
  EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(Color::Lerp(Color::Black(), Color::Clear(), 0.5f), Color(0, 0, 0, 0.5f));
  EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 3), Color::White());
  EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), -1), Color::Black());
}

}  // namespace
}  // namespace Engine
