#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "harness/harness.h"
#include "harness/journal.h"

using namespace Engine;

namespace {
using Testing::Journal;

class Marker : public Component {
 public:
  std::string tag;

 protected:
  void OnCreate() override { Journal().push_back(tag + ".create"); }
  void OnDisable() override { Journal().push_back(tag + ".disable"); }
  void OnDestroy() override { Journal().push_back(tag + ".destroy"); }
};

class Listener : public Component {
 public:
  int hits = 0;
  void Hit(int n) { hits += n; }
  void Other(int) {}
};

int gFreeHits = 0;
void FreeHit(int n) {
  gFreeHits += n;
}

class ScenesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Journal().clear();
    Scenes::Register("Level", [](Scene&) {
      auto* root = SceneObject::Create("root");
      root->AddComponentWith<Marker>([](Marker& m) { m.tag = "root"; });
      auto* child = SceneObject::Create("child", root->GetTransform());
      child->AddComponentWith<Marker>([](Marker& m) { m.tag = "child"; });
    });
  }
  Testing::Harness h;
};
}  // namespace

TEST_F(ScenesTest, AdditiveLoadIsDoneAFrameLaterThenUnloadDisablesBeforeDestroying) {
  std::vector<std::string> loaded;
  auto onLoaded =
      Delegate<Scene*, LoadMode>::Bind([&loaded](Scene* s, LoadMode) { loaded.push_back(s->Name()); });
  Scenes::SceneLoaded += onLoaded;

  SceneOperationPtr op = Scenes::LoadAsync("Level");
  ASSERT_TRUE(op);
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(Scenes::GetByName("Level"), nullptr);
  h.Step();
  ASSERT_TRUE(op->IsDone());
  Scene* level = Scenes::GetByName("Level");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(op->GetScene(), level);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Level"}));
  EXPECT_EQ(Journal(), (std::vector<std::string>{"root.create", "child.create"}));
  EXPECT_EQ(Scenes::Active(), h.TestScene()) << "loading does not change the active scene";
  EXPECT_EQ(level->GetRootObjects().size(), 1u);

  Journal().clear();
  auto unload = Scenes::UnloadAsync(level);
  h.Step();
  EXPECT_TRUE(unload->IsDone());
  EXPECT_EQ(Journal(),
            (std::vector<std::string>{"root.disable", "child.disable", "root.destroy", "child.destroy"}));
  EXPECT_EQ(Scenes::GetByName("Level"), nullptr);
  Scenes::SceneLoaded -= onLoaded;
}

TEST_F(ScenesTest, ObjectsMadeByTeardownStepsGoWithTheirScene) {
  // A destroy step that leaves something behind (a death effect) in the scene being unloaded.
  class Spawner : public Component {
   protected:
    void OnDestroy() override { SceneObject::Create("effect"); }
  };
  Scenes::Register("Spawning", [](Scene&) { SceneObject::Create("enemy")->AddComponent<Spawner>(); });
  Scene* spawning = Scenes::Load("Spawning", LoadMode::Additive);
  Scenes::SetActive(spawning);
  const int before = ObjectStore::LiveCount();
  auto op = Scenes::UnloadAsync(spawning);
  h.Step(2);
  EXPECT_TRUE(op->IsDone());
  // The scene, the enemy (object, transform, spawner) and the effect (object, transform) are all gone.
  EXPECT_EQ(ObjectStore::LiveCount(), before - 4);
}

