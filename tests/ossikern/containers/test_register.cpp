/*
 * Checks a fixed-capacity container that keeps its elements packed at the front, filling a gap
 * with the last element. The tests compare contents through ToList and use shared pointer counts
 * to see whether a vacated slot let go of its value. Further tests cover iteration during changes,
 * registers of scene objects that get destroyed, and the completion of a pending destruction when
 * the harness goes away.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/object.h"
#include "harness/harness.h"
#include "ossikern/containers/register.h"

using namespace Quorvel::Ossikern;
using namespace Engine;

namespace {
// Shared pointers show whether a vacated slot was cleared: a cleared slot no longer holds a count.
using Item = std::shared_ptr<int>;

class RegisterTest : public ::testing::Test {
 protected:
  // The fixture keeps one count on each item itself, so a use count of 1 means the register holds
  // nothing of it.
  Item a = std::make_shared<int>(1), b = std::make_shared<int>(2), c = std::make_shared<int>(3),
       d = std::make_shared<int>(4);
  static std::vector<Item> Slots(const Register<Item>& r) { return r.ToList(); }
};
}  // namespace

TEST_F(RegisterTest, RefusesWhenFull) {
  Register<Item> r(3);
  EXPECT_TRUE(r.Add(a));
  EXPECT_TRUE(r.Add(b));
  EXPECT_TRUE(r.Add(c));
  EXPECT_FALSE(r.Add(d));
  EXPECT_EQ(r.Count(), 3);
  Register<Item> empty(0);
  EXPECT_FALSE(empty.Add(a));
  EXPECT_EQ(empty.Capacity(), 0);
  EXPECT_THROW(Register<Item>(-1), std::invalid_argument);
}

TEST_F(RegisterTest, RemoveMovesTheLastIntoTheGapAndClearsTheLastSlot) {
  Register<Item> r(4);
  for (const Item& x : {a, b, c, d}) r.Add(x);
  // From {a, b, c, d} the last element d moves into slot 1, giving {a, d, c}. A copy of d left
  // behind in slot 3 would make its count 3.
  EXPECT_TRUE(r.Remove(b));
  EXPECT_EQ(Slots(r), (std::vector<Item>{a, d, c}));
  EXPECT_EQ(d.use_count(), 2) << "held once by the register";
  EXPECT_EQ(b.use_count(), 1);
  // Now c is the last element, so there is nothing to move and its slot just has to be cleared.
  EXPECT_TRUE(r.Remove(c));
  EXPECT_EQ(Slots(r), (std::vector<Item>{a, d}));
  EXPECT_EQ(c.use_count(), 1);
  EXPECT_FALSE(r.Remove(b));
  EXPECT_EQ(r.Count(), 2);
}

TEST_F(RegisterTest, IndexOutsideTheElementsIsIgnored) {
  Register<Item> r(4);
  r.Add(a);
  r.Add(b);
  r.RemoveAt(-1);
  // Index 2 lies within the capacity of 4 but past the two elements, so it is the count that
  // limits the index.
  r.RemoveAt(2);
  EXPECT_EQ(Slots(r), (std::vector<Item>{a, b}));
  EXPECT_EQ(r.GetAt(2), nullptr);
  EXPECT_EQ(r.GetAt(-1), nullptr);
  r.RemoveAt(0);
  EXPECT_EQ(Slots(r), (std::vector<Item>{b}));
}

TEST_F(RegisterTest, DuplicatesAreStoredAndRemovedOneAtATime) {
  Register<Item> r(4);
  r.Add(a);
  r.Add(b);
  r.Add(a);
  // The result is {a, b} whichever of the two a's is taken, so this does not pin down which one
  // goes.
  EXPECT_TRUE(r.Remove(a));
  EXPECT_EQ(Slots(r), (std::vector<Item>{a, b}));
}

TEST_F(RegisterTest, ClearEmptiesEverySlot) {
  Register<Item> r(4);
  r.Add(a);
  r.Add(b);
  r.Clear();
  EXPECT_EQ(r.Count(), 0);
  EXPECT_EQ(r.Capacity(), 4);
  EXPECT_EQ(a.use_count(), 1);
  EXPECT_EQ(b.use_count(), 1);
}

TEST_F(RegisterTest, EnumerationTakesTheCountAtTheStartAndReadsSlotsLive) {
  Register<Item> r(4);
  for (const Item& x : {a, b, c}) r.Add(x);
  std::vector<Item> seen;
  // The count of 3 stays fixed although one element is removed, so the last round reads the
  // cleared slot 2 as null. The first entry is still a, which shows that x holds a value taken
  // before c replaced it in slot 0.
  for (const Item& x : r) {
    if (seen.empty()) r.RemoveAt(0);  // c moves to slot 0, slot 2 is cleared
    seen.push_back(x);
  }
  EXPECT_EQ(seen, (std::vector<Item>{a, b, nullptr}));
  auto e = r.GetEnumerator();
  ASSERT_TRUE(e.MoveNext());
  EXPECT_EQ(e.Current(), c);
}

TEST_F(RegisterTest, SpanSeesLaterChangesOfItsSlots) {
  Register<Item> r(4);
  r.Add(a);
  r.Add(b);
  auto span = r.AsSpan();
  r.Remove(a);
  EXPECT_EQ(span[0], b);
}

TEST(RegisterOfObjectsTest, RefusesNoneAndDestroyedObjects) {
  Testing::Harness h;
  Register<Ref<SceneObject>> r(4);
  SceneObject* gone = SceneObject::Create("gone");
  SceneObject* kept = SceneObject::Create("kept");
  EXPECT_FALSE(r.Add(nullptr));
  r.Add(gone);
  // Destroying a stored object does not shrink the register: its slot still counts, so kept lands
  // at index 1.
  Destroy(gone);
  EXPECT_FALSE(r.Add(gone));
  r.Add(kept);
  EXPECT_EQ(r.Count(), 2);
  EXPECT_FALSE(r.GetAt(0)) << "a stored object that was destroyed reads as none";
  EXPECT_TRUE(r.Remove(kept));
  EXPECT_EQ(r.Count(), 1);
}

namespace {
// The counter lives outside the component because it is read after the object and its harness are
// gone.
int& ResetDisables() {
  static int n = 0;
  return n;
}
class DisableCounter : public Component {
 protected:
  void OnDisable() override { ++ResetDisables(); }
};
}  // namespace

// Registers hold objects whose destruction is still pending when a test world is reset.
TEST(RegisterOfObjectsTest, ResetCompletesAPendingDestruction) {
  // The static outlives a single run, so a repeated test must start again from zero.
  ResetDisables() = 0;
  {
    // The inner scope ends the harness while the destruction is still pending; the count read
    // after it shows that OnDisable ran exactly once.
    Testing::Harness h;
    SceneObject* o = SceneObject::Create("pending");
    o->AddComponent<DisableCounter>();
    Destroy(o);
  }
  EXPECT_EQ(ResetDisables(), 1);
}
