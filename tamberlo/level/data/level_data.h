#pragma once
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "tamberlo/character/character_controller.h"

namespace Quorvel::Tamberlo {

// Publishes the level's hero while enabled.
class LevelData : public Engine::Component {
 public:
  Engine::Ref<CharacterController> playerHero;

  static LevelData* Current() { return _current.Get(); }

  void VisitRefs(Engine::RefVisitor& v) override { v(playerHero); }

 protected:
  void OnEnable() override { _current = this; }
  void OnDisable() override {
    if (_current == this) _current = nullptr;
  }

 private:
  static inline Engine::Ref<LevelData> _current;
  static inline const bool _reset = Engine::World::OnReset([] { _current = nullptr; });
};

}  // namespace Quorvel::Tamberlo
