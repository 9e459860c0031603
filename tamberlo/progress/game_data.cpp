/*
 * Keeps the player's progress in one shared instance behind static accessors: currencies, level
 * counters, tutorial flags, heroes, charms and the menus' input lock. Heroes and charms are stored
 * differently. A hero has a single record whose presence means unlocked and whose flag means
 * owned, while a charm moves from the unlocked list to the owned one. Changes to currencies raise
 * events with the new amount, and unlocking, owning or upgrading raises the event of its kind,
 * which is how views can stay current.
 */
#include "tamberlo/progress/game_data.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "ossikern/utils.h"
#include "tamberlo/assets/game_settings.h"

namespace Quorvel::Tamberlo {

namespace {
const GameSettings::HeroUpgradeSettings& Upgrades() {
  static const GameSettings::HeroUpgradeSettings defaults;
  // Until the settings exist, default upgrade values are used, so costs and level limits can be
  // asked for at any time.
  const GameSettings* settings = GameSettings::Instance();
  return settings ? settings->heroUpgradeSettings : defaults;
}
template <class T>
bool Contains(const std::vector<T>& list, const T& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}
}  // namespace

bool GameData::HeroData::IsMaxLevel() const {
  return level >= Upgrades().maxLevel;
}

int GameData::HeroData::MaxLevel() {
  // A negative limit counts as 0.
  return std::max(Upgrades().maxLevel, 0);
}

int GameData::HeroData::GetUpgradeCost(int level) {
  const auto& u = Upgrades();
  // The cost grows by a constant factor per level. With a base of 100 and a multiplier of 0.5,
  // level 0 costs 100, level 1 costs 150 and level 2 costs 225.
  const float growth =
      static_cast<float>(std::pow(1.0f + u.costMultiplierPerLevel, static_cast<float>(level)));
  const float cost = growth * static_cast<float>(u.baseCostCoins);
  return static_cast<int>(Ossikern::Utils::RoundTo(cost, 0));
}

void GameData::MakeInstance() {
  // The object must already be owned by a shared_ptr, or shared_from_this throws. It replaces the
  // current instance without raising events, so values shown earlier are not refreshed by this
  // call.
  _instance = shared_from_this();
}

GameData& GameData::I() {
  // Created on first use, so the accessors work before any progress has been put in place.
  if (!_instance) _instance = std::make_shared<GameData>();
  return *_instance;
}

int GameData::Coins() {
  return I()._coins;
}
void GameData::SetCoins(int coins) {
  // Stored before the event, so a listener that reads the balance back gets the new amount. The
  // value is taken as given, without a lower limit.
  I()._coins = coins;
  OnCoinsChanged.Invoke(coins);
}
int GameData::Gems() {
  return I()._gems;
}
void GameData::SetGems(int gems) {
  I()._gems = gems;
  OnGemsChanged.Invoke(gems);
}
bool GameData::DidShowPlaceItemTutorial() {
  return I()._didShowPlaceItemTutorial;
}
void GameData::SetDidShowPlaceItemTutorial(bool value) {
  I()._didShowPlaceItemTutorial = value;
}
bool GameData::DidShowDropTutorial() {
  return I()._didShowDropTutorial;
}
void GameData::SetDidShowDropTutorial(bool value) {
  I()._didShowDropTutorial = value;
}
bool GameData::UILocked() {
  return I()._uiLocked;
}
void GameData::SetUILocked(bool value) {
  I()._uiLocked = value;
}
int GameData::LevelsCompleted() {
  return I()._levelsCompleted;
}
void GameData::SetLevelsCompleted(int value) {
  I()._levelsCompleted = value;
}
int GameData::LevelDaysCompleted() {
  return I()._levelMaxDay;
}
void GameData::SetLevelDaysCompleted(int value) {
  I()._levelMaxDay = value;
}

GameData::HeroPtr GameData::ActiveHero() {
  return I()._selectedHero;
}
void GameData::SetActiveHero(HeroPtr hero) {
  // Set before owning, so listeners to the hero event already see the new active hero. Activating
  // also unlocks and owns the hero if needed; null just clears the choice.
  I()._selectedHero = hero;
  if (hero) OwnHero(hero);
}
GameData::CharmPtr GameData::ActiveCharm() {
  return I()._selectedCharm;
}
void GameData::SetActiveCharm(CharmPtr charm) {
  I()._selectedCharm = charm;
  if (charm) OwnCharm(charm);
}

std::vector<GameData::HeroDataPtr>& GameData::HeroDatas() {
  return I()._unlockedHeroes;
}
void GameData::SetHeroDatas(std::vector<HeroDataPtr> heroDatas) {
  // Replaces every record without raising the hero event.
  I()._unlockedHeroes = std::move(heroDatas);
}
std::vector<GameData::HeroPtr> GameData::OwnedHeroes() {
  std::vector<HeroPtr> heroes;
  for (const auto& d : HeroDatas())
    if (d->owned) heroes.push_back(d->asset);
  return heroes;
}
std::vector<GameData::HeroPtr> GameData::UnlockedHeroes() {
  std::vector<HeroPtr> heroes;
  // Owned heroes are included, because every record counts as unlocked.
  for (const auto& d : HeroDatas()) heroes.push_back(d->asset);
  return heroes;
}
std::vector<GameData::CharmPtr>& GameData::OwnedCharms() {
  return I()._ownedCharms;
}
std::vector<GameData::CharmPtr>& GameData::UnlockedCharms() {
  return I()._unlockedCharms;
}

bool GameData::IsHeroUnlocked(const HeroPtr& asset) {
  HeroDataPtr data;
  return GetHeroData(asset, data);
}

bool GameData::GetHeroData(const HeroPtr& asset, HeroDataPtr& data) {
  auto& records = HeroDatas();
  auto it = std::find_if(records.begin(), records.end(),
                         [&asset](const HeroDataPtr& d) { return d->asset == asset; });
  // The output is overwritten even on failure, with null. On success it is the stored record
  // itself, so changes made through it change the progress.
  data = it == records.end() ? nullptr : *it;
  return data != nullptr;
}

bool GameData::UnlockHero(const HeroPtr& asset) {
  if (!asset || IsHeroUnlocked(asset)) return false;
  // A new record starts unowned at level 0.
  HeroDatas().push_back(std::make_shared<HeroData>(HeroData{asset, false, 0}));
  Engine::Log::Info("Unlocked hero: " + asset->heroName);
  OnHeroesChanged.Invoke();
  return true;
}

bool GameData::OwnHero(const HeroPtr& asset) {
  if (!asset) return false;
  // A hero not yet unlocked is unlocked on the way, so owning it raises the hero event twice: once
  // for the new record and once for the owned flag.
  if (!IsHeroUnlocked(asset) && !UnlockHero(asset)) return false;
  HeroDataPtr data;
  if (!GetHeroData(asset, data) || data->owned) return false;
  data->owned = true;
  OnHeroesChanged.Invoke();
  return true;
}

bool GameData::UpgradeHero(const HeroPtr& asset) {
  HeroDataPtr data;
  if (!GetHeroData(asset, data) || !data->owned) return false;
  // The price is that of the current level and must be read before the level rises: going from
  // level 1 to 2 costs the level 1 price. A balance exactly equal to the price is enough.
  const int cost = HeroData::GetUpgradeCost(data->level);
  if (data->IsMaxLevel() || Coins() < cost) return false;
  // Raised before the coins are taken, so coin listeners already find the new level.
  ++data->level;
  SetCoins(Coins() - cost);
  OnHeroesChanged.Invoke();
  return true;
}

bool GameData::IsCharmUnlocked(const CharmPtr& asset) {
  // Both lists are searched because owning a charm takes it off the unlocked list.
  return Contains(UnlockedCharms(), asset) || Contains(OwnedCharms(), asset);
}

bool GameData::UnlockCharm(const CharmPtr& charm) {
  if (!charm || IsCharmUnlocked(charm)) return false;
  UnlockedCharms().push_back(charm);
  OnCharmsChanged.Invoke();
  return true;
}

bool GameData::OwnCharm(const CharmPtr& charm) {
  if (!charm) return false;
  // For a charm not seen before this raises a first event while it is only unlocked; a second
  // follows once it is owned. For an owned charm it does nothing.
  UnlockCharm(charm);
  std::erase(UnlockedCharms(), charm);
  if (Contains(OwnedCharms(), charm)) return false;
  OwnedCharms().push_back(charm);
  OnCharmsChanged.Invoke();
  return true;
}

// ---- a hero's fighter stats ----

Ossikern::CharacterStats GameData::HeroData::GetCharacterStats(const HeroPtr& asset, int level) {
  const CharacterController* fighter = asset ? asset->heroTemplate.Get() : nullptr;
  return fighter ? CharacterController::GetCharacterStats(*fighter, level) : Ossikern::CharacterStats{};
}

}  // namespace Quorvel::Tamberlo
