/*
 * Fires pooled shots at fighters that stand still and counts the hits reported by the fighters'
 * common hit event. A test places its dummies, calls Fire, steps the engine until the shot is gone
 * or the time is up, and then reads the counts. Shots are held through Engine::Ref, which turns
 * false once the shot has ended, so its end can be tested as well as its hits.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "fighter_fixture.h"
#include "harness/expect.h"

namespace TamberloTesting {
namespace {

class ProjectileTest : public FighterTest {
 protected:
  ProjectileTest() {
    RegisterShot("straight", false);
    RegisterShot("homing", true);
    // OnHit belongs to the class and not to one fighter, so this single handler counts for all
    // dummies, keyed by the fighter that was hit.
    CharacterController::OnHit.Add(
        Engine::Delegate<CharacterController*, const CharacterController::HitData&>::Bind(
            [this](CharacterController* c, const CharacterController::HitData&) { ++hits[c]; }));
  }
  // Stands, never attacks, never dies of a test's hits.
  CharacterController* MakeDummy(Engine::Vector2 at, bool hero = false) {
    FighterOptions o;
    o.stats.attackSpeed = 0;
    o.stats.maxHealth = 100000;
    return hero ? MakeHero(at, o) : MakeMonster(at, o);
  }
  // A shot from the level pool, fired like the spawners do.
  Projectile* Fire(const char* id, CharacterController* source, Engine::Vector2 at, Engine::Vector2 direction,
                   float speed, int numPiercing = 0) {
    // Every value is set anew because the shot comes from a pool. Activation comes last, so the
    // shot goes live with its source, speed and position in place. Homing tests set their target
    // after this returns, before the first step.
    Projectile* p = host->PoolManager()->Get<Projectile>(TemplateRegistry::Get(id));
    p->hitData.source = source;
    p->hitData.damage = 1;
    p->direction = direction;
    p->speed = speed;
    p->numPiercing = numPiercing;
    p->GetTransform()->SetPosition({at.x, at.y, 0});
    p->Object()->SetActive(true);
    return p;
  }
  // The step count is rounded down, and the loop ends early once the shot is gone.
  void StepWhile(const Engine::Ref<Projectile>& shot, float seconds) {
    for (int i = static_cast<int>(seconds / h.Delta()); i > 0 && shot; --i) h.Step();
  }

  // Reading a fighter that was never hit inserts and returns 0.
  std::map<CharacterController*, int> hits;
};

// Piercing -1 ends the shot with no hit counted, 0 hits the first dummy, and 2 hits three and
// spares the fourth. Two seconds at speed 15 cover 30 units, far beyond the last dummy at 6.5.
TEST_F(ProjectileTest, AShotHitsUpToOneMoreThanItsPiercingThenIsGone) {
  for (int piercing : {-1, 0, 2}) {
    SCOPED_TRACE(piercing);
    hits.clear();
    CharacterController* hero = MakeDummy({0, 0}, true);
    std::vector<CharacterController*> line;
    for (float x : {2.0f, 3.5f, 5.0f, 6.5f}) line.push_back(MakeDummy({x, 0}));
    Engine::Ref<Projectile> shot = Fire("straight", hero, {0.5f, 0.7f}, {1, 0}, 15, piercing);
    StepWhile(shot, 2);
    EXPECT_FALSE(shot);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(hits[line[i]], i <= piercing ? 1 : 0) << i;
    for (Engine::SceneObject* o : {hero->Object()}) Engine::Destroy(o);
    for (CharacterController* c : line) Engine::Destroy(c->Object());
    h.Step();
  }
}

// At speed 10, half a second takes the shot from x 1 to about 6, past the monster at 3, and the
// next half second brings it back. Piercing 5 leaves hits to spare, so the count stays at 1 only
// because the collider was already hit.
TEST_F(ProjectileTest, EachColliderIsHitOnceAndAFighterOncePerCollider) {
  CharacterController* hero = MakeDummy({0, 0}, true);
  CharacterController* monster = MakeDummy({3, 0});
  Engine::Ref<Projectile> shot = Fire("straight", hero, {1, 0.7f}, {1, 0}, 10, 5);
  StepWhile(shot, 0.5f);
  ASSERT_EQ(hits[monster], 1);
  shot->direction = {-1, 0};  // back through the same collider
  StepWhile(shot, 0.5f);
  EXPECT_EQ(hits[monster], 1);

  // A second collider on a node of its own below the fighter counts as a new hit.
  Engine::SceneObject* shield = Engine::SceneObject::Create("Shield", monster->GetTransform());
  shield->SetLayer(kFighterLayer);
  shield->AddComponent<Engine::BoxCollider2D>()->SetSize({0.4f, 0.4f});
  shield->GetTransform()->SetLocalPosition({-1, 0.7f, 0});
  shot = Fire("straight", hero, {1, 0.7f}, {1, 0}, 10, 5);
  StepWhile(shot, 0.5f);
  // One hit from the first shot, then two from the second: the body's collider and the shield's.
  EXPECT_EQ(hits[monster], 3);
}

// With piercing 0 the first counted hit ends the shot, so it reaches the living monster only if
// the hero and the dead one cost it nothing.
TEST_F(ProjectileTest, AShotPassesItsOwnSideAndTheDead) {
  CharacterController* hero = MakeDummy({0, 0}, true);
  CharacterController* dead = MakeDummy({2, 0});
  CharacterController* living = MakeDummy({4, 0});
  dead->SetHealth(0);
  Engine::Ref<Projectile> shot = Fire("straight", hero, {-2, 0.7f}, {1, 0}, 15);
  StepWhile(shot, 1);
  EXPECT_FALSE(shot);
  EXPECT_EQ(hits[hero], 0);
  EXPECT_EQ(hits[dead], 0);
  EXPECT_EQ(hits[living], 1);
}

TEST_F(ProjectileTest, WhileTheLevelClockStandsStillOnlyHomingShotsMove) {
  CharacterController* hero = MakeDummy({0, 0}, true);
  CharacterController* monster = MakeDummy({6, 0});
  host->SetTimeScale(0);
  Engine::Ref<Projectile> straight = Fire("straight", hero, {1, 3}, {1, 0}, 15);
  Engine::Ref<Projectile> homing = Fire("homing", hero, {1, 0.7f}, {0, 0}, 0);
  homing->homingSettings.target = monster->GetTransform();
  // Eleven seconds exceed the 10 second lifetime, so the straight shot would be gone if it aged on
  // frame time.
  h.StepSeconds(11);
  ASSERT_TRUE(straight) << "it neither ages nor moves";
  Testing::ExpectNear(straight->GetTransform()->Position(), {1, 3, 0}, 1e-5f);
  EXPECT_FALSE(homing) << "it steered on frame time and hit";
  EXPECT_EQ(hits[monster], 1);

  host->SetTimeScale(1);
  h.StepSeconds(9.9f);
  EXPECT_TRUE(straight) << "alive up to 10 s of level time";
  h.StepSeconds(0.2f);
  EXPECT_FALSE(straight);
}

// The dummy at 4 stands between the shot at 7.5 and the hero at 0. Stepping after Destroy lets the
// shooter go first, so the shot must tell friend from foe without it.
TEST_F(ProjectileTest, AHomingShotOutlivingItsShooterStillHitsOnlyTheShootersFoes) {
  CharacterController* hero = MakeDummy({0, 0}, true);
  CharacterController* shooter = MakeDummy({8, 0});
  CharacterController* between = MakeDummy({4, 0});
  Engine::Ref<Projectile> shot = Fire("homing", shooter, {7.5f, 0.7f}, {0, 0}, 0);
  shot->homingSettings.target = hero->GetTransform();
  shot->GetTransform()->SetEulerAngles({0, 0, 90});  // up axis towards the hero
  Engine::Destroy(shooter->Object());
  h.Step();
  ASSERT_TRUE(shot);
  StepWhile(shot, 3);
  EXPECT_FALSE(shot);
  EXPECT_EQ(hits[between], 0) << "a monster's shot passes monsters";
  EXPECT_EQ(hits[hero], 1);
}

}  // namespace
}  // namespace TamberloTesting
