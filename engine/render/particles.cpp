/*
 * Simulates particles on the CPU and draws each as one upright textured quad. Each frame OnUpdate
 * passes the time step to Simulate, which ages, removes and moves the live particles and then,
 * while playing, emits new ones through Emit and EmitOne. Play and Stop only switch emission, so
 * particles already alive keep moving after a stop. Local particles are stored relative to the
 * transform and placed when drawn; world ones are placed once, at birth.
 */
#include "engine/render/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/render/internal/painter.h"
#include "engine/render/texture.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace Engine {
namespace {
const Sprite& DefaultDot() {
  static const std::shared_ptr<Sprite> dot = Sprite::Create(Texture::FilledCircle(32, Color::White()), 32);
  return *dot;
}
}  // namespace

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnUpdate() {
  Simulate(Time::DeltaTime());
}

void ParticleSystem::Play() {
  // A second Play while playing changes nothing, so it neither restarts the cycle nor fires
  // another burst.
  if (_state->playing) return;
  _state->playing = true;
  _state->cycleTime = 0;
  _state->emissionDebt = 0;
  Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
  _state->playing = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() {
  _state->particles.clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

float ParticleSystem::Pick(const FloatRange& r) {
  return r.min + (r.max - r.min) * static_cast<float>(_state->random.NextDouble());
}

void ParticleSystem::EmitOne() {
  auto& particles = _state->particles;
  if (particles.size() >= static_cast<size_t>(kMaxParticles)) return;
  if (particles.capacity() == 0) particles.reserve(kMaxParticles);  // one buffer for the effect's life
  Vector2 start{0, 0};
  const float angle = Pick({0, 2 * kPi});
  Vector2 direction{std::cos(angle), std::sin(angle)};
  if (shape == Shape::Circle) {
    // The square root makes up for outer rings being larger: a pick of 0.25 gives half the radius,
    // the disc that holds a quarter of the area.
    const float r = radius * std::sqrt(Pick({0, 1}));  // even over the area
    start = direction * r;
  }
  Particle p;
  p.position = start;
  p.velocity = direction * Pick(startSpeed);
  p.startSize = Pick(startSize);
  // The floor keeps the age / lifetime division in Draw away from zero.
  p.lifetime = std::max(0.0001f, Pick(startLifetime));
  p.color = startColor;
  if (simulationSpace == Space::World) {
    const Transform* t = GetTransform();
    p.position = t->TransformPoint(p.position);
    p.velocity = t->TransformDirection(p.velocity);
  }
  particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  auto& particles = _state->particles;
  // Ageing and moving come before emission, so particles born in this step start at age 0 and at
  // their start position.
  std::erase_if(particles, [dt](Particle& p) {
    p.age += dt;
    return p.age >= p.lifetime;
  });
  for (Particle& p : particles) {
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  if (!_state->playing) return;
  _state->cycleTime += dt;
  _state->emissionDebt += emissionRate * dt;
  // Only whole particles are emitted and the fraction is carried on: 10 per second at 0.016 s adds
  // 0.16 a step, so the seventh step reaches 1.12, emits one and keeps 0.12.
  const int steady = static_cast<int>(_state->emissionDebt);
  _state->emissionDebt -= static_cast<float>(steady);
  Emit(steady);
  // A long step can span several cycles: with duration 1 and a step of 2.5, two bursts follow and
  // 0.5 stays. Without the test for a positive duration, a looping effect of length 0 would never
  // leave the loop.
  while (_state->cycleTime >= duration && duration > 0) {
    if (!looping) {
      _state->playing = false;
      return;
    }
    _state->cycleTime -= duration;
    Emit(burstCount);
  }
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
  const auto& particles = _state->particles;
  const size_t n = std::min(out.size(), particles.size());
  std::copy_n(particles.begin(), n, out.begin());
  return static_cast<int>(n);
}

void ParticleSystem::SetParticles(std::span<const Particle> particles) {
  auto& live = _state->particles;
  live.assign(particles.begin(), particles.begin() + std::min<size_t>(particles.size(), kMaxParticles));
}

void ParticleSystem::Draw(Painter& painter) const {
  const Sprite& s = sprite && sprite->texture ? *sprite : DefaultDot();
  const Transform* t = GetTransform();
  // Only the horizontal scale sizes the quads, and their corners are laid out along the axes, so
  // turning the transform moves local particles but does not tilt their pictures.
  const float scale = std::fabs(t->LossyScale().x);
  const float aspect = s.rect.width > 0 ? s.rect.height / s.rect.width : 1;
  const Rect uv = s.Uv();
  const bool local = simulationSpace == Space::Local;
  for (const Particle& p : _state->particles) {
    const float f = sizeOverLifetime.Empty() ? 1 : sizeOverLifetime(p.age / p.lifetime);
    const float w = p.startSize * f * scale;
    if (w <= 0) continue;
    const Vector2 c = local ? Vector2(t->TransformPoint(p.position)) : Vector2(p.position);
    const float hw = w * 0.5f, hh = w * aspect * 0.5f;
    painter.DrawQuad(
        *s.texture,
        {{{c.x - hw, c.y - hh}, {c.x - hw, c.y + hh}, {c.x + hw, c.y + hh}, {c.x + hw, c.y - hh}}}, uv,
        p.color);
  }
}

}  // namespace Engine
