/*
 * Places and removes the slot's item and answers a ball that enters. Adding an item destroys the
 * old one first, then puts a copy under the look's transform and binds the asset to it. A ball
 * restarts the scale pulse and passes the hit on to the item; an empty slot pulses without a
 * sound.
 */
#include "tamberlo/board/veskel_slot.h"

#include <algorithm>

#include "engine/core/time.h"
#include "tamberlo/assets/game_settings.h"
#include "tamberlo/assets/slot_item_asset.h"
#include "tamberlo/assets/sound_entry.h"
#include "tamberlo/board/ball.h"
#include "tamberlo/board/veskel_slot_item.h"
#include "tamberlo/level/copy_reserve.h"

namespace Quorvel::Tamberlo {

namespace {
constexpr int kPlacedSortingOrder = 110;
}

void VeskelSlot::ShowHighlight(bool show) {
  if (Engine::Transform* highlight = selectHighlighting.Get()) highlight->Object()->SetActive(show);
}

void VeskelSlot::AddItem(std::shared_ptr<const SlotItemAsset> asset, CopyReserve* copies) {
  RemoveItem();
  const VeskelSlotItem* itemTemplate = asset ? asset->slotItemTemplate.Get() : nullptr;
  // The old item is already gone here, so an asset without a template leaves the slot empty.
  if (!itemTemplate) return;
  Engine::Transform* parent = mainTransform.Get() ? mainTransform.Get() : GetTransform();
  VeskelSlotItem* item = copies
                             ? copies->Take(*itemTemplate->Object(), parent)->GetComponent<VeskelSlotItem>()
                             : Engine::Instantiate(*itemTemplate, parent);
  if (!item) return;
  item->Object()->SetActive(true);
  slotItem = item;
  item->GetTransform()->SetLocalPosition({0, 0, 0});
  // Has to follow SetActive: the item's OnEnable sets the order to 150 and would overwrite the
  // 110.
  item->SetSortingOrder(kPlacedSortingOrder);
  item->SetAsset(std::move(asset));
}

void VeskelSlot::RemoveItem() {
  if (VeskelSlotItem* item = slotItem.Get()) Engine::Destroy(item->Object());
  slotItem = nullptr;
}

Engine::Routine VeskelSlot::_HitEffect() {
  const Engine::Curve& curve = GameSettings::HitCurve();
  const float end = curve.LastKeyTime();
  float t = 0;
  while (t < end) {
    // With a curve that ends at 1, the clamp makes the last step land exactly on its final key.
    t = std::clamp(t + Engine::Time::FrameDeltaTime(), 0.0f, 1.0f);
    const float c = curve.Evaluate(t);
    if (Engine::Transform* look = mainTransform.Get()) look->SetLocalScale({c, c, c});
    co_await Engine::NextFrame{};
  }
}

void VeskelSlot::OnTriggerEnter2D(Engine::Collider2D* other) {
  Ball* ball = other ? other->Object()->GetComponent<Ball>() : nullptr;
  if (!ball) return;
  // Two pulses running at once would both write the scale.
  _hitHandle.Stop();
  _hitHandle = Engine::StartRoutine(_HitEffect(), Object());
  if (VeskelSlotItem* item = slotItem.Get()) {
    item->OnHit(ball);
    if (const GameSettings* settings = GameSettings::Instance())
      PlaySoundEntry(settings->soundSettings.slotHit);
  }
}

void VeskelSlot::OnEnable() {
  ShowHighlight(false);
}

}  // namespace Quorvel::Tamberlo
