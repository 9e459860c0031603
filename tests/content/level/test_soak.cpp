#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

#include "content/boot.h"
#include "content/script/scripted_player.h"
#include "engine/audio/audio.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/render.h"
#include "engine/tween/tween.h"
#include "harness/harness.h"
#include "ossikern/pool/pool_manager.h"
#include "ossikern/time/time_controller.h"
#include "ossikern/ui/canvas/main_camera.h"
#include "ossikern/ui/ui_element.h"
#include "tamberlo/assets/template_registry.h"
#include "tamberlo/board/ball.h"
#include "tamberlo/board/veskel_controller.h"
#include "tamberlo/board/veskel_slot.h"
#include "tamberlo/character/character_controller.h"
#include "tamberlo/level/choice/select_item_controller.h"
#include "tamberlo/level/end/level_completed_state.h"
#include "tamberlo/level/end/level_failed_state.h"
#include "tamberlo/progress/game_data.h"

using namespace Quorvel::Tamberlo;
using Testing::ScriptedPlayer;

namespace {

// The sanitizers make each level some ten times slower, and drawing a new level's pictures slower still:
// there the run plays the first level again and again.
#ifdef TAMBERLO_SANITIZED
constexpr int kLevels = 3;
constexpr bool kFirstLevelOnly = true;
#else
constexpr int kLevels = 8;
constexpr bool kFirstLevelOnly = false;
#endif

using Counts = std::map<std::string, int>;

// What a pool keeps: the idle instances' objects and components.
int Entities(const Engine::Transform* t) {
  int n = 1 + static_cast<int>(t->Object()->Components().size());
  for (int i = 0; i < t->ChildCount(); ++i) n += Entities(t->GetChild(i));
  return n;
}

constexpr std::string_view kIdlePrefix = "idle in pool ";

// What a run could pile up, read in the menu between levels. The pools' idle instances are counted on
// their own, by pool, and left out of the object store's count, as are the built templates (a cache of at
// most one tree per registered template).
Counts Measure() {
  using Quorvel::Ossikern::MainCamera;
  using Quorvel::Ossikern::TimeController;
  using Quorvel::Ossikern::UiElement;
  Counts c{
      {"scenes", Engine::Scenes::Count()},
      {"tweens", Engine::Tweens::ActiveCount()},
      {"routines", Engine::ScheduledRoutineCount()},
      {"scene loaded subscribers", Engine::Scenes::SceneLoaded.Count()},
      {"coins subscribers", GameData::OnCoinsChanged.Count()},
      {"gems subscribers", GameData::OnGemsChanged.Count()},
      {"heroes subscribers", GameData::OnHeroesChanged.Count()},
      {"charms subscribers", GameData::OnCharmsChanged.Count()},
      {"item choice subscribers", SelectItemController::OnComplete.Count()},
      {"drop subscribers", VeskelController::OnDropBallPressed.Count()},
      {"ball collision subscribers", Ball::OnCollision.Count()},
      {"slot hit subscribers", VeskelSlot::OnSlotHit.Count()},
      {"fighter enabled subscribers", CharacterController::OnEnabled.Count()},
      {"fighter disabled subscribers", CharacterController::OnDisabled.Count()},
      {"death subscribers", CharacterController::OnDeath.Count()},
      {"hit subscribers", CharacterController::OnHit.Count()},
      {"health subscribers", CharacterController::OnHealthChanged.Count()},
      {"armor subscribers", CharacterController::OnArmorChanged.Count()},
      {"buff subscribers", CharacterController::OnBuffsChanged.Count()},
      {"stats subscribers", CharacterController::OnStatsChanged.Count()},
      {"time scale subscribers", TimeController::OnTimeScaleChanged.Count()},
      {"main camera subscribers", MainCamera::OnMainCameraEnabled.Count()},
      {"click subscribers", UiElement::OnClick.Count()},
      {"press subscribers", UiElement::OnPress.Count()},
      {"drag subscribers", UiElement::Drag.Count()},
      {"begin drag subscribers", UiElement::BeginDrag.Count()},
      {"end drag subscribers", UiElement::EndDrag.Count()},
  };
  int apart = 0;
  for (auto* manager : Engine::FindObjectsOfType<Quorvel::Ossikern::PoolManager>(true)) {
    c["pools"] += static_cast<int>(manager->pools.size());
    for (const auto& pool : manager->pools)
      if (pool->Pool() && pool->Template())
        c[std::string(kIdlePrefix) + pool->Template()->Name()] += pool->Pool()->CountInactive();
  }
  // Idle instances wait where they were last used.
  for (const auto* item : Engine::FindObjectsOfType<Quorvel::Ossikern::PoolItem>(true))
    if (item->released) apart += Entities(item->GetTransform());
  for (const Engine::Transform* t : Engine::FindObjectsOfType<Engine::Transform>(true)) {
    const std::string& name = t->Object()->Name();
    if (!t->Parent() && TemplateRegistry::IsRegistered(name) && TemplateRegistry::Get(name) == t->Object())
      apart += Entities(t);
  }
  c["objects and components outside the pools and templates"] = Engine::ObjectStore::LiveCount() - apart;
  return c;
}

// A pool keeps what its busiest moment needed. The saves run on a thread, so the moments shift a little
// from run to run and a later level may need one or two more; a pool that fails to reuse grows by far more.
constexpr int kPoolSlack = 2;

class SoakTest : public ::testing::Test {
 protected:
  ~SoakTest() override { Engine::Renderer::Close(); }

