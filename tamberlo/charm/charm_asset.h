#pragma once
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "ossikern/character_stats.h"
#include "tamberlo/assets/item_asset.h"
#include "tamberlo/character/character_controller.h"
#include "tamberlo/charm/unlockable.h"

namespace Quorvel::Tamberlo {
class ContentLoader;
}

namespace Quorvel::Tamberlo::Charm {

class CharmAsset : public ItemAsset, public IUnlockable {
 public:
  std::string label;
  std::string description;
  int coinsCost = 0;
  int unlockLevel = 0;
  int unlockDay = 0;
  Ossikern::CharacterStats playerStatsMultiplier;  // added to the hero's multipliers once the hero is ready
  bool applyBuff = false;
  std::shared_ptr<CharacterController::BuffInfo> playerBuff;  // given to the hero when applyBuff is set
  float playerFoodHealthMultiplier = 0;
  float playerRestHealPercentage = 0;  // of the maximum health, at rest stops
  bool attack = false;                 // fires its own projectiles during encounters
  Engine::Vector2 attackRate;          // shortest and longest wait between shots, in seconds
  TemplateRef<Projectile> projectileTemplate;

  int UnlockLevel() const override { return unlockLevel; }
  int UnlockDay() const override { return unlockDay; }

 private:
  friend class Tamberlo::ContentLoader;
  std::string _notes;  // for designers only
};

}  // namespace Quorvel::Tamberlo::Charm
