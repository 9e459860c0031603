#include "content/effects/effect_templates.h"

#include <cmath>
#include <span>

#include "content/art/effect_art.h"
#include "content/effects/effect_lifetime.h"
#include "engine/core/transform.h"
#include "tamberlo/assets/template_registry.h"

namespace Quorvel::Tamberlo::Content {

namespace {

using Art::EffectKind;
using Engine::Vector3;
using Track = EffectLifetime::Track;

// A child sprite of the effect, turned by `degrees`, and its track (placement and fade left to the caller).
Track Part(Engine::SceneObject& root, EffectKind kind, int order, float degrees = 0) {
  Engine::SceneObject* part = Engine::SceneObject::Create("Part", root.GetTransform());
  part->GetTransform()->SetLocalEulerAngles({0, 0, degrees});
  Track track;
  track.sprite = part->AddComponentWith<Engine::SpriteRenderer>([kind, order](Engine::SpriteRenderer& s) {
    s.sprite = Art::EffectSprite(kind);
    s.sortingOrder = Art::kEffectSortingOrder + order;
  });
  return track;
}

Vector3 Uniform(float s) {
  return {s, s, 1};
}

// Sparks flying out from the centre at the given angles.
void AddSparks(EffectLifetime& effect, Engine::SceneObject& root, EffectKind kind,
               std::span<const float> degrees, float from, float to) {
  for (const float d : degrees) {
    const float a = d * Engine::kPi / 180;
    const Vector3 direction{std::cos(a), std::sin(a), 0};
    Track spark = Part(root, kind, 1, d);
    spark.fromPosition = direction * from;
    spark.toPosition = direction * to;
    spark.toScale = Uniform(0.35f);
    spark.fadeFrom = 0.4f;
    effect.tracks.push_back(spark);
  }
}

// A star that swells and fades, a ring running out and eight sparks, about 0.4 s.
void BuildHit(Engine::SceneObject& root) {
  auto* effect = root.AddComponentWith<EffectLifetime>([](EffectLifetime& e) { e.lifetime = 0.4f; });
  Track ring = Part(root, EffectKind::Ring, 0);
  ring.fromScale = Uniform(0.3f);
  ring.toScale = Uniform(1.5f);
  ring.alpha = 0.9f;
  effect->tracks.push_back(ring);
  constexpr float kSparks[] = {22.5f, 67.5f, 112.5f, 157.5f, 202.5f, 247.5f, 292.5f, 337.5f};
  AddSparks(*effect, root, EffectKind::CriticalSpark, kSparks, 0.15f, 0.85f);
  Track star = Part(root, EffectKind::Star, 2);
  star.fromScale = Uniform(0.35f);
  star.toScale = Uniform(1.25f);
  star.ease = Engine::Ease::OutBack;
  star.fadeFrom = 0.3f;
  effect->tracks.push_back(star);
}

// A bolt from above onto the target's feet, thinning as it fades, a flash and sparks at its foot, 0.35 s.
void BuildLightning(Engine::SceneObject& root) {
  auto* effect = root.AddComponentWith<EffectLifetime>([](EffectLifetime& e) { e.lifetime = 0.35f; });
  Track bolt = Part(root, EffectKind::Bolt, 0);
  bolt.toScale = {0.45f, 1, 1};
  bolt.fadeFrom = 0.35f;
  effect->tracks.push_back(bolt);
  Track flash = Part(root, EffectKind::BoltFlash, 1);
  flash.fromScale = Uniform(0.5f);
  flash.toScale = Uniform(1.3f);
  flash.fadeFrom = 0.2f;
  effect->tracks.push_back(flash);
  constexpr float kSparks[] = {15, 55, 90, 125, 165};
  AddSparks(*effect, root, EffectKind::LightningSpark, kSparks, 0.05f, 0.6f);
}

}  // namespace

void RegisterEffectTemplates() {
  TemplateRegistry::Register("effect_hit", BuildHit);
  TemplateRegistry::Register("effect_lightning", BuildLightning);
}

}  // namespace Quorvel::Tamberlo::Content
