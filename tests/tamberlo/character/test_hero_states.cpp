/*
 * Checks how a hero throws projectiles and switches between idle and combat by stepping a
 * simulated fight and watching what appears. The tests place a hero and a passive monster, advance
 * the harness in steps, and compare clip progress, shots and the current state between steps.
 * Shots are found by comparing the live projectiles with those remembered from the previous call,
 * so a loop has to poll after each step to tie a shot to its moment of release.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "harness/expect.h"
#include "tamberlo/assets/slot_item_asset.h"
#include "tamberlo/fighter_fixture.h"

namespace TamberloTesting {
namespace {

using Character::PlayerHeroCombatStateController;
using Character::PlayerHeroIdleStateController;

class HeroStatesTest : public FighterTest {
 protected:
  HeroStatesTest() {
    // The tests refer to these shots by name, so the strings must match the hero's projectile
    // option and the buff's projectileTemplate.
    RegisterShot("own", false);
    RegisterShot("extra", false);
  }
  // A monster that stands still, never attacks and lasts.
  CharacterController* MakeDummy(Engine::Vector2 at) {
    FighterOptions o;
    o.stats.attackSpeed = 0;
    // At 10 damage a hit this would take 10,000 hits to use up, so the target outlasts a test.
    o.stats.maxHealth = 100000;
    return MakeMonster(at, o);
  }
  // Projectiles in flight now that were not at the last call, in the order found: a pooled shot fired
  // again counts anew.
  std::vector<Projectile*> NewShots() {
    std::vector<Projectile*> fresh;
    std::set<std::pair<std::uint32_t, std::uint32_t>> flying;
    for (Projectile* p : Engine::FindObjectsOfType<Projectile>()) {
      // The index alone would hide a reused slot; paired with the generation, a shot fired again
      // gives a new key.
      const Engine::HandleId id = p->Id();
      flying.insert({id.index, id.generation});
      if (!_flying.contains({id.index, id.generation})) fresh.push_back(p);
    }
    // Replacing the set instead of adding to it drops shots that are gone, so it holds just what
    // was in flight at this call.
    _flying = std::move(flying);
    return fresh;
  }

 private:
  std::set<std::pair<std::uint32_t, std::uint32_t>> _flying;
};

TEST_F(HeroStatesTest, AThrowReleasesPastSevenTenthsOfItsClipFromAboveTheHero) {
  FighterOptions o;
  o.projectile = "own";
  o.attackClipLength = 0.5f;
  o.stats.pierce = 1.9f;
  CharacterController* hero = MakeHero({0, 0}, o);
  MakeDummy({2, 0});
  float before = 0;
  std::vector<Projectile*> shots;
  for (int i = 0; i < 100 && shots.empty(); ++i) {
    Engine::AnimationState* clip = Clip(hero, hero->attackClip);
    // Read before the step, so that this value and the one read after the loop bracket the
    // release: at most 0.7 before, above 0.7 after.
    before = clip->NormalizedTime();
    h.Step();
    shots = NewShots();
  }
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_LE(before, 0.7f) << "not before";
  EXPECT_GT(Clip(hero, hero->attackClip)->NormalizedTime(), 0.7f);
  const Projectile* shot = shots.front();
  Testing::ExpectNear(shot->GetTransform()->Position(),
                      hero->GetTransform()->Position() + Engine::Vector3{0, 1, 0}, 1e-5f);
  EXPECT_EQ(shot->speed, 15);
  Testing::ExpectNear(shot->direction, {1, 0}, 1e-6f);
  EXPECT_EQ(shot->numPiercing, 1) << "pierce 1.9 rounds down";
  EXPECT_EQ(shot->hitData.source.Get(), hero);
  EXPECT_EQ(shot->hitData.damage, 10);
  EXPECT_EQ(shot->hitData.coins, 0);
  EXPECT_NE(CurrentState<PlayerHeroCombatStateController>(hero), nullptr);
}

TEST_F(HeroStatesTest, ASeriesThrowsOneShotPerProjectileBuffAndStartsAfterTheRestOfTheLast) {
  FighterOptions o;
  o.projectile = "own";
  o.attackClipLength = 0.5f;
  CharacterController* hero = MakeHero({0, 0}, o);
  MakeDummy({2, 0});
  auto asset = std::make_shared<SlotItemAsset>();
  asset->buffStats.duration = 100;
  asset->buffStats.projectileTemplate = {"extra"};
  asset->buffStats.getCoinsOnHit = 2;
  auto plain = std::make_shared<SlotItemAsset>();
  // This buff names no projectile and so must add no throw; a third shot in the series would break
  // the 0, 2, 0, 2 pattern below.
  plain->buffStats.duration = 100;
  hero->AddBuff(std::make_shared<CharacterController::BuffInfo>(asset));
  hero->AddBuff(std::make_shared<CharacterController::BuffInfo>(plain));

  // Values are copied at release because a pooled projectile may be in use again by the time they
  // are compared.
  struct Release {
    float time;
    int coins;
  };
  std::vector<Release> releases;
  // The time limit ends the loop if throws stop coming, and the size check then fails before the
  // releases are indexed.
  while (releases.size() < 4 && host->Time() < 10) {
    h.Step();
    for (Projectile* p : NewShots()) releases.push_back({host->Time(), p->hitData.coins});
  }
  ASSERT_EQ(releases.size(), 4u);
  // The coins tell the throws apart: 0 is the hero's own shot, 2 the one from the buff.
  const int expectedCoins[] = {0, 2, 0, 2};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(releases[i].coins, expectedCoins[i]) << i;
  EXPECT_NEAR(releases[1].time - releases[0].time, 0.5f, 0.05f)
      << "the extra throw follows with its own clip";
  // The pause of 1 / attackSpeed counts from the end of the series: the rest of the last clip, the pause and
  // the next wind-up.
  const float gap = releases[2].time - releases[1].time;
  EXPECT_GT(gap, 0.5f + 1);
  EXPECT_LT(gap, 0.5f + 1 + 3 * h.Delta());
}

TEST_F(HeroStatesTest, TheHeroChecksForMonstersEveryThreeTenthsAndGoesIdleWhenNoneIsLeft) {
  FighterOptions o;
  o.projectile = "own";
  CharacterController* hero = MakeHero({0, 0}, o);
  h.StepSeconds(0.1f);
  ASSERT_NE(CurrentState<PlayerHeroIdleStateController>(hero), nullptr);
  CharacterController* monster = MakeDummy({2, 0});
  // This makes 0.3 s in total, just short of the check at 0.32 s; the next 0.06 s passes it.
  h.StepSeconds(0.2f);
  EXPECT_NE(CurrentState<PlayerHeroIdleStateController>(hero), nullptr)
      << "the next check is due after 0.32 s";
  h.StepSeconds(0.06f);
  EXPECT_NE(CurrentState<PlayerHeroCombatStateController>(hero), nullptr);
  EXPECT_EQ(hero->currentTarget.Get(), monster);

  monster->SetHealth(0);
  // Idle may take some steps to return, so the loop polls up to 100 of them and the check after it
  // decides.
  for (int i = 0; i < 100 && !CurrentState<PlayerHeroIdleStateController>(hero); ++i) h.Step();
  EXPECT_NE(CurrentState<PlayerHeroIdleStateController>(hero), nullptr);
}

}  // namespace
}  // namespace TamberloTesting
