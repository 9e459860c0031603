#pragma once
// Unlocking heroes and charms as the player progresses, and the purchases and upgrades the menus ask for:
// each one that happens is paid once and written to the player file at once.
#include "tamberlo/progress/game_data.h"
#include "tamberlo/progress/player_file.h"

namespace Quorvel::Tamberlo {

class Shop {
 public:
  // Unlocks every hero and charm whose requirement the progress meets; never makes one owned.
  static void CheckUnlocks();
  // False, paying and saving nothing, when the price is not met or the item is owned already.
  static bool BuyHero(const GameData::HeroPtr& asset, PlayerFile& file);
  static bool BuyCharm(const GameData::CharmPtr& asset, PlayerFile& file);
  // False when the hero is not owned, at its highest level or the coins do not reach the price.
  static bool UpgradeHero(const GameData::HeroPtr& asset, PlayerFile& file);
};

}  // namespace Quorvel::Tamberlo
