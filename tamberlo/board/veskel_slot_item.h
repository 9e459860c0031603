#pragma once
// An item placed in a board slot: a copy of a slot item asset's template. A ball entering its slot sets it
// off: it releases its item token, buffs the hero, sends freeze tokens, strikes monsters with lightning and
// pays its coins, in that order.
#include <array>
#include <memory>

#include "engine/core/with_refs.h"
#include "engine/render/sprite_renderer.h"
#include "tamberlo/board/slot_item_data.h"
#include "tamberlo/character/character_controller.h"

namespace Quorvel::Tamberlo {

class Ball;
class LevelControllerBase;
class SlotItemAsset;

// Drawn in the world: the group's sorting order is the item's draw order, the sprite shows the icon.
struct VeskelSlotItemParts {
  Engine::Ref<Engine::SortingGroup> canvas;
  Engine::Ref<Engine::SpriteRenderer> image;
};

class VeskelSlotItem : public Engine::WithParts<Engine::Component, VeskelSlotItemParts> {
 public:
  static constexpr int kEnabledSortingOrder = 150;  // above the board, where a dragged item is drawn
  static constexpr float kFreezeSeconds = 3;
  // Most monsters one hit can freeze or strike; the living monsters beyond it in the level's register
  // are left out.
  static constexpr int kMaxTargets = 128;

  SlotItemData data;  // the item token it releases

  // The definition this item was made from.
  const std::shared_ptr<const SlotItemAsset>& Asset() const { return _asset; }
  // Also shows the definition's icon.
  void SetAsset(std::shared_ptr<const SlotItemAsset> asset);
  // The item's draw order: the sorting order of its group.
  int SortingOrder() const;
  void SetSortingOrder(int order);

  // The item's effects; `ball` is the ball that entered the slot.
  void OnHit(Ball* ball);

 protected:
  void OnEnable() override;

 private:
  using Targets = std::array<Engine::Ref<CharacterController>, kMaxTargets>;
  // The living monsters of the level in a random order drawn from the game's sequence, so that a seeded run
  // picks the same ones again; returns how many were written.
  static int RandomMonsters(LevelControllerBase& host, Targets& out);
  void ReleaseToken();
  void BuffHero(CharacterController& hero);
  void Freeze(int count);
  void Strike(int count, float damage);

  std::shared_ptr<const SlotItemAsset> _asset;
  // The buff record last handed to the hero, reused once nobody else holds it.
  std::shared_ptr<CharacterController::BuffInfo> _buff;
};

}  // namespace Quorvel::Tamberlo
