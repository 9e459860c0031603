/*
 * Plays short fights between one hero and one monster and checks when the monster attacks, walks,
 * freezes, goes idle or is removed. Each test builds its fighters with the fixture, advances the
 * harness frame by frame, then reads the monster's combat record, its current state and the health
 * of the one struck. Attacks are observed through changes of lastAttackTime, blows through the
 * OnHit delegate, which all fighters share. Most windows are picked from the attack interval, 1 /
 * attackSpeed, so changing the fixture's default stats or clip lengths shifts them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "harness/expect.h"
#include "tamberlo/board/tokens/vampire_item_controller.h"
#include "tamberlo/fighter_fixture.h"

namespace TamberloTesting {
namespace {

using Character::CombatStateController;
using Character::FreezeState;
using Character::IdleStateController;

class MonsterStatesTest : public FighterTest {
 protected:
  // A hero that never throws, so it only stands and takes the blows.
  CharacterController* MakeTarget(Engine::Vector2 at = {0, 0}) {
    FighterOptions o;
    o.stats.attackSpeed = 0;
    // Blows take 10 each, so this hero outlasts any window used here and a fight ends only when a
    // test sets its health to 0.
    o.stats.maxHealth = 10000;
    return MakeHero(at, o);
  }
  // The cast is unchecked: pass only a fighter from MakeMonster, which stores a
  // CombatStateController in combatState. The reference is to the live record, so reading it again
  // after a step gives the new values.
  static CombatStateController::CombatState& Fight(CharacterController* monster) {
    return static_cast<CombatStateController*>(monster->combatState.Get())->Combat();
  }
  // Level times at which a new attack started, over `seconds` of play.
  std::vector<float> AttackStarts(CharacterController* monster, float seconds) {
    std::vector<float> starts;
    // Seeding with the present value leaves out an attack begun before the call, so back-to-back
    // calls count each attack once.
    float last = Fight(monster).lastAttackTime;
    // The frame count is cut down to a whole number, so the window may be up to one frame shorter
    // than `seconds`.
    for (int frames = static_cast<int>(seconds / h.Delta()); frames > 0; --frames) {
      h.Step();
      if (Fight(monster).lastAttackTime != last) starts.push_back(last = Fight(monster).lastAttackTime);
    }
    return starts;
  }
};

TEST_F(MonsterStatesTest, AMeleeBlowLandsOncePerAttackAtTheClipsHitPoint) {
  for (float hitTime : {0.0f, 0.5f, 0.9f}) {
    SCOPED_TRACE(hitTime);
    host->TimeController()->SetTime(0);  // a fresh monster's first attack waits 1 / attackSpeed from 0
    CharacterController* hero = MakeTarget();
    FighterOptions o;
    o.hitNormalizedTime = hitTime;
    o.stats.attackSpeed = 0.5f;
    CharacterController* monster = MakeMonster({1, 0}, o);
    std::vector<float> hitPoints;
    // Kept in a variable because the same delegate is needed again to remove it. It captures
    // locals of this pass, so it has to be gone before the next one.
    auto record = Engine::Delegate<CharacterController*, const CharacterController::HitData&>::Bind(
        [&hitPoints, monster](CharacterController*, const CharacterController::HitData& hit) {
          EXPECT_EQ(hit.source.Get(), monster);
          EXPECT_EQ(hit.damage, 10);
          hitPoints.push_back(Clip(monster, monster->attackClip)->NormalizedTime());
        });
    CharacterController::OnHit.Add(record);
    // At speed 0.5 attacks start just after 2, 4 and 6 s. The last blow at hit time 0.9 falls near
    // 6.9 s, inside the window, while a fourth attack would need 8 s.
    const std::vector<float> starts = AttackStarts(monster, 7.2f);
    CharacterController::OnHit.Remove(record);

    ASSERT_EQ(starts.size(), 3u);
    ASSERT_EQ(hitPoints.size(), 3u) << "one blow per attack";
    for (float at : hitPoints) {
      EXPECT_GE(at, hitTime);
      // The attack clip is 1 s long, so one frame moves its normalized time by h.Delta(). A clip
      // of another length would need another bound.
      EXPECT_LT(at, hitTime + h.Delta() + 1e-4f) << "in the first update past the hit point";
    }
    for (size_t i = 1; i < starts.size(); ++i) {
      EXPECT_GT(starts[i] - starts[i - 1], 2) << "more than 1 / attackSpeed apart";
      EXPECT_LT(starts[i] - starts[i - 1], 2 + 2 * h.Delta());
    }
    EXPECT_LT(hero->Health(), hero->MaxHealth());
    Engine::Destroy(hero->Object());
    Engine::Destroy(monster->Object());
    h.Step();
  }
}

TEST_F(MonsterStatesTest, AnAttackSpeedOfZeroNeverAttacksAndKeepsTheFightGoing) {
  FighterOptions o;
  // With speed 0 the interval 1 / attackSpeed has no finite value. Both fighters must stay in
  // their combat states rather than strike at once or drop out.
  o.stats.attackSpeed = 0;
  CharacterController* hero = MakeHero({0, 0}, o);
  CharacterController* monster = MakeMonster({1, 0}, o);
  int hits = 0;
  CharacterController::OnHit.Add(
      Engine::Delegate<CharacterController*, const CharacterController::HitData&>::Bind(
          [&hits](CharacterController*, const CharacterController::HitData&) { ++hits; }));
  h.StepSeconds(5);
  EXPECT_EQ(hits, 0);
  EXPECT_NE(CurrentState<CombatStateController>(monster), nullptr) << "the monster still stands in its fight";
  EXPECT_NE(CurrentState<Character::PlayerHeroCombatStateController>(hero), nullptr);
  EXPECT_TRUE(Engine::FindObjectsOfType<Projectile>().empty()) << "the hero throws nothing either";
}

TEST_F(MonsterStatesTest, AMonsterAttacksFromExactlyItsRangeAndWalksFromAHairFurther) {
  struct Case {
    float x;
    bool walks;
  };
  // The monster's range is the default 1 and the hero stands at 0, so 1 is just in reach and 1.01
  // is not. The standing case goes first, while the level clock is still near 0; the clock is not
  // set back between the passes.
  for (const Case& c : {Case{1, false}, Case{1.01f, true}}) {
    SCOPED_TRACE(c.x);
    CharacterController* hero = MakeTarget();
    FighterOptions o;
    // The default speed is 0, which would keep the monster in place even when out of range.
    o.maxMoveSpeed = 1;
    CharacterController* monster = MakeMonster({c.x, 0}, o);
    // The first attack is due after 1 s, so this window holds exactly one for the standing
    // monster.
    const std::vector<float> starts = AttackStarts(monster, 1.1f);
    if (c.walks) {
      EXPECT_LT(monster->GetTransform()->Position().x, c.x);
    } else {
      EXPECT_EQ(monster->GetTransform()->Position().x, c.x);
      EXPECT_EQ(starts.size(), 1u);
    }
    Engine::Destroy(hero->Object());
    Engine::Destroy(monster->Object());
    h.Step();
  }
}

TEST_F(MonsterStatesTest, AMonsterPutOutOfReachAfterAnAttackWalksBackAndAttacksAgain) {
  MakeTarget();
  FighterOptions o;
  o.maxMoveSpeed = 1;
  o.stats.attackSpeed = 0.5f;
  CharacterController* monster = MakeMonster({1, 0}, o);
  // The attack starts just after 2 s and its 1 s clip ends just after 3 s, so the push comes
  // between two attacks, the next being due after 4 s.
  ASSERT_EQ(AttackStarts(monster, 3.2f).size(), 1u) << "one attack, and its clip is over";
  monster->rb->SetPosition({1.5f, 0});  // a push
  // Walking back 0.5 at speed 1 takes about half a second, so the monster is in range again before
  // its next attack is due, and that attack falls inside these 2 s.
  const std::vector<float> starts = AttackStarts(monster, 2);
  EXPECT_FALSE(starts.empty()) << "the walk back does not leave it waiting for its old clip";
  EXPECT_NEAR(monster->GetTransform()->Position().x, 1, 0.05f);
}

TEST_F(MonsterStatesTest, ARangedMonsterShootsFromItsSpawnPointAtTheTargetsMiddle) {
  RegisterShot("glob", true);
  CharacterController* hero = MakeTarget();
  FighterOptions o;
  o.projectile = "glob";
  o.range = 5;
  CharacterController* monster = MakeMonster({4, 0}, o);
  Projectile* shot = h.StepUntilFound<Projectile>(200);
  ASSERT_NE(shot, nullptr);
  // A handle rather than the raw pointer, to follow the shot through the loop below until it is
  // switched off.
  Engine::Ref<Projectile> ref = shot;
  EXPECT_TRUE(shot->isHoming);
  EXPECT_EQ(shot->homingSettings.target.Get(), hero->GetTransform());
  // 0.7 is half of the fixture's fighter height of 1.4.
  EXPECT_EQ(shot->homingSettings.targetLocalOffset, (Engine::Vector2{0, 0.7f}));
  // A homing shot moves by its homing settings, so a speed of 0 does not hold it in place.
  EXPECT_EQ(shot->speed, 0);
  EXPECT_TRUE(shot->lookAtDirection);
  EXPECT_EQ(shot->hitData.source.Get(), monster);
  Testing::ExpectNear(shot->GetTransform()->Position(), Fight(monster).projectileSpawnPoint->Position(),
                      0.3f);
  const float health = hero->Health();
  for (int i = 0; i < 200 && ref->Object()->ActiveSelf(); ++i) h.Step();
  EXPECT_FALSE(ref->Object()->ActiveSelf()) << "the glob reached the hero";
  EXPECT_EQ(hero->Health(), health - 10);
}

TEST_F(MonsterStatesTest, ADeadMonsterIsRemovedInTheFirstFrameAfterThreeSeconds) {
  MakeTarget();
  CharacterController* monster = MakeMonster({1, 0});
  h.Step();
  monster->SetHealth(0);
  // Checked without a step in between: SetHealth(0) itself has to switch the state.
  EXPECT_NE(CurrentState<Character::DeathStateController>(monster), nullptr);
  EXPECT_TRUE(Clip(monster, monster->deathClip)->IsPlaying()) << "the death clip starts at once";
  Engine::Ref<CharacterController> ref = monster;
  Engine::Ref<Quorvel::Ossikern::StateMachineController> machine = monster->stateMachine;
  float before = 0;
  for (int i = 0; i < 200 && ref; ++i) {
    // Holds the state time from before the step that removes the monster, since the machine goes
    // with it. The two checks below then bracket the limit: with frames of 0.02 s, a last reading
    // of 2.99 passes, as 2.99 is not past 3 but 3.01 is.
    before = machine->StateTime();
    h.Step();
  }
  ASSERT_FALSE(ref);
  EXPECT_LE(before, 3);
  EXPECT_GT(before + h.Delta(), 3);
}

TEST_F(MonsterStatesTest, AFrozenMonsterTakesHitsThawsAfterItsDurationAndFightsAgain) {
  MakeTarget();
  CharacterController* monster = MakeMonster({1, 0});
  h.Step();
  monster->Freeze(3);
  EXPECT_NE(CurrentState<FreezeState>(monster), nullptr);
  const float frozenAt = host->Time();
  CharacterController::HitData blow;
  blow.damage = 5;
  monster->Hit(blow);
  // Being frozen does not shield it: 100 - 5 = 95 with the default armor.
  EXPECT_EQ(monster->Health(), 95);
  float before = 0;
  while (CurrentState<FreezeState>(monster)) {
    before = monster->stateMachine->StateTime();
    h.Step();
  }
  EXPECT_LE(before, 3);
  EXPECT_GT(before + h.Delta(), 3);
  EXPECT_NE(CurrentState<IdleStateController>(monster), nullptr);
  // The freeze came one frame into the fight, long before the first attack was due at 1 s, so the
  // start value 0 must still stand.
  EXPECT_EQ(Fight(monster).lastAttackTime, 0) << "no attack while frozen";
  // The clock is already past 1 / attackSpeed when it thaws, so an attack follows well within a
  // second.
  const std::vector<float> starts = AttackStarts(monster, 1);
  ASSERT_FALSE(starts.empty());
  EXPECT_GT(starts.front(), frozenAt + 3);
}

TEST_F(MonsterStatesTest, AMonsterWhoseTargetDiesDuringTheWindUpGoesIdleWithoutStriking) {
  CharacterController* hero = MakeTarget();
  CharacterController* monster = MakeMonster({1, 0});
  // The attack starts just after 1 s, so at 1.1 s its clip is about a tenth through and the blow
  // at 0.5 is still to come.
  ASSERT_EQ(AttackStarts(monster, 1.1f).size(), 1u);
  ASSERT_LT(Clip(monster, monster->attackClip)->NormalizedTime(), 0.5f) << "still winding up";
  hero->SetHealth(0);
  h.Step();
  EXPECT_NE(CurrentState<IdleStateController>(monster), nullptr);
  EXPECT_TRUE(AttackStarts(monster, 2).empty()) << "a dead hero is never attacked";
}

TEST_F(MonsterStatesTest, AHeroKilledWhileItsHealIsOnItsWayStaysDeadAndIsFoughtNoMore) {
  CharacterController* hero = MakeTarget();
  CharacterController* monster = MakeMonster({1, 0});
  ASSERT_EQ(AttackStarts(monster, 1.1f).size(), 1u);
  Engine::SceneObject* o = Engine::SceneObject::Create("Heal");
  o->GetTransform()->SetPosition({1, 1, 0});
  Engine::Ref<VampireItemController> heal = o->AddComponent<VampireItemController>();
  heal->Set(5, hero);
  // Killed after the heal was sent and before any step, so the heal arrives at a dead hero and
  // must not lift its health from 0.
  hero->SetHealth(0);
  for (int i = 0; i < 60 && heal; ++i) h.Step();
  ASSERT_FALSE(heal) << "the heal has arrived";
  EXPECT_TRUE(hero->IsDead());
  EXPECT_EQ(hero->Health(), 0);
  EXPECT_TRUE(AttackStarts(monster, 2).empty()) << "a dead hero is never attacked";
}

}  // namespace
}  // namespace TamberloTesting
