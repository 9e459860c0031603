#pragma once
// The record of the player file "player.txt": keys in this order, absent texts as null.
#include <optional>
#include <string>
#include <vector>

#include "ossikern/read_write_helper.h"

namespace Quorvel::Tamberlo {

struct SaveData {
  struct HeroData {
    std::string id;
    bool owned = false;
    int level = 0;
  };

  int coins = 0;
  int gems = 0;
  bool didShowPlaceItemTutorial = false;
  bool didShowDropTutorial = false;
  int levelsCompleted = 0;
  int levelMaxDay = 0;
  std::vector<HeroData> unlockedHeroes;
  std::optional<std::string> activeHero;
  std::vector<std::string> unlockedCharms;
  std::vector<std::string> ownedCharms;
  std::optional<std::string> activeCharm;

  // Filled by reading, never stored: the keys whose values could not be taken (null lists included),
  // which then keep their defaults.
  std::vector<std::string> unreadable;
};

void to_json(Ossikern::ReadWriteHelper::Json& json, const SaveData::HeroData& hero);
void from_json(const Ossikern::ReadWriteHelper::Json& json, SaveData::HeroData& hero);
void to_json(Ossikern::ReadWriteHelper::Json& json, const SaveData& save);
// Takes what it can: a value of the wrong kind is skipped and named in `unreadable`, as is a list entry.
void from_json(const Ossikern::ReadWriteHelper::Json& json, SaveData& save);

}  // namespace Quorvel::Tamberlo
