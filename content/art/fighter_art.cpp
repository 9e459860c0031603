#include "content/art/fighter_art.h"

#include "content/art/draw.h"
#include "content/art/palette.h"

namespace Quorvel::Tamberlo::Content::Art {

namespace {

std::shared_ptr<Engine::AnimationClip> Clip(const char* name, float length, bool loop) {
  auto clip = std::make_shared<Engine::AnimationClip>(name, length, loop);
  clip->SetCurve("Figure", Engine::AnimatedProperty::LocalPositionY, Engine::Curve::Linear(0, 0, length, 0));
  return clip;
}

}  // namespace

FighterArt BuildFighter(Engine::SceneObject& root, FighterKind) {
  FighterArt art;
  art.height = 1.4f;
  Engine::SceneObject* figure = Engine::SceneObject::Create("Figure", root.GetTransform());
  art.figure = figure->GetTransform();
  Engine::SceneObject* body = Engine::SceneObject::Create("Body", figure->GetTransform());
  body->AddComponentWith<Engine::SpriteRenderer>([](Engine::SpriteRenderer& s) {
    s.sprite = CachedSprite("fighter_stub", [] {
      Picture p(96, 224);
      p.DrawOutlined(Shape::RoundedRect({48, 112}, {40, 104}, 30), Palette::kSteel);
      return p.ToSprite({0.5f, 0});
    });
  });
  Engine::SceneObject* muzzle = Engine::SceneObject::Create("Muzzle", figure->GetTransform());
  muzzle->GetTransform()->SetLocalPosition({0.3f, 1, 0});
  art.muzzle = muzzle->GetTransform();
  art.idle = Clip("idle", 1, true);
  art.walk = Clip("walk", 0.5f, true);
  art.attack = Clip("attack", 0.5f, false);
  art.death = Clip("death", 0.8f, false);
  art.sortingGroup = root.AddComponent<Engine::SortingGroup>();
  art.hitFlash = figure->AddComponent<Engine::HitFlash>();
  Engine::Animation* animation = root.AddComponent<Engine::Animation>();
  for (const auto& clip : {art.idle, art.walk, art.attack, art.death}) animation->AddClip(clip);
  art.animation = animation;
  return art;
}

std::optional<FighterKind> FighterKindFromName(std::string_view name) {
  if (name == "knight") return FighterKind::Knight;
  if (name == "archer") return FighterKind::Archer;
  if (name == "mage") return FighterKind::Mage;
  if (name == "goblin") return FighterKind::Goblin;
  if (name == "spitter") return FighterKind::Spitter;
  return std::nullopt;
}

}  // namespace Quorvel::Tamberlo::Content::Art
