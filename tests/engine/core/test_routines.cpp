/*
 * Starts coroutines on the engine's scheduler, advances the harness frame by frame and compares
 * what they wrote into a shared journal of strings. The first step of a routine runs inside
 * StartRoutine, so entries can appear before any frame; later steps need h.Step(). Entries with
 * "@" carry the frame count, which pins down when a routine resumed and not just in what order.
 * The fixture clears the journal before each test, since it outlives a single test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "harness/harness.h"
#include "harness/journal.h"

using namespace Engine;

namespace {
using Testing::Journal;

// The name is taken by value because a coroutine copies its parameters into its own frame; a
// reference to the caller's temporary string would dangle after the first suspension.
Routine Frames(std::string name, int frames) {
  Journal().push_back(name + ".begin");
  for (int i = 0; i < frames; ++i) {
    co_await NextFrame{};
    Journal().push_back(name + ".frame");
  }
  Journal().push_back(name + ".end");
}

Routine Seconds(std::string name, float s) {
  Journal().push_back(name + ".begin@" + std::to_string(Time::FrameCount()));
  co_await WaitForSeconds{s};
  Journal().push_back(name + ".end@" + std::to_string(Time::FrameCount()));
}

Routine Parent() {
  Journal().push_back("parent.begin");
  co_await Frames("child", 2);
  Journal().push_back("parent.end@" + std::to_string(Time::FrameCount()));
}

// Completes after the given number of frames; with 0 it never suspends at a NextFrame.
Task<int> Answer(int frames) {
  for (int i = 0; i < frames; ++i) co_await NextFrame{};
  co_return 42;
}

// The target of out must outlive the routine, as it is written only when the task completes,
// several frames after the start.
Routine AwaitTask(int* out) {
  Task<int> t = Answer(3);
  *out = co_await t;
}

class RoutinesTest : public ::testing::Test {
 protected:
  void SetUp() override { Journal().clear(); }
  Testing::Harness h;
};
}  // namespace

TEST_F(RoutinesTest, FirstStepRunsInsideStartThenOncePerFrame) {
  RoutineHandle r = StartRoutine(Frames("a", 2));
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.begin"}));
  EXPECT_TRUE(r.IsRunning());
  h.Step();
  EXPECT_EQ(Journal().size(), 2u);
  h.Step();
  EXPECT_EQ(Journal().back(), "a.end");
  EXPECT_FALSE(r.IsRunning());
}

TEST_F(RoutinesTest, SecondsAndConditionsAndEndOfFrame) {
  StartRoutine(Seconds("s", 0.1f));  // 0.1 s at 0.02 s a frame
  // Five frames of 0.02 s make up 0.1 s, so the end falls on frame 5; the sixth step shows that
  // nothing more is written.
  h.Step(6);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"s.begin@0", "s.end@5"}));

  bool flag = false;
  int resumedAt = -1;
  // State is passed as parameters, not captures: captures live in the lambda object, while
  // parameters are copied into the coroutine frame and stay valid across suspensions.
  auto waiter = [](bool* f, int* at) -> Routine {
    WaitUntil until{[f] { return *f; }};
    co_await until;
    *at = Time::FrameCount();
  };
  RoutineHandle w = StartRoutine(waiter(&flag, &resumedAt));
  h.Step(3);
  EXPECT_TRUE(w.IsRunning());
  flag = true;
  h.Step();
  EXPECT_EQ(resumedAt, Time::FrameCount());

  auto endOfFrame = []() -> Routine {
    co_await EndOfFrame{};
    Journal().push_back("eof");
  };
  Journal().clear();
  StartRoutine(endOfFrame());
  EXPECT_TRUE(Journal().empty());
  h.Step();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"eof"}));
}

TEST_F(RoutinesTest, NestedRoutineFinishesBeforeParentGoesOn) {
  StartRoutine(Parent());
  EXPECT_EQ(Journal(), (std::vector<std::string>{"parent.begin", "child.begin"}));
  // The child waits two frames and ends in frame 2; the parent's entry must carry the same number.
  h.Step(2);
  EXPECT_EQ(Journal().back(), "parent.end@2") << "the parent goes on in the frame the child ends";

  // A child that ends in its first step still costs the parent one frame.
  Journal().clear();
  StartRoutine(Frames("outer", 0));
  auto instant = []() -> Routine {
    co_await Frames("inner", 0);
    Journal().push_back("after@" + std::to_string(Time::FrameCount()));
  };
  int startFrame = Time::FrameCount();
  StartRoutine(instant());
  EXPECT_EQ(Journal().back(), "inner.end");
  h.Step();
  EXPECT_EQ(Journal().back(), "after@" + std::to_string(startFrame + 1));
}

TEST_F(RoutinesTest, OwnerDeactivationOrDestructionEndsRoutinesAndTheirChildren) {
  auto* owner = SceneObject::Create("owner");
  RoutineHandle r = StartRoutine(Parent(), owner);
  // Only the parent was started with an owner, yet the child it awaits must stop too. Activating
  // the owner again does not revive either.
  owner->SetActive(false);
  EXPECT_FALSE(r.IsRunning());
  owner->SetActive(true);
  h.Step(5);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"parent.begin", "child.begin"})) << "neither goes on";

  Journal().clear();
  RoutineHandle r2 = StartRoutine(Frames("b", 5), owner);
  Destroy(owner);
  h.Step(2);
  EXPECT_FALSE(r2.IsRunning());
  EXPECT_EQ(Journal(), (std::vector<std::string>{"b.begin"}));

  auto* inactive = SceneObject::Create("inactive");
  inactive->SetActive(false);
  LogCapture log;
  EXPECT_FALSE(StartRoutine(Frames("c", 1), inactive).IsRunning());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "inactive"));
}

TEST_F(RoutinesTest, RoutineCanStopItselfOrDestroyItsOwner) {
  auto* owner = SceneObject::Create("owner");
  RoutineHandle self;
  auto selfStop = [](RoutineHandle* me, SceneObject* o) -> Routine {
    // This wait is needed: the first step runs inside StartRoutine, before its result has been
    // assigned to self, so Stop would act on an empty handle.
    co_await NextFrame{};
    me->Stop();
    Destroy(o);
    // Stopping does not cut the running step short; it takes effect at the next suspension, so
    // this entry appears and "never" does not.
    Journal().push_back("still in the step");
    co_await NextFrame{};
    Journal().push_back("never");
  };
  self = StartRoutine(selfStop(&self, owner), owner);
  h.Step(3);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"still in the step"}));
  EXPECT_FALSE(self.IsRunning());
}

TEST_F(RoutinesTest, BoundChildEndsWithItsOwnerWhileParentGoesOn) {
  auto* owner = SceneObject::Create("owner");
  auto parent = [](SceneObject* o) -> Routine {
    co_await Bind(Frames("bound", 10), o);
    Journal().push_back("parent.after");
  };
  // The parent has no owner, so switching the object off ends just the bound child, and the parent
  // resumes as if the child had finished.
  StartRoutine(parent(owner));
  h.Step(2);
  owner->SetActive(false);
  h.Step(2);
  EXPECT_EQ(Journal().back(), "parent.after");
}

TEST_F(RoutinesTest, TasksCarryResultsAndFailures) {
  int value = 0;
  StartRoutine(AwaitTask(&value));
  // Answer(3) needs three frames, so after two the value is still untouched.
  h.Step(2);
  EXPECT_EQ(value, 0);
  h.Step(3);
  EXPECT_EQ(value, 42);

  auto failing = []() -> Task<int> {
    co_await NextFrame{};
    throw std::runtime_error("broken");
  };
  // Nothing awaits this task, yet one frame carries it to its exception: a task runs from its
  // creation. The exception is kept and thrown again by Result().
  Task<int> t = failing();
  EXPECT_FALSE(t.IsCompleted());
  h.Step();
  EXPECT_TRUE(t.IsFaulted());
  EXPECT_THROW(t.Result(), std::runtime_error);
  EXPECT_EQ(Task<int>::FromResult(7).Result(), 7);
}

TEST_F(RoutinesTest, WaitingOnAnotherStartedRoutine) {
  RoutineHandle a = StartRoutine(Frames("a", 3));
  auto waiter = [](RoutineHandle h) -> Routine {
    co_await h;
    Journal().push_back("waiter@" + std::to_string(Time::FrameCount()));
  };
  // Started after the routine it waits on, so it is stepped later in the same frame and sees the
  // end in frame 3 already.
  StartRoutine(waiter(a));
  h.Step(4);
  EXPECT_EQ(Journal().back(), "waiter@3") << "the waiter steps after the routine it waits on";
}
