/*
 * Checks pools of scene objects: instances are copied from an inactive template, handed out
 * inactive, and given back by an explicit release or by being deactivated. Deactivation only
 * queues a request, which a later frame's late step drains, so many tests step the harness between
 * deactivating and checking. The fixture supplies a manager and a template whose component counts
 * its enables. State is read from the PoolItem on each instance, from the manager's pool list and
 * from the order in which instances come back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/with_refs.h"
#include "engine/core/world.h"
#include "harness/harness.h"
#include "ossikern/pool/object_pool.h"
#include "ossikern/pool/pool_manager.h"

using namespace Quorvel::Ossikern;
using namespace Engine;

namespace {
constexpr const char* kDoubleRelease = "Released an instance that is already idle in its pool.";
constexpr const char* kMissingTemplate = "Cannot pool a missing or destroyed template";

// Counts enables so that a test can tell whether an instance was switched on too early or more
// than once.
class Bullet : public Component {
 public:
  int enables = 0;

 protected:
  void OnEnable() override { ++enables; }
};

// Deactivates one instance per frame, from inside the frame.
struct DeactivatorRefs {
  std::vector<Ref<SceneObject>> queue;
};
// Works in OnUpdate, so the release request is made before the late step of the same frame, which
// a test acting between steps cannot arrange.
class Deactivator : public WithRefs<Component, DeactivatorRefs> {
 protected:
  void OnUpdate() override {
    if (queue.empty()) return;
    queue.front()->SetActive(false);
    queue.erase(queue.begin());
  }
};

class PoolManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    manager = SceneObject::Create("pools")->AddComponent<PoolManager>();
    bullet = SceneObject::Create("Bullet");
    bullet->SetActive(false);  // templates are inactive trees
    bullet->AddComponent<Bullet>();
  }
  // An instance handed out and put in use, as the game does.
  SceneObject* InUse() {
    // Get hands out an inactive object, and activating it is left to the caller.
    SceneObject* o = manager->Get(bullet);
    o->SetActive(true);
    return o;
  }
  static PoolItem* Item(SceneObject* o) { return o->GetComponent<PoolItem>(); }
  // Being inactive is not enough: an instance waiting for the drain is inactive too, but its
  // released flag is still false.
  bool Idle(SceneObject* o) const { return Item(o)->released && !o->ActiveSelf(); }

  Testing::Harness h;
  PoolManager* manager = nullptr;
  SceneObject* bullet = nullptr;
};
}  // namespace

TEST_F(PoolManagerTest, FirstGetMakesAPoolAndAnInactiveCopyAtTheRoot) {
  SceneObject* o = manager->Get(bullet);
  ASSERT_NE(o, nullptr);
  EXPECT_NE(o, bullet);
  EXPECT_NE(o->GetComponent<Bullet>(), nullptr);
  EXPECT_FALSE(o->ActiveSelf());
  EXPECT_EQ(o->GetTransform()->Parent(), nullptr);
  ASSERT_EQ(manager->pools.size(), 1u);
  const auto& info = manager->pools[0];
  EXPECT_EQ(info->Template(), bullet);
  EXPECT_EQ(info->Id(), bullet->InstanceId());
  PoolItem* item = Item(o);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->manager, manager);
  EXPECT_EQ(item->poolInfo, info);
  EXPECT_FALSE(item->released);
  // Asking for the pool or adding it again finds the existing one, so a template does not get a
  // second pool.
  EXPECT_EQ(manager->GetPool(bullet), info);
  EXPECT_EQ(manager->AddPool(bullet), info);
  EXPECT_EQ(manager->pools.size(), 1u);
}

TEST_F(PoolManagerTest, ReleasedInstancesComeBackLastInFirstOut) {
  SceneObject* a = InUse();
  SceneObject* b = InUse();
  manager->Release(a);
  manager->Release(b);
  EXPECT_TRUE(Idle(a));
  EXPECT_TRUE(Idle(b));
  // The idle instances form a stack: b went in last and comes out first.
  EXPECT_EQ(manager->Get(bullet), b);
  EXPECT_EQ(manager->Get(bullet), a);
  EXPECT_EQ(a->GetTransform()->Parent(), nullptr);
  EXPECT_FALSE(Item(a)->released);
}

// Copies made ahead wait under the holder; taking them makes no new copy and hands each out as a new copy
// is handed out; filling a full pool again makes nothing.
TEST_F(PoolManagerTest, PreparedCopiesAreHandedOutAsNewOnes) {
  manager->Prepare(bullet, 3);
  // The number is a target for idle copies, not an amount to add: with 3 already waiting, a
  // request for 2 changes nothing.
  manager->Prepare(bullet, 2);
  ASSERT_EQ(manager->pools.size(), 1u);
  const SceneObjectPool& pool = *manager->pools[0]->Pool();
  EXPECT_EQ(pool.CountInactive(), 3);
  const Transform* holder = manager->initParent.Get();
  ASSERT_EQ(holder->Children().size(), 3u);
  std::vector<SceneObject*> prepared;
  // Noted before any Get, because taking a copy moves it out from under the holder.
  for (const Transform* t : holder->Children()) prepared.push_back(t->Object());

  std::vector<SceneObject*> taken;
  for (int i = 0; i < 3; ++i) {
    SceneObject* o = manager->Get(bullet);
    EXPECT_FALSE(o->ActiveSelf());
    EXPECT_EQ(o->GetTransform()->Parent(), nullptr);
    EXPECT_FALSE(Item(o)->released);
    // Zero enables shows that preparing a copy never switched it on, so its first activation is
    // the caller's.
    EXPECT_EQ(o->GetComponent<Bullet>()->enables, 0);
    o->SetActive(true);
    EXPECT_EQ(o->GetComponent<Bullet>()->enables, 1);
    taken.push_back(o);
  }
  // Compared without regard to order: what matters is that the three taken are the three prepared,
  // with no new copy among them.
  EXPECT_TRUE(std::is_permutation(taken.begin(), taken.end(), prepared.begin()));
  EXPECT_EQ(pool.CountInactive(), 0);
  manager->Release(taken[0]);
  EXPECT_TRUE(Idle(taken[0]));
  EXPECT_EQ(manager->Get(bullet), taken[0]);
}

TEST_F(PoolManagerTest, TypedGetPlacesAndOptionallyActivates) {
  auto* parent = SceneObject::Create("parent")->GetTransform();
  // The instance is placed and activated in one call, and it is enabled exactly once on the way.
  Bullet* placed = manager->Get<Bullet>(bullet, true, parent);
  ASSERT_NE(placed, nullptr);
  EXPECT_TRUE(placed->Object()->ActiveSelf());
  EXPECT_EQ(placed->GetTransform()->Parent(), parent);
  EXPECT_EQ(placed->enables, 1);
  Bullet* waiting = manager->Get<Bullet>(bullet);
  EXPECT_FALSE(waiting->Object()->ActiveSelf());
  EXPECT_EQ(waiting->enables, 0);
  // The template has no such component, so there is nothing to return.
  EXPECT_EQ(manager->Get<Deactivator>(bullet), nullptr);
}

TEST_F(PoolManagerTest, DeactivatedInstanceGoesBackInTheLateStepOfTheNextFrame) {
  SceneObject* o = InUse();
  h.Step();
  o->SetActive(false);  // after frame n
  // Deactivating queues the instance, and nothing is given back until a frame runs.
  EXPECT_FALSE(Item(o)->released);
  h.Step();  // frame n + 1
  EXPECT_TRUE(Idle(o));
}

TEST_F(PoolManagerTest, RequestsInEveryFramePostponeTheDrain) {
  SceneObject* a = InUse();
  SceneObject* b = InUse();
  auto* d = SceneObject::Create("deactivator")->AddComponent<Deactivator>();
  // One is deactivated per frame: a in the first step, b in the second. The drain waits until the
  // newest request is from an earlier frame, so b's request holds a back as well and both return
  // in the third step.
  d->queue = {a, b};
  h.Step();  // a deactivated in this frame: its request is too recent
  EXPECT_FALSE(Item(a)->released);
  h.Step();  // b deactivated: the drain waits again
  EXPECT_FALSE(Item(a)->released);
  EXPECT_FALSE(Item(b)->released);
  h.Step();
  EXPECT_TRUE(Idle(a));
  EXPECT_TRUE(Idle(b));
}

TEST_F(PoolManagerTest, DrainGivesBackTheFirstThenTheNewestToTheOldest) {
  std::vector<SceneObject*> abcd = {InUse(), InUse(), InUse(), InUse()};
  // The order A, D, C, B is what taking the first entry and moving the last into its gap gives: A
  // B C D, then D B C, then C B, then B.
  for (SceneObject* o : abcd) o->SetActive(false);
  h.Step();
  // Given back A, D, C, B: taken again in the reverse order.
  EXPECT_EQ(manager->Get(bullet), abcd[1]);
  EXPECT_EQ(manager->Get(bullet), abcd[2]);
  EXPECT_EQ(manager->Get(bullet), abcd[3]);
  EXPECT_EQ(manager->Get(bullet), abcd[0]);
}

TEST_F(PoolManagerTest, DestroyedQueuedInstanceIsSkippedSilently) {
  SceneObject* a = InUse();
  SceneObject* b = InUse();
  a->SetActive(false);
  b->SetActive(false);
  // The queue still holds an entry for a when the frame runs; it has to be passed over without a
  // log line and without stopping b.
  Destroy(a);
  h.Step();
  EXPECT_TRUE(Idle(b));
  EXPECT_TRUE(h.Log().Lines().empty());
  EXPECT_NE(manager->Get(bullet), a) << "a destroyed instance is never handed out";
}

TEST_F(PoolManagerTest, DestroyedIdleInstanceIsReplacedByANewCopy) {
  SceneObject* a = InUse();
  manager->Release(a);
  // The pool still counts a as idle at this point, so Get has to notice that it is gone and make a
  // new copy.
  Destroy(a);
  SceneObject* next = manager->Get(bullet);
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, a);
  EXPECT_FALSE(next->IsDestroyed());
}

TEST_F(PoolManagerTest, DrainSkipsInstancesNoLongerWaiting) {
  SceneObject* reactivated = InUse();
  SceneObject* releasedAndTaken = InUse();
  SceneObject* waiting = InUse();
  reactivated->SetActive(false);
  releasedAndTaken->SetActive(false);
  waiting->SetActive(false);
  // Its request is still in the queue, so the drain has to look at the instance's present state
  // before giving it back.
  reactivated->SetActive(true);
  manager->Release(releasedAndTaken);
  // Taken again, it is inactive and not released, just like one that is still waiting. Those two
  // facts alone cannot tell the drain that the old request no longer applies.
  ASSERT_EQ(manager->Get(bullet), releasedAndTaken);
  h.Step();
  EXPECT_TRUE(reactivated->ActiveSelf());
  EXPECT_FALSE(Item(reactivated)->released);
  EXPECT_FALSE(Item(releasedAndTaken)->released);
  EXPECT_EQ(releasedAndTaken->GetTransform()->Parent(), nullptr);
  EXPECT_TRUE(Idle(waiting));
  // A stale request given back all the same could put an instance in the pool twice, which would
  // show up as this error.
  EXPECT_EQ(h.Log().Count(LogLevel::Error, kDoubleRelease), 0);
}

TEST_F(PoolManagerTest, DoubleReleaseIsALoggedErrorThatKeepsTheInstanceOnceAndTheDrainGoing) {
  SceneObject* a = InUse();
  SceneObject* b = InUse();
  manager->Release(a);
  // The second call is refused and logged, and a stays idle once.
  manager->Release(a);
  EXPECT_EQ(h.Log().Count(LogLevel::Error, kDoubleRelease), 1);
  // An idle instance queued again (its flag forced) is refused in the drain, and the rest still goes back.
  Item(a)->released = false;
  manager->RequestRelease(Item(a));
  b->SetActive(false);
  h.Step();
  EXPECT_EQ(h.Log().Count(LogLevel::Error, kDoubleRelease), 2);
  EXPECT_TRUE(Idle(b));
  EXPECT_EQ(manager->Get(bullet), b);
  EXPECT_EQ(manager->Get(bullet), a);
  // Had a been stored twice, this third Get would return it again to a second user.
  EXPECT_NE(manager->Get(bullet), a) << "kept idle once";
}

TEST_F(PoolManagerTest, MissingOrDestroyedTemplateGivesNoneWithAnError) {
  EXPECT_EQ(manager->Get(nullptr), nullptr);
  Destroy(bullet);
  EXPECT_EQ(manager->Get(bullet), nullptr);
  EXPECT_EQ(manager->Get<Bullet>(bullet), nullptr);
  // One error for each of the three requests; the typed Get adds no second one of its own.
  EXPECT_EQ(h.Log().Count(LogLevel::Error, kMissingTemplate), 3);
  // A failed request must not leave a pool behind for a template that is not there.
  EXPECT_TRUE(manager->pools.empty());
}

TEST_F(PoolManagerTest, InstanceThatDoesNotReleaseOnDisableStaysOut) {
  SceneObject* o = InUse();
  // Deactivating now makes no request, so two frames pass without a release, while the explicit
  // call further down still works.
  Item(o)->releaseOnDisable = false;
  o->SetActive(false);
  h.Step(2);
  EXPECT_FALSE(Item(o)->released);
  Item(o)->Release();
  EXPECT_TRUE(Idle(o));
}

TEST_F(PoolManagerTest, ObjectsThatNoPoolOfThisManagerMadeAreDestroyed) {
  auto* other = SceneObject::Create("other pools")->AddComponent<PoolManager>();
  SceneObject* foreign = InUse();
  Ref<SceneObject> foreignRef = foreign;
  // The item belongs to the fixture's manager, so the other one finds no pool for it and destroys
  // the object. The Ref reads as none at once, without a step.
  other->Release(Item(foreign));
  EXPECT_EQ(h.Log().Count(LogLevel::Info, "Pool not found for Bullet, destroying item"), 1);
  EXPECT_FALSE(foreignRef);

  Ref<SceneObject> plain = SceneObject::Create("plain");
  manager->Release(plain.Get());
  EXPECT_FALSE(plain);

  auto* orphan = SceneObject::Create("orphan")->AddComponent<PoolItem>();
  Ref<SceneObject> orphanRef = orphan->Object();
  // An item without a manager survives being deactivated; it takes the explicit Release to destroy
  // it.
  orphan->Object()->SetActive(false);
  h.Step(2);
  EXPECT_TRUE(orphanRef);
  orphan->Release();
  EXPECT_FALSE(orphanRef);
  // The one line is from the foreign item: the plain object and the orphan were destroyed without
  // a message.
  EXPECT_EQ(h.Log().Lines().size(), 1u);
}

TEST_F(PoolManagerTest, EachEnableMakesANewHolderForNewCopies) {
  SceneObject* a = InUse();
  manager->Release(a);
  Transform* first = manager->initParent.Get();
  manager->SetEnabled(false);
  manager->SetEnabled(true);
  Transform* second = manager->initParent.Get();
  EXPECT_NE(first, second);
  // The first holder stays below the manager when the second is made, hence two children.
  EXPECT_EQ(manager->GetTransform()->ChildCount(), 2);
  EXPECT_EQ(second->Name(), "Init");
  EXPECT_FALSE(second->Object()->ActiveSelf());
  // The pool and its idle instance outlast the switch; the next Get finds it empty and has to copy
  // under the new holder.
  EXPECT_EQ(manager->Get(bullet), a);
  SceneObject* b = manager->Get(bullet);
  EXPECT_EQ(b->GetTransform()->Parent(), nullptr) << "made under the newer holder, handed out at the root";
  EXPECT_EQ(second->ChildCount(), 0);
}

TEST_F(PoolManagerTest, InstancesWaitWhereTheyWereUsedAndComeBackInFrontOfTheirSiblings) {
  Transform* shown = SceneObject::Create("shown")->GetTransform();
  Transform* hidden = SceneObject::Create("hidden")->GetTransform();
  std::vector<SceneObject*> used;
  for (Transform* parent : {shown, shown, shown, hidden})
    used.push_back(manager->Get<Bullet>(bullet, true, parent)->Object());
  for (SceneObject* o : used) {
    Transform* parent = o->GetTransform()->Parent();
    // Releasing does not move the instance to the holder, which is why the holder has no children
    // afterwards.
    manager->Release(o);
    EXPECT_EQ(o->GetTransform()->Parent(), parent) << "given back where it was used";
  }
  EXPECT_EQ(manager->initParent->ChildCount(), 0);
  // The last instance released comes out first, and its parent is now inactive, so it is handed
  // out at the root instead of in its old place.
  hidden->Object()->SetActive(false);
  EXPECT_EQ(manager->Get(bullet), used[3]);
  EXPECT_EQ(used[3]->GetTransform()->Parent(), nullptr) << "its place is out of view";
  EXPECT_EQ(manager->Get(bullet), used[2]);
  EXPECT_EQ(manager->Get(bullet), used[1]);
  EXPECT_EQ(used[1]->GetTransform()->Parent(), shown);
  // The last child counts as the one in front. The children of shown go from 0, 1, 2 to 0, 1, 2
  // after the first Get there and to 0, 2, 1 after the second.
  EXPECT_EQ(shown->Children().back(), used[1]->GetTransform()) << "in front, as a new placement";
  EXPECT_EQ(shown->Children().front(), used[0]->GetTransform());
}

TEST_F(PoolManagerTest, FullReleaseQueueDropsFurtherRequests) {
  std::vector<SceneObject*> inUse;
  // The queue takes 1000 requests, so one more instance is enough to overflow it.
  for (int i = 0; i < 1001; ++i) inUse.push_back(InUse());
  for (SceneObject* o : inUse) o->SetActive(false);
  h.Step();
  for (int i = 0; i < 1000; ++i) EXPECT_TRUE(Item(inUse[i])->released);
  // The dropped request leaves the last instance inactive but not idle, and the pool cannot hand
  // it out.
  EXPECT_FALSE(Item(inUse[1000])->released);
  EXPECT_FALSE(inUse[1000]->ActiveSelf());
}

TEST(ObjectPoolTest, KeepsAtMostTheIdleLimitAndTakesTheNewestFirst) {
  Testing::Harness h;
  int made = 0;
  // The factory numbers what it makes, so a, b and c are 1, 2 and 3. The final 2 is the idle
  // limit: c is released third and is not kept, so after b and a the next Get makes 4 rather than
  // returning 3.
  ObjectPool<int> pool([&made] { return ++made; }, {}, {}, true, 4, 2);
  const int a = pool.Get(), b = pool.Get(), c = pool.Get();
  pool.Release(a);
  pool.Release(b);
  pool.Release(c);
  EXPECT_EQ(pool.CountInactive(), 2);
  EXPECT_EQ(pool.Get(), b);
  EXPECT_EQ(pool.Get(), a);
  EXPECT_EQ(pool.Get(), 4);
}

TEST_F(PoolManagerTest, RetireGivesAPooledInstanceBackAtOnceAndDeactivatesOrDestroysAnythingElse) {
  using Otherwise = PoolItem::Otherwise;
  for (Otherwise otherwise : {Otherwise::Deactivate, Otherwise::Destroy}) {
    SCOPED_TRACE(otherwise == Otherwise::Destroy ? "destroy" : "deactivate");
    SceneObject* pooled = InUse();
    // For a pooled instance the choice of otherwise has no effect: it goes back to the pool even
    // when Destroy is asked for.
    PoolItem::Retire(pooled, otherwise);
    EXPECT_TRUE(Idle(pooled)) << "without waiting for the drain";
    EXPECT_EQ(manager->Get(bullet), pooled);
    // Get has just taken the instance out, so it must be released again for the next call to meet
    // an idle one.
    manager->Release(pooled);
    PoolItem::Retire(pooled, otherwise);  // already idle: nothing, and no double release
    EXPECT_FALSE(h.Log().Contains(Engine::LogLevel::Error, "already idle"));

    // Without a PoolItem the object has no pool to return to, and here the choice decides what
    // happens.
    Ref<SceneObject> plain = SceneObject::Create("Plain");
    PoolItem::Retire(plain.Get(), otherwise);
    if (otherwise == Otherwise::Destroy)
      EXPECT_FALSE(plain);
    else
      EXPECT_FALSE(plain->ActiveSelf());
  }
  // Null is accepted and does nothing, so callers need not check first.
  PoolItem::Retire(nullptr, Otherwise::Destroy);
}
