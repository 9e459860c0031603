/*
 * Steps the scene manager's load and unload routines frame by frame and checks which scenes are
 * open, which is active and what was logged. The fixture registers one loadable scene before each
 * test; a test then starts a routine, steps until it ends, and counts open copies or log lines.
 * Tests that expect the load line make a manager beforehand, because that line comes from a
 * manager listening for loads.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "harness/harness.h"
#include "ossikern/scene_manager.h"

using namespace Quorvel::Ossikern;
using namespace Engine;

namespace {
constexpr const char* kArena = "KitArena";

// Counts by name because one scene can be open several times. Entries that are not loaded are left
// out, so a load in progress is not taken for a copy.
int OpenCopies(const std::string& name) {
  int n = 0;
  for (int i = 0; i < Scenes::Count(); ++i)
    if (Scenes::GetAt(i)->IsLoaded() && Scenes::GetAt(i)->Name() == name) ++n;
  return n;
}

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Scenes::Register(kArena, [](Scene&) { SceneObject::Create("Arena floor"); });
  }

  // Steps until the routine ends; the frames it took.
  int RunToEnd(Routine routine, int maxFrames = 10) {
    // A routine that ends inside StartRoutine skips the loop and gives 0 frames, which is how the
    // unload test tells an immediate end from a wait.
    RoutineHandle handle = StartRoutine(std::move(routine));
    int frames = 0;
    while (handle.IsRunning() && frames < maxFrames) h.Step(), ++frames;
    // The loop also stops at maxFrames, so a routine that hangs fails here and does not block the
    // run.
    EXPECT_FALSE(handle.IsRunning());
    return frames;
  }

  int SceneLoadedLines() { return h.Log().Count(LogLevel::Info, std::string("Scene Loaded: ") + kArena); }

  Testing::Harness h;
};
}  // namespace

TEST_F(SceneManagerTest, InstanceMadeOnDemandSurvivesSceneLoads) {
  SceneManager* manager = SceneManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->Object()->Name(), "SceneManager");
  EXPECT_EQ(SceneManager::Instance(), manager);

  Scenes::Load(kArena, LoadMode::Single);
  h.Step();
  EXPECT_FALSE(manager->IsDestroyed());
  EXPECT_EQ(SceneManager::Instance(), manager);
}

TEST_F(SceneManagerTest, PlacedManagerIsFoundAndDuplicatesDestroyThemselvesSilently) {
  auto* first = SceneObject::Create("Placed")->AddComponent<SceneManager>();
  h.Log().Clear();
  // Held as a Ref because the object is expected to go away: the Ref then tests false, where a raw
  // pointer would dangle.
  Ref<SceneObject> duplicate = SceneObject::Create("Duplicate");
  duplicate->AddComponent<SceneManager>();
  h.Step();

  EXPECT_FALSE(duplicate);
  EXPECT_EQ(SceneManager::Instance(), first);
  EXPECT_EQ(first->Object()->GetScene(), h.TestScene()) << "a placed manager lives with its scene";
  EXPECT_TRUE(h.Log().Lines().empty());

  // The duplicate's teardown must not take the first manager's subscription with it.
  RunToEnd(SceneManager::LoadScene(kArena));
  // A lost subscription would give 0 lines, and a duplicate still listening would give 2.
  EXPECT_EQ(SceneLoadedLines(), 1);
}

TEST_F(SceneManagerTest, LoadWaitsForTheSceneAndLoadingAgainOpensASecondCopy) {
  SceneManager::Instance();
  RoutineHandle load = StartRoutine(SceneManager::LoadScene(kArena));
  EXPECT_TRUE(load.IsRunning());
  EXPECT_EQ(OpenCopies(kArena), 0);
  while (load.IsRunning()) h.Step();
  EXPECT_EQ(OpenCopies(kArena), 1);
  EXPECT_EQ(SceneLoadedLines(), 1);

  RunToEnd(SceneManager::LoadScene(kArena));
  EXPECT_EQ(OpenCopies(kArena), 2);
  EXPECT_EQ(SceneLoadedLines(), 2);
}

TEST_F(SceneManagerTest, ScenesLoadedByOthersAreLoggedToo) {
  SceneManager::Instance();
  Scenes::Load(kArena, LoadMode::Additive);
  // No step comes between, so the line has to be logged by the time Load returns.
  EXPECT_EQ(SceneLoadedLines(), 1);
}

TEST_F(SceneManagerTest, UnregisteredNameIsAnErrorAndLoadsNothing) {
  const int scenes = Scenes::Count();
  EXPECT_LE(RunToEnd(SceneManager::LoadScene("NoSuchScene")), 1) << "no load to wait for";
  EXPECT_EQ(Scenes::Count(), scenes);
  int errors = 0;
  // Matches level and name only, which leaves the wording of the message open.
  for (const LogLine& line : h.Log().Lines())
    if (line.level == LogLevel::Error && line.text.find("NoSuchScene") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 1);
  EXPECT_FALSE(h.Log().Contains(LogLevel::Info, "Scene Loaded: "));
}

TEST_F(SceneManagerTest, UnloadClosesAnOpenSceneAndEndsAtOnceOtherwise) {
  Scenes::Load(kArena, LoadMode::Additive);
  EXPECT_GT(RunToEnd(SceneManager::UnloadScene(kArena)), 0);
  EXPECT_EQ(OpenCopies(kArena), 0);

  EXPECT_EQ(RunToEnd(SceneManager::UnloadScene(kArena)), 0);
  EXPECT_EQ(RunToEnd(SceneManager::UnloadScene("NoSuchScene")), 0);
}

TEST_F(SceneManagerTest, SetActiveSceneChoosesAnOpenSceneAndIgnoresOthers) {
  Scene* arena = Scenes::Load(kArena, LoadMode::Additive);
  // The additive load must leave the test scene active, or the next check would pass without
  // SetActiveScene doing anything.
  ASSERT_EQ(Scenes::Active(), h.TestScene());
  SceneManager::SetActiveScene(kArena);
  EXPECT_EQ(Scenes::Active(), arena);
  SceneManager::SetActiveScene("NoSuchScene");
  EXPECT_EQ(Scenes::Active(), arena);
}
