/*
 * Rewrites the spawn times as a running sum of random gaps, keeping the monsters.
 */
#include "tamberlo/level/data/wave_settings.h"

#include "engine/core/random.h"

namespace Quorvel::Tamberlo {

void WaveSettings::UpdateTimings() {
  float time = 0;
  for (SpawnInfo& spawn : spawns) {
    spawn.time = time;
    time += Engine::Random::Range(1.0f, 4.0f);
  }
}

}  // namespace Quorvel::Tamberlo
