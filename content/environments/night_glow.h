#pragma once
// A picture that shines through the night: its sprite's colour cancels the 2D light's tint, so lamplight,
// stars and the campfire keep their own colours under the night light. With `fadeIn` it also shows only as
// far as the light has turned from day to night, coming in with the light's own fade (the night art over
// the background rows).
#include "engine/core/with_refs.h"
#include "engine/render/sprite_renderer.h"

namespace Quorvel::Tamberlo::Content {

struct NightGlowParts {
  Engine::Ref<Engine::SpriteRenderer> renderer;  // found when enabled
};

class NightGlow : public Engine::WithParts<Engine::Component, NightGlowParts> {
 public:
  bool fadeIn = true;

  // 0 by day, 1 under the night light, read from the light's tint.
  static float NightShare();

 protected:
  void OnEnable() override;
  void OnLateUpdate() override;
};

}  // namespace Quorvel::Tamberlo::Content
