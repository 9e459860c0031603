#pragma once
// The item token a slot item releases: it shows the item's icon, falls and rolls through the lower board, and
// the board's exit flight carries it up to the hero. A pooled object: deactivating it ends its flight and
// queues it back to its pool.
#include <memory>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/sequence.h"

namespace Quorvel::Tamberlo {

class SlotItemAsset;
class VeskelSlotItem;

class ItemController : public Engine::Component {
 public:
  static constexpr float kRollDegreesPerUnit = 60;  // clockwise for every unit moved to the right

  Engine::Ref<VeskelSlotItem> slotItem;  // stored only
  std::shared_ptr<const SlotItemAsset> asset;
  Engine::Sequence currentSequence;  // the exit flight the board set, or none

  // Binds the token to the slot item that released it and shows the item's icon.
  void SetItem(VeskelSlotItem* slotItem);
  void SetSprite(Engine::SpriteRenderer* sprite) { _sprite = sprite; }

  void VisitRefs(Engine::RefVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  Engine::Ref<Engine::SpriteRenderer> _sprite;  // shows the item's icon
  Engine::Vector2 _lastPos;
};

}  // namespace Quorvel::Tamberlo
