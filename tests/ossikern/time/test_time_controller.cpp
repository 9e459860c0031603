/*
 * Checks clocks that run at their own time scale and the manager that advances them from one
 * table. A clock enters the table when it is enabled and leaves it when disabled or destroyed;
 * each frame the manager moves the entered clocks on by the frame's delta times their scale,
 * before ordinary components update. Both sides share the table, its count and the index each
 * clock keeps of its own slot, and these must agree. A manager has to exist before a clock is
 * enabled, or that clock stays still.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/with_refs.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "harness/harness.h"
#include "ossikern/time/time_controller.h"
#include "ossikern/time/time_controller_manager.h"

using namespace Quorvel::Ossikern;
using namespace Engine;

namespace {
constexpr const char* kActive = "TimeControllerManager active!";
constexpr const char* kFull = "Can not register time controller, max limit of 10000 reached!";
constexpr const char* kNotAtIndex = "Cannot unregister time controller, not at expected index!";

// An ordinary component: it must see the clock already advanced in the same frame.
struct ClockReaderRefs {
  Ref<TimeController> clock;
};
// OnUpdate uses the reference unchecked, so it must be filled while the component is being added.
class ClockReader : public WithRefs<Component, ClockReaderRefs> {
 public:
  std::vector<std::pair<int, float>> seen;  // frame of the clock's last advance, its delta

 protected:
  void OnUpdate() override { seen.emplace_back(clock->LastUpdatedFrame(), clock->deltaTime()); }
};

class TimeControllerTest : public ::testing::Test {
 protected:
  TimeControllerManager* MakeManager() {
    return SceneObject::Create("manager")->AddComponent<TimeControllerManager>();
  }
  // The clock is enabled as it is added, so a test that wants it to run calls MakeManager first.
  TimeController* MakeClock(std::string name = "clock") {
    return SceneObject::Create(std::move(name))->AddComponent<TimeController>();
  }

  Testing::Harness h;
};
}  // namespace

TEST_F(TimeControllerTest, AdvancesByFrameDeltaTimesScale) {
  struct Case {
    float scale;
    float delta;
  };
  MakeManager();
  for (Case c : {Case{1, 0.02f}, Case{0.5f, 0.01f}, Case{0, 0}, Case{-1, -0.02f}}) {
    auto* clock = MakeClock();
    clock->SetTimeScale(c.scale);
    h.Step(2);
    EXPECT_FLOAT_EQ(clock->deltaTime(), c.delta) << "scale " << c.scale;
    EXPECT_FLOAT_EQ(clock->Time(), 2 * c.delta) << "scale " << c.scale;
    // The frame number moves on even at scale 0, so a paused clock can be told from one that is no
    // longer advanced.
    EXPECT_EQ(clock->LastUpdatedFrame(), Time::FrameCount());
  }
}

TEST_F(TimeControllerTest, PausingStopsTimeFromTheNextFrame) {
  MakeManager();
  auto* clock = MakeClock();
  h.Step(3);
  clock->SetTimeScale(0);
  const float before = clock->Time();
  h.Step(2);
  EXPECT_EQ(clock->Time(), before);
  EXPECT_EQ(clock->deltaTime(), 0);
}

TEST_F(TimeControllerTest, OrdinaryComponentsReadThisFramesDelta) {
  MakeManager();
  auto* clock = MakeClock();
  clock->SetTimeScale(0.5f);
  auto* reader =
      SceneObject::Create("reader")->AddComponentWith<ClockReader>([&](ClockReader& r) { r.clock = clock; });
  h.Step(2);
  ASSERT_EQ(reader->seen.size(), 2u);
  // Had the clock been advanced after the reader, the second entry would still carry the previous
  // frame's number.
  EXPECT_EQ(reader->seen[1].first, Time::FrameCount());
  EXPECT_FLOAT_EQ(reader->seen[1].second, 0.01f);
}

TEST_F(TimeControllerTest, UnregisteringMovesTheLastControllerIntoTheGap) {
  auto* manager = MakeManager();
  auto* a = MakeClock("a");
  auto* b = MakeClock("b");
  auto* c = MakeClock("c");
  ASSERT_EQ(manager->numTimeControllers, 3);
  // Slots hold a, b, c. Taking out slot 0 moves c from 2 to 0 and rewrites its stored index; b
  // keeps its place.
  a->SetEnabled(false);
  EXPECT_EQ(manager->numTimeControllers, 2);
  EXPECT_EQ(manager->timeControllers[0], c);
  EXPECT_EQ(c->TimeControllerIndex(), 0);
  EXPECT_EQ(manager->timeControllers[1], b);
  EXPECT_EQ(b->TimeControllerIndex(), 1);
  // This relies on the index just rewritten: with the old value 2 the slot check would fail and
  // log the error counted below.
  c->SetEnabled(false);
  b->SetEnabled(false);
  EXPECT_EQ(manager->numTimeControllers, 0);
  EXPECT_EQ(h.Log().Count(LogLevel::Error, kNotAtIndex), 0);
}

TEST_F(TimeControllerTest, UnregisteredClockKeepsItsValues) {
  MakeManager();
  auto* clock = MakeClock();
  h.Step(2);
  clock->SetEnabled(false);
  h.Step(2);
  EXPECT_FLOAT_EQ(clock->Time(), 0.04f);
  // The last delta is kept and not set to zero, so a reader of a disabled clock still sees 0.02.
  EXPECT_FLOAT_EQ(clock->deltaTime(), 0.02f);
}

TEST_F(TimeControllerTest, DestroyedClockLeavesTheTableWithoutError) {
  auto* manager = MakeManager();
  auto* a = MakeClock("a");
  MakeClock("b");
  Destroy(a->Object());
  h.Step();
  EXPECT_EQ(manager->numTimeControllers, 1);
  EXPECT_EQ(h.Log().Count(LogLevel::Error, kNotAtIndex), 0);
}

TEST_F(TimeControllerTest, FullTableRefusesFurtherControllers) {
  auto* manager = MakeManager();
  // Writing the count fakes a full table without making 10000 clocks. No controllers stand behind
  // that count, and the steps below have to cope with this.
  manager->numTimeControllers = TimeControllerManager::MAX_TIME_CONTROLLERS;
  auto* clock = MakeClock();
  EXPECT_EQ(h.Log().Count(LogLevel::Error, kFull), 1);
  EXPECT_EQ(manager->numTimeControllers, TimeControllerManager::MAX_TIME_CONTROLLERS);
  h.Step(2);
  EXPECT_EQ(clock->Time(), 0);
}

TEST_F(TimeControllerTest, ClockEnabledBeforeTheManagerNeverRuns) {
  auto* clock = MakeClock();
  auto* manager = MakeManager();
  h.Step(2);
  // A new manager does not collect clocks that were enabled earlier.
  EXPECT_EQ(clock->Time(), 0);
  clock->SetEnabled(false);
  // Disabling asks to remove a clock that was not entered, so the slot check reports it and leaves
  // the count at 0.
  EXPECT_EQ(h.Log().Count(LogLevel::Error, kNotAtIndex), 1);
  EXPECT_EQ(manager->numTimeControllers, 0);
}

TEST_F(TimeControllerTest, WithoutManagerRegistrationDoesNothing) {
  auto* clock = MakeClock();
  clock->SetEnabled(false);
  clock->SetEnabled(true);
  h.Step();
  EXPECT_EQ(clock->Time(), 0);
  EXPECT_TRUE(h.Log().Lines().empty());
}

TEST_F(TimeControllerTest, SecondManagerDestroysItselfAndTheFirstSurvivesLoads) {
  auto* first = MakeManager();
  EXPECT_EQ(first->Object()->GetScene()->Name(), "DontDestroyOnLoad");
  auto* second = MakeManager();
  Ref<SceneObject> secondObject = second->Object();
  // The second manager also logs its message before it gives way, hence 2.
  EXPECT_EQ(h.Log().Count(LogLevel::Info, kActive), 2);
  EXPECT_EQ(TimeControllerManager::Instance(), first);
  // Checked before the step: the duplicate's object already counts as gone when AddComponent has
  // returned.
  EXPECT_FALSE(secondObject);
  h.Step();
  EXPECT_EQ(TimeControllerManager::Instance(), first);
}

TEST_F(TimeControllerTest, SettingTheScaleRaisesBothEventsEvenWhenUnchanged) {
  MakeManager();
  auto* clock = MakeClock();
  std::vector<std::string> calls;
  // Comparing the sender with the clock puts a 1 in the text, so the strings check sender, value
  // and order together.
  clock->onTimeScaleChanged += Delegate<TimeController*, float>::Bind([&](TimeController* c, float v) {
    calls.push_back("instance " + std::to_string(c == clock) + " " + std::to_string(v));
  });
  TimeController::OnTimeScaleChanged +=
      Delegate<TimeController*, float>::Bind([&](TimeController* c, float v) {
        calls.push_back("class " + std::to_string(c == clock) + " " + std::to_string(v));
      });
  // The clock already runs at scale 1, yet both events fire, the instance's before the class's.
  clock->SetTimeScale(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"instance 1 1.000000", "class 1 1.000000"}));
}

TEST_F(TimeControllerTest, ControllerInTheTableTwiceAdvancesOncePerFrame) {
  auto* manager = MakeManager();
  auto* clock = MakeClock();
  // Enabling has entered the clock once, so this makes a second entry. The later visit in the same
  // frame must change nothing, or the time would be 0.04.
  TimeControllerManager::Register(clock);
  ASSERT_EQ(manager->numTimeControllers, 2);
  h.Step();
  EXPECT_FLOAT_EQ(clock->Time(), 0.02f);
}
