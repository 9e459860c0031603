#pragma once
// A catch basin at the foot of the board: a ball falling in pulses it along the settings' hit curve and sets
// off the item placed in it, if any.
#include <memory>

#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/core/with_refs.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace Quorvel::Tamberlo {

class CopyReserve;

class SlotItemAsset;
class VeskelSlotItem;

struct VeskelSlotRefs {
  Engine::Ref<VeskelSlotItem> slotItem;
  Engine::Ref<Engine::Transform> mainTransform;       // the look: parent of the item, scaled by the pulse
  Engine::Ref<Engine::Transform> selectHighlighting;  // shown while the item choice points at the slot
};

class VeskelSlot : public Engine::WithRefs<Engine::Component, VeskelSlotRefs> {
 public:
  static inline Engine::Event<VeskelSlot*> OnSlotHit;  // nothing raises it
  static inline const bool _resetEvents = Engine::World::OnReset([] { OnSlotHit.Clear(); });

  void ShowHighlight(bool show);
  // A new copy of the asset's item template (taken from `copies` where it keeps them) replaces the placed
  // item.
  void AddItem(std::shared_ptr<const SlotItemAsset> asset, CopyReserve* copies = nullptr);
  void RemoveItem();
  // The pulse, on the engine's frame time so it also plays while the level clock stands still.
  Engine::Routine _HitEffect();

  void OnTriggerEnter2D(Engine::Collider2D* other) override;

 protected:
  void OnEnable() override;

 private:
  Engine::RoutineHandle _hitHandle;
};

}  // namespace Quorvel::Tamberlo
