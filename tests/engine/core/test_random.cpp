/*
 * Draws numbers through the global Random functions and through separate RandomGenerator objects,
 * then checks their ranges, spread and repeatability. The fixture reseeds the global sequence
 * before each test, so outcomes that depend on many draws come out the same in each run. Tests
 * about seeding call InitState again themselves and compare whole sequences, not single values.
 */
#include <algorithm>
#include <climits>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/random.h"

namespace Engine {
namespace {

class RandomTest : public testing::Test {
 protected:
  void SetUp() override { Random::InitState(12345); }
};

TEST_F(RandomTest, IntegerRangeIncludesLowerAndExcludesUpperBound) {
  struct Case {
    int min, max;
  };
  const Case cases[] = {{0, 3}, {-1, 1}, {10, 11}, {-5, -2}};
  for (const Case& c : cases) {
    std::set<int> seen;
    // With at most three possible values, 2000 draws practically cannot miss one, so the set
    // comparison checks both that each value occurs and that none lies outside.
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(c.min, c.max));
    std::set<int> expected;
    for (int v = c.min; v < c.max; ++v) expected.insert(v);
    EXPECT_EQ(seen, expected) << c.min << ".." << c.max;
  }
}

TEST_F(RandomTest, IntegerRangeGivesLowerBoundWhenEmptyOrReversed) {
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 3), 5);
  RandomGenerator g(1);
  EXPECT_EQ(g.Next(0), 0);
  EXPECT_EQ(g.Next(7, -7), 7);
}

// The span INT_MAX - INT_MIN is 2^32 - 1, which does not fit in an int; a signed subtraction
// inside Range would overflow.
TEST_F(RandomTest, IntegerRangeSpanningAllIntsDoesNotOverflow) {
  bool negative = false, positive = false;
  for (int i = 0; i < 200; ++i) {
    int v = Random::Range(INT_MIN, INT_MAX);
    EXPECT_LT(v, INT_MAX);
    (v < 0 ? negative : positive) = true;
  }
  EXPECT_TRUE(negative && positive);
}

TEST_F(RandomTest, FloatRangeStaysBetweenBothEndsInEitherOrder) {
  struct Case {
    float a, b;
  };
  // The board draws its fall speed "between -2 and -3", so reversed ends occur in play.
  const Case cases[] = {{0.1f, 0.4f}, {-2, -3}, {0.8f, 1.5f}, {1, 4}, {-1, 1}};
  for (const Case& c : cases) {
    float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
    // Both trackers start at the opposite end, so a generator stuck at one value fails at least
    // one of the spread checks.
    float seenLo = hi, seenHi = lo;
    for (int i = 0; i < 5000; ++i) {
      float v = Random::Range(c.a, c.b);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      seenLo = std::min(seenLo, v);
      seenHi = std::max(seenHi, v);
    }
    // Spread over the whole range, not stuck at one end.
    EXPECT_LT(seenLo, lo + (hi - lo) * 0.01f);
    EXPECT_GT(seenHi, hi - (hi - lo) * 0.01f);
  }
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST_F(RandomTest, ValueAndCircleStayInsideTheirShapes) {
  for (int i = 0; i < 2000; ++i) {
    float v = Random::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    ASSERT_LE(Random::InsideUnitCircle().SqrMagnitude(), 1.0f);
  }
}

TEST_F(RandomTest, SameSeedRepeatsTheSequence) {
  auto draw = [] {
    std::vector<float> values;
    // Alternating float and integer draws also pins how the two kinds share one sequence. Integers
    // below 1000 convert to float exactly.
    for (int i = 0; i < 20; ++i)
      values.push_back(i % 2 ? Random::Range(0.0f, 10.0f) : Random::Range(0, 1000));
    return values;
  };
  Random::InitState(77);
  std::vector<float> first = draw();
  Random::InitState(77);
  EXPECT_EQ(draw(), first);
  Random::InitState(78);
  EXPECT_NE(draw(), first);

  RandomGenerator a(9), b(9);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(a.Next(1000000), b.Next(1000000));
}

TEST_F(RandomTest, AutomaticGeneratorsDifferAndLeaveTheGlobalSequenceAlone) {
  std::set<std::vector<int>> sequences;
  for (int g = 0; g < 10; ++g) {
    RandomGenerator gen;
    std::vector<int> values;
    // Eight draws for each generator; equal sequences would collapse into one set entry and bring
    // the size below 10.
    for (int i = 0; i < 8; ++i) values.push_back(gen.Next(INT_MAX));
    sequences.insert(values);
  }
  EXPECT_EQ(sequences.size(), 10u);

  Random::InitState(5);
  int expected = Random::Range(0, 1000000);
  Random::InitState(5);
  RandomGenerator own;
  // This draw must come from the generator's own state; if it advanced the global one, the next
  // Range would differ from expected.
  own.Next(100);
  EXPECT_EQ(Random::Range(0, 1000000), expected);
}

TEST_F(RandomTest, NextDoubleIsBelowOne) {
  RandomGenerator g(3);
  double lo = 1, hi = 0;
  for (int i = 0; i < 5000; ++i) {
    double v = g.NextDouble();
    ASSERT_GE(v, 0.0);
    ASSERT_LT(v, 1.0);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_LT(lo, 0.01);
  EXPECT_GT(hi, 0.99);
}

}  // namespace
}  // namespace Engine
