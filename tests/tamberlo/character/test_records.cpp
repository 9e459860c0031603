/*
 * Checks the arithmetic of BuffStats and the countdown of BuffInfo as plain values, with no level,
 * harness or fixture. Assets are made in place and read again afterwards to see that a buff does
 * not write to them.
 */
#include <gtest/gtest.h>

#include "tamberlo/assets/slot_item_asset.h"
#include "tamberlo/character/character_controller.h"

using namespace Quorvel::Tamberlo;
using BuffStats = CharacterController::BuffStats;
using BuffInfo = CharacterController::BuffInfo;

TEST(BuffStatsTest, SumsOnlyTheSevenSummingFieldsAndKeepsTheLeftRest) {
  BuffStats a;
  a.duration = 5;
  a.projectileTemplate.id = "a";
  a.getCoinsOnHit = 2;
  a.healPercentage = 0.5f;
  a.useStatsMultiplier = true;
  a.statsMultiplier.damage = 1;
  a.statsModifier.armor = 3;
  a.addCoinsOnPinHit = 1;
  a.addCoinsPerSecond = 1;
  a.healPerSecond = 1;
  a.addProjectilePierce = 1;
  a.cooldownMultiplier = 1;
  a.lifeStealPercentage = 1;
  a.armor = 1;
  // Starts as a copy, then differs in nearly every field, so that a result shows which side it
  // came from. statsModifier stays at 3 on both sides: adding would give 6 and subtracting 0, so 3
  // proves it was left alone.
  BuffStats b = a;
  b.duration = 9;
  b.projectileTemplate.id = "b";
  b.getCoinsOnHit = 7;
  b.healPercentage = 0.9f;
  b.useStatsMultiplier = false;
  b.statsMultiplier.damage = 4;
  b.addCoinsOnPinHit = b.addProjectilePierce = 2;
  b.addCoinsPerSecond = b.healPerSecond = b.cooldownMultiplier = b.lifeStealPercentage = b.armor = 2;

  for (const BuffStats& r : {a + b, a - b}) {
    EXPECT_EQ(r.duration, 5);
    EXPECT_EQ(r.projectileTemplate.id, "a");
    EXPECT_EQ(r.getCoinsOnHit, 2);
    EXPECT_EQ(r.healPercentage, 0.5f);
    EXPECT_TRUE(r.useStatsMultiplier);
    EXPECT_EQ(r.statsMultiplier.damage, 1);
    EXPECT_EQ(r.statsModifier.armor, 3);
  }
  const BuffStats sum = a + b, diff = a - b;
  // The summing fields are 1 on the left and 2 on the right, giving 3 and -1. The first pair is
  // spelled out because it fixes the type for the bare braces after it.
  for (auto [s, d] : {std::pair{sum.addCoinsPerSecond, diff.addCoinsPerSecond},
                      {sum.healPerSecond, diff.healPerSecond},
                      {sum.cooldownMultiplier, diff.cooldownMultiplier},
                      {sum.lifeStealPercentage, diff.lifeStealPercentage},
                      {sum.armor, diff.armor},
                      {float(sum.addCoinsOnPinHit), float(diff.addCoinsOnPinHit)},
                      {float(sum.addProjectilePierce), float(diff.addProjectilePierce)}}) {
    EXPECT_EQ(s, 3);
    EXPECT_EQ(d, -1);
  }
}

TEST(BuffInfoTest, FromAnAssetHasOneStackNoSourceAndHandsOutCopies) {
  auto asset = std::make_shared<SlotItemAsset>();
  asset->buffStats.duration = 4;
  BuffInfo buff(asset);
  EXPECT_EQ(buff.NumStacks(), 1);
  // A new buff does not start with the asset's duration; it is loaded when a stack is started, as
  // the next test shows.
  EXPECT_EQ(buff.currentDuration, 0);
  EXPECT_EQ(buff.asset, asset);
  EXPECT_TRUE(buff.slotItemSource.Id() == Engine::HandleId{});
  BuffStats copy = buff.stats();
  copy.duration = 99;
  EXPECT_EQ(asset->buffStats.duration, 4);
}

TEST(BuffInfoTest, UpdateCountsDownThenStartsTheNextStack) {
  auto asset = std::make_shared<SlotItemAsset>();
  asset->buffStats.duration = 4;
  BuffInfo buff(asset);
  EXPECT_FALSE(buff.Update(1)) << "elapsed 0 and one stack: spent";
  buff.SetNumStacks(2);
  // Elapsed with two stacks: one is used up and the full 4 s are loaded. The 1 s passed in is not
  // taken off the new stack, only the next call brings it to 3.
  EXPECT_TRUE(buff.Update(1));
  EXPECT_EQ(buff.NumStacks(), 1);
  EXPECT_EQ(buff.currentDuration, 4);
  EXPECT_TRUE(buff.Update(1));
  EXPECT_EQ(buff.currentDuration, 3);
}
