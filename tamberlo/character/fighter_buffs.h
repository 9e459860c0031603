#pragma once
// A fighter's buffs: their definitions, the timed ones it holds with their stacks and ageing, their sum,
// and the stats, armor and health they add to the fighter. The fighter is made of it, so its buff list,
// total and records are the fighter's own members.
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "ossikern/character_stats.h"
#include "tamberlo/assets/template_registry.h"

namespace Quorvel::Tamberlo {

class CharacterController;
class Projectile;
class SlotItemAsset;
class VeskelSlotItem;

class FighterBuffs {
 public:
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

    // The one field list, walked over one record (reading designer data) or over several side by side
    // (the sums). `Summed` marks the fields that + and - add up.
    template <class Io, class... Self>
    static void Fields(Io& io, Self&... b) {
      io.Field("duration", b.duration...);
      io.Field("projectileTemplate", b.projectileTemplate...);
      io.Summed("addCoinsOnPinHit", b.addCoinsOnPinHit...);
      io.Field("getCoinsOnHit", b.getCoinsOnHit...);
      io.Summed("addCoinsPerSecond", b.addCoinsPerSecond...);
      io.Summed("healPerSecond", b.healPerSecond...);
      io.Summed("addProjectilePierce", b.addProjectilePierce...);
      io.Summed("cooldownMultiplier", b.cooldownMultiplier...);
      io.Summed("lifeStealPercentage", b.lifeStealPercentage...);
      io.Summed("armor", b.armor...);
      io.Field("healPercentage", b.healPercentage...);
      io.Field("useStatsMultiplier", b.useStatsMultiplier...);
      io.Field("statsMultiplier", b.statsMultiplier...);
      io.Field("useStatsModifier", b.useStatsModifier...);
      io.Field("statsModifier", b.statsModifier...);
    }
  };

  // One active buff on one fighter; held by std::shared_ptr, since the fighter lists the very object it is
  // given and the HUD reads it there.
  class BuffInfo {
   public:
    Engine::Ref<VeskelSlotItem> slotItemSource;  // none for a charm's buff
    float currentDuration = 0;                   // level seconds since the buff or its current stack began
    std::shared_ptr<const SlotItemAsset> asset;
    Engine::Ref<CharacterController> character;  // the fighter it was last added to

    BuffInfo() = default;
    explicit BuffInfo(std::shared_ptr<const SlotItemAsset> asset);
    // Takes the slot item's asset.
    explicit BuffInfo(VeskelSlotItem* slotItemSource);

    // A copy of the asset's definition: changing it leaves the asset alone.
    BuffStats stats() const;
    int NumStacks() const { return _numStacks; }
    void SetNumStacks(int numStacks) { _numStacks = numStacks; }
    // Counts the current stack down; when it is spent and more are left, starts the next one.
    bool Update(float deltaTime);

   private:
    // Takes this buff off the fighter it was last added to.
    void Remove();

    int _numStacks = 0;
  };

  std::vector<std::shared_ptr<BuffInfo>> buffs;  // timed buffs in the order they were added
  BuffStats totalBuffStats;                      // the listed buffs' definitions summed

  // A buff of the same slot item only gains a stack.
  void AddBuff(std::shared_ptr<BuffInfo> buff);
  void AddBuff(std::shared_ptr<const SlotItemAsset> slotItemAsset);
  // Also takes off the effects of a buff that is not listed.
  void RemoveBuff(std::shared_ptr<BuffInfo> buff);

 protected:
  void UpdateBuffs();
  // Each listed buff once, by the level clock's step.
  void AgeBuffs(float deltaTime);

 private:
  using StatsChange = void (CharacterController::*)(const Ossikern::CharacterStats&);

  void TakeOffBuff(BuffInfo& buff);
  // Puts on (or takes off) the stats a buff adds, sums the listed buffs again and says so.
  void Change(const BuffStats& stats, StatsChange modify, StatsChange multiply);
  CharacterController& Fighter();
};

// The seven summing fields add up; everything else is the left operand's.
FighterBuffs::BuffStats operator+(const FighterBuffs::BuffStats& a, const FighterBuffs::BuffStats& b);
FighterBuffs::BuffStats operator-(const FighterBuffs::BuffStats& a, const FighterBuffs::BuffStats& b);

}  // namespace Quorvel::Tamberlo
