/*
 * Puts buffs on a fighter and takes them off again. A newly added buff and a removed one both go
 * through Change, which applies or reverses the stats, rebuilds the total and raises the event,
 * while AgeBuffs spends the stacks of timed buffs and removes those that run out. Definitions are
 * read from the asset each time, so one that changed in between would not be reversed exactly.
 */
#include "tamberlo/character/fighter_buffs.h"

#include "tamberlo/assets/slot_item_asset.h"
#include "tamberlo/board/veskel_slot_item.h"
#include "tamberlo/character/character_controller.h"

namespace Quorvel::Tamberlo {

using BuffStats = FighterBuffs::BuffStats;
using BuffInfo = FighterBuffs::BuffInfo;
using Ossikern::CharacterStats;

namespace {
// Walks three records side by side: the result takes op of the other two's summed fields.
template <class Op>
struct Combiner {
  Op op;
  template <class T>
  void Field(const char*, T&, const T&, const T&) {}
  template <class T>
  void Summed(const char*, T& r, const T& a, const T& b) {
    r = op(a, b);
  }
};

template <class Op>
BuffStats Combine(const BuffStats& a, const BuffStats& b, Op op) {
  // Starting from a copy of a keeps its unsummed fields: armor 5 and 3 add up to 8, but the
  // duration stays a's.
  BuffStats r = a;
  Combiner<Op> combiner{op};
  BuffStats::Fields(combiner, r, a, b);
  return r;
}

// Used for a buff without an asset: duration 0 and no effects, so callers need no null check.
const BuffStats kNoBuff{};

const BuffStats& DefinitionOf(const BuffInfo& buff) {
  return buff.asset ? buff.asset->buffStats : kNoBuff;
}

CharacterStats PierceOnly(int pierce) {
  CharacterStats s;
  s.pierce = static_cast<float>(pierce);
  return s;
}
}  // namespace

BuffStats operator+(const BuffStats& a, const BuffStats& b) {
  return Combine(a, b, [](auto x, auto y) { return x + y; });
}

BuffStats operator-(const BuffStats& a, const BuffStats& b) {
  return Combine(a, b, [](auto x, auto y) { return x - y; });
}

// ---- buff record ----

BuffInfo::BuffInfo(std::shared_ptr<const SlotItemAsset> asset) : asset(std::move(asset)), _numStacks(1) {}

BuffInfo::BuffInfo(VeskelSlotItem* slotItemSource)
    : slotItemSource(slotItemSource),
      asset(slotItemSource ? slotItemSource->Asset() : nullptr),
      _numStacks(1) {}

BuffStats BuffInfo::stats() const {
  return DefinitionOf(*this);
}

bool BuffInfo::Update(float deltaTime) {
  if (currentDuration > 0) {
    currentDuration -= deltaTime;
    return true;
  }
  if (_numStacks >= 2) {
    --_numStacks;
    currentDuration = stats().duration;
    return true;
  }
  return false;
}

void BuffInfo::Remove() {
  if (CharacterController* c = character.Get()) static_cast<FighterBuffs&>(*c).TakeOffBuff(*this);
}

// ---- the fighter's buffs ----

CharacterController& FighterBuffs::Fighter() {
  // The cast holds only while every FighterBuffs is the base part of a CharacterController.
  return static_cast<CharacterController&>(*this);
}

void FighterBuffs::AddBuff(std::shared_ptr<BuffInfo> buff) {
  if (!buff) return;
  CharacterController& fighter = Fighter();
  buff->character = &fighter;
  // A further stack changes neither stats nor total, raises no event and leaves the running
  // stack's time alone.
  if (buff->slotItemSource) {
    for (const std::shared_ptr<BuffInfo>& listed : buffs) {
      if (listed->slotItemSource == buff->slotItemSource) {
        listed->SetNumStacks(listed->NumStacks() + 1);
        return;
      }
    }
  }
  const BuffStats stats = buff->stats();
  // Only an untimed buff gives its armor to the fighter; a timed one's counts in totalBuffStats
  // alone.
  if (stats.duration > 0)
    buffs.push_back(buff);
  else if (stats.armor > 0)
    fighter.SetArmor(fighter.Armor() + stats.armor);
  // Healing comes before the stat change, so it uses the old maximum: 0.25 of 200 lifts health 50
  // to 100.
  if (stats.healPercentage > 0)
    fighter.SetHealth(fighter.Health() + stats.healPercentage * fighter.MaxHealth());
  Change(stats, &CharacterController::AddStatsModifier, &CharacterController::AddStatsMultiplier);
}

void FighterBuffs::AddBuff(std::shared_ptr<const SlotItemAsset> slotItemAsset) {
  AddBuff(std::make_shared<BuffInfo>(std::move(slotItemAsset)));
}

void FighterBuffs::RemoveBuff(std::shared_ptr<BuffInfo> buff) {
  if (buff) TakeOffBuff(*buff);
}

void FighterBuffs::TakeOffBuff(BuffInfo& buff) {
  std::shared_ptr<BuffInfo> keep;  // the list may hold the last owner
  for (auto it = buffs.begin(); it != buffs.end(); ++it) {
    if (it->get() == &buff) {
      keep = std::move(*it);
      buffs.erase(it);
      break;
    }
  }
  // Only the stats are reversed; armor and health given by AddBuff stay.
  Change(buff.stats(), &CharacterController::RemoveStatsModifier,
         &CharacterController::RemoveStatsMultiplier);
}

// Pierce is applied whatever the two flags say, as a stats block that is otherwise default. The
// total is rebuilt before the event, so listeners read the new sum.
void FighterBuffs::Change(const BuffStats& stats, StatsChange modify, StatsChange multiply) {
  CharacterController& fighter = Fighter();
  (fighter.*modify)(PierceOnly(stats.addProjectilePierce));
  if (stats.useStatsModifier) (fighter.*modify)(stats.statsModifier);
  if (stats.useStatsMultiplier) (fighter.*multiply)(stats.statsMultiplier);
  UpdateBuffs();
  CharacterController::OnBuffsChanged.Invoke(&fighter);
  fighter.UpdateStats();
}

void FighterBuffs::UpdateBuffs() {
  totalBuffStats = BuffStats{};
  // A buff counts once here, however many stacks it has.
  for (const std::shared_ptr<BuffInfo>& buff : buffs) totalBuffStats = totalBuffStats + DefinitionOf(*buff);
}

void FighterBuffs::AgeBuffs(float deltaTime) {
  for (std::size_t i = 0; i < buffs.size();) {
    BuffInfo& buff = *buffs[i];
    buff.currentDuration += deltaTime;
    // With duration 5 and two stacks, reaching 5 leaves one stack starting at 0, and reaching 5
    // again removes the buff. Time beyond 5 is not carried over.
    if (buff.currentDuration < DefinitionOf(buff).duration) {
      ++i;
    } else if (buff.NumStacks() >= 2) {
      buff.SetNumStacks(buff.NumStacks() - 1);
      buff.currentDuration = 0;
      ++i;
    } else {
      // The buff behind moves into this place and is aged next.
      const std::size_t before = buffs.size();
      TakeOffBuff(buff);
      // Listeners may add buffs during the removal; if the list is no shorter, moving on keeps the
      // loop from staying at this index.
      if (buffs.size() == before) ++i;
    }
  }
}

}  // namespace Quorvel::Tamberlo
