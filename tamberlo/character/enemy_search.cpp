/*
 * Turns a circle cast into the fighters of the other side, told apart by isPlayer. The three
 * queries share one helper that casts, looks up the fighter behind each collider and fills the
 * searcher's own buffers; they differ in what they return and in whether the dead count. No result
 * is kept for the next query, so asking twice casts twice.
 */
#include "tamberlo/character/enemy_search.h"

#include "tamberlo/assets/game_settings.h"
#include "tamberlo/character/character_controller.h"

namespace Quorvel::Tamberlo {

int EnemySearch::_GetCharacterHits(const CharacterController& self) {
  if (self._idleOnly) return 0;
  const GameSettings* settings = GameSettings::Instance();
  const int mask = settings ? settings->characterCheckLayerMask : 0;
  const Engine::Transform* t = self.GetTransform();
  const Engine::Vector3 p = t->Position();
  const Engine::Vector3 axis = t->Right();
  const int found = Engine::Physics2D::CircleCastNonAlloc(
      {p.x, p.y}, self.checkEnemiesRadius, {axis.x, axis.y}, *_hits, self.checkEnemiesDistance, mask);
  int count = 0;
  for (int i = 0; i < found; ++i) {
    const Engine::RaycastHit2D& hit = (*_hits)[i];
    Engine::Collider2D* collider = hit.collider.Get();
    // The mask should select fighters only; anything else is passed over.
    CharacterController* fighter = collider ? collider->GetComponentInParent<CharacterController>() : nullptr;
    // A fighter hit on several colliders gets one entry for each. count never runs ahead of i, so
    // the equally sized result buffer can't overflow.
    if (!fighter || fighter == &self) continue;
    (*_characterHits)[count++] = {fighter, hit};
  }
  return count;
}

bool EnemySearch::CanFindEnemy(const CharacterController& self) {
  const int count = _GetCharacterHits(self);
  for (int i = 0; i < count; ++i) {
    const CharacterController* c = (*_characterHits)[i].character.Get();
    // Health is clamped at 0, so the exact comparison tells the dead from the living.
    if (c && c->Health() != 0 && c->isPlayer != self.isPlayer) return true;
  }
  return false;
}

CharacterController* EnemySearch::GetBestEnemy(const CharacterController& self) {
  const int count = _GetCharacterHits(self);
  CharacterController* best = nullptr;
  float bestDistance = 0;
  for (int i = 0; i < count; ++i) {
    const CharacterHitInfo& info = (*_characterHits)[i];
    CharacterController* c = info.character.Get();
    if (!c || c->Health() == 0 || c->isPlayer == self.isPlayer) continue;
    // Distances 2, 1, 1 give the second result: the third is not strictly nearer.
    if (!best || info.hit.distance < bestDistance) {
      best = c;
      bestDistance = info.hit.distance;
    }
  }
  return best;
}

std::span<const Engine::Ref<CharacterController>> EnemySearch::GetEnemies(const CharacterController& self) {
  const int count = _GetCharacterHits(self);
  int n = 0;
  for (int i = 0; i < count; ++i) {
    CharacterController* c = (*_characterHits)[i].character.Get();
    if (c && c->isPlayer != self.isPlayer) (*_enemies)[n++] = c;
  }
  // Slots from n on may still hold earlier results, so the view ends at n.
  return {_enemies->data(), static_cast<std::size_t>(n)};
}

}  // namespace Quorvel::Tamberlo
