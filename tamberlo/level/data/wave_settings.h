#pragma once
#include <vector>

#include "tamberlo/assets/template_registry.h"
#include "tamberlo/character/character_controller.h"

namespace Quorvel::Tamberlo {

// The monsters of an encounter, spawned in list order, so their times ascend.
struct WaveSettings {
  struct SpawnInfo {
    float time = 0;  // level seconds after the encounter is ready
    TemplateRef<CharacterController> character;
  };

  std::vector<SpawnInfo> spawns;

  // Authoring aid: the first spawn at 0, each later one 1 to 4 s after the one before.
  void UpdateTimings();
};

}  // namespace Quorvel::Tamberlo
