/*
 * Clamps the drop count, prices purchases and turns level time into free drops that the caller
 * must add.
 */
#include "tamberlo/board/drop_economy.h"

#include "ossikern/utils.h"

namespace Quorvel::Tamberlo {

void DropEconomy::StoreNumDrops(int value) {
  numDrops = value < 0 ? 0 : (value > maxDrops ? maxDrops : value);
}

bool DropEconomy::StoreDropReady(bool value) {
  const bool becameReady = !_dropReady && value;
  _dropReady = value;
  return becameReady;
}

void DropEconomy::StoreNumDropBought(int value) {
  _numDropBought = value;
  _buyDropCost = BuyDropCostFor(buyDropBaseCost, value);
}

int DropEconomy::BuyDropCostFor(int baseCost, int numBought) {
  // Halved as a float: base 5 with 3 bought gives 7.5 + 5 = 12.5, which rounds to 12.
  const float cost = static_cast<float>(baseCost * numBought) / 2 + static_cast<float>(baseCost);
  return static_cast<int>(Ossikern::Utils::RoundTo(cost, 0));
}

bool DropEconomy::Refill(float deltaTime) {
  if (!_playerCanDrop) return false;
  fillProgress += deltaTime * fillSpeed;
  if (numDrops >= maxDrops) {
    // A full store keeps at most one drop of progress, so time spent at the maximum cannot pile up
    // several drops.
    fillProgress = fillProgress < 1 ? fillProgress : 1;
    return false;
  }
  if (fillProgress < 1) return false;
  fillProgress -= 1;
  return true;
}

}  // namespace Quorvel::Tamberlo
