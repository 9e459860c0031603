/*
 * Plays an effect by restarting its clock on enable, advancing it each update, placing every track
 * from the elapsed fraction and retiring the object at the end.
 */
#include "content/effects/effect_lifetime.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "ossikern/pool/pool_item.h"
#include "tamberlo/level/level_controller_base.h"

namespace Quorvel::Tamberlo::Content {

namespace {

float StepTime() {
  const LevelControllerBase* level = LevelControllerBase::Current();
  return level && level->TimeController() ? level->DeltaTime() : Engine::Time::DeltaTime();
}

}  // namespace

void EffectLifetime::OnEnable() {
  _elapsed = 0;
  Apply(0);
}

void EffectLifetime::OnUpdate() {
  _elapsed += StepTime();
  // Checked before the division, so a lifetime of 0 retires at once.
  if (_elapsed >= lifetime) {
    Ossikern::PoolItem::Retire(Object(), Ossikern::PoolItem::Otherwise::Deactivate);
    return;
  }
  Apply(_elapsed / lifetime);
}

void EffectLifetime::Apply(float progress) {
  for (const Track& track : tracks) {
    Engine::SpriteRenderer* sprite = track.sprite.Get();
    // A track whose sprite is gone is skipped; the others play on.
    if (!sprite) continue;
    const float t = Engine::ApplyEase(track.ease, progress);
    Engine::Transform* transform = sprite->GetTransform();
    transform->SetLocalPosition(Engine::Vector3::LerpUnclamped(track.fromPosition, track.toPosition, t));
    transform->SetLocalScale(Engine::Vector3::LerpUnclamped(track.fromScale, track.toScale, t));
    // Fading follows plain progress, not the eased value: with fadeFrom 0.5, progress 0.75 gives
    // half of `alpha`.
    sprite->color.a = track.alpha * (1 - Engine::InverseLerp(track.fadeFrom, 1, progress));
  }
}

}  // namespace Quorvel::Tamberlo::Content
