#pragma once
// Marks the scene's main camera and announces it when enabled; canvas helpers that follow it switch over.
#include "engine/render/camera.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace Quorvel::Ossikern {

class MainCamera : public Engine::Component {
 public:
  static inline Engine::Event<Engine::Camera*> OnMainCameraEnabled;

  void VisitRefs(Engine::RefVisitor& v) override { v(_camera); }

 protected:
  void OnEnable() override;

 private:
  static inline const bool _reset = Engine::World::OnReset([] { OnMainCameraEnabled.Clear(); });
  Engine::Ref<Engine::Camera> _camera;
};

}  // namespace Quorvel::Ossikern
