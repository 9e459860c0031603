#include <gtest/gtest.h>

#include "engine/core/curve.h"

namespace Engine {
namespace {

TEST(Curve, LinearEvaluatesOnTheLine) {
  Curve c = Curve::Linear(1, 10, 3, 20);
  for (float t : {1.0f, 1.25f, 2.0f, 2.9f, 3.0f}) EXPECT_NEAR(c(t), 10 + (t - 1) * 5, 1e-4f) << t;
  // The default take-over curve of the particles: identity on 0..1.
  Curve unit = Curve::Linear(0, 0, 1, 1);
  for (float t : {0.0f, 0.1f, 0.5f, 0.75f, 1.0f}) EXPECT_NEAR(unit(t), t, 1e-6f) << t;
}

TEST(Curve, EaseInOutIsSymmetricWithFlatEnds) {
  Curve c = Curve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(c(0.5f), 0.5f);
  EXPECT_NEAR(c(0.25f) + c(0.75f), 1.0f, 1e-6f);
  EXPECT_LT(c(0.1f), 0.1f);  // starts slower than the straight line
  EXPECT_GT(c(0.9f), 0.9f);
  EXPECT_FLOAT_EQ(Curve::Constant(0, 2, 0.7f)(1.3f), 0.7f);
}

TEST(Curve, HoldsEndValuesOutsideTheKeys) {
  Curve c = Curve::Linear(0.5f, 2, 1.5f, 4);
  EXPECT_EQ(c(-10), 2);
  EXPECT_EQ(c(0.5f), 2);
  EXPECT_EQ(c(1.5f), 4);
  EXPECT_EQ(c(99), 4);
}

TEST(Curve, UsesOutTangentOfLeftKeyAndInTangentOfRightKeyScaledBySegment) {
  // Zero values with slopes of 1 at the left and 0 at the right over a segment of length 2:
  // h10(0.5) * 1 * 2 = 0.25.
  Curve c({{0, 0, 99, 1}, {2, 0, 0, 99}});
  EXPECT_NEAR(c(1), 0.25f, 1e-6f);
  Curve mirrored({{0, 0, 99, 0}, {2, 0, 1, 99}});
  EXPECT_NEAR(mirrored(1), -0.25f, 1e-6f);
}

TEST(Curve, DegenerateKeySets) {
  Curve none;
  EXPECT_TRUE(none.Empty());
  EXPECT_EQ(none(0.3f), 0);
  EXPECT_EQ(none.LastKeyTime(), 0);
  EXPECT_EQ(none.Length(), 0);

  Curve one({{0.4f, 3, 1, 1}});
  for (float t : {-1.0f, 0.4f, 5.0f}) EXPECT_EQ(one(t), 3) << t;

  // Two keys at one time: a step, with no division by the zero-length segment.
  Curve step({{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 5, 0, 0}, {2, 5, 0, 0}});
  EXPECT_EQ(step(1), 5);
  EXPECT_EQ(step(1.5f), 5);
  EXPECT_NEAR(step(0.5f), 0, 1e-6f);
}

TEST(Curve, KeysAreKeptInTimeOrder) {
  Curve c({{2, 20, 0, 0}, {0, 0, 0, 0}, {1, 10, 0, 0}});
  ASSERT_EQ(c.Length(), 3);
  EXPECT_EQ(c.Keys()[0].time, 0);
  EXPECT_EQ(c.Keys()[2].time, 2);
  EXPECT_EQ(c.LastKeyTime(), 2);
  EXPECT_FLOAT_EQ(c(1), 10);

  c.AddKey({0.5f, 5, 0, 0});
  c.AddKey({3, 30, 0, 0});
  c.AddKey({-1, -10, 0, 0});
  std::vector<float> times;
  for (const Keyframe& k : c.Keys()) times.push_back(k.time);
  EXPECT_EQ(times, (std::vector<float>{-1, 0, 0.5f, 1, 2, 3}));
  EXPECT_FLOAT_EQ(c(0.5f), 5);
}

// Copies share their keys until one of them changes.
TEST(Curve, AChangedCopyLeavesTheOthersAsTheyWere) {
  Curve original = Curve::Linear(0, 0, 1, 1);
  Curve copy = original;
  copy.AddKey({0.5f, 5, 0, 0});
  EXPECT_EQ(original.Length(), 2);
  EXPECT_FLOAT_EQ(original.Evaluate(0.5f), 0.5f);
  EXPECT_EQ(copy.Length(), 3);
  EXPECT_FLOAT_EQ(copy.Evaluate(0.5f), 5);
  Curve empty;
  empty.AddKey({1, 2, 0, 0});
  EXPECT_FLOAT_EQ(empty.Evaluate(0), 2);
  EXPECT_TRUE(Curve().Empty());
}

}  // namespace
}  // namespace Engine
