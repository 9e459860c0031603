#include "content/art/projectile_art.h"
#include "content/fighters/fighter_templates.h"
#include "engine/physics/physics.h"
#include "ossikern/utils.h"
#include "tamberlo/assets/template_registry.h"
#include "tamberlo/character/projectile.h"

namespace Quorvel::Tamberlo::Content {

namespace {

using Art::ShotKind;

struct ShotDesign {
  const char* id;
  ShotKind kind;
  bool homing;
  float radius;
  Projectile::HomingSettings steering;
};

// Hero shots fly straight (their throw sets speed and direction); the glob and the ember home on their
// target.
const ShotDesign kShots[] = {
    {"projectile_sword", ShotKind::Sword, false, 0.25f, {}},
    {"projectile_arrow", ShotKind::Arrow, false, 0.18f, {}},
    {"projectile_bolt", ShotKind::Bolt, false, 0.25f, {}},
    {"projectile_glob", ShotKind::Glob, true, 0.2f, {{}, {}, 5, 6, 0, 6}},
    {"projectile_ember", ShotKind::Ember, true, 0.22f, {{}, {}, 6, 9, 0, 9}},
};

void BuildShot(Engine::SceneObject& root, const ShotDesign& design) {
  root.SetLayer(kShotLayer);
  // The art points along +x; a projectile turns its up axis along its flight.
  Art::BuildShot(root, design.kind);
  Ossikern::Utils::FindChildDeep(root.GetTransform(), "Art")->SetLocalEulerAngles({0, 0, 90});
  auto* body = root.AddComponent<Engine::Rigidbody2D>();
  body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
  auto* collider = root.AddComponent<Engine::CircleCollider2D>();
  collider->SetRadius(design.radius);
  collider->SetIsTrigger(true);
  auto* projectile = root.AddComponent<Projectile>();
  projectile->isHoming = design.homing;
  projectile->homingSettings = design.steering;
  projectile->lookAtDirection = true;
}

}  // namespace

void RegisterProjectileTemplates() {
  for (const ShotDesign& design : kShots)
    TemplateRegistry::Register(design.id, [&design](Engine::SceneObject& root) { BuildShot(root, design); });
}

}  // namespace Quorvel::Tamberlo::Content
