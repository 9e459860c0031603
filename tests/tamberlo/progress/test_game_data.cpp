/*
 * Checks the progress rules that hold while the game runs: what a hero upgrade costs, what it
 * requires, and how heroes and charms pass from unlocked to owned. The tests call GameData's
 * static functions directly, with no manager and no player file, and count change events through
 * bound delegates.
 */
#include <gtest/gtest.h>

#include "tamberlo/game_fixture.h"

using namespace TamberloTesting;

namespace {
class GameDataTest : public GameTest {};
}  // namespace

TEST_F(GameDataTest, UpgradeCostTableRoundsHalvesToEvenInSinglePrecision) {
  // Prices grow from the base, not from the rounded price before: level 3 is 337.5, so 338, but
  // level 4 is 506.25, so 506, where 338 x 1.5 would give 507.
  const int expected[] = {100, 150, 225, 338, 506, 759, 1139, 1709};
  for (int level = 0; level < 8; ++level)
    EXPECT_EQ(GameData::HeroData::GetUpgradeCost(level), expected[level]) << level;
  Settings().heroUpgradeSettings.baseCostCoins = 5;  // 5 x 1.5 = 7.5 and 5 x 2.25 = 11.25
  EXPECT_EQ(GameData::HeroData::GetUpgradeCost(1), 8);
  Settings().heroUpgradeSettings.baseCostCoins = 1;  // 1.5 -> 2, 2.25 -> 2, 3.375 -> 3
  EXPECT_EQ(GameData::HeroData::GetUpgradeCost(1), 2);
  EXPECT_EQ(GameData::HeroData::GetUpgradeCost(2), 2);
}

TEST_F(GameDataTest, UpgradeNeedsAnOwnedHeroBelowMaxAndTheCoins) {
  auto hero = Hero("knight");
  int heroEvents = 0;
  GameData::OnHeroesChanged += Engine::Delegate<>::Bind([&heroEvents] { ++heroEvents; });
  GameData::UnlockHero(hero);
  GameData::SetCoins(1000);
  EXPECT_FALSE(GameData::UpgradeHero(hero)) << "unlocked but not owned";
  ASSERT_TRUE(GameData::OwnHero(hero));
  EXPECT_FALSE(GameData::OwnHero(hero)) << "already owned";
  EXPECT_EQ(heroEvents, 2);

  // Exactly the level 0 price: having just enough is enough.
  GameData::SetCoins(100);
  ASSERT_TRUE(GameData::UpgradeHero(hero));
  EXPECT_EQ(GameData::Coins(), 0);
  GameData::HeroDataPtr record;
  ASSERT_TRUE(GameData::GetHeroData(hero, record));
  EXPECT_EQ(record->level, 1);
  EXPECT_FALSE(GameData::UpgradeHero(hero)) << "149 coins short";

  // The record is the live one, not a copy, so this puts the hero at the top level; the refused
  // upgrade must then take no coins.
  record->level = Settings().heroUpgradeSettings.maxLevel;
  GameData::SetCoins(1'000'000'000);
  EXPECT_FALSE(GameData::UpgradeHero(hero));
  EXPECT_EQ(GameData::Coins(), 1'000'000'000);
}

TEST_F(GameDataTest, UnlockLogsOnceAndCharmsLiveInOneListOnly) {
  auto hero = Hero("knight");
  EXPECT_TRUE(GameData::UnlockHero(hero));
  EXPECT_FALSE(GameData::UnlockHero(hero));
  EXPECT_FALSE(GameData::UnlockHero(nullptr));
  EXPECT_EQ(h.Log().Count(Engine::LogLevel::Info, "Unlocked hero: Hero knight"), 1);

  auto charm = CharmOf("ring");
  int charmEvents = 0;
  GameData::OnCharmsChanged += Engine::Delegate<>::Bind([&charmEvents] { ++charmEvents; });
  // The charm was never unlocked, so making it active has to do both earlier steps itself.
  GameData::SetActiveCharm(charm);
  EXPECT_EQ(charmEvents, 2) << "unlocked, then owned";
  EXPECT_EQ(GameData::OwnedCharms().size(), 1u);
  EXPECT_TRUE(GameData::UnlockedCharms().empty());
  EXPECT_FALSE(GameData::UnlockCharm(charm));
  EXPECT_FALSE(GameData::OwnCharm(charm));
}
