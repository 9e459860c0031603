/*
 * Keeps the player's progress as plain values, with heroes and charms named by id, between the
 * player file and GameData. PlayerFile::Load copies it out to GameData, and PlayerFile::Save fills
 * a new one from there. Each Fields template takes both the io object and the record as template
 * parameters, so one list of keys can serve a mutable record and a const one.
 */
#pragma once
// The record of the player file "player.txt": keys in this order, absent texts as null.
#include <optional>
#include <string>
#include <vector>

#include "ossikern/files/json_record.h"
#include "tamberlo/progress/game_data.h"

namespace Quorvel::Tamberlo {

struct SaveData {
  struct HeroData {
    std::string id;
    bool owned = false;
    int level = 0;

    template <class Io, class Self>
    static void Fields(Io& io, Self& hero) {
      io.Field("id", hero.id, Ossikern::JsonReader::Text::Key);
      io.Field("owned", hero.owned);
      // The upper limit is asked for anew for each entry and comes from the settings, so these
      // must be set before a load.
      io.Field("level", hero.level, 0, GameData::HeroData::MaxLevel());
    }
  };

  int coins = 0;
  int gems = 0;
  bool didShowPlaceItemTutorial = false;
  bool didShowDropTutorial = false;
  int levelsCompleted = 0;
  int levelMaxDay = 0;
  std::vector<HeroData> unlockedHeroes;
  // Absent means no choice was stored, which Load keeps apart from a stored id that matches no
  // asset.
  std::optional<std::string> activeHero;
  std::vector<std::string> unlockedCharms;
  std::vector<std::string> ownedCharms;
  std::optional<std::string> activeCharm;

  // Counts and levels cannot be negative.
  template <class Io, class Self>
  static void Fields(Io& io, Self& save) {
    io.Field("coins", save.coins, 0);
    io.Field("gems", save.gems, 0);
    io.Field("didShowPlaceItemTutorial", save.didShowPlaceItemTutorial);
    io.Field("didShowDropTutorial", save.didShowDropTutorial);
    io.Field("levelsCompleted", save.levelsCompleted, 0);
    io.Field("levelMaxDay", save.levelMaxDay, 0);
    io.Field("unlockedHeroes", save.unlockedHeroes);
    io.Field("activeHero", save.activeHero);
    io.Field("unlockedCharms", save.unlockedCharms);
    io.Field("ownedCharms", save.ownedCharms);
    io.Field("activeCharm", save.activeCharm);
  }
};

}  // namespace Quorvel::Tamberlo
