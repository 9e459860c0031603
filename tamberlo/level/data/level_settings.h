#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "ossikern/containers/register.h"
#include "tamberlo/level/data/wave_settings.h"

namespace Quorvel::Tamberlo {

class ItemAsset;
class SlotItemAsset;

// A level's stages in play order and its overrides.
struct LevelSettings {
  enum class StageTypes : std::int32_t { None = 0, Encounter = 1, Rest = 2, Chest = 3, SpinningWheel = 4 };

  struct EncounterSettings {
    bool isElite = false;  // shown in the stage strip only
    WaveSettings wave;
    bool overrideSlotItems = false;  // used when slotItems holds at least 3 items
    std::vector<std::shared_ptr<const SlotItemAsset>> slotItems;
  };

  struct ChestSettings {
    bool overrideRewards = false;
    std::vector<Ossikern::Count<std::shared_ptr<const ItemAsset>>> rewards;
  };

  struct StageSettings {
    StageTypes stageType = StageTypes::None;
    EncounterSettings encounter;
    ChestSettings chest;

    bool IsEncounter() const { return stageType == StageTypes::Encounter; }
    bool IsChest() const { return stageType == StageTypes::Chest; }
    // Authoring aid: the type's name, and for encounters whether elite and how many spawns.
    std::string GetTitle() const;
  };

  std::vector<StageSettings> stages;
  bool overrideSlotItems = false;
  std::vector<std::shared_ptr<const SlotItemAsset>> slotItems;
  float enemyMultiplier = 0;  // every stat of every monster of the level is multiplied by it

  // Authoring aid: a faint colour per stage type, clear for anything else.
  Engine::Color GetColor(int i) const;
};

const char* ToString(LevelSettings::StageTypes type);

}  // namespace Quorvel::Tamberlo
