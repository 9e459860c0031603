/*
 * Adds and subtracts buff records field by field, and wears an active buff's stacks down through
 * repeated Update calls.
 */
#include "tamberlo/character_controller.h"

#include "tamberlo/slot_item_asset.h"

namespace Quorvel::Tamberlo {

namespace {
template <class Op>
CharacterController::BuffStats Combine(const CharacterController::BuffStats& a,
                                       const CharacterController::BuffStats& b, Op op) {
  // Fields not listed below keep the value from a, so a new summing field has to be added to this
  // list.
  CharacterController::BuffStats r = a;
  r.addCoinsOnPinHit = op(a.addCoinsOnPinHit, b.addCoinsOnPinHit);
  r.addCoinsPerSecond = op(a.addCoinsPerSecond, b.addCoinsPerSecond);
  r.healPerSecond = op(a.healPerSecond, b.healPerSecond);
  r.addProjectilePierce = op(a.addProjectilePierce, b.addProjectilePierce);
  r.cooldownMultiplier = op(a.cooldownMultiplier, b.cooldownMultiplier);
  r.lifeStealPercentage = op(a.lifeStealPercentage, b.lifeStealPercentage);
  r.armor = op(a.armor, b.armor);
  return r;
}
}  // namespace

CharacterController::BuffStats operator+(const CharacterController::BuffStats& a,
                                         const CharacterController::BuffStats& b) {
  return Combine(a, b, [](auto x, auto y) { return x + y; });
}

CharacterController::BuffStats operator-(const CharacterController::BuffStats& a,
                                         const CharacterController::BuffStats& b) {
  return Combine(a, b, [](auto x, auto y) { return x - y; });
}

// currentDuration stays 0 here, so a timed buff needs it set before the first Update, which would
// otherwise return false at once.
CharacterController::BuffInfo::BuffInfo(std::shared_ptr<const SlotItemAsset> asset)
    : asset(std::move(asset)), _numStacks(1) {}

CharacterController::BuffStats CharacterController::BuffInfo::stats() const {
  return asset ? asset->buffStats : BuffStats{};
}

// currentDuration holds the time left, and false means the buff is spent. With duration 1, two
// stacks and deltaTime 0.4, three calls take it from 1 to -0.2; the fourth starts the last stack
// at 1 again, dropping the overshoot.
bool CharacterController::BuffInfo::Update(float deltaTime) {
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

}  // namespace Quorvel::Tamberlo
