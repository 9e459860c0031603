/*
 * Carries out what an item does when a ball sets it off, with the amounts taken from its asset.
 * Freezing and lightning both draw their targets through one shuffle of the living monsters and
 * take the first few of the result. Lightning strikes at once and can kill, so the level is looked
 * up again before later steps use it, while freezing travels by token and takes effect on arrival.
 */
#include "tamberlo/board/veskel_slot_item.h"

#include <limits>
#include <utility>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "ossikern/pool/pool_manager.h"
#include "tamberlo/assets/game_settings.h"
#include "tamberlo/assets/slot_item_asset.h"
#include "tamberlo/board/tokens/freeze_item_controller.h"
#include "tamberlo/board/tokens/item_controller.h"
#include "tamberlo/level/level_controller_base.h"

namespace Quorvel::Tamberlo {

void VeskelSlotItem::SetAsset(std::shared_ptr<const SlotItemAsset> asset) {
  _asset = std::move(asset);
  if (Engine::SpriteRenderer* icon = image.Get()) icon->sprite = _asset ? _asset->icon.Get() : nullptr;
}

int VeskelSlotItem::SortingOrder() const {
  const Engine::SortingGroup* group = canvas.Get();
  return group ? group->sortingOrder : 0;
}

void VeskelSlotItem::SetSortingOrder(int order) {
  if (Engine::SortingGroup* group = canvas.Get()) group->sortingOrder = order;
}

void VeskelSlotItem::OnHit(Ball*) {
  const LevelControllerBase* host = LevelControllerBase::Current();
  if (!host || !_asset) return;
  const SlotItemAsset& asset = *_asset;
  // Without an item token to release the hit pays its coins and does nothing else.
  if (data.spawnItem) {
    ReleaseToken();
    // After the hero has died and been removed, only what needs no hero still happens.
    CharacterController* hero = host->PlayerHero();
    if (asset.applyCharacterBuff && hero) BuffHero(*hero);
    if (asset.numFreeze >= 1) Freeze(asset.numFreeze);
    // A count of 1 strikes once without using up a random draw.
    if (asset.numLightning >= 1 && hero)
      Strike(asset.numLightning == 1 ? 1 : Engine::Random::Range(1, asset.numLightning),
             hero->currentStats.damage);
  }
  if (asset.coins >= 1) {
    // A lightning kill may have ended the level's stage meanwhile; the host is looked up again.
    LevelControllerBase* current = LevelControllerBase::Current();
    if (current && !current->RunEnded()) {
      // The sum stops at the largest value instead of wrapping round to a negative balance.
      current->SetCoins(Engine::AddSaturated(current->Coins(), asset.coins));
      const Engine::Vector3 p = GetTransform()->Position();
      current->SpawnCoinPopup(asset.coins, {p.x, p.y});
    }
  }
}

void VeskelSlotItem::ReleaseToken() {
  LevelControllerBase* host = LevelControllerBase::Current();
  Ossikern::PoolManager* pool = host ? host->PoolManager() : nullptr;
  Engine::SceneObject* tokenTemplate = data.spawnItem.Object();
  ItemController* token = pool && tokenTemplate ? pool->Get<ItemController>(tokenTemplate, false) : nullptr;
  if (!token) return;
  Engine::Transform* t = token->GetTransform();
  // Place, rotation and item are set before the token is switched on. Its OnEnable takes the
  // position as the start of its rolling, so a later move would turn it by the whole jump from
  // where it last lay.
  t->SetPosition(GetTransform()->Position());
  t->SetRotation(GetTransform()->Rotation());
  token->SetItem(this);
  token->Object()->SetActive(true);
}

void VeskelSlotItem::BuffHero(CharacterController& hero) {
  // While a buff of this item is listed the hero only adds a stack to it, so handing it that very record
  // does the same as a new one.
  for (const auto& listed : hero.buffs) {
    if (listed->slotItemSource == this) {
      hero.AddBuff(listed);
      return;
    }
  }
  // A use count of 1 means this item is the last holder, so the record can be written over in
  // place. With another holder left, overwriting would change a buff still in use, and a new
  // record is made.
  if (_buff && _buff.use_count() == 1)
    *_buff = CharacterController::BuffInfo(this);
  else
    _buff = std::make_shared<CharacterController::BuffInfo>(this);
  hero.AddBuff(_buff);
}

int VeskelSlotItem::RandomMonsters(LevelControllerBase& host, Targets& out) {
  struct Keyed {
    int key;
    Engine::Ref<CharacterController> monster;
  };
  // Each monster gets a random key and the list is sorted by key, so its first n entries are a
  // random pick without repeats. Keys 70, 20 and 50 for monsters A, B and C give the order B, C,
  // A, and a freeze of 2 takes B and C.
  std::array<Keyed, kMaxTargets> keyed;
  int count = 0;
  for (const Engine::Ref<CharacterController>& ref : host.AllCharacters().AsSpan()) {
    const CharacterController* fighter = ref.Get();
    // Skipped fighters use no draw, so the hero and the dead do not shift the keys of the others.
    if (!fighter || fighter->isPlayer || fighter->Health() <= 0) continue;
    if (count == kMaxTargets) break;
    keyed[count++] = {Engine::Random::Range(0, std::numeric_limits<int>::max()), ref};
  }
  // Insertion sort: stable, so equal keys keep the register's order, and it needs no buffer.
  for (int i = 1; i < count; ++i)
    for (int j = i; j > 0 && keyed[j].key < keyed[j - 1].key; --j) std::swap(keyed[j], keyed[j - 1]);
  for (int i = 0; i < count; ++i) out[i] = keyed[i].monster;
  return count;
}

void VeskelSlotItem::Freeze(int count) {
  const GameSettings* settings = GameSettings::Instance();
  Engine::SceneObject* tokenTemplate = settings ? settings->freezeItemTemplate.Object() : nullptr;
  if (!tokenTemplate) return;
  LevelControllerBase* host = LevelControllerBase::Current();
  if (!host) return;
  Targets targets;
  const int found = RandomMonsters(*host, targets);
  const Engine::Vector3 from = GetTransform()->Position();
  // With fewer living monsters than `count` each gets one token and the rest of the count lapses.
  for (int i = 0; i < found && i < count; ++i) {
    Engine::SceneObject* copy = LevelControllerBase::SpawnPooled(*tokenTemplate, from);
    if (auto* token = copy->GetComponent<FreezeItemController>())
      token->Set(kFreezeSeconds, targets[i].Get());
  }
}

void VeskelSlotItem::Strike(int count, float damage) {
  // The strikes work on their own copy of the targets: a kill may end the encounter and change the level's
  // register while they go on.
  LevelControllerBase* current = LevelControllerBase::Current();
  if (!current) return;
  Targets targets;
  const int found = RandomMonsters(*current, targets);
  for (int i = 0; i < found && i < count; ++i) {
    // Read from the Ref at each turn, because an earlier strike may have led to this monster's
    // removal.
    CharacterController* monster = targets[i].Get();
    if (!monster) continue;
    const GameSettings* settings = GameSettings::Instance();
    const LevelControllerBase* host = LevelControllerBase::Current();
    Ossikern::PoolManager* pool = host ? host->PoolManager() : nullptr;
    Engine::SceneObject* effectTemplate = settings ? settings->lightningEffect.Object() : nullptr;
    if (pool && effectTemplate) {
      if (Engine::SceneObject* effect = pool->Get(effectTemplate)) {
        effect->GetTransform()->SetPosition(monster->GetTransform()->Position());
        effect->SetActive(true);
      }
    }
    CharacterController::HitData hit;
    // A critical hit cannot be dodged and counts one and a half times in CharacterController::Hit:
    // a hero with 10 damage strikes for 15. No source is given, so lightning sends no life steal.
    hit.isCritical = true;
    hit.damage = damage;
    monster->Hit(hit);
  }
}

void VeskelSlotItem::OnEnable() {
  // This is the order of a loose item; VeskelSlot::AddItem lowers it once the item is placed.
  SetSortingOrder(kEnabledSortingOrder);
}

}  // namespace Quorvel::Tamberlo
