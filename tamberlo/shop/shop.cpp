#include "tamberlo/shop/shop.h"

#include "engine/core/analytics.h"
#include "tamberlo/assets/game_settings.h"

namespace Quorvel::Tamberlo {

void Shop::CheckUnlocks() {
  const GameSettings* settings = GameSettings::Instance();
  if (!settings) return;
  const int l = GameData::LevelsCompleted();
  const int d = GameData::LevelDaysCompleted();
  // In the wide type: a stored count may be the largest int.
  auto due = [l, d](const Charm::IUnlockable& item) {
    return item.UnlockLevel() < l || (item.UnlockLevel() <= l + 1LL && item.UnlockDay() <= d + 1LL);
  };
  for (const auto& hero : settings->heroes)
    if (!GameData::IsHeroUnlocked(hero) && due(*hero)) GameData::UnlockHero(hero);
  for (const auto& charm : settings->charms)
    if (!GameData::IsCharmUnlocked(charm) && due(*charm)) GameData::UnlockCharm(charm);
}

bool Shop::BuyHero(const GameData::HeroPtr& asset, PlayerFile& file) {
  if (!asset || GameData::Gems() < asset->gemsCost) return false;
  if (!GameData::OwnHero(asset)) return false;
  GameData::SetGems(GameData::Gems() - asset->gemsCost);
  file.Save();
  return true;
}

bool Shop::BuyCharm(const GameData::CharmPtr& asset, PlayerFile& file) {
  if (!asset || GameData::Coins() < asset->coinsCost) return false;
  if (!GameData::OwnCharm(asset)) return false;
  GameData::SetCoins(GameData::Coins() - asset->coinsCost);
  file.Save();
  return true;
}

bool Shop::UpgradeHero(const GameData::HeroPtr& asset, PlayerFile& file) {
  if (!GameData::UpgradeHero(asset)) return false;
  file.Save();
  GameData::HeroDataPtr record;
  if (GameData::GetHeroData(asset, record))
    Engine::Analytics::Service().Upgrade("hero", "upgrade_" + asset->id, record->level);
  return true;
}

}  // namespace Quorvel::Tamberlo
