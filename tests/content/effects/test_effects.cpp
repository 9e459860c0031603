/*
 * Spawns the hit and lightning effects and steps frames to check how long they play, whether they
 * return to their pool and replay cleanly, and which clock drives them. Drawing is compared
 * through snapshots that Look takes of the sprite parts, while RunToEnd turns the frames until an
 * effect deactivates itself into seconds. Frames last 0.01 seconds, and expected times are matched
 * within one and a half frames. The last test renders both effects over goblins to pictures.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "content/content_fixture.h"
#include "content/effects/effect_lifetime.h"
#include "content/templates.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "harness/harness.h"
#include "ossikern/pool/pool_item.h"
#include "ossikern/time/time_controller_manager.h"
#include "tamberlo/assets/content_loader.h"
#include "tamberlo/assets/game_settings_asset.h"
#include "tamberlo/assets/template_registry.h"
#include "tamberlo/character/character_controller.h"
#include "tamberlo/level/empty_level_controller.h"

using namespace Quorvel::Tamberlo;
using Content::EffectLifetime;

namespace {

struct EffectCase {
  const char* id;
  float seconds;
};
// Expected play times; at 0.01 seconds a frame they come to 40 and 35 frames.
constexpr EffectCase kEffects[] = {{"effect_hit", 0.4f}, {"effect_lightning", 0.35f}};

// How every part of an effect is drawn at one moment.
struct PartLook {
  // The comparison is exact, with no tolerance, so a held or replayed effect must repeat the same
  // values. Of the colour only alpha is compared.
  Engine::Vector3 position, scale;
  float alpha;
  bool operator==(const PartLook&) const = default;
};

std::vector<Engine::SpriteRenderer*> Parts(const Engine::SceneObject& effect) {
  std::vector<Engine::SpriteRenderer*> parts;
  effect.GetComponentsInChildren(parts, true);
  return parts;
}

std::vector<PartLook> Look(const Engine::SceneObject& effect) {
  std::vector<PartLook> looks;
  for (const Engine::SpriteRenderer* s : Parts(effect)) {
    const Engine::Transform* t = s->GetTransform();
    looks.push_back({t->LocalPosition(), t->LocalScale(), s->color.a});
  }
  return looks;
}

class EffectsTest : public ::testing::Test {
 protected:
  EffectsTest() {
    Content::RegisterTemplates();
    host = MakeLevelHost<EmptyLevelController>();
  }

  // As the game spawns them: from the level pool, placed, then activated.
  Engine::SceneObject* Spawn(const char* id, Engine::Vector3 at = {}) {
    Engine::SceneObject* effect = host->PoolManager()->Get(TemplateRegistry::Get(id));
    if (!effect) return nullptr;
    effect->GetTransform()->SetPosition(at);
    effect->SetActive(true);
    return effect;
  }

  // Seconds of frames stepped until the effect turns itself off (capped).
  float RunToEnd(Engine::SceneObject* effect) {
    int frames = 0;
    // The cap of 500 frames is 5 seconds, so an effect that never ends fails the time check
    // instead of hanging the test.
    while (effect->ActiveSelf() && frames < 500) {
      h.Step();
      ++frames;
    }
    return static_cast<float>(frames) * h.Delta();
  }

  Testing::Harness h{0.01f};
  EmptyLevelController* host = nullptr;
};

TEST_F(EffectsTest, EachEffectIsDrawnEndsAfterItsTimeGoesBackToItsPoolAndReplaysFromTheStart) {
  for (const EffectCase& c : kEffects) {
    SCOPED_TRACE(c.id);
    Engine::SceneObject* effect = Spawn(c.id);
    ASSERT_NE(effect, nullptr);
    // Taken before any frame is stepped, so it records the opening look that the replay must
    // match.
    const std::vector<PartLook> start = Look(*effect);
    ASSERT_FALSE(start.empty()) << "the effect draws something";
    for (const Engine::SpriteRenderer* s : Parts(*effect)) EXPECT_TRUE(s->sprite && s->sprite->texture);
    h.Step(5);
    EXPECT_NE(Look(*effect), start) << "it plays";
    // The five frames already stepped are added back: a 0.4 second effect has about 35 frames left
    // here.
    const float played = RunToEnd(effect) + 5 * h.Delta();
    EXPECT_NEAR(played, c.seconds, h.Delta() * 1.5f);

    auto* item = effect->GetComponent<Quorvel::Ossikern::PoolItem>();
    ASSERT_NE(item, nullptr);
    // The release is checked after two more frames, not in the frame where the effect turned
    // itself off.
    h.Step(2);
    EXPECT_TRUE(item->released) << "its pool took it back";

    Engine::SceneObject* again = Spawn(c.id);
    // Without the same copy coming back, the checks below would say nothing about resetting a used
    // effect.
    ASSERT_EQ(again, effect) << "the pool hands the same copy out again";
    EXPECT_EQ(Look(*again), start) << "a second strike starts from the beginning";
    EXPECT_FLOAT_EQ(again->GetComponent<EffectLifetime>()->Elapsed(), 0);
    EXPECT_NEAR(RunToEnd(again), c.seconds, h.Delta() * 1.5f);
  }
  EXPECT_FALSE(h.Log().Contains(Engine::LogLevel::Error, ""));
}

TEST_F(EffectsTest, APausedLevelClockHoldsTheEffectUntilItRunsAgain) {
  for (const EffectCase& c : kEffects) {
    SCOPED_TRACE(c.id);
    Engine::SceneObject* effect = Spawn(c.id);
    // Ten frames are 0.1 seconds, so both effects are still playing when the clock stops.
    h.Step(10);
    host->SetTimeScale(0);
    h.Step();
    const std::vector<PartLook> held = Look(*effect);
    // 200 frames are 2 seconds, several times either effect's length, so an effect that ignored
    // the pause would have ended.
    h.Step(200);
    EXPECT_TRUE(effect->ActiveSelf());
    EXPECT_EQ(Look(*effect), held);
    host->SetTimeScale(1);
    // The paused frame counts for nothing.
    EXPECT_NEAR(RunToEnd(effect) + 10 * h.Delta(), c.seconds, h.Delta() * 1.5f);
  }
}

TEST_F(EffectsTest, OutsideALevelTheEffectRunsOnFrameTime) {
  // The pool is reached through the host, so with the host gone the effect is instantiated
  // straight from its template. The step lets the destruction go through first.
  Engine::Destroy(host->Object());
  h.Step();
  Engine::SceneObject* effect = Engine::Instantiate(*TemplateRegistry::Get("effect_hit"), {}, {});
  effect->SetActive(true);
  EXPECT_NEAR(RunToEnd(effect), 0.4f, h.Delta() * 1.5f);
}

// Both effects over monsters in the battle strip at phone size, early in their play and while they fade.
TEST_F(EffectsTest, BothEffectsRenderOverTheFighters) {
  Engine::Screen::SetSize(1080, 1920);
  ContentLibrary library = ContentLoader::Load(ContentDataFolder());
  GameSettings::SetInstance(library.settings->settings);
  MainCamera({0, 3, -10}, 6, Engine::Color::FromHex(0x9FD8F5));
  std::vector<Engine::Vector3> at;
  for (float x : {-1.8f, 1.8f}) {
    Engine::SceneObject* goblin =
        Engine::Instantiate(*TemplateRegistry::Get("monster_goblin"), {x, 0, 0}, {});
    goblin->SetActive(true);
    auto* fighter = goblin->GetComponent<CharacterController>();
    fighter->isPlayer = false;
    // Half the fighter's height puts the hit on the body. The lightning takes only x from this
    // point and stands at y 0, level with the goblin's origin.
    at.push_back({x, fighter->height * 0.5f, 0});
  }
  h.Step();
  Spawn("effect_hit", at[0]);
  Spawn("effect_lightning", {at[1].x, 0, 0});
  // The steps add up: the first picture shows the effects after 6 frames, the second after 18, or
  // 0.18 seconds, before either effect is due to end.
  for (auto [name, frames] : {std::pair{"effects_early.png", 6}, {"effects_fading.png", 12}}) {
    h.Step(frames);
    const std::string png = (std::filesystem::path(h.DataFolder()) / name).string();
    EXPECT_TRUE(h.SaveFramePng(png));
    EXPECT_TRUE(std::filesystem::exists(png));
  }
}

}  // namespace
