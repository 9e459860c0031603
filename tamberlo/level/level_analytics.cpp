/*
 * Forwards stage starts and level finishes to the analytics service.
 */
#include "tamberlo/level/level_analytics.h"

#include <string>

#include "engine/core/analytics.h"

namespace Quorvel::Tamberlo::LevelAnalytics {

void StageStarted(const LevelAsset& level, int stageIndex) {
  Engine::Analytics::Service().StageStart(level.name, "Stage_" + std::to_string(stageIndex), "");
}

void Finished(const LevelAsset& level, bool success, int runCoins) {
  // The score is a float, so coin totals above 16,777,216 may be rounded.
  Engine::Analytics::Service().Finish(success, static_cast<float>(runCoins), level.name);
}

}  // namespace Quorvel::Tamberlo::LevelAnalytics
