/*
 * Checks, frame by frame, how a subscribable hook walks its subscribers and what happens when the
 * list, an owner or the hook itself changes meanwhile. Small waiting components write tagged begin
 * and end entries with frame numbers into a shared journal, which the tests compare after stepping
 * the harness. The journal is shared state, so set-up clears it before the components exist. The
 * last test covers a trigger relay's event, which takes plain delegates instead of routines.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "harness/harness.h"
#include "harness/journal.h"
#include "ossikern/components/trigger_controller_2d.h"
#include "ossikern/routines/subscribable_item.h"

using namespace Quorvel::Ossikern;
using namespace Engine;

namespace {
using Testing::Journal;

class Waiter : public Component {
 public:
  std::string tag;
  float seconds = 1;
  Routine Run() {
    // The frame number makes order and waiting visible: a frame lasts 0.02 s, so a one-second wait
    // begun at frame 0 logs its end at frame 50.
    Journal().push_back(tag + ".begin@" + std::to_string(Time::FrameCount()));
    co_await WaitForSeconds{seconds};
    Journal().push_back(tag + ".end@" + std::to_string(Time::FrameCount()));
  }
  // A second method on the same class, so that tests can tell a comparison by object and method
  // from one by object alone.
  Routine Other() { co_return; }
};

class SubscribableItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Journal().clear();
    auto* o = SceneObject::Create("o");
    a = o->AddComponentWith<Waiter>([](Waiter& w) { w.tag = "a"; });
    b = o->AddComponentWith<Waiter>([](Waiter& w) { w.tag = "b"; });
  }
  // Declared first, so the harness is built before the hook and destroyed after it.
  Testing::Harness h;
  SubscribableItem hook;
  Waiter* a = nullptr;
  Waiter* b = nullptr;
};
}  // namespace

TEST_F(SubscribableItemTest, RunsSubscribersOneAfterAnother) {
  hook.Subscribe({a, &Waiter::Run});
  hook.Event += SubscribableItem::Callback(b, &Waiter::Run);
  Routine invoke = hook.Invoke();
  EXPECT_TRUE(Journal().empty()) << "nothing runs before the routine is stepped";
  RoutineHandle running = StartRoutine(std::move(invoke));
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.begin@0"}));
  // 2.1 s is 105 frames, enough for two waits of 50 one after the other.
  h.StepSeconds(2.1f);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.begin@0", "a.end@50", "b.begin@50", "b.end@100"}));
  EXPECT_FALSE(running.IsRunning());
}

TEST_F(SubscribableItemTest, DuplicatesAndUnsubscribeCompareByMethodAndObject) {
  LogCapture log;
  hook.Subscribe({a, &Waiter::Run});
  hook.Subscribe({a, &Waiter::Run});
  EXPECT_EQ(hook.SubscriberCount(), 1);
  EXPECT_EQ(log.Count(LogLevel::Info, "Cannot subscribe more than once with same callback! (callback)"), 1);
  hook.Subscribe({b, &Waiter::Run});
  hook.Subscribe({a, &Waiter::Other});
  EXPECT_EQ(hook.SubscriberCount(), 3);
  hook.Unsubscribe({a, &Waiter::Run});
  EXPECT_EQ(hook.SubscriberCount(), 2);
  // b is subscribed with Run, not Other, so nothing matches and the count stays at 2.
  hook.Event -= SubscribableItem::Callback(b, &Waiter::Other);
  EXPECT_EQ(hook.SubscriberCount(), 2);

  SubscribableItem empty;
  EXPECT_FALSE(StartRoutine(empty.Invoke()).IsRunning()) << "no subscribers: ends in its first step";
}

TEST_F(SubscribableItemTest, OwnerDeactivationEndsThatSubscriberAndTheWalkGoesOn) {
  auto* owner = SceneObject::Create("owner");
  hook.Subscribe({a, &Waiter::Run}, owner);
  hook.Subscribe({b, &Waiter::Run});
  StartRoutine(hook.Invoke());
  h.Step(10);
  owner->SetActive(false);
  h.Step(2);
  ASSERT_GE(Journal().size(), 2u);
  // At frame 12 a's wait of 50 frames cannot have finished, so b beginning here follows from the
  // owner going inactive.
  EXPECT_EQ(Journal()[1].rfind("b.begin", 0), 0u) << Journal()[1];
}

TEST_F(SubscribableItemTest, ChangingTheListDuringAWalkEndsItWithAnError) {
  LogCapture log;
  hook.Subscribe({a, &Waiter::Run});
  hook.Subscribe({b, &Waiter::Run});
  RoutineHandle walk = StartRoutine(hook.Invoke());
  hook.Unsubscribe({b, &Waiter::Run});
  // One out and one in leaves two subscribers, so comparing list sizes alone would miss this
  // change.
  hook.Subscribe({b, &Waiter::Other});
  h.StepSeconds(3);
  EXPECT_FALSE(walk.IsRunning());
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.begin@0", "a.end@50"}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Subscribers changed"));
}

TEST_F(SubscribableItemTest, AWalkEndsWhenItsHookGoesAway) {
  auto shared = std::make_unique<SubscribableItem>();
  shared->Subscribe({a, &Waiter::Run});
  shared->Subscribe({b, &Waiter::Run});
  RoutineHandle walk = StartRoutine(shared->Invoke());
  shared.reset();  // the level host that owned the hook is gone
  // Long enough for both waits, so a missing b entry means that b was not started.
  h.StepSeconds(2.5f);
  EXPECT_FALSE(walk.IsRunning());
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.begin@0", "a.end@50"}))
      << "the next subscriber never starts";
}

TEST_F(SubscribableItemTest, TriggerRelayWithoutListenersDoesNothing) {
  auto* sensor = SceneObject::Create("sensor");
  auto* relay = sensor->AddComponent<TriggerController2D>();
  // Without listeners the call must return quietly, and it is not kept for later: the count below
  // is 1, not 2.
  relay->OnTriggerEnter2D(nullptr);
  int seen = 0;
  auto count = Delegate<Collider2D*>::Bind([&seen](Collider2D*) { ++seen; });
  relay->onTriggerEnter += count;
  relay->OnTriggerEnter2D(nullptr);
  EXPECT_EQ(seen, 1);
}
