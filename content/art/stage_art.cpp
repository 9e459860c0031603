/*
 * Paints the chest and camp scenery and the reward pictures out of layered shapes, back to front,
 * so a later layer covers an earlier one. The public functions hand CachedSprite a fixed key and a
 * lambda that fills a Picture and turns it into a sprite. Coordinates are pixels with y growing
 * upward. Standing pictures measure their shapes from a ground line and use that same line as the
 * pivot, so the two have to change together.
 */
#include "content/art/stage_art.h"

#include <cmath>

#include "content/art/draw.h"
#include "content/art/palette.h"

namespace Quorvel::Tamberlo::Content::Art {

using Engine::Color;
using Engine::Vector2;
using Palette::Darker;
using Palette::Hex;
using Palette::Lighter;

namespace {

constexpr Color kGold = Hex(0xF2C14E);
constexpr Color kStone = Hex(0x7D8291);
constexpr Color kCanvas = Hex(0xC9B48A);

// World pictures stand on their bottom centre.
std::shared_ptr<Engine::Sprite> Standing(const Picture& p, float footPixels) {
  // The pivot is a fraction of the picture, so the ground line in pixels is divided by the height:
  // the chest's 14 of 190 gives about 0.074. Whatever is painted below that line, such as the
  // lower part of the shadow, hangs under the object's position.
  return p.ToSprite({0.5f, footPixels / p.Height()});
}

}  // namespace

std::shared_ptr<Engine::Sprite> ChestSprite() {
  return CachedSprite("stage_chest", [] {
    Picture p(200, 190);
    const float foot = 14;
    const Shape body = Shape::RoundedRect({100, foot + 44}, {78, 44}, 8);
    // A rounded lid: the dome cut off where it meets the body.
    const Shape lid =
        (Shape::RoundedRect({100, foot + 104}, {82, 22}, 18) | Shape::Ellipse({100, foot + 116}, {82, 26})) -
        Shape::RoundedRect({100, foot + 70}, {90, 22}, 0);
    p.DrawShadow(Shape::Ellipse({100, foot + 2}, {86, 10}), {0, 0}, 8);
    p.DrawShaded(body, Palette::kWood);
    p.DrawShaded(lid, Lighter(Palette::kWood, 0.12f));
    // Planks, then the gold bands over them.
    for (float y : {foot + 30.0f, foot + 58.0f})
      p.Draw(Shape::Capsule({28, y}, {172, y}, 1.5f), Darker(Palette::kWood, 0.35f));
    for (float x : {44.0f, 156.0f}) {
      p.DrawOutlined(Shape::RoundedRect({x, foot + 44}, {9, 42}, 2), kGold, 3);
      p.DrawOutlined(Shape::RoundedRect({x, foot + 110}, {9, 30}, 2), kGold, 3);
    }
    // The lid is cut off at y 106 and the body ends at 102. This band covers 97 to 107 and comes
    // after both, which hides the seam.
    p.DrawOutlined(Shape::RoundedRect({100, foot + 88}, {84, 5}, 2), Darker(kGold, 0.15f), 3);
    // The lock, with its keyhole.
    const Shape plate = Shape::RoundedRect({100, foot + 80}, {16, 19}, 5);
    p.DrawShaded(plate, kGold, 4);
    p.Draw(Shape::Circle({100, foot + 84}, 4.5f) | Shape::Capsule({100, foot + 82}, {100, foot + 70}, 2.5f),
           Palette::kOutline);
    p.Draw(Shape::Ellipse({70, foot + 124}, {22, 6}), Color::White().WithAlpha(0.35f), 4);
    return Standing(p, foot);
  });
}

std::shared_ptr<Engine::Sprite> CampfireLogsSprite() {
  return CachedSprite("stage_campfire_logs", [] {
    Picture p(200, 90);
    const float foot = 16;
    p.DrawShadow(Shape::Ellipse({100, foot + 4}, {88, 12}), {0, 0}, 8);
    // Stones round the back, the logs crossed over the embers, stones at the front.
    for (int i = 0; i < 7; ++i) {
      // Seven stones from x 26 to about 174. They are 28 wide but only 24.7 apart, so the back row
      // has no gaps; odd ones sit 3 pixels higher.
      const float x = 26 + i * 24.7f;
      p.DrawShaded(Shape::Ellipse({x, foot + 14 + ((i % 2) ? 3.0f : 0.0f)}, {14, 10}), Darker(kStone, 0.1f),
                   4);
    }
    p.Draw(Shape::Ellipse({100, foot + 16}, {52, 10}), Palette::kEmber, 6);
    p.DrawShaded(Shape::Capsule({44, foot + 14}, {150, foot + 40}, 11), Palette::kWood, 4);
    p.DrawShaded(Shape::Capsule({156, foot + 14}, {50, foot + 40}, 11), Darker(Palette::kWood, 0.1f), 4);
    for (Vector2 end : {Vector2{150, foot + 40}, Vector2{50, foot + 40}})
      p.Draw(Shape::Circle(end, 7), Lighter(Palette::kWood, 0.35f));
    // The front stones cover y 12 to 32 and come last, so they overlap the lower log ends.
    for (int i = 0; i < 5; ++i) {
      const float x = 38 + i * 31;
      p.DrawShaded(Shape::Ellipse({x, foot + 6}, {15, 10}), kStone, 4);
    }
    return Standing(p, foot);
  });
}

std::shared_ptr<Engine::Sprite> FlameSprite() {
  return CachedSprite("stage_flame", [] {
    Picture p(140, 150);
    // A tongue is a disc with a triangle rising from its widest line to the tip, which lean shifts
    // sideways. For the main one, base (70, 10), width 42, height 136 and lean -6 put the disc's
    // centre at y 35.2 and the tip at (64, 146), just inside the 150-pixel picture.
    auto tongue = [](Vector2 base, float width, float height, float lean) {
      return Shape::Circle(base + Vector2{0, width * 0.6f}, width) |
             Shape::Polygon({base + Vector2{-width, width * 0.6f}, base + Vector2{width, width * 0.6f},
                             base + Vector2{lean, height}});
    };
    const Vector2 base{70, 10};
    const Shape outer = tongue(base, 42, 136, -6) | tongue(base + Vector2{-26, 2}, 22, 86, -18) |
                        tongue(base + Vector2{26, 2}, 22, 96, 14);
    // One glow for the joined shape; a glow for each tongue would add up where they overlap.
    p.DrawGlow(outer, Palette::kCampfire.WithAlpha(0.7f), 10);
    p.Draw(outer, Fill::Vertical(10, Hex(0xFF7A2E), 140, Hex(0xFF4A1C)));
    // The inner layers end lower, with tips at y 114 and 78, so the outer flame stays visible
    // above them.
    const Shape middle = tongue(base + Vector2{0, 4}, 28, 100, -3);
    p.Draw(middle, Fill::Vertical(10, Palette::kCampfire, 110, Hex(0xFF8A2E)), 2);
    p.Draw(tongue(base + Vector2{0, 6}, 15, 62, 2), Fill::Vertical(10, Hex(0xFFF6C8), 70, Hex(0xFFD46A)), 2);
    // The 10 here is base.y: change both, or the flame shifts against its object's position.
    return p.ToSprite({0.5f, 10.0f / 150});
  });
}

std::shared_ptr<Engine::Sprite> FireGlowSprite() {
  return CachedSprite("stage_fire_glow", [] {
    Picture p(240, 240);
    // The gradient reaches zero alpha at 118, the circle's own radius, so no edge shows.
    p.Draw(Shape::Circle({120, 120}, 118), Fill::Radial({120, 120}, 118, Palette::kCampfire.WithAlpha(0.55f),
                                                        Palette::kCampfire.WithAlpha(0)));
    // Half the density doubles the size in the world: 240 pixels cover what 480 would at the full
    // one.
    return p.ToSprite({0.5f, 0.5f}, kPixelsPerUnit / 2);
  });
}

std::shared_ptr<Engine::Sprite> TentSprite() {
  return CachedSprite("stage_tent", [] {
    Picture p(380, 300);
    const float foot = 16;
    p.DrawShadow(Shape::Ellipse({190, foot + 4}, {170, 14}), {0, 0}, 10);
    const Shape tent = Shape::Polygon({{22, foot}, {358, foot}, {214, foot + 250}, {166, foot + 250}});
    p.DrawShaded(tent, kCanvas);
    // The shaded side, the open flap and the pole over it.
    p.Draw(Shape::Polygon({{190, foot}, {358, foot}, {214, foot + 250}, {190, foot + 250}}),
           Darker(kCanvas, 0.18f).WithAlpha(0.7f), 2);
    // Comes after the shading, which starts at x 190 and would otherwise tint half of the opening.
    p.DrawOutlined(Shape::Polygon({{150, foot}, {230, foot}, {190, foot + 170}}), Hex(0x3B2A22), 4);
    p.DrawOutlined(Shape::Polygon({{150, foot}, {176, foot}, {190, foot + 170}}), Lighter(kCanvas, 0.1f), 3);
    p.DrawOutlined(Shape::Capsule({190, foot + 246}, {190, foot + 280}, 5), Palette::kWood, 3);
    p.DrawOutlined(Shape::Polygon({{194, foot + 280}, {236, foot + 270}, {194, foot + 260}}),
                   Palette::kDamage, 3);
    // At x 70 and 310 the sloping canvas reaches up to about y 99, so these creases, y 56 to 86,
    // stay on it.
    for (float x : {70.0f, 310.0f})
      p.Draw(Shape::Capsule({x, foot + 40}, {x, foot + 70}, 2), Darker(kCanvas, 0.4f));
    return Standing(p, foot);
  });
}

std::shared_ptr<Engine::Sprite> RewardRaysSprite() {
  return CachedSprite("stage_reward_rays", [] {
    Picture p(512, 512);
    const Vector2 c{256, 256};
    constexpr int kRays = 12;
    for (int i = 0; i < kRays; ++i) {
      // Twelve rays, 30 degrees apart. w is the half angle: 0.11 radians makes a ray about 12.6
      // degrees wide and leaves some 17 degrees open to the next.
      const float a = i * 6.2831853f / kRays, w = 0.11f;
      const Vector2 d1{std::cos(a - w), std::sin(a - w)}, d2{std::cos(a + w), std::sin(a + w)};
      p.Draw(Shape::Polygon({c, c + d1 * 250, c + d2 * 250}),
             Fill::Radial(c, 250, Palette::kCoin.WithAlpha(0.45f), Palette::kCoin.WithAlpha(0)), 3);
    }
    p.Draw(Shape::Circle(c, 140),
           Fill::Radial(c, 140, Color::White().WithAlpha(0.35f), Color::White().WithAlpha(0)));
    return p.ToSprite();
  });
}

std::shared_ptr<Engine::Sprite> GemSprite() {
  return CachedSprite("stage_gem", [] {
    Picture p(128, 128);
    // A crown over a pointed pavilion, cut into facets that catch the light from the upper left.
    const Vector2 l{14, 80}, r{114, 80}, tl{38, 106}, tr{90, 106}, bottom{64, 16};
    const Shape gem = Shape::Polygon({l, tl, tr, r, bottom});
    p.DrawShadow(gem, {0, -5}, 5);
    p.DrawGlow(gem, Palette::kGem.WithAlpha(0.4f), 10);
    p.DrawOutlined(gem, Palette::kGem);
    // With these inner corners at y 80 the six facets tile the outline without gaps. A corner that
    // moves has to move in each facet that shares it.
    const Vector2 ml{44, 80}, mr{84, 80};
    p.Draw(Shape::Polygon({l, tl, ml}), Lighter(Palette::kGem, 0.35f), 1.5f);
    p.Draw(Shape::Polygon({tl, tr, mr, ml}), Lighter(Palette::kGem, 0.55f), 1.5f);
    p.Draw(Shape::Polygon({tr, r, mr}), Palette::kGem, 1.5f);
    p.Draw(Shape::Polygon({l, ml, bottom}), Lighter(Palette::kGem, 0.15f), 1.5f);
    p.Draw(Shape::Polygon({ml, mr, bottom}), Darker(Palette::kGem, 0.1f), 1.5f);
    p.Draw(Shape::Polygon({mr, r, bottom}), Darker(Palette::kGem, 0.3f), 1.5f);
    p.DrawRing(gem, 3, Lighter(Palette::kGem, 0.6f).WithAlpha(0.6f));
    p.Draw(Shape::Ellipse({50, 96}, {8, 4}), Color::White().WithAlpha(0.8f), 2);
    return p.ToSprite();
  });
}

}  // namespace Quorvel::Tamberlo::Content::Art
