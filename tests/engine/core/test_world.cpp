/*
 * Checks two properties of the world as a whole: how a reset orders its work, and how the frame
 * loop copes with systems that come and go while it runs. The reset test changes many global
 * stores, lets a component read two of them as it is destroyed, and then compares each store with
 * its starting state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/analytics.h"
#include "engine/core/files.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/screen.h"
#include "harness/harness.h"

using namespace Engine;

namespace {

struct SilentAnalytics : IAnalytics {
  void Initialize() override {}
  void StageStart(std::string_view, std::string_view, std::string_view) override {}
  void Finish(bool, float, std::string_view) override {}
  void Upgrade(std::string_view, std::string_view, int) override {}
};

// In its destroy step, notes what the stores around it still held.
class Witness : public Component {
 public:
  // Results go through pointers to the test's locals, because the component itself is gone when
  // they are checked.
  int* frame = nullptr;
  int* width = nullptr;

 protected:
  void OnDestroy() override {
    *frame = Time::FrameCount();
    *width = Screen::Width();
  }
};

}  // namespace

TEST(WorldReset, TearsObjectsDownWhileTheStoresStillHoldThenStartsEveryStoreAfresh) {
  Testing::Harness h;
  Scenes::Register("Arena", [](Scene&) {});
  Scenes::SceneLoaded += Delegate<Scene*, LoadMode>::Bind([](Scene*, LoadMode) {});
  Analytics::SetService(std::make_unique<SilentAnalytics>());
  Screen::SetSize(40, 30);
  Files::SetInstalledDataFolder("/nowhere");
  int frame = -1, width = -1;
  SceneObject::Create("witness")->AddComponentWith<Witness>([&](Witness& w) {
    w.frame = &frame;
    w.width = &width;
  });
  h.Step(3);

  World::Reset();

  // Frame 3 and width 40 are the values from before the reset; had the stores been cleared first,
  // the witness would have read the fresh ones.
  EXPECT_EQ(frame, 3);
  EXPECT_EQ(width, 40);
  EXPECT_EQ(Time::FrameCount(), 0);
  EXPECT_EQ(Time::GameTimeAsDouble(), 0);
  EXPECT_EQ(Scenes::Count(), 0);
  EXPECT_FALSE(Scenes::IsRegistered("Arena"));
  EXPECT_TRUE(Scenes::SceneLoaded.Empty());
  EXPECT_EQ(dynamic_cast<SilentAnalytics*>(&Analytics::Service()), nullptr);
  EXPECT_EQ(Screen::Width(), 1080);
  EXPECT_EQ(Screen::Height(), 1920);
  EXPECT_NE(Files::InstalledDataFolder(), "/nowhere");
}

// The frame loop walks its systems in place: one removed by another during a walk is not called again (it
// may be gone), one added waits for the next walk.
TEST(WorldSystems, RemovedDuringAWalkAreSkippedAndAddedOnesWaitForTheNext) {
  Testing::Harness h;
  struct Step : System {
    std::vector<std::string>* journal = nullptr;
    std::string name;
    System* remove = nullptr;
    System* add = nullptr;
    void OnAfterRoutines(float) override {
      journal->push_back(name);
      // The exchange clears the pointer, so each change happens in one walk only.
      if (remove) World::RemoveSystem(std::exchange(remove, nullptr));
      if (add) World::AddSystem(std::exchange(add, nullptr));
    }
  };
  std::vector<std::string> journal;
  Step a, b, c, d;
  a.name = "a";
  b.name = "b";
  c.name = "c";
  d.name = "d";
  for (Step* s : {&a, &b, &c, &d}) s->journal = &journal;
  a.remove = &c;
  a.add = &d;
  b.remove = &a;
  for (Step* s : {&a, &b, &c}) World::AddSystem(s);
  h.Step();
  // a removes c and adds d, then b removes a. So c is skipped in this walk, d is not yet called,
  // and b and d remain registered.
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
  journal.clear();
  // Added after d, so c now comes last although it was registered before d the first time.
  World::AddSystem(&c);
  h.Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"b", "d", "c"}));
  // The systems are locals that die before the harness, so none may stay registered. a is already
  // out, so removing an absent system must be harmless.
  for (Step* s : {&a, &b, &c, &d}) World::RemoveSystem(s);
}
