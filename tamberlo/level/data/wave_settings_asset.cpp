/*
 * Replaces the held wave with a randomly drawn one.
 */
#include "tamberlo/level/data/wave_settings_asset.h"

#include "engine/core/random.h"
#include "ossikern/utils.h"

namespace Quorvel::Tamberlo {

void WaveSettingsAsset::Generate(int num, std::span<const TemplateRef<CharacterController>> characters) {
  settings = WaveSettings{};
  float time = 0;
  for (int i = 0; i < num; ++i) {
    // The time is stored before the gap is added, so the first spawn comes at 0.
    settings.spawns.push_back({time, Ossikern::Utils::GetRandom(characters)});
    time += Engine::Random::Range(1.0f, 4.0f);
  }
}

}  // namespace Quorvel::Tamberlo