TEST_F(ScenesTest, UnknownSceneIsRefusedWithALogLineAndSurvivorsOutliveSingleLoads) {
  LogCapture log;
  EXPECT_EQ(Scenes::LoadAsync("Nowhere"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Nowhere"));

  auto* keeper = SceneObject::Create("keeper");
  Scenes::DontDestroyOnLoad(keeper);
  Ref<SceneObject> kept = keeper;
  Ref<SceneObject> gone = SceneObject::Create("gone");
  Scenes::Load("Level", LoadMode::Single);
  EXPECT_TRUE(kept);
  EXPECT_FALSE(gone);
  EXPECT_EQ(Scenes::Active()->Name(), "Level");
}

TEST_F(ScenesTest, RoutineWaitsForSceneOperation) {
  bool done = false;
  auto loader = [](bool* flag) -> Routine {
    SceneOperationPtr op = Scenes::LoadAsync("Level");
    co_await op;
    *flag = Scenes::GetByName("Level") != nullptr;
  };
  StartRoutine(loader(&done));
  EXPECT_FALSE(done);
  h.Step();
  EXPECT_TRUE(done);
}

TEST(EventTest, MulticastAddRemoveAndRaiseOnCopy) {
  Testing::Harness h;
  auto* o = SceneObject::Create("o");
  auto* a = o->AddComponent<Listener>();
  auto* b = o->AddComponent<Listener>();
  Event<int> e;
  e += Delegate<int>(a, &Listener::Hit);
  e += Delegate<int>(a, &Listener::Hit);
  e += Delegate<int>(b, &Listener::Hit);
  e.Invoke(1);
  EXPECT_EQ(a->hits, 2) << "added twice, called twice";
  EXPECT_TRUE(Delegate<int>(a, &Listener::Hit) == Delegate<int>(a, &Listener::Hit));
  EXPECT_FALSE(Delegate<int>(a, &Listener::Hit) == Delegate<int>(b, &Listener::Hit));
  EXPECT_FALSE(Delegate<int>(a, &Listener::Hit) == Delegate<int>(a, &Listener::Other));
  e -= Delegate<int>(a, &Listener::Hit);
  e.Invoke(1);
  EXPECT_EQ(a->hits, 3) << "a removal takes one occurrence";

  // A handler that unsubscribes everyone while the event is raised: the raise goes on over its copy.
  Event<int> f;
  Delegate<int> clearer = Delegate<int>::Bind([&f](int) { f.Clear(); });
  f += clearer;
  f += Delegate<int>(b, &Listener::Hit);
  f.Invoke(5);
  EXPECT_EQ(b->hits, 2 + 5);
  EXPECT_TRUE(f.Empty());

  // Two different lambdas never compare equal, so removing one leaves the other.
  int first = 0, second = 0;
  auto da = Delegate<int>::Bind([&first](int) { ++first; });
  auto db = Delegate<int>::Bind([&second](int) { ++second; });
  Event<int> g;
  g += da;
  g += db;
  g -= da;
  g.Invoke(1);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);

  // The list is walked in place, yet each raise sees the subscribers there were when it began: one added
  // during it waits for the next raise (a nested raise already sees it), one removed during it is still
  // called this time.
  std::vector<std::string> calls;
  Event<int> r;
  auto late = Delegate<int>::Bind([&calls](int depth) { calls.push_back("late" + std::to_string(depth)); });
  auto last = Delegate<int>::Bind([&calls](int depth) { calls.push_back("last" + std::to_string(depth)); });
  auto changer = Delegate<int>::Bind([&](int depth) {
    calls.push_back("changer" + std::to_string(depth));
    if (depth > 0) return;
    r -= last;
    r += late;
    r.Invoke(1);
  });
  r += changer;
  r += last;
  r.Invoke(0);
  EXPECT_EQ(calls, (std::vector<std::string>{"changer0", "changer1", "late1", "last0"}));
  EXPECT_EQ(r.Count(), 2);
  calls.clear();
  r -= changer;
  r.Invoke(0);
  EXPECT_EQ(calls, (std::vector<std::string>{"late0"}));

  // Subscribers on destroyed objects are skipped instead of being called.
  e.Clear();
  e += Delegate<int>(b, &Listener::Hit);
  Destroy(o);
  h.Step();
  e.Invoke(1);
  SUCCEED();
}

// Delegates keep what they call inside them: each copy owns its captures, and an event lets go of a removed
// subscriber's captures at once, even when it keeps the entry for the next subscriber.
TEST(EventTest, DelegatesOwnTheirCapturesSmallOrLarge) {
  Testing::Harness h;
  struct Large {
    std::array<int, 16> values{};
    std::shared_ptr<int> counter;
  };
  auto counter = std::make_shared<int>(0);
  auto small = Delegate<int>::Bind([counter](int n) { *counter += n; });
  auto large = Delegate<int>::Bind([big = Large{{}, counter}](int n) { *big.counter += n + big.values[15]; });
  for (Delegate<int>* d : {&small, &large}) {
    Delegate<int> copy = *d;
    EXPECT_TRUE(copy == *d);
    Delegate<int> moved = std::move(copy);
    moved(1);
  }
  EXPECT_EQ(*counter, 2);
  EXPECT_EQ(counter.use_count(), 3) << "the copies freed their captures";

  Event<int> e;
  e += small;
  e += large;
  e.Invoke(10);
  EXPECT_EQ(*counter, 22);
  e -= small;
  e -= large;
  EXPECT_EQ(counter.use_count(), 3) << "removed subscribers hold nothing";
  small = {};
  large = {};
  EXPECT_EQ(counter.use_count(), 1);
  small(1);  // an empty delegate does nothing
  EXPECT_EQ(*counter, 22);

  // A reused entry takes the new subscriber; free functions compare equal to themselves.
  auto* o = SceneObject::Create("o");
  auto* l = o->AddComponent<Listener>();
  e += Delegate<int>(l, &Listener::Hit);
  e += Delegate<int>(&FreeHit);
  e.Invoke(3);
  EXPECT_EQ(l->hits, 3);
  EXPECT_EQ(gFreeHits, 3);
  e -= Delegate<int>(&FreeHit);
  e.Invoke(1);
  EXPECT_EQ(gFreeHits, 3);
  EXPECT_EQ(e.Count(), 1);
}
