/*
 * Puts state into the singletons, the player record, the class-wide events and the registries,
 * resets the world once, and checks both that a dying component still saw that state and that none
 * of it is left afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "game_fixture.h"
#include "ossikern/time/time_controller_manager.h"
#include "ossikern/ui/ui_element.h"

using namespace TamberloTesting;
using Quorvel::Ossikern::TimeControllerManager;
using Quorvel::Ossikern::UiElement;

namespace {

// In its destroy step, notes whether what it would talk to on the way out is still there.
class Leaver : public Engine::Component {
 public:
  // Points at a local of the test, so the result outlives the component; it must be set before the
  // destroy step, which writes through it unchecked.
  bool* sawEverything = nullptr;

 protected:
  void OnDestroy() override {
    *sawEverything = GameSettings::Instance() && TimeControllerManager::Instance() &&
                     GameData::Coins() == 7 && !UiElement::OnClick.Empty();
  }
};

}  // namespace

TEST_F(GameTest, WorldResetTearsObjectsDownFirstThenLeavesTheKitAndTheGameFresh) {
  auto* clocks = Engine::SceneObject::Create("Clocks")->AddComponent<TimeControllerManager>();
  GameData::SetCoins(7);
  int heard = 0;
  // Bound after the coins became 7, so that change is not counted and the counter enters the reset
  // at 0.
  GameData::OnCoinsChanged += Engine::Delegate<int>::Bind([&heard](int) { ++heard; });
  UiElement::OnClick += Engine::Delegate<UiElement*>::Bind([&heard](UiElement*) { ++heard; });
  TemplateRegistry::Register("token", [](Engine::SceneObject&) {});
  Engine::Scenes::Register("Arena", [](Engine::Scene&) {});
  bool sawEverything = false;
  Engine::SceneObject::Create("Leaver")->AddComponentWith<Leaver>(
      [&sawEverything](Leaver& l) { l.sawEverything = &sawEverything; });
  // Without this, the null check after the reset would also pass if the manager had never become
  // the instance.
  ASSERT_EQ(TimeControllerManager::Instance(), clocks);

  Engine::World::Reset();

  EXPECT_TRUE(sawEverything) << "objects go while the singletons and events they use are still there";
  EXPECT_EQ(TimeControllerManager::Instance(), nullptr);
  EXPECT_EQ(GameSettings::Instance(), nullptr);
  EXPECT_EQ(GameData::Coins(), 0) << "a new empty player record";
  // Going from 0 to 3 is a real change, so a listener that survived would raise the shared
  // counter.
  GameData::SetCoins(3);
  UiElement::OnClick.Invoke(nullptr);
  EXPECT_EQ(heard, 0) << "class-wide events forget their listeners";
  EXPECT_FALSE(TemplateRegistry::IsRegistered("token"));
  EXPECT_FALSE(Engine::Scenes::IsRegistered("Arena"));
  EXPECT_EQ(Engine::Scenes::Count(), 0);
}
