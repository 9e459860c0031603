/*
 * Steps a shot through its flight and turns trigger contacts into hits. OnEnable fixes which side
 * the shot spares from hitData.source; OnFixedUpdate then ages the shot and moves it by one of two
 * flight modes, while OnTriggerEnter2D records each new contact in _hits and passes hitData on to
 * the fighter. An expired lifetime and a used-up pierce count both end in Finish, and OnDisable
 * drops the references the flight held.
 */
#include "tamberlo/character/projectile.h"

#include <algorithm>

#include "engine/core/time.h"
#include "ossikern/pool/pool_item.h"
#include "ossikern/time/time_controller.h"
#include "ossikern/utils.h"
#include "tamberlo/level/level_controller_base.h"

namespace Quorvel::Tamberlo {

float Projectile::DeltaTime() const {
  LevelControllerBase* level = LevelControllerBase::Current();
  return level ? level->TimeController()->deltaTime() : 0.0f;
}

void Projectile::OnEnable() {
  rb = GetComponent<Engine::Rigidbody2D>();
  transform = GetTransform();
  _numHits = 0;
  _time = 0;
  // So the first straight step turns the shot along its motion, not towards its distance from the origin.
  const Engine::Vector3 p = transform->Position();
  _lastPos = {p.x, p.y};
  const CharacterController* source = hitData.source.Get();
  _sourceIsPlayer = source && source->isPlayer;
}

void Projectile::OnDisable() {
  // Only the first _numHits entries can be set, so the fill covers just those and has to come
  // before the count is reset.
  std::fill(_hits.begin(), _hits.begin() + _numHits, nullptr);
  _numHits = 0;
  _time = 0;
  hitData = {};
  homingSettings.target = nullptr;
}

void Projectile::Finish() {
  Ossikern::PoolItem::Retire(Object(), Ossikern::PoolItem::Otherwise::Destroy);
}

void Projectile::OnFixedUpdate() {
  _time += DeltaTime();
  if (_time > kLifetime) {
    Finish();
    return;
  }
  if (isHoming)
    FlyHoming();
  else
    FlyStraight();
  // Stored after the step: FlyStraight turns the shot by the distance covered since then, and
  // storing it earlier would make that distance zero.
  if (Engine::Rigidbody2D* body = rb.Get()) _lastPos = body->Position();
}

void Projectile::FlyHoming() {
  const float dt = Engine::Time::FixedDeltaTime();
  Engine::Transform* t = transform.Get();
  const Engine::Vector3 position = t->Position();
  const Engine::Vector3 up = t->Up();
  Engine::Vector3 aim;
  if (Engine::Transform* target = homingSettings.target.Get()) {
    const Engine::Vector3 offset{homingSettings.targetLocalOffset.x, homingSettings.targetLocalOffset.y, 0};
    const Engine::Vector3 scale = target->LossyScale();
    aim =
        target->Position() + target->Rotation() * Engine::Vector3{offset.x * scale.x, offset.y * scale.y, 0};
  } else {
    aim = position + up * 10.0f;
  }
  const Engine::Vector3 d = aim - position;
  const float length = d.Magnitude();
  const Engine::Vector2 a =
      length > 0.00001f ? Engine::Vector2{d.x / length, d.y / length} : Engine::Vector2{};
  // The clamp keeps the blend from overshooting the aim: turnSpeed 5 and a step of 0.02 give s =
  // 0.1, so up (0, 1) with aim (1, 0) becomes (0.1, 0.9).
  const float s = std::clamp(homingSettings.turnSpeed * dt, 0.0f, 1.0f);
  const Engine::Vector2 newUp{up.x + (a.x - up.x) * s, up.y + (a.y - up.y) * s};
  Ossikern::Utils::LookAt2D(t, newUp);
  const float v =
      std::min(homingSettings.initialSpeed + homingSettings.acceleration * dt, homingSettings.maxSpeed);
  t->SetPosition(position + t->Up() * (dt * v));
}

void Projectile::FlyStraight() {
  Engine::Rigidbody2D* body = rb.Get();
  if (!body) return;
  if (lookAtDirection)
    Ossikern::Utils::LookAt2D(transform.Get(), body->Velocity() + body->Position() - _lastPos);
  if (speed > 0) body->MovePosition(body->Position() + direction * (speed * DeltaTime()));
}

void Projectile::OnTriggerEnter2D(Engine::Collider2D* other) {
  // Once _hits is full, further contacts are ignored, which keeps the write below in bounds.
  if (_numHits >= kMaxHits || !other) return;
  CharacterController* fighter = other->GetComponentInParent<CharacterController>();
  if (fighter && fighter->isPlayer == _sourceIsPlayer) return;
  if (numPiercing < _numHits) {
    Finish();
    return;
  }
  if (!fighter || fighter->Health() == 0) return;
  Engine::Transform* node = other->GetTransform();
  const auto seen = _hits.begin() + _numHits;
  if (std::find(_hits.begin(), seen, node) != seen) return;
  _hits[_numHits++] = node;
  hitData.velocity = {direction.x * speed, direction.y * speed, 0};
  fighter->Hit(hitData);
  // With numPiercing 1, the first hit leaves 1 < 1 false and the shot flies on; the second makes 1
  // < 2 true and ends it.
  if (numPiercing < _numHits) Finish();
}

}  // namespace Quorvel::Tamberlo
