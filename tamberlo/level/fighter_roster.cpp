/*
 * Keeps the list of fighters and a second list of records that tie a fighter to its bar. Add and
 * Remove change both, and Find searches the records one by one for the methods that show health
 * and armor. A record can lack its bar, so the bar is tested before use.
 */
#include "tamberlo/level/fighter_roster.h"

#include "ossikern/pool/pool_item.h"
#include "ossikern/utils.h"

namespace Quorvel::Tamberlo {

void FighterRoster::Add(CharacterController* character, Ossikern::PoolManager* pool) {
  _allCharacters.Add(character);
  Ossikern::OverHeadUI* bar = nullptr;
  if (pool && _parts.overHeadUITemplate) {
    if (Engine::SceneObject* barObject = pool->Get(_parts.overHeadUITemplate->Object())) {
      // Parented and reset while not yet switched on by this method, so that it does not appear in
      // the wrong place first.
      Ossikern::Utils::SetParentReset(barObject->GetTransform(), _parts.overHeadUIContainer.Get());
      barObject->SetActive(true);
      bar = barObject->GetComponent<Ossikern::OverHeadUI>();
    }
  }
  _characterInfos.Add({bar, character});
}

void FighterRoster::Remove(CharacterController* character) {
  _allCharacters.Remove(character);
  auto infos = _characterInfos.AsSpan();
  for (int i = 0; i < static_cast<int>(infos.size()); ++i) {
    if (infos[i].character != character) continue;
    // Copied out first: RemoveAt puts another record into this slot, and infos[i].ui would then be
    // a different fighter's bar.
    Engine::Ref<Ossikern::OverHeadUI> bar = infos[i].ui;
    _characterInfos.RemoveAt(i);
    if (bar) Ossikern::PoolItem::Retire(bar->Object(), Ossikern::PoolItem::Otherwise::Deactivate);
    return;
  }
}

const FighterRoster::CharacterInfo* FighterRoster::Find(const CharacterController* character) const {
  for (const CharacterInfo& info : _characterInfos.AsSpan())
    if (info.character == character) return &info;
  return nullptr;
}

void FighterRoster::PlaceBars(const Ossikern::CanvasHelper& canvas, Engine::Camera* camera) const {
  for (const CharacterInfo& info : _characterInfos.AsSpan()) {
    CharacterController* character = info.character.Get();
    Ossikern::OverHeadUI* bar = info.ui.Get();
    if (!character || !bar || !character->rb) continue;
    // The body's position serves as the anchor: a body at (3, 2) puts its bar at the canvas
    // position of (3, 1.8).
    const Engine::Vector2 at = character->rb->Position();
    if (Engine::RectTransform* rect = bar->LayoutRect())
      rect->anchoredPosition = canvas.GetCanvasPos({at.x, at.y - 0.2f, 0}, camera);
  }
}

// The bar takes health as a share of the maximum, whereas ShowArmor passes the armor value as it
// is.
void FighterRoster::ShowHealth(const CharacterController* character) const {
  if (const CharacterInfo* info = Find(character); info && info->ui)
    info->ui->Set(character->Health() / character->MaxHealth());
}

void FighterRoster::ShowArmor(const CharacterController* character) const {
  if (const CharacterInfo* info = Find(character); info && info->ui) info->ui->SetArmor(character->Armor());
}

}  // namespace Quorvel::Tamberlo
