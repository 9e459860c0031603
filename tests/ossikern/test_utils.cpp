/*
 * Checks the utility functions one by one against small worked inputs, with special care for ties,
 * empty input, NaN and wrapped numbers. Where a function draws random numbers, the tests seed the
 * shared generator, replay the same seed to predict the draws, and then check both the result and
 * how many draws were used. That generator is global state, so it has to be seeded again after
 * each prediction and before the call under test. The last test steps routines by hand to see in
 * which frame a wait ends.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "harness/harness.h"
#include "ossikern/routines/timing_utils.h"
#include "ossikern/utils.h"

using namespace Quorvel::Ossikern;
using namespace Engine;

namespace {
constexpr std::uint32_t kSeed = 777;

// The draws the global generator gives after a fresh seed, to compare a call's draws against.
std::vector<int> ExpectedDraws(int count, int upper) {
  // Reseeding is a side effect: afterwards the generator stands `count` draws past the seed, so a
  // caller must seed it again before running the code it wants to compare.
  Random::InitState(kSeed);
  std::vector<int> draws;
  for (int i = 0; i < count; ++i) draws.push_back(Random::Range(0, upper));
  return draws;
}
// True when exactly `count` integer draws were made since the seed.
bool DrawsMadeSinceSeed(int count) {
  // Takes one more draw and compares it with the draw at that place in a fresh sequence: after 2
  // draws it must equal the third. The wide range makes a match by accident very unlikely. The
  // check itself moves the generator on.
  const int next = Random::Range(0, 1 << 30);
  const std::vector<int> expected = ExpectedDraws(count + 1, 1 << 30);
  return next == expected.back();
}

class Marker : public Component {};

class UtilsTest : public ::testing::Test {
 protected:
  Testing::Harness h;
};
}  // namespace

TEST_F(UtilsTest, FindIndexSkipsNoneAndTakesTheLowestMatch) {
  auto* a = SceneObject::Create("a");
  auto* b = SceneObject::Create("b");
  // `a` stands at 1 and 3, so a search that ran from the end would give 3. The empty slot at 0 is
  // not found when searching for a null value, yet the predicate form does visit it and can return
  // 0.
  std::vector<SceneObject*> array = {nullptr, a, b, a};
  EXPECT_EQ(Utils::FindIndex(array, a), 1);
  EXPECT_EQ(Utils::FindIndex(array, b), 2);
  EXPECT_EQ(Utils::FindIndex(array, SceneObject::Create("c")), -1);
  EXPECT_EQ(Utils::FindIndex(array, static_cast<SceneObject*>(nullptr)), -1);
  int calls = 0;
  EXPECT_EQ(Utils::FindIndex(array, [&](SceneObject* o) { return ++calls, o == nullptr; }), 0);
  EXPECT_EQ(calls, 1) << "the predicate sees none elements";
  EXPECT_EQ(Utils::FindIndex(array, [](SceneObject* o) { return o && o->Name() == "x"; }), -1);
}

TEST_F(UtilsTest, GetRandomDrawsOnlyWhenThereIsAChoice) {
  Random::InitState(kSeed);
  EXPECT_EQ(Utils::GetRandom(std::vector<int>{}), 0);
  EXPECT_TRUE(DrawsMadeSinceSeed(0));
  Random::InitState(kSeed);
  EXPECT_EQ(Utils::GetRandom(std::array<int, 1>{42}), 42);
  // A single element still uses up one draw although the outcome is fixed; only the empty list
  // leaves the generator alone.
  EXPECT_TRUE(DrawsMadeSinceSeed(1));
  const std::vector<int> items = {10, 11, 12, 13, 14};
  // Worked out before the seeding below, because the prediction itself advances the generator.
  const int expected = items[ExpectedDraws(1, 5)[0]];
  Random::InitState(kSeed);
  EXPECT_EQ(Utils::GetRandom(items), expected);
}

TEST_F(UtilsTest, ShuffleMakesHalfTheCountOfSwapsOfDrawnPairs) {
  for (int n : {0, 1, 2, 3, 10}) {
    std::vector<int> items(n);
    for (int i = 0; i < n; ++i) items[i] = i;
    std::vector<int> expected = items;
    // Integer division drops the odd element: 3 elements give one swap and 2 draws, 10 give five
    // swaps and 10 draws, and 0 or 1 give none.
    const int draws = n < 2 ? 0 : 2 * (n / 2);
    const std::vector<int> ab = ExpectedDraws(draws, n);
    // Each two draws in a row name the two places to swap. They may be equal, and that swap then
    // changes nothing.
    for (int i = 0; i + 1 < draws; i += 2) std::swap(expected[ab[i]], expected[ab[i + 1]]);
    Random::InitState(kSeed);
    EXPECT_EQ(&Utils::Shuffle(items), &items);
    EXPECT_EQ(items, expected) << n << " elements";
    EXPECT_TRUE(DrawsMadeSinceSeed(draws)) << n << " elements";
  }
}

TEST_F(UtilsTest, RoundToHalvesToEvenInSinglePrecision) {
  struct Case {
    float value;
    int digits;
    float expected;
  };
  // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, and 1.25 with one digit becomes
  // 12.5, then 12, then 1.2. Negative digits round left of the point, so 1234.5 with -1 gives
  // 1230. The value 0.49999997 is expected as 1, since adding 0.5 to it in single precision
  // already yields 1.
  for (Case c : {Case{2.5f, 0, 2}, Case{3.5f, 0, 4}, Case{-2.5f, 0, -2}, Case{-3.5f, 0, -4},
                 Case{1.25f, 1, 1.2f}, Case{0.49999997f, 0, 1}, Case{1234.5f, -1, 1230}, Case{25, 0, 25},
                 Case{2.4f, 0, 2}, Case{-2.6f, 0, -3}, Case{0.125f, 2, 0.12f}}) {
    EXPECT_EQ(Utils::RoundTo(c.value, c.digits), c.expected) << c.value << " with " << c.digits << " digits";
  }
  // NaN compares unequal to itself, so it cannot be a row of the table above.
  EXPECT_TRUE(std::isnan(Utils::RoundTo(std::numeric_limits<float>::quiet_NaN(), 1)));
}

TEST_F(UtilsTest, ChanceIsADrawStrictlyBelowTheChance) {
  int hundredFalse = 0;
  for (int i = 0; i < 20000; ++i) {
    // The literal's type picks the overload: 0.0f and 1.5f are fractions of one, while 0, 100 and
    // 101 are whole-number chances.
    EXPECT_FALSE(Utils::GetChance(0.0f));
    EXPECT_FALSE(Utils::GetChance(-0.5f));
    EXPECT_TRUE(Utils::GetChance(1.5f));
    EXPECT_FALSE(Utils::GetChance(0));
    EXPECT_FALSE(Utils::GetChance(-3));
    EXPECT_TRUE(Utils::GetChance(101));
    if (!Utils::GetChance(100)) ++hundredFalse;
  }
  // One draw in 101 is 100: roughly 198 of 20000.
  EXPECT_GT(hundredFalse, 100);
  // The standard deviation is about 14, so both limits lie roughly seven of them from the expected
  // 198.
  EXPECT_LT(hundredFalse, 300);
}

TEST_F(UtilsTest, LayerInMaskWrapsTheLayerNumber) {
  struct Case {
    int layer;
    int mask;
    bool expected;
  };
  // Only the low five bits of the layer count: 35 is 32 + 3 and so tests bit 3. Layer 31 meets a
  // mask that is negative as an int, so the test must look for a nonzero bit and not for a
  // positive result.
  for (Case c : {Case{3, 1 << 3, true}, Case{35, 1 << 3, true}, Case{2, 1 << 3, false},
                 Case{31, std::numeric_limits<int>::min(), true}, Case{0, 0, false}}) {
    EXPECT_EQ(Utils::LayerInMask(c.layer, c.mask), c.expected) << c.layer << " in " << c.mask;
  }
}

TEST_F(UtilsTest, LookAt2DTurnsUpAlongTheDirection) {
  struct Case {
    Vector2 target;
    float degrees;  // as read back, in [0, 360)
  };
  auto* t = SceneObject::Create("t")->GetTransform();
  for (Case c :
       {Case{{1, 0}, 270}, Case{{0, 1}, 0}, Case{{-1, 0}, 90}, Case{{0, -1}, 180}, Case{{0, 0}, 270}}) {
    // The same transform is turned again for each case, so the call has to set the rotation and
    // not add to it. A zero direction gives the same angle as pointing right, 270.
    Utils::LookAt2D(t, c.target);
    const float z = std::fmod(t->EulerAngles().z + 360.0f, 360.0f);
    // The small shift guards the wrap: a reading of 359.9999 for an expected 0 would be off by
    // 360, but shifted and folded it becomes 0.0099 against 0.01.
    EXPECT_NEAR(std::fmod(z + 0.01f, 360.0f), c.degrees + 0.01f, 1e-3) << c.target.ToString();
    EXPECT_NEAR(t->EulerAngles().x, 0, 1e-4);
  }
}

TEST_F(UtilsTest, FindChildDeepSearchesEachChildBeforeItsSiblings) {
  auto* root = SceneObject::Create("x")->GetTransform();
  auto* first = SceneObject::Create("first", root)->GetTransform();
  auto* middle = SceneObject::Create("middle", first)->GetTransform();
  auto* deep = SceneObject::Create("x", middle)->GetTransform();
  SceneObject::Create("x", root);
  // The root has the name too but is not a candidate. The match three levels down wins over the
  // root's own second child, because the first child's whole subtree is searched before it.
  EXPECT_EQ(Utils::FindChildDeep(root, "x"), deep);
  EXPECT_EQ(Utils::FindChildDeep(root, "middle"), middle);
  EXPECT_EQ(Utils::FindChildDeep(deep, "x"), nullptr);
  EXPECT_EQ(Utils::FindChildDeep(root, "X"), nullptr);
}

TEST_F(UtilsTest, ClosestHitTakesTheEarliestSmallestDistance) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<RayHit> hits = {{2}, {1}, {1}, {nan}, {0.5f}};
  // The count limits the search: with 3 the tie at distance 1 goes to the lower index, and with 5
  // the 0.5 at index 4 wins. NaN is not smaller than anything, so it does not displace a hit, but
  // a lone NaN is still returned as index 0.
  EXPECT_EQ(Utils::GetClosestHitIndex(3, hits), 1);
  EXPECT_EQ(Utils::GetClosestHitIndex(0, hits), -1);
  EXPECT_EQ(Utils::GetClosestHitIndex(5, hits), 4);
  EXPECT_EQ(Utils::GetClosestHitIndex(1, std::vector<RayHit>{{nan}}), 0);
}

TEST_F(UtilsTest, SetParentResetTakesTheParentsWorldRotationAsLocal) {
  auto* parent = SceneObject::Create("parent")->GetTransform();
  parent->SetPosition({5, 1, 0});
  parent->SetEulerAngles({0, 0, 90});
  parent->SetLocalScale({2, 2, 2});
  auto* t = SceneObject::Create("t")->GetTransform();
  t->SetPosition({-3, 4, 0});
  Utils::SetParentReset(t, parent);
  EXPECT_EQ(t->Parent(), parent);
  EXPECT_EQ(t->LocalPosition(), Vector3::Zero());
  EXPECT_EQ(t->LocalScale(), Vector3::One());
  EXPECT_NEAR(t->LocalEulerAngles().z, 90, 1e-3);
  // The parent's 90 degrees count twice: once as the copied local rotation and once through the
  // parent itself.
  EXPECT_NEAR(t->EulerAngles().z, 180, 1e-3);
}

TEST_F(UtilsTest, RequireComponentAddsOnlyWhenMissing) {
  auto* o = SceneObject::Create("o");
  Marker* added = Utils::RequireComponent<Marker>(o);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(Utils::RequireComponent<Marker>(o->GetTransform()), added);
  std::vector<Marker*> all;
  o->GetComponents(all);
  EXPECT_EQ(all.size(), 1u);
}

namespace {
Routine Sleep(float seconds) {
  co_await WaitForSeconds{seconds};
}
// The handles are taken by value so that the coroutine's frame owns them while it is suspended; a
// reference to the caller's temporary list would dangle. The int behind `resumedAt` must outlive
// the routine.
Routine AwaitAll(std::vector<RoutineHandle> handles, int* resumedAt) {
  auto wait = TimingUtils::WaitUntilDone(handles);
  co_await wait;
  *resumedAt = Time::FrameCount();
}
}  // namespace

TEST_F(UtilsTest, WaitUntilDoneResumesOnceNoHandleRuns) {
  std::vector<RoutineHandle> handles = {StartRoutine(Sleep(0.03f)), StartRoutine(Sleep(0.09f))};
  int resumedAt = -1;
  StartRoutine(AwaitAll(handles, &resumedAt));
  int slowEnded = -1;
  for (int frame = 1; frame <= 10 && resumedAt < 0; ++frame) {
    h.Step();
    if (slowEnded < 0 && !handles[1].IsRunning()) slowEnded = Time::FrameCount();
  }
  ASSERT_GT(slowEnded, 0);
  EXPECT_GE(resumedAt, slowEnded);
  // One frame of slack, because the waiting routine may be checked before the sleeping one ends
  // within the same frame.
  EXPECT_LE(resumedAt, slowEnded + 1);

  int emptyResumedAt = -1;
  StartRoutine(AwaitAll({}, &emptyResumedAt));
  // Even with nothing to wait for, the routine does not run on inside StartRoutine.
  EXPECT_EQ(emptyResumedAt, -1);
  h.Step();
  EXPECT_EQ(emptyResumedAt, Time::FrameCount()) << "an empty collection ends the wait at its first check";
}
