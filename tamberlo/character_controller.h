#pragma once
// The fighter. For now it only carries the records that hits and buffs travel in; the fighter itself (stats,
// movement, states, Hit and AddBuff) arrives with the fighter work.
#include <memory>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/physics.h"
#include "ossikern/character_stats.h"
#include "tamberlo/template_registry.h"

namespace Quorvel::Tamberlo {

class Projectile;
class VeskelSlotItem;
class SlotItemAsset;

class CharacterController : public Engine::Component {
 public:
  // Made fresh for each attack or strike; a piercing projectile hands the same record to every fighter it
  // hits.
  struct HitData {
    Engine::Ref<CharacterController> source;  // none for a slot item's lightning
    Ossikern::CharacterStats sourceStats;     // the attacker's stats at the attack
    Engine::Ref<Projectile> projectile;
    bool isCritical = false;
    float damage = 0;          // before the critical factor
    Engine::Vector3 velocity;  // the projectile's at contact; zero for melee hits and strikes
    int coins = 0;             // paid on top when the hero is the source
  };

  // A buff's definition, as designers fill it in on slot items.
  struct BuffStats {
    float duration = 0;  // above 0: kept this long per stack; else applied once and not listed
    TemplateRef<Projectile> projectileTemplate;
    int addCoinsOnPinHit = 0;
    int getCoinsOnHit = 0;
    float addCoinsPerSecond = 0;
    float healPerSecond = 0;
    int addProjectilePierce = 0;
    float cooldownMultiplier = 0;
    float lifeStealPercentage = 0;
    float armor = 0;
    float healPercentage = 0;
    bool useStatsMultiplier = false;
    Ossikern::CharacterStats statsMultiplier;
    bool useStatsModifier = false;
    Ossikern::CharacterStats statsModifier;
  };

  // One active buff on one fighter.
  class BuffInfo {
   public:
    Engine::Ref<VeskelSlotItem> slotItemSource;  // none for a charm's buff
    float currentDuration = 0;                   // level seconds since the buff or its current stack began
    std::shared_ptr<const SlotItemAsset> asset;
    Engine::Ref<CharacterController> character;  // the fighter it was last added to

    BuffInfo() = default;
    explicit BuffInfo(std::shared_ptr<const SlotItemAsset> asset);

    // A copy of the asset's definition: changing it leaves the asset alone.
    BuffStats stats() const;
    int NumStacks() const { return _numStacks; }
    void SetNumStacks(int numStacks) { _numStacks = numStacks; }
    // Counts the current stack down; when it is spent and more are left, starts the next one.
    bool Update(float deltaTime);

   private:
    int _numStacks = 0;
  };

  // One result of the enemy search.
  struct CharacterHitInfo {
    Engine::Ref<CharacterController> character;
    Engine::RaycastHit2D hit;
  };
};

// The seven summing fields add up; everything else is the left operand's.
CharacterController::BuffStats operator+(const CharacterController::BuffStats& a,
                                         const CharacterController::BuffStats& b);
CharacterController::BuffStats operator-(const CharacterController::BuffStats& a,
                                         const CharacterController::BuffStats& b);

}  // namespace Quorvel::Tamberlo
