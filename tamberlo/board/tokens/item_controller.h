#pragma once
// The item token a slot item releases: it shows the item's icon, falls and rolls through the lower board, and
// the board's exit flight carries it up to the hero. A pooled object: deactivating it ends its flight and
// queues it back to its pool.
#include <memory>

#include "engine/core/math.h"
#include "engine/core/with_refs.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/sequence.h"

namespace Quorvel::Tamberlo {

class SlotItemAsset;
class VeskelSlotItem;

struct ItemControllerRefs {
  Engine::Ref<VeskelSlotItem> slotItem;  // stored only
};

struct ItemControllerParts {
  Engine::Ref<Engine::SpriteRenderer> sprite;  // shows the item's icon
};

class ItemController
    : public Engine::WithParts<Engine::WithRefs<Engine::Component, ItemControllerRefs>, ItemControllerParts> {
 public:
  static constexpr float kRollDegreesPerUnit = 60;  // clockwise for every unit moved to the right

  std::shared_ptr<const SlotItemAsset> asset;
  Engine::Sequence currentSequence;  // the exit flight the board set, or none

  // Binds the token to the slot item that released it and shows the item's icon.
  void SetItem(VeskelSlotItem* slotItem);

 protected:
  void OnEnable() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  Engine::Vector2 _lastPos;
};

}  // namespace Quorvel::Tamberlo
