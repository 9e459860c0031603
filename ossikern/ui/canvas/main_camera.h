#pragma once
// Marks the scene's main camera and announces it when enabled; canvas helpers that follow it switch over.
#include "engine/render/camera.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/with_refs.h"
#include "engine/core/world.h"

namespace Quorvel::Ossikern {

// The camera on its object, taken at enable.
struct MainCameraParts {
  Engine::Ref<Engine::Camera> camera;
};

class MainCamera : public Engine::WithParts<Engine::Component, MainCameraParts> {
 public:
  static inline Engine::Event<Engine::Camera*> OnMainCameraEnabled;

 protected:
  void OnEnable() override;

 private:
  static inline const bool _reset = Engine::World::OnReset([] { OnMainCameraEnabled.Clear(); });
};

}  // namespace Quorvel::Ossikern
