/*
 * Plays the chest stage and the rest stage on a minimal host instead of a full level. The fixture
 * sets up the knight, a one-stage level asset, a camera rig that follows the knight and a state
 * machine that waits. Each test builds its stage on the machine's object, enters it with SetState,
 * steps until the main view appears, and presses buttons at their screen position. The results are
 * read from the host and the hero: coins, gems, health, and how often the next stage was asked
 * for.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/content_fixture.h"
#include "content/level/chest_view.h"
#include "content/level/rest_view.h"
#include "content/templates.h"
#include "engine/render/camera.h"
#include "engine/render/light2d.h"
#include "harness/harness.h"
#include "ossikern/state/state_machine_controller.h"
#include "ossikern/time/time_controller_manager.h"
#include "ossikern/utils.h"
#include "tamberlo/assets/content_loader.h"
#include "tamberlo/assets/game_settings_asset.h"
#include "tamberlo/assets/template_registry.h"
#include "tamberlo/level/empty_level_controller.h"
#include "tamberlo/level/stage_host.h"

using namespace Quorvel::Tamberlo;

namespace {

using TamberloTesting::StageHost;

// The content's knight on a host with a stage machine, the main camera and the level's follow rig.
class StageViewsTest : public ::testing::Test {
 protected:
  StageViewsTest() {
    library = LoadShippedContent();
    host = MakeLevelHost<StageHost>();
    // The lookup's result is dereferenced at once, so the content that provides this template has
    // to be loaded first.
    Engine::SceneObject* copy = Engine::Instantiate(*TemplateRegistry::Get("hero_knight"), {0, 0, 0}, {});
    copy->SetActive(true);
    host->player = copy->GetComponent<CharacterController>();
    auto level = std::make_shared<LevelAsset>();
    // One default stage is enough for the host to have a current stage; it sets no rewards of its
    // own.
    level->levelSettings.stages.resize(1);
    host->SetAsset(level);

    MainCamera({0, 0, -10}, 5, Engine::Color::FromHex(0x7EC8F2));
    light = Engine::SceneObject::Create("Light")->AddComponent<Engine::Light2D>();
    mainRig = Engine::SceneObject::Create("MainRig")->AddComponentWith<Engine::CameraRig>(
        [&](Engine::CameraRig& r) {
          r.follow = copy->GetTransform();
          r.followOffset = {1.5f, 1};
          r.orthographicSize = 4;
        });
    machine =
        Engine::SceneObject::Create("Stages")->AddComponent<Quorvel::Ossikern::StateMachineController>();
    // The machine must not enter a state by itself: each test first builds its stage and then
    // picks the moment to enter it.
    machine->autostart = false;
    host->machine = machine;
  }
  // Presses the widget where it is on the screen: an overlay canvas's units are screen pixels.
  void Press(const Engine::Transform& widget) {
    // The position is the widget's pivot, so the pivot has to lie within the area that takes the
    // click.
    const Engine::Vector3 p = widget.Position();
    h.Click({p.x, p.y});
  }
  void Press(const Engine::Component& widget) { Press(*widget.GetTransform()); }
  bool StepUntil(const std::function<bool()>& condition, float seconds = 15) {
    for (float t = 0; t < seconds; t += h.Delta()) {
      // Checked before each step, so a condition that already holds costs no frame. The check
      // after the loop covers the last step: with a delta of 0.5 and a limit of 1 there are two
      // steps and three checks.
      if (condition()) return true;
      h.Step();
    }
    return condition();
  }
  // With TAMBERLO_STAGE_PICTURES set, the frame goes there as a picture to look at.
  void Picture(const char* name) {
    // Without the variable nothing is drawn or written, and the tests' checks do not depend on the
    // pictures.
    if (const char* folder = std::getenv("TAMBERLO_STAGE_PICTURES"))
      h.SaveFramePng((std::filesystem::path(folder) / (std::string(name) + ".png")).string());
  }

  Testing::Harness h;
  ContentLibrary library;
  StageHost* host = nullptr;
  Engine::Light2D* light = nullptr;
  Engine::CameraRig* mainRig = nullptr;
  Quorvel::Ossikern::StateMachineController* machine = nullptr;
};

TEST_F(StageViewsTest, TheChestOpensFromItsButtonAndTheRevealContinuesToTheNextStage) {
  LevelChestState* chest = Content::BuildChestStage(*machine->Object(), mainRig);
  EXPECT_FALSE(chest->Object()->ActiveSelf());
  machine->SetState(chest);
  ASSERT_TRUE(StepUntil([chest] { return chest->mainView->ActiveSelf(); })) << "the walk-in ends";
  h.Step(30);
  Picture("chest_view");
  Press(*chest->openChestButton);
  // Read before the wait for the reveal: the press itself pays the rewards, and the reveal only
  // shows them.
  EXPECT_GT(host->Coins(), 0) << "the content's default rewards";
  EXPECT_GT(host->Gems(), 0);
  RewardView* view = chest->rewardView.Get();
  ASSERT_TRUE(StepUntil([view] { return view->ReadyComplete(); }));
  h.Step(20);
  Picture("chest_rewards");
  // The fixture's stage names no chest rewards, so the settings' defaults are what the reveal has
  // to list.
  EXPECT_EQ(view->Items().size(), GameSettings::Instance()->defaultChestRewards.size());
  Engine::Transform* continueButton =
      Quorvel::Ossikern::Utils::FindChildDeep(view->GetTransform(), "ContinueButton");
  ASSERT_NE(continueButton, nullptr);
  Press(*continueButton);
  EXPECT_EQ(host->nexts, 1);
  EXPECT_FALSE(chest->Object()->ActiveSelf()) << "the stage, its views with it, is left";
}

TEST_F(StageViewsTest, TheRestPanelOffersBothChoicesByNightAndTheHeroWalksOn) {
  LevelRestState* rest = Content::BuildRestStage(*machine->Object(), nullptr, mainRig);
  CharacterController* hero = host->PlayerHero();
  // Half health leaves room for the full heal: with a maximum of 100, 50 rises to 80. Near the
  // maximum, a cap could hide part of the gain.
  hero->SetHealth(hero->MaxHealth() / 2);
  light->color = Engine::Color::FromHex(0x7F8CC8);
  Engine::Camera::Main()->backgroundColor = Engine::Color::FromHex(0x1B2447);
  machine->SetState(rest);
  // No step lies between entering the stage and this check, so the labels have to be filled on
  // entry, before the panel shows.
  EXPECT_EQ(rest->textBtn1->text, "+30% HP");
  EXPECT_EQ(rest->textBtn2->text, "+20% MaxHP");
  ASSERT_TRUE(StepUntil([rest] { return rest->mainView->ActiveSelf(); }));
  h.Step(40);
  Picture("rest_view");
  const float before = hero->Health();
  Press(*rest->button1);
  EXPECT_FLOAT_EQ(hero->Health(), before + hero->MaxHealth() * 0.3f);
  // The heal is there right after the press, but the request for the next stage may come some
  // frames later, hence the wait.
  ASSERT_TRUE(StepUntil([this] { return host->nexts > 0; }));
  EXPECT_FALSE(rest->Object()->ActiveSelf());
}

}  // namespace
