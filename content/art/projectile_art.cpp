/*
 * Draws one sprite per kind of shot and attaches it to a shot object. The sword and the arrow are
 * drawn shape by shape, while the bolt, glob and ember share Comet with different sizes and
 * colours. BuildShot asks ShotSprite for the picture, and ShotSprite goes through a cache keyed by
 * the kind.
 */
#include "content/art/projectile_art.h"

#include "content/art/draw.h"
#include "content/art/palette.h"
#include "content/art/world_parts.h"

namespace Quorvel::Tamberlo::Content::Art {

using Engine::Color;
using Engine::Vector2;
using Palette::Hex;

namespace {

// A round head with a tapering tail behind it, glowing: the bolt, glob and ember differ in colour and size.
std::shared_ptr<Engine::Sprite> Comet(float radius, Color core, Color body, Color glow, bool outlined) {
  // All sizes follow from the radius. At 15 the tail is 48, the picture 118 by 70 and the head's
  // centre (83, 35), which leaves 20 free in front of the head for the glow. The pivot then falls
  // at 83 / 118 = 0.70 of the width.
  const float tail = radius * 3.2f;
  const int width = static_cast<int>(tail + radius * 2 + 40), height = static_cast<int>(radius * 2 + 40);
  Picture p(width, height);
  const Vector2 head{width - radius - 20, height * 0.5f};
  const Shape shape =
      Shape::Circle(head, radius) | Shape::Capsule(head, head - Vector2{tail, 0}, radius * 0.8f, 2);
  p.DrawGlow(shape, glow, 16);
  if (outlined)
    p.DrawShaded(shape, body, 4);
  else
    p.Draw(shape, Fill::Radial(head, tail + radius, body, body.WithAlpha(0.2f)));
  p.Draw(Shape::Circle(head + Vector2{radius * 0.1f, radius * 0.1f}, radius * 0.55f),
         Fill::Radial(head + Vector2{radius * 0.25f, radius * 0.3f}, radius * 0.6f, Color::White(), core), 2);
  // The pivot sits at the head's centre, where the shot's body is.
  return p.ToSprite({head.x / width, 0.5f});
}

std::shared_ptr<Engine::Sprite> Make(ShotKind kind) {
  switch (kind) {
    case ShotKind::Sword: {
      Picture p(160, 60);
      const float y = 30;
      p.DrawShaded(Shape::Polygon({{44, y - 7}, {122, y - 6}, {148, y}, {122, y + 6}, {44, y + 7}}),
                   Palette::kSteel, 4);
      p.Draw(Shape::Capsule({50, y}, {120, y}, 1.5f), Palette::Darker(Palette::kSteel, 0.3f));
      p.DrawShaded(Shape::Capsule({22, y}, {40, y}, 5), Hex(0x6B3F22), 4);
      p.DrawShaded(Shape::Capsule({41, y - 16}, {41, y + 16}, 5), Hex(0xF2C14E), 4);
      p.DrawShaded(Shape::Circle({20, y}, 6.5f), Hex(0xF2C14E), 4);
      // Speed lines trail the flying blade.
      for (float dy : {-11.0f, 11.0f})
        p.Draw(Shape::Capsule({6, y + dy}, {36, y + dy}, 1, 2.5f), Engine::Color::White().WithAlpha(0.5f), 3);
      // The pivot is at x 88 of 160, on the blade, so the sword turns about a point ahead of its
      // guard.
      return p.ToSprite({0.55f, 0.5f});
    }
    case ShotKind::Arrow: {
      Picture p(130, 30);
      const float y = 15;
      p.Draw(Shape::Capsule({8, y}, {40, y}, 3), Color::White().WithAlpha(0.35f), 4);
      p.DrawOutlined(Shape::Capsule({16, y}, {104, y}, 2.5f), Palette::kWood, 3);
      p.DrawShaded(Shape::Polygon({{100, y - 8}, {124, y}, {100, y + 8}, {104, y}}), Palette::kSteel, 3);
      p.DrawOutlined(Shape::Polygon({{10, y - 8}, {30, y - 2}, {30, y + 2}, {10, y + 8}, {16, y}}),
                     Palette::kDamage, 3);
      return p.ToSprite({0.6f, 0.5f});
    }
    case ShotKind::Bolt:
      return Comet(15, Palette::kGem, Palette::kMagic, Palette::kMagic.WithAlpha(0.7f), false);
    case ShotKind::Glob:
      return Comet(16, Palette::Lighter(Palette::kGlob, 0.5f), Palette::kGlob,
                   Palette::kGlob.WithAlpha(0.45f), true);
    case ShotKind::Ember:
      return Comet(13, Palette::kLightning, Palette::kEmber, Palette::kCritical.WithAlpha(0.7f), false);
  }
  // All five kinds return above, so only a value outside the enum gets a null sprite.
  return nullptr;
}

}  // namespace

std::shared_ptr<Engine::Sprite> ShotSprite(ShotKind kind) {
  // The enum's number makes the key, so Arrow becomes "shot_1" and no two kinds share a picture.
  return CachedSprite("shot_" + std::to_string(static_cast<int>(kind)), [kind] { return Make(kind); });
}

Engine::Ref<Engine::SpriteRenderer> BuildShot(Engine::SceneObject& root, ShotKind kind) {
  return World::Draw(*World::Child("Art", root.GetTransform()), ShotSprite(kind), kShotSortingOrder);
}

}  // namespace Quorvel::Tamberlo::Content::Art
