/*
 * Sizes a particle buffer on enable, reads the live particles into it each frame, overwrites their
 * z and hands them back, until disable drops the buffer.
 */
#include "ossikern/ui/particles/ui_particle_system.h"

#include <span>

#include "engine/core/log.h"

namespace Quorvel::Ossikern {

Engine::ParticleSystem* UIParticleSystem::ParticleSystem() const {
  if (!particleSystem) particleSystem = GetComponent<Engine::ParticleSystem>();
  return particleSystem.Get();
}

void UIParticleSystem::OnEnable() {
  Engine::ParticleSystem* system = ParticleSystem();
  if (!system) {
    Engine::Log::Error("UIParticleSystem needs a ParticleSystem on its object", Name());
    return;
  }
  system->shape = Engine::ParticleSystem::Shape::Circle;
  // One allocation serves every frame. When no system was found the buffer stays empty, and
  // OnUpdate returns early.
  _p->assign(Engine::ParticleSystem::kMaxParticles, {});
}

void UIParticleSystem::OnDisable() {
  _p->clear();
  _p->shrink_to_fit();
}

void UIParticleSystem::OnUpdate() {
  Engine::ParticleSystem* system = ParticleSystem();
  if (!system || _p->empty()) return;
  _numParticles = system->GetParticles(*_p);
  const float z = GetTransform()->Position().z;
  // With 40 live particles only entries 0 to 39 are changed and handed back; later entries may be
  // leftovers.
  std::span<Engine::ParticleSystem::Particle> live(_p->data(), _numParticles);
  for (auto& particle : live) particle.position.z = z;
  system->SetParticles(live);
}

}  // namespace Quorvel::Ossikern
