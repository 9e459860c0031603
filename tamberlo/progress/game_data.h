#pragma once
// The player's progress in memory, reached by the rest of the game through the static members.
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "ossikern/character_stats.h"
#include "tamberlo/assets/data_asset.h"
#include "tamberlo/assets/hero_asset.h"
#include "tamberlo/charm/charm_asset.h"

namespace Quorvel::Tamberlo {

class GameData : public DataAsset, public std::enable_shared_from_this<GameData> {
 public:
  using HeroPtr = std::shared_ptr<const HeroAsset>;
  using CharmPtr = std::shared_ptr<const Charm::CharmAsset>;

  // One hero the player has unlocked, owned or not.
  struct HeroData {
    HeroPtr asset;
    bool owned = false;
    int level = 0;  // 0-based

    int UpgradeCost() const { return GetUpgradeCost(level); }
    bool IsMaxLevel() const;
    // The settings' highest level (never below 0), the default tuning's before the settings are set.
    static int MaxLevel();
    // Coins for the upgrade from `level`: base x (1 + multiplier)^level in single precision, halves to even.
    static int GetUpgradeCost(int level);
    // The hero's fighter stats at its level; all 0 without a hero or a fighter template.
    Ossikern::CharacterStats Stats() const { return GetCharacterStats(asset, level); }
    static Ossikern::CharacterStats GetCharacterStats(const HeroPtr& asset, int level);
  };
  using HeroDataPtr = std::shared_ptr<HeroData>;

  static inline Engine::Event<int> OnCoinsChanged;
  static inline Engine::Event<int> OnGemsChanged;
  static inline Engine::Event<> OnHeroesChanged;  // a hero unlocked, owned or upgraded
  static inline Engine::Event<> OnCharmsChanged;  // a charm unlocked or owned

  // Makes this object the one behind the static members; it must be held by a std::shared_ptr.
  void MakeInstance();
  void Cleanup() {}

  static int Coins();
  static void SetCoins(int coins);
  static int Gems();
  static void SetGems(int gems);
  static bool DidShowPlaceItemTutorial();
  static void SetDidShowPlaceItemTutorial(bool value);
  static bool DidShowDropTutorial();
  static void SetDidShowDropTutorial(bool value);
  static bool UILocked();  // the menus ignore clicks while set; not stored
  static void SetUILocked(bool value);
  // A view's own share of the lock: set and cleared at most once each, so a view can let go on disable
  // whatever cut its work short, without clearing a lock it never took.
  class UILockHold {
   public:
    void Set(bool locked) {
      if (locked == _held) return;
      _held = locked;
      SetUILocked(locked);
    }

   private:
    bool _held = false;
  };
  static int LevelsCompleted();
  static void SetLevelsCompleted(int value);
  static int LevelDaysCompleted();
  static void SetLevelDaysCompleted(int value);

  // Setting a hero or charm makes it owned.
  static HeroPtr ActiveHero();
  static void SetActiveHero(HeroPtr hero);
  static CharmPtr ActiveCharm();
  static void SetActiveCharm(CharmPtr charm);

  // In the order the heroes were first recorded.
  static std::vector<HeroDataPtr>& HeroDatas();
  static void SetHeroDatas(std::vector<HeroDataPtr> heroDatas);
  static std::vector<HeroPtr> OwnedHeroes();
  static std::vector<HeroPtr> UnlockedHeroes();
  // Charms unlocked but not owned, and owned ones; a charm is in at most one of them.
  static std::vector<CharmPtr>& OwnedCharms();
  static std::vector<CharmPtr>& UnlockedCharms();

  // Each returns whether it changed anything; an empty asset changes nothing.
  static bool IsHeroUnlocked(const HeroPtr& asset);
  static bool GetHeroData(const HeroPtr& asset, HeroDataPtr& data);
  static bool UnlockHero(const HeroPtr& asset);
  static bool OwnHero(const HeroPtr& asset);
  static bool UpgradeHero(const HeroPtr& asset);
  static bool IsCharmUnlocked(const CharmPtr& asset);
  static bool UnlockCharm(const CharmPtr& charm);
  static bool OwnCharm(const CharmPtr& charm);

 private:
  // The global instance, made empty on first use when the game manager has not set one.
  static GameData& I();

  static inline std::shared_ptr<GameData> _instance;
  static inline const bool _reset = Engine::World::OnReset([] {
    _instance = nullptr;
    OnCoinsChanged.Clear();
    OnGemsChanged.Clear();
    OnHeroesChanged.Clear();
    OnCharmsChanged.Clear();
  });
  int _coins = 0;
  int _gems = 0;
  bool _didShowPlaceItemTutorial = false;
  bool _didShowDropTutorial = false;
  bool _uiLocked = false;
  int _levelsCompleted = 0;
  int _levelMaxDay = 0;
  HeroPtr _selectedHero;
  std::vector<HeroDataPtr> _unlockedHeroes;
  CharmPtr _selectedCharm;
  std::vector<CharmPtr> _ownedCharms;
  std::vector<CharmPtr> _unlockedCharms;
};

}  // namespace Quorvel::Tamberlo
