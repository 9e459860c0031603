#include "content/art/projectile_art.h"

#include "content/art/draw.h"
#include "content/art/palette.h"

namespace Quorvel::Tamberlo::Content::Art {

std::shared_ptr<Engine::Sprite> ShotSprite(ShotKind) {
  return CachedSprite("shot_stub", [] {
    Picture p(48, 24);
    p.DrawOutlined(Shape::Capsule({10, 12}, {38, 12}, 6), Palette::kSteel);
    return p.ToSprite();
  });
}

Engine::Ref<Engine::SpriteRenderer> BuildShot(Engine::SceneObject& root, ShotKind kind) {
  Engine::SceneObject* art = Engine::SceneObject::Create("Art", root.GetTransform());
  return art->AddComponentWith<Engine::SpriteRenderer>([kind](Engine::SpriteRenderer& s) {
    s.sprite = ShotSprite(kind);
    s.sortingOrder = kShotSortingOrder;
  });
}

}  // namespace Quorvel::Tamberlo::Content::Art
