/*
 * Checks the helpers that fill in asset data, and the values a fresh settings record starts with.
 * The tests work on records built by hand, so no content file is read; only the wave test sets up
 * a harness.
 */
#include <gtest/gtest.h>

#include "harness/harness.h"
#include "tamberlo/assets/game_settings.h"
#include "tamberlo/assets/item_asset.h"
#include "tamberlo/level/data/level_settings.h"
#include "tamberlo/level/data/wave_settings_asset.h"

using namespace Quorvel::Tamberlo;

// An empty id becomes the prefix plus the name in lower case with an underscore for the space:
// "Fire Ring" with "charm_" gives "charm_fire_ring". An id already set, "ring", stays as it is and
// takes no prefix.
TEST(AuthoringAidsTest, SetFromNameDerivesOnlyAnEmptyId) {
  const struct {
    const char* id;
    const char* prefix;
    const char* expected;
  } cases[] = {{"", "charm_", "charm_fire_ring"}, {"", "", "fire_ring"}, {"ring", "charm_", "ring"}};
  for (const auto& c : cases) {
    ItemAsset item;
    item.name = "Fire Ring";
    item.id = c.id;
    item.SetFromName(c.prefix);
    EXPECT_EQ(item.id, c.expected);
  }
}

TEST(AuthoringAidsTest, StageTitlesAndColours) {
  using Types = LevelSettings::StageTypes;
  LevelSettings level;
  level.stages.resize(3);
  level.stages[0].stageType = Types::Encounter;
  level.stages[0].encounter.isElite = true;
  // The title counts these entries even though they are default ones; stage 1 keeps an empty wave
  // and gives 0.
  level.stages[0].encounter.wave.spawns.resize(3);
  level.stages[1].stageType = Types::Encounter;
  level.stages[2].stageType = Types::Chest;
  EXPECT_EQ(level.stages[0].GetTitle(), "Encounter_Elite_Spawns: 3");
  EXPECT_EQ(level.stages[1].GetTitle(), "Encounter_Spawns: 0");
  EXPECT_EQ(level.stages[2].GetTitle(), "Chest");
  level.stages[2].stageType = Types::None;
  const Engine::Color none = level.GetColor(2);
  EXPECT_EQ(none.a, 0);
  EXPECT_EQ(none.r + none.g + none.b, 0);
}

TEST(AuthoringAidsTest, WaveTimingsStartAtZeroAndStepOneToFourSeconds) {
  Testing::Harness h;
  WaveSettings wave;
  wave.UpdateTimings();
  EXPECT_TRUE(wave.spawns.empty());
  // All four start at time 9, so the check for 0 below fails unless UpdateTimings overwrites the
  // old times.
  wave.spawns.resize(4, {9, {}});
  wave.UpdateTimings();
  EXPECT_EQ(wave.spawns[0].time, 0);
  for (int i = 1; i < 4; ++i) {
    const float step = wave.spawns[i].time - wave.spawns[i - 1].time;
    EXPECT_GE(step, 1);
    EXPECT_LE(step, 4);
  }
  WaveSettingsAsset asset;
  asset.settings = wave;
  // Asking for zero spawns must clear the four copied in above, not keep them.
  asset.Generate(0, {});
  EXPECT_TRUE(asset.settings.spawns.empty());
}

TEST(GameSettingsTest, DefaultsOfAFreshRecord) {
  GameSettings s;
  EXPECT_EQ(s.levelWinDefaultExtraCoins, 250);
  EXPECT_EQ(s.levelFailedDefaultExtraCoins, 125);
  EXPECT_EQ(s.defaultStageTransitionWidth, 25);
  EXPECT_EQ(s.numCoinsOnPinHit, 1);
  EXPECT_EQ(s.numCoinsOnHit, 3);
  EXPECT_EQ(s.numCoinsOnKill, 10);
  EXPECT_EQ(s.heroUpgradeSettings.baseCostCoins, 100);
  EXPECT_EQ(s.heroUpgradeSettings.costMultiplierPerLevel, 0.5f);
  EXPECT_EQ(s.heroUpgradeSettings.statsMultiplierPerLevel, 0.1f);
  EXPECT_EQ(s.heroUpgradeSettings.maxLevel, 20);
}
