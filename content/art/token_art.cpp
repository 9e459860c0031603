/*
 * Paints the four token pictures on a 128-pixel square and hangs one on a scene object. BuildToken
 * gets its picture from TokenSprite, which goes through CachedSprite, with Make as the drawing
 * step behind it. Shapes are placed as offsets from the common centre, with the glow first and the
 * highlights late.
 */
#include "content/art/token_art.h"

#include "content/art/draw.h"
#include "content/art/palette.h"
#include "content/art/world_parts.h"

namespace Quorvel::Tamberlo::Content::Art {

using Engine::Color;
using Engine::Vector2;
using Palette::Hex;
using Palette::Lighter;

namespace {

constexpr int kSize = 128;
constexpr Vector2 kCenter{kSize * 0.5f, kSize * 0.5f};

// The cases paint into the same picture, which becomes a sprite after the switch. There is no
// default: a kind added without a case gets nothing drawn.
std::shared_ptr<Engine::Sprite> Make(TokenKind kind) {
  Picture p(kSize, kSize);
  const Vector2 c = kCenter;
  switch (kind) {
    case TokenKind::Freeze: {
      // A long crystal with two short ones at its foot.
      auto crystal = [&](Vector2 base, Vector2 dir, float length, float half) {
        // n is dir turned a quarter to the left, so dir must have length 1, as (0.6, 0.8) does, or
        // the width would scale too. The sides run straight for three quarters of the length: the
        // big crystal has its shoulders 49.5 up and its tip 66 up.
        const Vector2 n{-dir.y, dir.x};
        return Shape::Polygon({base + n * half, base + dir * (length * 0.75f) + n * half, base + dir * length,
                               base + dir * (length * 0.75f) - n * half, base - n * half, base - dir * 6});
      };
      const Vector2 foot = c + Vector2{0, -30};
      const Shape big = crystal(foot, {0, 1}, 66, 14);
      const Shape left = crystal(foot + Vector2{-6, 4}, Vector2{-0.6f, 0.8f}, 38, 9);
      const Shape right = crystal(foot + Vector2{6, 4}, Vector2{0.6f, 0.8f}, 38, 9);
      p.DrawGlow(big | left | right, Palette::kFreeze.WithAlpha(0.6f), 14);
      // The big crystal comes last and covers the feet of the small ones.
      for (const Shape* s : {&left, &right, &big}) p.DrawShaded(*s, Palette::kFreeze, 4);
      p.Draw(Shape::Capsule(foot + Vector2{-4, 8}, foot + Vector2{-4, 46}, 3),
             Color::White().WithAlpha(0.8f));
      break;
    }
    case TokenKind::Vampire: {
      // A drop of blood with a white fang on it.
      const Shape drop =
          Shape::Circle(c + Vector2{0, -10}, 26) |
          Shape::Polygon({c + Vector2{-22, -2}, c + Vector2{22, -2}, c + Vector2{0, 42}}).Grown(2);
      // Grown by 2, the triangle's lower corners reach 25.4 pixels from the disc's centre, inside
      // its radius of 26, so they don't stick out of the drop.
      p.DrawGlow(drop, Palette::kBlood.WithAlpha(0.55f), 14);
      p.DrawShaded(drop, Palette::kBlood);
      p.DrawOutlined(Shape::Polygon({c + Vector2{-8, 6}, c + Vector2{8, 6}, c + Vector2{2, -20}}).Grown(1),
                     Color::White(), 3);
      p.Draw(Shape::Ellipse(c + Vector2{-12, -4}, {5, 8}), Color::White().WithAlpha(0.55f), 3);
      break;
    }
    case TokenKind::Armor: {
      const Shape shield = Shape::Polygon({c + Vector2{-30, 32}, c + Vector2{30, 32}, c + Vector2{28, -4},
                                           c + Vector2{0, -38}, c + Vector2{-28, -4}})
                               .Grown(3);
      p.DrawGlow(shield, Palette::kGem.WithAlpha(0.45f), 14);
      p.DrawShaded(shield, Hex(0x3E6FD8));
      p.DrawRing(shield, 6, Hex(0xF2C14E));
      p.DrawShaded(Shape::Capsule(c + Vector2{0, 22}, c + Vector2{0, -22}, 4), Palette::kSteel, 3);
      p.DrawShaded(Shape::Capsule(c + Vector2{-16, 8}, c + Vector2{16, 8}, 4), Palette::kSteel, 3);
      break;
    }
    case TokenKind::Item: {
      const Shape orb = Shape::Circle(c, 22);
      p.DrawGlow(orb, Palette::kBall.WithAlpha(0.7f), 24);
      p.DrawOutlined(orb, Fill::Radial(c + Vector2{-7, 8}, 28, Color::White(), Palette::kBall), 4);
      p.Draw(Shape::Ellipse(c + Vector2{-8, 10}, {7, 5}), Color::White().WithAlpha(0.8f), 3);
      break;
    }
  }
  return p.ToSprite();
}

}  // namespace

std::shared_ptr<Engine::Sprite> TokenSprite(TokenKind kind) {
  return CachedSprite("token_" + std::to_string(static_cast<int>(kind)), [kind] { return Make(kind); });
}

Engine::Ref<Engine::SpriteRenderer> BuildToken(Engine::SceneObject& root, TokenKind kind) {
  // The child sits at the root's origin on layer 0, whatever the root's layer. A second call adds
  // a second "Art" child.
  return World::Draw(*World::Child("Art", root.GetTransform()), TokenSprite(kind), kTokenSortingOrder);
}

}  // namespace Quorvel::Tamberlo::Content::Art
