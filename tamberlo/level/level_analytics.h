#pragma once
// The level's events for the analytics service: a stage start and the finish at the end screens, named by the
// level asset's own name (not its levelName).
#include "tamberlo/level/data/level_asset.h"

namespace Quorvel::Tamberlo::LevelAnalytics {

// "Stage_{0}" with the new 0-based stage index, and an empty third dimension.
void StageStarted(const LevelAsset& level, int stageIndex);
// Success on a win, the run's coins as score.
void Finished(const LevelAsset& level, bool success, int runCoins);

}  // namespace Quorvel::Tamberlo::LevelAnalytics
