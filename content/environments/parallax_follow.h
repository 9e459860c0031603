#pragma once
// Carries a background layer along with the view by a share of the camera's x, so far layers drift slower
// than the ground the fighters stand on: 0 keeps the layer in the world, 1 holds it still on screen.
#include "engine/core/object.h"
#include "engine/render/camera.h"

namespace Quorvel::Tamberlo::Content {

class ParallaxFollow : public Engine::Component {
 public:
  float factor = 0;

  void VisitRefs(Engine::RefVisitor& v) override { v(_camera); }

 protected:
  void OnEnable() override;
  void OnLateUpdate() override;

 private:
  Engine::Ref<Engine::Camera> _camera;
};

}  // namespace Quorvel::Tamberlo::Content
