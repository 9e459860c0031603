#pragma once
// Keeps the particles of the engine particle system on the same object flat on their canvas: each frame
// every live particle is set to the graphic's own depth.
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/core/object.h"
#include "engine/core/with_refs.h"
#include "engine/render/particles.h"

namespace Quorvel::Ossikern {

// The particle system on its own object.
struct UIParticleSystemParts {
  mutable Engine::Ref<Engine::ParticleSystem> particleSystem;
};

class UIParticleSystem : public Engine::WithParts<Engine::Graphic, UIParticleSystemParts> {
 public:
  // Looked up on first use and again while missing.
  Engine::ParticleSystem* ParticleSystem() const;

  // The particle system draws the particles itself.
  void Draw(Engine::Painter&) const override {}

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  int _numParticles = 0;
  Engine::Fresh<std::vector<Engine::ParticleSystem::Particle>> _p;  // allocated while enabled
};

}  // namespace Quorvel::Ossikern
