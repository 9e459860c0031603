#pragma once
// The item choice: opened at the start of every encounter with the level clock stopped, it offers a few slot
// items from the level's pool; the player drags one onto a board slot, which places it and closes the choice.
// While the player has never placed an item, a hint shows after 2 s without a drag.
#include <array>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "ossikern/state/state_controller_base.h"
#include "ossikern/ui/ui_element.h"
#include "tamberlo/board/veskel_slot.h"
#include "tamberlo/board/veskel_slot_item.h"
#include "tamberlo/level/copy_reserve.h"
#include "tamberlo/level/choice/slot_select_item_button.h"

namespace Quorvel::Tamberlo {

// What both forms of the item choice show and drag.
struct ItemChoiceRefs {
  Engine::Ref<Ossikern::StateControllerBase> nextState;  // read by the stage state only
  Engine::Ref<Engine::SceneObject> view;                 // shown by the opening, hidden on close
  Engine::Ref<Engine::RectTransform> buttonsContainer;
  // Its length is the number of offers; the entries are replaced at each opening.
  std::vector<Engine::Ref<SlotSelectItemButton>> buttons;
  Engine::Ref<SlotSelectItemButton> selected;  // being dragged, or dragged last
  Engine::Ref<VeskelSlotItem> slotItem;        // the dragged copy
};

// Scene wiring: the sliding frame and the hint; then the camera and the slot under the dragged item, which
// the choice sets itself.
struct SelectItemControllerParts {
  Engine::Ref<Ossikern::UiElement> frame;
  Engine::Ref<Engine::SceneObject> tutorialOverlay;
  Engine::Ref<Engine::Camera> mainCamera{};
  Engine::Ref<VeskelSlot> currentSlot{};
  CopyReserve copies{};
  Engine::Ref<Engine::Transform> copyHolder{};  // inactive; the copies made ahead wait under it
};

class SelectItemController : public Engine::WithParts<Engine::WithRefs<Engine::Component, ItemChoiceRefs>,
                                                      SelectItemControllerParts> {
 public:
  static constexpr int kMaxHits = 24;
  static constexpr float kHintDelay = 2;   // seconds without a drag before the hint shows
  static constexpr float kHangHeight = 2;  // the dragged item hangs this far above the finger

  static inline Engine::Event<> OnComplete;  // each time the choice closes
  static inline const bool _resetEvents = Engine::World::OnReset([] { OnComplete.Clear(); });

  // The opening slide of the frame.
  Engine::Routine StartRoutine();
  void OnUiDrag(Ossikern::UiElement* source);
  // Puts the dragged item into the slot under it and closes the choice.
  void Place();
  // Drops the dragged item without placing it.
  void Reset();

  // The offer: the pool in a random order, equal keys keeping their pool order, cut to `count`.
  static std::vector<std::shared_ptr<const SlotItemAsset>> DrawOffer(
      const std::vector<std::shared_ptr<const SlotItemAsset>>& pool, int count);
  // The level's pool: its own or the global list, or an encounter's own list of at least 3 items.
  static const std::vector<std::shared_ptr<const SlotItemAsset>>* Pool();

  Ossikern::UiElement* Frame() const { return frame.Get(); }
  Engine::SceneObject* TutorialOverlay() const { return tutorialOverlay.Get(); }
  int LayerMask() const { return _layerMask; }
  void SetLayerMask(int mask) { _layerMask = mask; }
  VeskelSlot* CurrentSlot() const { return currentSlot.Get(); }
  // Copies of an offer card or a dragged item's template made ahead, for the next `count` openings (the
  // level's loading asks).
  void PrepareCopies(Engine::SceneObject& cardOrItemTemplate, int count);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  void ShowOffer(const std::vector<std::shared_ptr<const SlotItemAsset>>& offer);

  float _lastDragTime = 0;
  bool _ready = false;  // the slide has ended; nothing reads it
  int _layerMask = 0;
  std::array<Engine::Collider2D*, kMaxHits> _hits{};
  std::array<Engine::RaycastHit2D, kMaxHits> _stringHits{};
};

// Shared with the state-machine variant of the choice.
namespace ItemChoice {
// Replaces the buttons by copies of each offer's card under `container` (taken from `copies` where it keeps
// them); spare buttons are hidden.
void RebuildButtons(std::vector<Engine::Ref<SlotSelectItemButton>>& buttons, Engine::RectTransform* container,
                    const std::vector<std::shared_ptr<const SlotItemAsset>>& offer,
                    CopyReserve* copies = nullptr);
// Where the dragged item hangs for a finger at a world point, and the slot it is over. It hangs
// `kHangHeight` above the finger, but never above a slot the finger is on or under within that reach: it
// sits on that slot, so a slot row near the screen's bottom edge takes the item from a finger on the screen.
struct Hang {
  Engine::Vector2 at;
  VeskelSlot* slot = nullptr;
};
Hang HangFrom(Engine::Vector2 finger, int layerMask, std::span<Engine::Collider2D*> hits,
              std::span<Engine::RaycastHit2D> stringHits);
// A free copy of the button's item template (taken from `copies` where it keeps them), drawn larger above the
// slots.
VeskelSlotItem* DragCopy(const SlotSelectItemButton& button, CopyReserve* copies = nullptr);
// Takes up the button's item: the copy dragged before goes, and a new copy becomes the dragged one.
void TakeUp(SlotSelectItemButton& button, Engine::Ref<SlotSelectItemButton>& selected,
            Engine::Ref<VeskelSlotItem>& slotItem, CopyReserve* copies = nullptr);
// Hangs the dragged copy from the finger, seen through the camera at `depth` in front of it; returns the slot
// it is over, or none.
VeskelSlot* HangAtFinger(VeskelSlotItem& item, const Engine::Camera& camera, float depth, int layerMask,
                         std::span<Engine::Collider2D*> hits, std::span<Engine::RaycastHit2D> stringHits);
// The level clock's scale, when there is a level with a clock.
void SetLevelTimeScale(float scale);
}  // namespace ItemChoice

}  // namespace Quorvel::Tamberlo
