/*
 * Compares the player's progress with each item's unlock requirement, and carries out purchases
 * and upgrades on GameData. Both purchases run through Buy, which is handed the price member and
 * the balance and ownership functions to use. A change is made in memory first and the player file
 * is saved after it.
 */
#include "tamberlo/shop/shop.h"

#include "engine/core/analytics.h"
#include "tamberlo/assets/game_settings.h"

namespace Quorvel::Tamberlo {

namespace {

// Heroes cost gems and charms coins; the price is taken only once the item became owned.
template <class Asset>
bool Buy(const std::shared_ptr<const Asset>& asset, int Asset::*price, int (*balance)(),
         void (*setBalance)(int), bool (*own)(const std::shared_ptr<const Asset>&), PlayerFile& file) {
  // A balance equal to the price is enough: 50 coins buy a charm costing 50 and leave 0.
  if (!asset || balance() < *asset.*price) return false;
  // Owning comes before paying, so an item that is owned already costs nothing.
  if (!own(asset)) return false;
  setBalance(balance() - *asset.*price);
  file.Save();
  return true;
}

}  // namespace

void Shop::CheckUnlocks() {
  const GameSettings* settings = GameSettings::Instance();
  if (!settings) return;
  const int l = GameData::LevelsCompleted();
  const int d = GameData::LevelDaysCompleted();
  // In the wide type: a stored count may be the largest int.
  auto due = [l, d](const Charm::IUnlockable& item) {
    // With l = 2 and d = 3, items of level 0 or 1 are due whatever their day, those of level 2 or
    // 3 need a day of at most 4, and level 4 must wait.
    return item.UnlockLevel() < l || (item.UnlockLevel() <= l + 1LL && item.UnlockDay() <= d + 1LL);
  };
  for (const auto& hero : settings->heroes)
    if (!GameData::IsHeroUnlocked(hero) && due(*hero)) GameData::UnlockHero(hero);
  for (const auto& charm : settings->charms)
    if (!GameData::IsCharmUnlocked(charm) && due(*charm)) GameData::UnlockCharm(charm);
}

bool Shop::BuyHero(const GameData::HeroPtr& asset, PlayerFile& file) {
  return Buy(asset, &HeroAsset::gemsCost, &GameData::Gems, &GameData::SetGems, &GameData::OwnHero, file);
}

bool Shop::BuyCharm(const GameData::CharmPtr& asset, PlayerFile& file) {
  return Buy(asset, &Charm::CharmAsset::coinsCost, &GameData::Coins, &GameData::SetCoins, &GameData::OwnCharm,
             file);
}

bool Shop::UpgradeHero(const GameData::HeroPtr& asset, PlayerFile& file) {
  if (!GameData::UpgradeHero(asset)) return false;
  file.Save();
  GameData::HeroDataPtr record;
  // Looked up after the upgrade, so the level reported is the one the hero has now.
  if (GameData::GetHeroData(asset, record))
    Engine::Analytics::Service().Upgrade("hero", "upgrade_" + asset->id, record->level);
  return true;
}

}  // namespace Quorvel::Tamberlo
