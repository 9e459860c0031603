/*
 * Makes the hero of the enabled instance reachable through a static reference.
 */
#pragma once
#include "engine/core/with_refs.h"
#include "engine/core/world.h"
#include "tamberlo/character/character_controller.h"

namespace Quorvel::Tamberlo {

struct LevelDataRefs {
  Engine::Ref<CharacterController> playerHero;
};

// Publishes the level's hero while enabled.
class LevelData : public Engine::WithRefs<Engine::Component, LevelDataRefs> {
 public:
  static LevelData* Current() { return _current.Get(); }

 protected:
  void OnEnable() override { _current = this; }
  void OnDisable() override {
    // If another instance was enabled later, it is the current one and must survive this one's
    // disabling.
    if (_current == this) _current = nullptr;
  }

 private:
  static inline Engine::Ref<LevelData> _current;
  // Initializing this constant registers the reset hook.
  static inline const bool _reset = Engine::World::OnReset([] { _current = nullptr; });
};

}  // namespace Quorvel::Tamberlo
