/*
 * Paints the cave's tiles and lists them back to front for the environment builder. Each tile
 * function draws bottom layer first into a TilePicture in pixels, y upward, and hands the sprite
 * to CachedSprite under its own id. A night picture keeps the canvas size and pixels per unit of
 * its day tile, since it is laid straight over it; WallCrystal and kLantern hold the places both
 * must agree on. Scatter gets a different salt for each varied quantity, so sizes and positions
 * don't move in step.
 */
#include "content/art/palette.h"
#include "content/environments/environment_art.h"

namespace Quorvel::Tamberlo::Content::Art {

using Engine::Color;
using Engine::Vector2;
using Palette::Darker;
using Palette::Hex;
using Palette::Lighter;

namespace {

constexpr Color kDeep = Hex(0x15131F);
constexpr Color kRock = Hex(0x3D3852);
constexpr Color kStone = Hex(0x5A5470);
constexpr Color kCrystal = Hex(0x5FE3F2);
constexpr Color kAmethyst = Hex(0xB07CFF);

// A cluster of pointed crystals standing on `foot`, glowing.
void Crystals(TilePicture& p, Vector2 foot, float size, Color color) {
  // The union needs a shape to start from; a circle a tenth of a pixel in radius adds nothing
  // visible.
  Shape cluster = Shape::Circle(foot, 0.1f);
  // Both tables are multiples of `size`. At size 20 the left crystal's base lies 7 px left of the
  // foot, and its tip 9 px further left and 14 px up.
  const float lean[] = {-0.45f, 0, 0.4f};
  const float tall[] = {0.7f, 1.2f, 0.8f};
  for (int i = 0; i < 3; ++i) {
    const Vector2 base = foot + Vector2{(i - 1) * size * 0.35f, 0};
    const Vector2 tip = base + Vector2{lean[i] * size, tall[i] * size};
    const Vector2 side{size * 0.16f, 0};
    // Five corners: the shoulders are half the base's width and sit 0.15 of `size` below the tip,
    // so the sides taper gently before the point closes.
    cluster =
        cluster | Shape::Polygon({base - side, base + side, tip + side * 0.5f + Vector2{0, -size * 0.15f},
                                  tip, tip - side * 0.5f + Vector2{0, -size * 0.15f}});
  }
  // Glow, grown outline, then fill: the fill covers the outline's middle and leaves a 2.5 px rim.
  // Drawing the joined cluster at once keeps outlines from crossing where crystals overlap.
  p.DrawGlow(cluster, color.WithAlpha(0.45f), size * 0.9f);
  p.Draw(cluster.Grown(2.5f), Palette::kOutline);
  p.Draw(cluster, Fill::Vertical(foot.y, Darker(color, 0.25f), foot.y + size, Lighter(color, 0.45f)));
}

std::shared_ptr<Engine::Sprite> Backdrop() {
  return CachedSprite("caves_backdrop", [] {
    TilePicture p(512, 256);
    p.Draw(p.All(), Fill::Vertical(40, Hex(0x2A2540), 250, kDeep), 0);
    p.DrawGlow(Shape::Ellipse({256, 110}, {120, 30}), Hex(0x4A5FA0).WithAlpha(0.35f), 120);
    return p.ToSprite(32);
  });
}

// Foot of the i-th wall crystal, shared by the day and night walls so the glow stays on its
// crystal. For i from 0 to 6, x runs from 30 to below 486 and y from 40 to below 130.
Vector2 WallCrystal(int i) {
  return {30 + i * 72 + Scatter(i, 1) * 24, 40 + Scatter(i, 2) * 90};
}

// The far wall: layered strata with faint crystals in the gloom.
std::shared_ptr<Engine::Sprite> Wall() {
  return CachedSprite("caves_wall", [] {
    TilePicture p(512, 192);
    const Color bands[] = {Hex(0x2E2942), Hex(0x342F4A), Hex(0x2A263C)};
    // Ridges are filled below, so the bands go from the highest down (bases 180, 136, 92), each
    // covering the foot of the one before.
    for (int i = 0; i < 3; ++i)
      p.Draw(p.Ridge(180 - i * 44.0f, 9, 2 + i, i * 1.7f),
             Fill::Vertical(0, Darker(bands[i], 0.2f), 190 - i * 44.0f, bands[i]), 2);
    // A ridge minus the same ridge 4 px lower leaves a thin line along the contour. Waves and
    // phase must equal the band's, or the line drifts off its crest.
    for (int i = 0; i < 3; ++i)
      p.Draw(p.Ridge(176 - i * 44.0f, 9, 2 + i, i * 1.7f) - p.Ridge(172 - i * 44.0f, 9, 2 + i, i * 1.7f),
             Lighter(bands[i], 0.12f), 1.5f);
    // Odd crystals are amethyst, even ones cyan; WallNight repeats this parity so the glow has its
    // crystal's colour.
    for (int i = 0; i < 7; ++i)
      Crystals(p, WallCrystal(i), 9 + Scatter(i, 3) * 5, Mix(i % 2 ? kAmethyst : kCrystal, kRock, 0.35f));
    return p.ToSprite(40);
  });
}

// By night the wall's crystals shine out of the gloom.
std::shared_ptr<Engine::Sprite> WallNight() {
  return CachedSprite("caves_wall_night", [] {
    TilePicture p(512, 192);
    for (int i = 0; i < 7; ++i) {
      // The foot lifted by 6 px is about mid-height: at sizes 9 to 14 the tallest crystal rises
      // roughly 11 to 17 px.
      const Vector2 at = WallCrystal(i) + Vector2{0, 6};
      p.DrawGlow(Shape::Circle(at, 6), i % 2 ? kAmethyst : kCrystal.WithAlpha(0.55f), 26);
    }
    return p.ToSprite(40);
  });
}

// The ceiling with its hanging stalactites.
std::shared_ptr<Engine::Sprite> Ceiling() {
  return CachedSprite("caves_ceiling", [] {
    TilePicture p(512, 160);
    // Taking the ridge away from a block leaves the rock above it. The block passes both ends, so
    // it counts as repeating by itself, and its top at 200 lies beyond the 160 px canvas, where no
    // outline shows.
    const Shape ceiling =
        Shape::Polygon({{-16, 200}, {528, 200}, {528, 0}, {-16, 0}}) - p.Ridge(92, 10, 3, 0.5f);
    // The stalactites first, so the ceiling's edge runs over their roots.
    Shape drops = Shape::Circle({256, 200}, 1);
    // The union's starting circle at y 200 is off the canvas. The drops stay a shape of their own,
    // apart from the self-repeating ceiling, so that they are wrapped like other decorations.
    for (int i = 0; i < 11; ++i) {
      const float x = 26 + i * 45.5f + Scatter(i, 4) * 10;
      // RidgeAt must get the same numbers as the ceiling's Ridge. The 6 px put the root inside the
      // rock, which is painted over it next.
      const float top = p.RidgeAt(x, 92, 10, 3, 0.5f) + 6;
      const float w = 9 + Scatter(i, 5) * 9, len = 30 + Scatter(i, 6) * 50;
      drops = drops |
              Shape::Polygon(
                  {{x - w, top}, {x + w, top}, {x + w * 0.15f, top - len}, {x - w * 0.2f, top - len + 4}});
    }
    p.DrawShaded(drops, Darker(kRock, 0.08f), 3);
    p.DrawShaded(ceiling, kRock, 3);
    for (int i = 0; i < 5; ++i) {  // drips catching the light
      const float x = 40 + i * 100 + Scatter(i, 7) * 30;
      p.Draw(Shape::Circle({x, p.RidgeAt(x, 92, 10, 3, 0.5f) - 6}, 2.5f), kCrystal.WithAlpha(0.7f));
    }
    return p.ToSprite(40);
  });
}

// Centre of the lantern in both pillar tiles. The post and its arm are placed by literal
// coordinates, so moving this point means moving them too.
constexpr Vector2 kLantern{300, 132};

// Rock pillars, crystal clusters and a hanging lantern that lights the way.
std::shared_ptr<Engine::Sprite> Pillars() {
  return CachedSprite("caves_pillars", [] {
    TilePicture p(512, 192);
    p.Draw(p.Ridge(54, 10, 3, 1.1f), Fill::Vertical(0, Darker(kRock, 0.3f), 60, kRock), 1.5f);
    for (int i = 0; i < 4; ++i) {
      const float x = 60 + i * 128 + Scatter(i, 8) * 30;
      const float w = 20 + Scatter(i, 9) * 14, h = 90 + Scatter(i, 10) * 70;
      p.DrawShaded(
          Shape::Polygon({{x - w, 40}, {x + w, 40}, {x + w * 0.3f, 40 + h}, {x - w * 0.25f, 40 + h * 0.92f}}),
          Mix(kRock, kStone, 0.4f), 3);
      // The last cluster may stand past the right end: x 474, w 34 and the 12 px give 520 on a 512
      // px tile. Wrapping paints the rest at the left.
      Crystals(p, {x + w + 12, 48}, 20 + Scatter(i, 11) * 10, i % 2 ? kAmethyst : kCrystal);
    }
    // The lantern on its post, with its warm pool of light.
    const Vector2 lamp = kLantern;
    // The glow goes first so that the post and lantern stand out in front of it.
    p.DrawGlow(Shape::Circle(lamp, 10), Palette::kCampfire.WithAlpha(0.5f), 70);
    p.DrawShaded(Shape::Capsule({270, 40}, {270, 150}, 4), Palette::kWood, 2.5f);
    p.DrawShaded(Shape::Capsule({270, 150}, {300, 150}, 3), Palette::kWood, 2.5f);
    // The hook runs down to 142, 2 px below the lantern's top at 132 + 12 = 144, so no gap opens
    // between them.
    p.Draw(Shape::Capsule({300, 150}, {300, 142}, 1.5f), Palette::kOutline);
    p.DrawShaded(Shape::RoundedRect(lamp, {9, 12}, 3), Hex(0x4A4050), 2.5f);
    p.Draw(Shape::RoundedRect(lamp, {6, 8}, 2), Fill::Radial(lamp, 9, Hex(0xFFF1B8), Palette::kCampfire));
    return p.ToSprite(48);
  });
}

// By night the lantern burns brighter and throws a wider pool of light.
std::shared_ptr<Engine::Sprite> PillarsNight() {
  return CachedSprite("caves_pillars_night", [] {
    TilePicture p(512, 192);
    // Just the light is painted here; the post and casing show through from the day tile beneath.
    p.DrawGlow(Shape::Circle(kLantern, 10), Palette::kCampfire.WithAlpha(0.6f), 110);
    p.Draw(Shape::RoundedRect(kLantern, {6, 8}, 2),
           Fill::Radial(kLantern, 9, Hex(0xFFF1B8), Palette::kCampfire));
    return p.ToSprite(48);
  });
}

std::shared_ptr<Engine::Sprite> Ground() {
  return CachedSprite("caves_ground", [] {
    TilePicture p(512, 176);
    p.Draw(p.Ridge(160, 5, 5, 0.8f), Fill::Vertical(0, kDeep, 160, kStone), 1.5f);
    p.Draw(p.Ridge(160, 5, 5, 0.8f) - p.Ridge(152, 5, 5, 0.8f), Lighter(kStone, 0.25f), 1.5f);
    // Two ridges with different waves give the path edges that wander apart. At 80 px a unit and a
    // bottom of -1.7, the fighters' feet fall on row 136, inside this band of about 110 to 148.
    p.Draw(p.Ridge(148, 3, 3, 2.2f) - p.Ridge(110, 3, 4, 0.3f),
           Fill::Vertical(110, Darker(kStone, 0.12f), 148, Lighter(kStone, 0.08f)), 4);  // the worn path
    // Each pass sets one stone in the rock below the path (y 20 to 90) and one pebble on it (116
    // to 144).
    for (int i = 0; i < 18; ++i) {
      const float x = 14 + i * 28.4f + Scatter(i, 12) * 12;
      p.DrawShaded(
          Shape::Ellipse({x, 20 + Scatter(i, 13) * 70}, {8 + Scatter(i, 14) * 8, 5 + Scatter(i, 15) * 3}),
          Mix(kRock, kStone, Scatter(i, 16)), 2);
      p.Draw(Shape::Ellipse({x + 7, 116 + Scatter(i, 17) * 28}, {3 + Scatter(i, 18) * 2, 2}),
             Darker(kStone, 0.35f));
    }
    for (int i = 0; i < 4; ++i)
      Crystals(p, {50 + i * 128 + Scatter(i, 19) * 40, 156}, 14 + Scatter(i, 20) * 6,
               i % 2 ? kCrystal : kAmethyst);
    return p.ToSprite(80);
  });
}

}  // namespace

// The order here becomes the drawing order, so a new row must go in at its depth. Factors fall
// from 1 at the back to 0 at the ground.
std::vector<EnvironmentLayer> CavesLayers() {
  return {
      {"Backdrop", Backdrop(), 1, -1.5f},  {"Wall", Wall(), 0.7f, -0.6f, WallNight()},
      {"Ceiling", Ceiling(), 0.55f, 2.7f}, {"Pillars", Pillars(), 0.35f, -0.6f, PillarsNight()},
      {"Ground", Ground(), 0, -1.7f},
  };
}

}  // namespace Quorvel::Tamberlo::Content::Art
