/*
 * Keeps the token's icon and rolling in step with its item and its motion: enabling records the
 * starting position, each update turns the token by the distance moved since then, and disabling
 * kills an exit flight still under way.
 */
#include "tamberlo/board/tokens/item_controller.h"

#include "engine/physics/physics.h"
#include "tamberlo/assets/slot_item_asset.h"
#include "tamberlo/board/veskel_slot_item.h"

namespace Quorvel::Tamberlo {

void ItemController::SetItem(VeskelSlotItem* item) {
  slotItem = item;
  asset = item ? item->Asset() : nullptr;
  if (Engine::SpriteRenderer* icon = sprite.Get()) icon->sprite = asset ? asset->icon.Get() : nullptr;
}

void ItemController::OnEnable() {
  const Engine::Vector3 p = GetTransform()->Position();
  _lastPos = {p.x, p.y};
  // The exit flight switched the body off.
  if (auto* rb = GetComponent<Engine::Rigidbody2D>()) rb->SetSimulated(true);
}

void ItemController::OnUpdate() {
  Engine::Transform* t = GetTransform();
  const Engine::Vector3 p = t->Position();
  // Moving 0.1 to the right turns it by -6 degrees.
  t->Rotate({0, 0, (p.x - _lastPos.x) * -kRollDegreesPerUnit});
  _lastPos = {p.x, p.y};
}

void ItemController::OnDisable() {
  if (currentSequence.IsActive()) currentSequence.Kill();
}

}  // namespace Quorvel::Tamberlo
