#pragma once
// Particle effects drawn as sprites: bursts and steady emission from a point or a circle, in the world or on
// a canvas (there world units are canvas units, scaled like any other child of the canvas).
#include <memory>
#include <span>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/fresh.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/random.h"

namespace Engine {

class Painter;
struct Sprite;

// A value drawn evenly between two ends (both included).
struct FloatRange {
  float min = 0, max = 0;
  FloatRange() = default;
  FloatRange(float v) : min(v), max(v) {}  // NOLINT: a constant reads as a plain number
  FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

class ParticleSystem : public Component {
 public:
  static constexpr int kMaxParticles = 1000;

  struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;
    float startSize = 1;
    float age = 0;
    float lifetime = 1;
    Color color = Color::White();
  };
  enum class Shape { Point, Circle };
  enum class Space { Local, World };

  float duration = 1;  // seconds of one emission cycle
  bool looping = true;
  bool playOnAwake = true;  // plays each time it is enabled
  FloatRange startLifetime{1};
  FloatRange startSpeed{5};
  FloatRange startSize{1};
  Color startColor = Color::White();
  Curve sizeOverLifetime;   // factor on the start size by age fraction; without keys the size stays
  float emissionRate = 10;  // particles per second while playing
  int burstCount = 0;       // particles at the start of every cycle
  Shape shape = Shape::Circle;
  float radius = 1;   // circle shape: particles start inside it and fly outward
  float gravity = 0;  // downward acceleration in units per second squared
  Space simulationSpace = Space::Local;
  std::shared_ptr<Sprite> sprite;  // none: a soft white dot
  int sortingOrder = 0;

  void Play();
  // Ends emission; live particles fly on unless cleared.
  void Stop(bool clear = false);
  void Clear();
  void Emit(int count);
  bool IsPlaying() const { return _state->playing; }
  int ParticleCount() const { return static_cast<int>(_state->particles.size()); }

  // Copies the live particles into `out` (as many as fit) and returns how many were copied.
  int GetParticles(std::span<Particle> out) const;
  // Replaces the live particles (at most kMaxParticles).
  void SetParticles(std::span<const Particle> particles);

  // Ages, moves and emits by `dt` seconds; the per-frame step calls it with the frame delta.
  void Simulate(float dt);
  void Draw(Painter& painter) const;

 protected:
  void OnEnable() override;
  void OnUpdate() override;

 private:
  float Pick(const FloatRange& r);
  void EmitOne();
  struct State {
    std::vector<Particle> particles;
    bool playing = false;
    float cycleTime = 0;
    float emissionDebt = 0;
    RandomGenerator random;
  };
  Fresh<State> _state;
};

}  // namespace Engine
