#pragma once
// The night picture over a background tile: it shows as much as the 2D light has turned from day to
// night, so the sky, its stars and the lit windows come in with the light's own fade.
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"

namespace Quorvel::Tamberlo::Content {

class NightLayer : public Engine::Component {
 public:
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
