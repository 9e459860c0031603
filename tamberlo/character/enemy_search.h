#pragma once
// A fighter's search for fighters of the other side: a circle cast along its facing axis into buffers made
// with it and reused by every search; a copied fighter starts with buffers of its own.
#include <array>
#include <span>

#include "engine/core/fresh.h"
#include "engine/core/object.h"
#include "engine/physics/physics.h"

namespace Quorvel::Tamberlo {

class CharacterController;

class EnemySearch {
 public:
  // One result of the search.
  struct CharacterHitInfo {
    Engine::Ref<CharacterController> character;
    Engine::RaycastHit2D hit;
  };

  static constexpr int kCapacity = 64;

  // A living fighter of the other side in the search circle.
  bool CanFindEnemy(const CharacterController& self);
  // The nearest living fighter of the other side by cast distance; the earliest result on a tie.
  CharacterController* GetBestEnemy(const CharacterController& self);
  // Every fighter of the other side found, dead ones included; a view into a buffer the next search reuses.
  std::span<const Engine::Ref<CharacterController>> GetEnemies(const CharacterController& self);

 private:
  // The fighters other than self in the search circle, into the front of _characterHits; none for a
  // fighter that stands idle.
  int _GetCharacterHits(const CharacterController& self);

  Engine::Fresh<std::array<Engine::RaycastHit2D, kCapacity>> _hits;
  Engine::Fresh<std::array<Engine::Ref<CharacterController>, kCapacity>> _enemies;
  Engine::Fresh<std::array<CharacterHitInfo, kCapacity>> _characterHits;
};

}  // namespace Quorvel::Tamberlo
