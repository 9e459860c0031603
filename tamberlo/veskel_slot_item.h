#pragma once
// An item placed in a board slot: a copy of a slot item asset's template. For now it carries what the
// fighters' buffs and the item token read of it; the board's slot work gives it its look and its reaction to
// balls.
#include <memory>

#include "engine/core/object.h"
#include "tamberlo/slot_item_data.h"

namespace Quorvel::Tamberlo {

class SlotItemAsset;

class VeskelSlotItem : public Engine::Component {
 public:
  SlotItemData data;  // the item token it releases

  // The definition this item was made from.
  const std::shared_ptr<const SlotItemAsset>& Asset() const { return _asset; }
  void SetAsset(std::shared_ptr<const SlotItemAsset> asset) { _asset = std::move(asset); }

 private:
  std::shared_ptr<const SlotItemAsset> _asset;
};

}  // namespace Quorvel::Tamberlo
