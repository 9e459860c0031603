#pragma once
// The player file "player.txt" in the private data folder: fills the player data from it once at start-up and
// writes it whole at every save. A damaged file is set aside before anything replaces it.
#include <string>
#include <vector>

#include "tamberlo/progress/game_data.h"
#include "tamberlo/progress/save_data.h"

namespace Quorvel::Tamberlo {

class PlayerFile {
 public:
  static constexpr const char* kName = "player.txt";

  // Needs the settings published: stored ids are matched against their heroes and charms.
  void Load();
  void Save();

 private:
  // Says what was wrong; the damaged file is set aside by the save that follows the load.
  void ReportDamage(const std::vector<std::string>& faults);
  void SetDamagedFileAside();  // FileError when it cannot

  // Stored heroes, charms and choices whose ids no loaded asset has: written back unchanged at every save.
  SaveData _unmatched;
  GameData::HeroPtr _fallbackHero;   // made active at load in place of an unmatched stored choice
  std::string _saveFailure;          // the last save's failure, already reported
  bool _damagedFileInPlace = false;  // read with faults and not yet set aside
};

}  // namespace Quorvel::Tamberlo
