#pragma once
// The global tuning of the game, published by the game manager at start-up.
#include <memory>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/world.h"
#include "ossikern/containers/register.h"
#include "ossikern/sound/sound_controller.h"
#include "tamberlo/assets/template_registry.h"

namespace Quorvel::Tamberlo {

namespace Charm {
class CharmAsset;
}
class HeroAsset;
class ItemAsset;
class LevelAsset;
class SlotItemAsset;
class VampireItemController;
class ArmorItemController;
class FreezeItemController;

class GameSettings {
 public:
  struct HeroUpgradeSettings {
    int baseCostCoins = 100;              // the first upgrade, from level 0
    float costMultiplierPerLevel = 0.5f;  // cost grows by this fraction per level
    float statsMultiplierPerLevel = 0.1f;
    int maxLevel = 20;  // 0-based; a hero at or above it cannot be upgraded
  };

  // Each entry is a sound player template, played through the sound manager.
  struct SoundSettings {
    TemplateRef<Ossikern::SoundController> clickSound;
    TemplateRef<Ossikern::SoundController> equipSound;
    TemplateRef<Ossikern::SoundController> buySound;
    TemplateRef<Ossikern::SoundController> upgradeSound;
    TemplateRef<Ossikern::SoundController> chestOpen;
    TemplateRef<Ossikern::SoundController> dropReady;
    TemplateRef<Ossikern::SoundController> drop;
    TemplateRef<Ossikern::SoundController> dropItemInSlot;
    TemplateRef<Ossikern::SoundController> pinHit;
    TemplateRef<Ossikern::SoundController> slotHit;
    TemplateRef<Ossikern::SoundController> hit;
    TemplateRef<Ossikern::SoundController> bowShot;
    TemplateRef<Ossikern::SoundController> criticalHit;
    // Music templates (soundType Music), cross-faded in when the menu or a level opens.
    TemplateRef<Ossikern::SoundController> menuMusic;
    TemplateRef<Ossikern::SoundController> levelMusic;
  };

  Engine::Curve hitCurve;  // a slot's pulse when a ball enters it
  int characterCheckLayerMask = 0;
  std::vector<std::shared_ptr<const HeroAsset>> heroes;  // sorted at start-up; the first is the starting hero
  std::vector<std::shared_ptr<const Charm::CharmAsset>> charms;
  std::vector<std::shared_ptr<const LevelAsset>> levels;  // in play order
  std::vector<Ossikern::Count<std::shared_ptr<const ItemAsset>>> defaultChestRewards;
  int levelWinDefaultExtraCoins = 250;
  int levelFailedDefaultExtraCoins = 125;
  TemplateRef<VampireItemController> vampireItemTemplate;
  TemplateRef<ArmorItemController> armorItemTemplate;
  TemplateRef<FreezeItemController> freezeItemTemplate;
  std::shared_ptr<const ItemAsset> coinItem;  // the chest reward paid into the run's coins
  std::shared_ptr<const ItemAsset> gemItem;   // and into the run's gems
  float defaultStageTransitionWidth = 25;
  int numCoinsOnPinHit = 1;
  int numCoinsOnHit = 3;
  int numCoinsOnKill = 10;
  HeroUpgradeSettings heroUpgradeSettings;
  std::vector<std::shared_ptr<const SlotItemAsset>> allSlotItems;
  TemplateRef<> hitEffect;
  TemplateRef<> lightningEffect;
  SoundSettings soundSettings;

  // Empty until the game manager publishes the settings.
  static GameSettings* Instance() { return _instance.get(); }
  // Keeps the record (and the asset holding it) alive while published.
  static void SetInstance(std::shared_ptr<GameSettings> settings) { _instance = std::move(settings); }
  static const Engine::Curve& HitCurve();
  // The settings stay published to the end of the run.
  static void Clear() {}

 private:
  static inline std::shared_ptr<GameSettings> _instance;
  static inline const bool _reset = Engine::World::OnReset([] { _instance = nullptr; });
};

}  // namespace Quorvel::Tamberlo
