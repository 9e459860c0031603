/*
 * Builds a fresh particle request from the shared coin look, adds the caller's count, start and
 * target, and hands it to the spawner.
 */
#include "tamberlo/hud/ui_overlay_spawner.h"

namespace Quorvel::Tamberlo {

void UIOverlaySpawner::SpawnCoins(int count, Engine::Transform* from, Engine::RectTransform* to) {
  Ossikern::UIParticleSpawner* target = spawner.Get();
  if (!target) return;
  auto data = std::make_shared<SpawnData>();
  data->count = count;
  data->particleTemplate = coinData.particleTemplate;
  data->delayMinMax = coinData.delayMinMax;
  data->speedMinMax = coinData.speedMinMax;
  data->lifetime = coinData.lifetime;
  data->sizeOverLifetime = coinData.sizeOverLifetime;
  data->damping = coinData.damping;
  data->useAttraction = coinData.useAttraction;
  data->useCustomStartPosition = true;
  data->startPosition = from;
  // The look's attraction settings are held by pointer, so writing the target there would change
  // the shared look; a new object takes the target and copies the look, or keeps its defaults when
  // there is none.
  auto attraction = std::make_shared<Ossikern::UIParticleSpawner::AttractionSettings>();
  attraction->attractor = to;
  if (const auto& look = coinData.attractionSettings) {
    attraction->attractionStrength = look->attractionStrength;
    attraction->attractionTakeOverCurve = look->attractionTakeOverCurve;
    attraction->attractionSpeedMinMax = look->attractionSpeedMinMax;
  }
  data->attractionSettings = attraction;
  target->Spawn(data);
}

}  // namespace Quorvel::Tamberlo
