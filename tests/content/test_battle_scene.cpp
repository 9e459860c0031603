/*
 * Sets real copies of the shipped characters fighting on an empty level host and steps frames
 * until the outcome shows. Spawn copies a template into the scene, the host is told which copy is
 * the player, and the tests then watch through the static hit and death events, through references
 * that turn false on removal, or through a written trace of the fight. The host's player is set
 * before the frames in which a fight is expected. Each loop has a frame limit, so a fight that
 * stalls fails instead of hanging.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "content/content_fixture.h"
#include "content/templates.h"
#include "engine/core/files.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "harness/harness.h"
#include "ossikern/time/time_controller_manager.h"
#include "tamberlo/assets/content_loader.h"
#include "tamberlo/assets/game_settings_asset.h"
#include "tamberlo/assets/template_registry.h"
#include "tamberlo/character/character_controller.h"
#include "tamberlo/character/projectile.h"
#include "tamberlo/character/states/death_state_controller.h"
#include "tamberlo/level/copy_reserve.h"
#include "tamberlo/level/empty_level_controller.h"

using namespace Quorvel::Tamberlo;

namespace {

class BattleSceneTest : public ::testing::Test {
 protected:
  BattleSceneTest() { SetUpScene(); }

  // Kept apart from the constructor because the last test calls it again after restarting the
  // harness, which needs the content, host and camera made anew.
  void SetUpScene() {
    library = LoadShippedContent();
    host = MakeLevelHost<EmptyLevelController>();
    MainCamera({2.6f, 3, -10}, 6.5f, Engine::Color::FromHex(0x9FD8F5));
  }

  CharacterController* Spawn(const char* id, Engine::Vector2 at) {
    Engine::SceneObject* copy = Engine::Instantiate(*TemplateRegistry::Get(id), {at.x, at.y, 0}, {});
    // Switched on explicitly, so the copy takes part whatever active state it was given by its
    // template.
    copy->SetActive(true);
    return copy->GetComponent<CharacterController>();
  }

  // Declared first and so destroyed last: the library is released while the harness still exists.
  Testing::Harness h;
  ContentLibrary library;
  EmptyLevelController* host = nullptr;
};

TEST_F(BattleSceneTest, TheKnightBeatsAGoblinAndASpitterWithItsThrowsToTheirRemoval) {
  CharacterController* knight = Spawn("hero_knight", {0, 0});
  host->player = knight;
  Engine::Ref<CharacterController> hero = knight;
  // References rather than plain pointers: they test false once a character has been removed,
  // which is what ends the loop below.
  Engine::Ref<CharacterController> monsters[] = {Spawn("monster_goblin", {5, 0}),
                                                 Spawn("monster_spitter", {7, 0})};
  for (auto& m : monsters) m->isPlayer = false;

  int deaths = 0;
  int heroHits = 0;
  const auto onDeath = Engine::Delegate<CharacterController*>::Bind([&deaths](CharacterController* c) {
    EXPECT_FALSE(c->isPlayer);
    ++deaths;
  });
  const auto onHit = Engine::Delegate<CharacterController*, const CharacterController::HitData&>::Bind(
      [&heroHits](CharacterController* c, const CharacterController::HitData& hit) {
        if (c->isPlayer) return;
        EXPECT_TRUE(hit.source.Get() && hit.source->isPlayer) << "monsters take the hero's shots";
        ++heroHits;
      });
  // These events are static and report for every character, so the handlers tell the sides apart
  // by isPlayer.
  CharacterController::OnDeath.Add(onDeath);
  CharacterController::OnHit.Add(onHit);

  bool saved = false;
  int frame = 0;
  // At most 60 * 50 = 3000 frames, ending early once both monsters are gone.
  for (; frame < 60 * 50 && (monsters[0] || monsters[1]); ++frame) {
    h.Step();
    ASSERT_TRUE(hero) << "the hero outlives the fight";
    // Mid-fight: both monsters up and a shot in the air.
    if (!saved && heroHits >= 2 && deaths == 0 && !Engine::FindObjectsOfType<Projectile>().empty()) {
      const std::string png = Engine::Files::Combine({h.DataFolder(), "battle.png"});
      EXPECT_TRUE(h.SaveFramePng(png));
      EXPECT_TRUE(std::filesystem::exists(png));
      saved = true;
    }
  }
  EXPECT_FALSE(monsters[0] || monsters[1]) << "both removed after " << frame << " frames";
  EXPECT_EQ(deaths, 2) << "each died before it was removed";
  EXPECT_TRUE(saved);
  EXPECT_GE(heroHits, 2);
  EXPECT_FALSE(hero->IsDead());
  EXPECT_FALSE(h.Log().Contains(Engine::LogLevel::Error, "")) << "every template had what it needs";
  CharacterController::OnDeath.Remove(onDeath);
  CharacterController::OnHit.Remove(onHit);
}

TEST_F(BattleSceneTest, EveryHeroThrowsItsOwnStraightShot) {
  const std::pair<const char*, const char*> heroes[] = {{"hero_knight", "projectile_sword"},
                                                        {"hero_archer", "projectile_arrow"},
                                                        {"hero_mage", "projectile_bolt"}};
  for (auto [heroId, shotId] : heroes) {
    SCOPED_TRACE(heroId);
    CharacterController* hero = Spawn(heroId, {0, 0});
    host->player = hero;
    CharacterController* goblin = Spawn("monster_goblin", {3, 0});
    Projectile* shot = h.StepUntilFound<Projectile>(300);
    ASSERT_NE(shot, nullptr);
    // A prefix test, since a copy's name may go on after its template's id.
    EXPECT_EQ(shot->Object()->Name().rfind(shotId, 0), 0u) << shot->Object()->Name();
    EXPECT_FALSE(shot->isHoming);
    EXPECT_EQ(shot->hitData.source.Get(), hero);
    // All three are cleared and a frame is stepped before the next hero, so the search for a
    // Projectile cannot settle on this hero's shot.
    Engine::Destroy(hero->Object());
    Engine::Destroy(goblin->Object());
    Engine::Destroy(shot->Object());
    h.Step();
  }
  EXPECT_FALSE(h.Log().Contains(Engine::LogLevel::Error, ""));
}

TEST_F(BattleSceneTest, AGoblinHitByTheKnightsSwordWhileWalkingInIsPushedTheWholeWayBack) {
  CharacterController* knight = Spawn("hero_knight", {0, 0});
  host->player = knight;
  Engine::Ref<CharacterController> goblin = Spawn("monster_goblin", {5, 0});
  goblin->isPlayer = false;
  std::vector<float> pushedFrom;  // where the goblin stood at each push
  const auto onHit = Engine::Delegate<CharacterController*, const CharacterController::HitData&>::Bind(
      [&](CharacterController* c, const CharacterController::HitData& hit) {
        const float x = c->GetTransform()->Position().x;
        // Keeps only hits that push the goblin to the right, away from the knight at 0, while it
        // is still further off than its own range, which means it was walking in and not yet
        // standing to attack.
        if (c == goblin.Get() && hit.velocity.x > 0 && x - knight->GetTransform()->Position().x > c->Range())
          pushedFrom.push_back(x);
      });
  CharacterController::OnHit.Add(onHit);
  for (int frame = 0; frame < 50 * 10 && goblin && pushedFrom.empty(); ++frame) h.Step();
  ASSERT_FALSE(pushedFrom.empty()) << "a sword met the goblin on its way in";
  // Starts below any position in the scene, so the first reading replaces it.
  float furthest = -1e9f;
  for (int frame = 0; frame < 10 && goblin; ++frame) {
    // A dead goblin ends the measurement. The step after this can also remove it, hence the second
    // check before its body is read.
    if (goblin->Health() == 0) break;
    h.Step();
    if (goblin) furthest = std::max(furthest, goblin->rb->Position().x);
  }
  // Measured from the first push recorded: a hit at x = 3.4 has to carry the goblin to 3.6 and no
  // further, within 0.0001, during the ten frames watched.
  EXPECT_NEAR(furthest, pushedFrom[0] + 0.2f, 1e-4f) << "carried back 0.2 before it walks on";
  CharacterController::OnHit.Remove(onHit);
}

// A monster copied while the level loads, before the hero, and taken at its spawn fights as a monster copied
// at its spawn: the same fight frame by frame, and the same order among the colliders where they overlap.
TEST_F(BattleSceneTest, AMonsterCopiedAheadFightsAsOneCopiedAtItsSpawn) {
  // Runs the whole fight on a restarted harness and returns it as text. Both variants step the
  // same 10 frames before the knight and 10 after, so the traces differ only through when the
  // monsters were copied.
  auto fight = [&](bool copiedAhead) {
    h.Restart();
    SetUpScene();
    CopyReserve reserve;
    Engine::SceneObject* holder = Engine::SceneObject::Create("Reserve");
    holder->SetActive(false);
    const char* ids[] = {"monster_goblin", "monster_spitter"};
    if (copiedAhead)
      for (const char* id : ids) reserve.Prepare(*TemplateRegistry::Get(id), 1, *holder->GetTransform());
    h.Step(10);
    CharacterController* knight = Spawn("hero_knight", {0, 0});
    host->player = knight;
    h.Step(10);
    std::vector<Engine::Ref<CharacterController>> fighters = {knight};
    for (int i = 0; i < 2; ++i) {
      Engine::SceneObject& source = *TemplateRegistry::Get(ids[i]);
      // Both monsters are put on the knight's own spot, so that their colliders overlap and the
      // order in which physics reports them can be compared.
      const Engine::Vector3 at{0, 0, 0};
      Engine::SceneObject* copy =
          copiedAhead ? reserve.Take(source, at, {}) : Engine::Instantiate(source, at, {});
      copy->SetActive(true);
      fighters.push_back(copy->GetComponent<CharacterController>());
      fighters.back()->isPlayer = false;
    }
    std::vector<std::string> trace;
    std::array<Engine::Collider2D*, 8> overlap{};
    const int found = Engine::Physics2D::OverlapPointNonAlloc({0, 0.5f}, overlap);
    std::string order;
    // Names are joined in the order the query returned them; sorting them would hide the very
    // difference looked for.
    for (int i = 0; i < found; ++i) order += overlap[i]->Object()->Name() + " ";
    trace.push_back(order);
    for (int frame = 0; frame < 60 * 40 && (fighters[1] || fighters[2]); ++frame) {
      h.Step();
      std::string line;
      for (const auto& f : fighters) {
        if (!f) {
          line += "gone; ";
          continue;
        }
        const Engine::Vector3 p = f->GetTransform()->Position();
        // to_string writes six decimals, so positions have to agree to about a millionth. A
        // removed fighter leaves "gone" in its place, which also pins the frame of its removal.
        line += std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(f->Health()) + "; ";
      }
      trace.push_back(line + std::to_string(Engine::FindObjectsOfType<Projectile>().size()));
    }
    return trace;
  };
  const std::vector<std::string> atSpawn = fight(false), ahead = fight(true);
  // Guards against two traces that agree only because hardly anything happened. The lengths are
  // compared before the loop indexes both.
  ASSERT_GT(atSpawn.size(), 60u);
  ASSERT_EQ(ahead.size(), atSpawn.size());
  // Entry 0 is the collider order; entry i after it is the state after the i-th step of the fight.
  for (size_t i = 0; i < atSpawn.size(); ++i) ASSERT_EQ(ahead[i], atSpawn[i]) << "frame " << i;
  EXPECT_FALSE(h.Log().Contains(Engine::LogLevel::Error, ""));
}

}  // namespace
