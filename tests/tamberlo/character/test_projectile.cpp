/*
 * Fires single shots at fighters that stand still and counts the blows each one takes. Fire takes
 * a shot from the level pool, StepWhile lets it fly until it is back there or time is up, and the
 * `hits` map, filled by the OnHit delegate, tells who was struck. The cases cover piercing,
 * colliders already hit, sides, the dead, the level clock and the reuse of pooled shots.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "harness/expect.h"
#include "tamberlo/fighter_fixture.h"

namespace TamberloTesting {
namespace {

class ProjectileTest : public FighterTest {
 protected:
  ProjectileTest() {
    RegisterShot("straight", false);
    RegisterShot("homing", true);
    // Counts by the first argument, the fighter that was struck. Nothing tells which shot did it,
    // so hits of several shots in one test add up.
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
    // The pool may hand back a shot that has flown before, so every field a flight depends on is
    // set here, except the homing target, which tests set on the returned shot.
    Projectile* p = host->PoolManager()->Get<Projectile>(TemplateRegistry::Get(id));
    p->hitData.source = source;
    p->hitData.damage = 1;
    p->direction = direction;
    p->speed = speed;
    p->numPiercing = numPiercing;
    p->GetTransform()->SetPosition({at.x, at.y, 0});
    // Switched on last, so that enabling it finds the source, direction and position of this
    // flight in place.
    p->Object()->SetActive(true);
    return p;
  }
  // A finished shot goes back to the level pool: its handle stays, the shot leaves play.
  static bool InFlight(const Engine::Ref<Projectile>& shot) { return shot && shot->Object()->ActiveSelf(); }
  void StepWhile(const Engine::Ref<Projectile>& shot, float seconds) {
    for (int i = static_cast<int>(seconds / h.Delta()); i > 0 && InFlight(shot); --i) h.Step();
  }

  std::map<CharacterController*, int> hits;
};

TEST_F(ProjectileTest, AShotHitsUpToOneMoreThanItsPiercingThenIsGone) {
  for (int piercing : {-1, 0, 2}) {
    SCOPED_TRACE(piercing);
    // The map is keyed by address, and a new fighter may get the address of one destroyed in the
    // pass before.
    hits.clear();
    CharacterController* hero = MakeDummy({0, 0}, true);
    std::vector<CharacterController*> line;
    for (float x : {2.0f, 3.5f, 5.0f, 6.5f}) line.push_back(MakeDummy({x, 0}));
    // Height 0.7 is the middle of a fighter's box. At x 0.5 the shot, of radius 0.2, starts out
    // overlapping the hero's box, which ends at 0.4, without being used up by it.
    Engine::Ref<Projectile> shot = Fire("straight", hero, {0.5f, 0.7f}, {1, 0}, 15, piercing);
    StepWhile(shot, 2);
    EXPECT_FALSE(InFlight(shot));
    // With piercing 2 the first three monsters are hit, with 0 only the first, with -1 none,
    // though the shot still has to leave play within the 2 s.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(hits[line[i]], i <= piercing ? 1 : 0) << i;
    for (Engine::SceneObject* o : {hero->Object()}) Engine::Destroy(o);
    for (CharacterController* c : line) Engine::Destroy(c->Object());
    h.Step();
  }
}

TEST_F(ProjectileTest, EachColliderIsHitOnceAndAFighterOncePerCollider) {
  CharacterController* hero = MakeDummy({0, 0}, true);
  CharacterController* monster = MakeDummy({3, 0});
  // Piercing 5 leaves hits to spare, so a missing second hit on the way back comes from the shot
  // remembering the collider and not from being used up.
  Engine::Ref<Projectile> shot = Fire("straight", hero, {1, 0.7f}, {1, 0}, 10, 5);
  // At speed 10 it covers 5 units, from x 1 to about 6, right through the box between 2.6 and 3.4.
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
  // One hit from the first shot, plus one on the shield at x 2 and one on the body at x 3 from the
  // second.
  EXPECT_EQ(hits[monster], 3);
}

TEST_F(ProjectileTest, AShotPassesItsOwnSideAndTheDead) {
  CharacterController* hero = MakeDummy({0, 0}, true);
  CharacterController* dead = MakeDummy({2, 0});
  CharacterController* living = MakeDummy({4, 0});
  dead->SetHealth(0);
  // Starts behind the hero and has to pass it and the dead monster. Without piercing there is a
  // single hit to give, so wasting it on either would leave the living one untouched.
  Engine::Ref<Projectile> shot = Fire("straight", hero, {-2, 0.7f}, {1, 0}, 15);
  StepWhile(shot, 1);
  EXPECT_FALSE(InFlight(shot));
  EXPECT_EQ(hits[hero], 0);
  EXPECT_EQ(hits[dead], 0);
  EXPECT_EQ(hits[living], 1);
}

TEST_F(ProjectileTest, WhileTheLevelClockStandsStillOnlyHomingShotsMove) {
  CharacterController* hero = MakeDummy({0, 0}, true);
  CharacterController* monster = MakeDummy({6, 0});
  host->SetTimeScale(0);
  // Height 3 is above the boxes, which end at 1.4, so this shot can leave play only by its age.
  Engine::Ref<Projectile> straight = Fire("straight", hero, {1, 3}, {1, 0}, 15);
  Engine::Ref<Projectile> homing = Fire("homing", hero, {1, 0.7f}, {0, 0}, 0);
  homing->homingSettings.target = monster->GetTransform();
  // Longer than the 10 s a shot lives, so one that aged on frame time would be gone by now.
  h.StepSeconds(11);
  ASSERT_TRUE(InFlight(straight)) << "it neither ages nor moves";
  Testing::ExpectNear(straight->GetTransform()->Position(), {1, 3, 0}, 1e-5f);
  EXPECT_FALSE(InFlight(homing)) << "it steered on frame time and hit";
  EXPECT_EQ(hits[monster], 1);

  host->SetTimeScale(1);
  h.StepSeconds(9.9f);
  EXPECT_TRUE(InFlight(straight)) << "alive up to 10 s of level time";
  h.StepSeconds(0.2f);
  EXPECT_FALSE(InFlight(straight));
}

TEST_F(ProjectileTest, AHomingShotOutlivingItsShooterStillHitsOnlyTheShootersFoes) {
  CharacterController* hero = MakeDummy({0, 0}, true);
  CharacterController* shooter = MakeDummy({8, 0});
  CharacterController* between = MakeDummy({4, 0});
  Engine::Ref<Projectile> shot = Fire("homing", shooter, {7.5f, 0.7f}, {0, 0}, 0);
  shot->homingSettings.target = hero->GetTransform();
  // A homing shot flies along its up axis. Turning it by 90 degrees points up to -x, and the hero
  // is at 0 while the shot starts at 7.5.
  shot->GetTransform()->SetEulerAngles({0, 0, 90});  // up axis towards the hero
  // From here on the shot cannot ask its source which side it is on, yet it still has to pass the
  // monster at x 4.
  Engine::Destroy(shooter->Object());
  h.Step();
  ASSERT_TRUE(InFlight(shot));
  StepWhile(shot, 3);
  EXPECT_FALSE(InFlight(shot));
  EXPECT_EQ(hits[between], 0) << "a monster's shot passes monsters";
  EXPECT_EQ(hits[hero], 1);
}

TEST_F(ProjectileTest, AShotFiredAgainFromItsPoolFliesAsAFreshOne) {
  CharacterController* hero = MakeDummy({0, 0}, true);
  CharacterController* monster = MakeDummy({3, 0});
  auto fire = [&](float upDegrees) {
    Projectile* p = Fire("homing", hero, {1, 0.7f}, {0, 0}, 0);
    p->GetTransform()->SetEulerAngles({0, 0, upDegrees});
    return p;
  };
  // Homing on the monster: one hit, and back to the pool.
  Engine::Ref<Projectile> shot = fire(-90);
  shot->homingSettings.target = monster->GetTransform();
  StepWhile(shot, 2);
  ASSERT_EQ(hits[monster], 1);
  ASSERT_TRUE(shot) << "kept by its pool";
  ASSERT_FALSE(InFlight(shot));

  // Taken again without a target it flies straight up, not after the old one, and ages out after 10 s.
  ASSERT_EQ(fire(0), shot.Get()) << "the pool hands the same shot out";
  EXPECT_FALSE(shot->homingSettings.target);
  h.StepSeconds(1);
  EXPECT_NEAR(shot->GetTransform()->Position().x, 1, 1e-4f);
  EXPECT_GT(shot->GetTransform()->Position().y, 5);
  // 1 + 9.2 s is just past the 10 s limit.
  h.StepSeconds(9.2f);
  ASSERT_FALSE(InFlight(shot));

  // Once more at the monster: neither its old age nor its list of colliders already hit stops it.
  ASSERT_EQ(fire(-90), shot.Get());
  // No target is set this time, so the up axis alone carries the shot into the monster and the
  // count goes from 1 to 2.
  StepWhile(shot, 2);
  EXPECT_EQ(hits[monster], 2);
  EXPECT_FALSE(InFlight(shot));
}

}  // namespace
}  // namespace TamberloTesting
