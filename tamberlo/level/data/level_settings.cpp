/*
 * Gives stages a readable title and a colour; GetTitle builds on ToString, and GetColor looks the
 * stage up by index.
 */
#include "tamberlo/level/data/level_settings.h"

namespace Quorvel::Tamberlo {

const char* ToString(LevelSettings::StageTypes type) {
  switch (type) {
    case LevelSettings::StageTypes::None:
      return "None";
    case LevelSettings::StageTypes::Encounter:
      return "Encounter";
    case LevelSettings::StageTypes::Rest:
      return "Rest";
    case LevelSettings::StageTypes::Chest:
      return "Chest";
    case LevelSettings::StageTypes::SpinningWheel:
      return "SpinningWheel";
  }
  // Reached only by a value outside the enum, as the switch handles each of its names.
  return "";
}

std::string LevelSettings::StageSettings::GetTitle() const {
  std::string title = ToString(stageType);
  if (stageType != StageTypes::Encounter) return title;
  if (encounter.isElite) title += "_Elite";
  // An elite encounter with 5 spawns gives "Encounter_Elite_Spawns: 5".
  return title + "_Spawns: " + std::to_string(encounter.wave.spawns.size());
}

Engine::Color LevelSettings::GetColor(int i) const {
  // An index off either end gets the clear colour instead of reading outside the list.
  if (i < 0 || i >= static_cast<int>(stages.size())) return {0, 0, 0, 0};
  switch (stages[i].stageType) {
    case StageTypes::Encounter:
      return {1.0f, 0.8f, 0.8f, 0.2f};
    case StageTypes::Rest:
      return {0.3f, 1.0f, 0.3f, 0.2f};
    case StageTypes::Chest:
      return {0.3f, 0.3f, 1.0f, 0.2f};
    case StageTypes::SpinningWheel:
      return {0.7f, 0.5f, 1.0f, 0.2f};
    default:
      return {0, 0, 0, 0};
  }
}

}  // namespace Quorvel::Tamberlo
