#pragma once
#include <span>

#include "tamberlo/assets/data_asset.h"
#include "tamberlo/level/data/wave_settings.h"

namespace Quorvel::Tamberlo {

// A designer workbench for waves; encounters keep their own waves in the level settings.
class WaveSettingsAsset : public DataAsset {
 public:
  WaveSettings settings;

  void UpdateTimings() { settings.UpdateTimings(); }
  // A new wave of num spawns of randomly drawn monsters (none drawn from an empty list), timed as above.
  void Generate(int num, std::span<const TemplateRef<CharacterController>> characters);
};

}  // namespace Quorvel::Tamberlo
