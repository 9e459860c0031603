#pragma once
// A picture that shines through the night: its sprite's colour cancels the 2D light's tint, so lamplight,
// stars and the campfire keep their own colours under the night light. With `fadeIn` it also shows only as
// far as the light has turned from day to night, coming in with the light's own fade (the night art over
// the background rows).
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"

namespace Quorvel::Tamberlo::Content {

class NightGlow : public Engine::Component {
 public:
  bool fadeIn = true;

  // 0 by day, 1 under the night light, read from the light's tint.
  static float NightShare();

  void VisitRefs(Engine::RefVisitor& v) override { v(_renderer); }

 protected:
  void OnEnable() override;
  void OnLateUpdate() override;

 private:
  Engine::Ref<Engine::SpriteRenderer> _renderer;
};

}  // namespace Quorvel::Tamberlo::Content
