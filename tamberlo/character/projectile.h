#pragma once
// A missile that flies straight on its body at a fixed speed, or homes on a target node, and hands its hit to
// the living fighters of the other side it touches: up to numPiercing + 1 of them, each collider once. After
// its last hit or 10 s of level time it goes back to the level pool that spawners take it from (a shot made
// outside a pool is destroyed); taken again, it starts as a fresh one.
#include <array>

#include "engine/core/math.h"
#include "engine/core/with_refs.h"
#include "engine/physics/physics.h"
#include "tamberlo/character/character_controller.h"

namespace Quorvel::Tamberlo {

struct ProjectileHoming {
  Engine::Ref<Engine::Transform> target;  // none: fly on along the current up axis
  Engine::Vector2 targetLocalOffset;      // aim point in the target's local space
  float turnSpeed = 0;                    // share of the way to the aim direction turned per second
  float initialSpeed = 0;
  float acceleration = 0;
  float maxSpeed = 0;
};

struct ProjectileRefs {
  CharacterController::HitData hitData;  // its source must be set before the projectile is activated
  ProjectileHoming homingSettings;
};

// Found when enabled.
struct ProjectileParts {
  Engine::Ref<Engine::Rigidbody2D> rb;
  Engine::Ref<Engine::Transform> transform;
};

class Projectile
    : public Engine::WithParts<Engine::WithRefs<Engine::Component, ProjectileRefs>, ProjectileParts> {
 public:
  using HomingSettings = ProjectileHoming;

  static constexpr int kMaxHits = 512;
  static constexpr float kLifetime = 10;

  bool isHoming = false;
  Engine::Vector2 direction;  // straight flight
  float speed = 0;            // straight flight, units per level second; also the push of its hits
  bool lookAtDirection = false;
  int numPiercing = 0;  // fighters passed through: it hits up to numPiercing + 1

  // The level clock's delta of this frame.
  float DeltaTime() const;

  // Hands the hit to a living fighter of the other side, each collider once.
  void OnTriggerEnter2D(Engine::Collider2D* other) override;

 protected:
  void OnEnable() override;
  // Forgets the flight: its hits, source and target.
  void OnDisable() override;
  void OnFixedUpdate() override;

 private:
  void Finish();
  void FlyHoming();
  void FlyStraight();

  Engine::Vector2 _lastPos;
  int _numHits = 0;
  std::array<Engine::Ref<Engine::Transform>, kMaxHits> _hits;
  float _time = 0;
  // Taken when the shot is made: its source may be gone long before the shot is.
  bool _sourceIsPlayer = false;
};

}  // namespace Quorvel::Tamberlo