  Testing::Harness h;
  ScriptedPlayer player{h};
};

// Level after level from the menu, each played to its end screen (won or lost) and back. The first play of
// a level warms it up (its templates built, the pools grown to its busiest moment); after that no level
// leaves more behind in the menu than the last warm-up did.
TEST_F(SoakTest, LevelAfterLevelLeavesNothingBehind) {
  Engine::Audio::UseSilentBackend();  // sounds end on the game's clock, not the wall's
  ASSERT_EQ(Content::Boot(Testing::ContentDataFolder()), 0);
  auto manager = [] { return ScriptedPlayer::Manager(); };
  auto inMenu = [&] {
    return Engine::Scenes::GetByName("Menu") && !manager()->IsChangingScene() &&
           !LevelControllerBase::Current();
  };
  ASSERT_TRUE(player.StepUntil(inMenu));
  ASSERT_EQ(Engine::Audio::Backend(), Engine::AudioBackend::Silent);

  std::map<std::string, int> played;
  Counts baseline;
  int baselineLevel = 0;
  for (int n = 1; n <= kLevels; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    if (kFirstLevelOnly) GameData::SetLevelsCompleted(0);
    manager()->LoadLevel();
    ASSERT_TRUE(player.StepUntil([&] { return !manager()->IsChangingScene(); }));
    LevelController* level = ScriptedPlayer::Level();
    ASSERT_NE(level, nullptr);
    const bool warmUp = ++played[level->Asset()->name] == 1;
    auto* completed = static_cast<LevelCompletedState*>(level->levelCompletedState.Get());
    auto* failed = static_cast<LevelFailedState*>(level->levelFailedState.Get());
    auto ended = [&] {
      return (player.IsCurrent(level->levelCompletedState) && completed->TotalsSaved()) ||
             (player.IsCurrent(level->levelFailedState) && failed->TotalsSaved());
    };
    for (float t = 0; t < 900 && !ended(); t += h.Delta()) {
      player.Play(true);
      h.Step();
    }
    ASSERT_TRUE(ended()) << level->Asset()->name << " stuck in stage " << level->CurrentStageIndex();
    player.Press(player.IsCurrent(level->levelCompletedState) ? completed->continueButton.Get()
                                                              : failed->continueButton.Get());
    ASSERT_TRUE(player.StepUntil(inMenu));
    h.StepSeconds(1);  // the releases and tweens of the way back settle
    const Counts now = Measure();
    if (warmUp) {
      baseline = now;
      baselineLevel = n;
      continue;
    }
    for (const auto& [what, count] : now) {
      const auto before = baseline.find(what);
      const int slack = what.starts_with(kIdlePrefix) ? kPoolSlack : 0;
      EXPECT_LE(count, (before == baseline.end() ? 0 : before->second) + slack)
          << what << " grew since level " << baselineLevel;
    }
  }
  if (!kFirstLevelOnly) {
    EXPECT_GT(played.size(), 1u) << "the run goes on past the first level";
  }
  EXPECT_LT(baselineLevel, kLevels) << "every level was a warm-up: the soak needs more levels";
  EXPECT_FALSE(h.Log().Contains(Engine::LogLevel::Error, ""));
}

}  // namespace
