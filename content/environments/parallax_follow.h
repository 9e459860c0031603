#pragma once
// Carries a background layer along with the view by a share of the camera's x, so far layers drift slower
// than the ground the fighters stand on: 0 keeps the layer in the world, 1 holds it still on screen.
#include "engine/core/with_refs.h"
#include "engine/render/camera.h"

namespace Quorvel::Tamberlo::Content {

struct ParallaxFollowParts {
  Engine::Ref<Engine::Camera> camera;  // the main camera, looked up again while there is none
};

class ParallaxFollow : public Engine::WithParts<Engine::Component, ParallaxFollowParts> {
 public:
  float factor = 0;

 protected:
  void OnEnable() override;
  void OnLateUpdate() override;
};

}  // namespace Quorvel::Tamberlo::Content
