#pragma once
// Turns every sprite of a fighter white for a moment when it is hit.
#include <vector>

#include "engine/core/fresh.h"
#include "engine/core/object.h"

namespace Engine {

class SpriteRenderer;

class HitFlash : public Component {
 public:
  float duration = 0.1f;  // seconds of game time

  HitFlash() = default;
  HitFlash(const HitFlash& o);

  // Whitens every sprite below this object (active ones); a flash during a flash starts it again.
  void Flash();
  bool IsFlashing() const { return _state->remaining > 0; }

 protected:
  void OnUpdate() override;
  void OnDisable() override;

 private:
  void Restore();
  struct State {
    float remaining = 0;
    std::vector<Ref<SpriteRenderer>> sprites;
  };
  Fresh<State> _state;
};

}  // namespace Engine
