#pragma once
// The board's drop economy: free drops refilling over level time up to a maximum, the price of bought drops
// rising with every purchase, and when a free drop or a purchase is allowed. It knows no buttons or labels;
// the board shows what it decides.

namespace Quorvel::Tamberlo {

class DropEconomy {
 public:
  // Designer fields, read and never written by the rules; the two counters start at their scene values.
  float fillProgress = 0;  // towards the next free drop, in drops
  int maxDrops = 0;
  int numDrops = 0;
  int buyDropBaseCost = 0;
  float fillSpeed = 0;  // free drops per second of level time

  bool PlayerCanDrop() const { return _playerCanDrop; }
  int NumDrops() const { return numDrops; }
  bool DropReady() const { return _dropReady; }
  bool BuyDropReady() const { return _buyDropReady; }
  int NumDropBought() const { return _numDropBought; }
  int BuyDropCost() const { return _buyDropCost; }
  // base * (1 + n / 2), halves to even in single precision: base 5 gives 5, 8, 10, 12, 15, 18, 20.
  static int BuyDropCostFor(int baseCost, int numBought);
  // A free drop can be spent now.
  bool FreeDropDue() const { return _playerCanDrop && numDrops > 0; }
  // A purchase waits while a free drop is ready, so that coins are never spent on a drop that is free.
  bool BuyDropLocked(int coins) const { return _dropReady || coins < _buyDropCost; }
  bool CanBuyDrop(int coins) const { return _playerCanDrop && coins >= _buyDropCost; }

 protected:
  void StorePlayerCanDrop(bool value) { _playerCanDrop = value; }
  // Clamped to 0..maxDrops.
  void StoreNumDrops(int value);
  // True on the change from not ready to ready.
  bool StoreDropReady(bool value);
  void StoreBuyDropReady(bool value) { _buyDropReady = value; }
  // Also prices the next bought drop.
  void StoreNumDropBought(int value);
  // One frame of refill while drops are allowed; true when a free drop is due, which the caller adds. At
  // most one drop per frame: the surplus stays in fillProgress.
  bool Refill(float deltaTime);

 private:
  bool _playerCanDrop = false;
  bool _dropReady = false;
  bool _buyDropReady = false;
  int _numDropBought = 0;
  int _buyDropCost = 0;
};

}  // namespace Quorvel::Tamberlo
