/*
 * Draws the menu's pictures from simple shapes, in pixels with y pointing up. A drawing function
 * makes a Picture, paints it from back to front, so a later shape covers an earlier one, and turns
 * it into a sprite. Most of the public functions go through CachedSprite with a text key naming
 * the picture, so equal requests share one sprite; DrawItemIcon skips the cache. Shapes are joined
 * with |, cut with - and clipped with &, and a shadow is often cast by the joined outline so that
 * the parts throw a single one.
 */
#include "content/menu/menu_art.h"

#include <cmath>
#include <string>

#include "content/art/draw.h"
#include "content/art/palette.h"

namespace Quorvel::Tamberlo::Content::Art {

using Engine::Color;
using Engine::Vector2;
using Palette::Darker;
using Palette::Hex;
using Palette::Lighter;

namespace {

// Names a sized picture by all that shapes it: kind, size, colour and up to two measures. Three
// decimals tell neighbouring 8-bit colour steps (about 0.004) apart, but the measures are rounded
// to one decimal, so radii of 24.01 and 24.04 would share a sprite. A new parameter that changes
// the drawing must go into the key too.
std::string Key(const char* kind, Engine::Vector2Int size, Color color, float a, float b = 0) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "menu_%s_%dx%d_%.3f_%.3f_%.3f_%.3f_%.1f_%.1f", kind, size.x, size.y,
                color.r, color.g, color.b, color.a, a, b);
  return buffer;
}

// A rectangle centred in the picture and pulled in by `inset` on all sides. The radius shrinks by
// the same amount, which keeps nested corners concentric: a 420x116 pill of radius 58 at inset 6
// gets a half height of 52 and a radius of 52, still a full round end. An inset beyond the radius
// gives square corners.
Shape Rounded(Engine::Vector2Int size, float inset, float radius) {
  const Vector2 half{size.x * 0.5f - inset, size.y * 0.5f - inset};
  return Shape::RoundedRect({size.x * 0.5f, size.y * 0.5f}, half, std::max(0.0f, radius - inset));
}

// A five-pointed star around `c`.
Shape Star(Vector2 c, float outer, float inner) {
  std::vector<Vector2> points;
  // Ten corners 36 degrees apart, starting straight up; even ones lie on the outer radius and odd
  // ones on the inner, so the first is the top point.
  for (int i = 0; i < 10; ++i) {
    const float a = 3.14159265f / 2 + i * 3.14159265f / 5;
    const float r = i % 2 ? inner : outer;
    points.push_back(c + Vector2{std::cos(a) * r, std::sin(a) * r});
  }
  return Shape::Polygon(points);
}

// Offsets are from the centre of a 160 px square. A new icon needs a case of its own here, since a
// value without one comes back as a picture with nothing drawn.
std::shared_ptr<Engine::Sprite> DrawIcon(MenuIcon icon) {
  constexpr int kSize = 160;
  Picture p(kSize, kSize);
  const Vector2 c{kSize * 0.5f, kSize * 0.5f};
  switch (icon) {
    case MenuIcon::Coin: {
      const Shape coin = Shape::Circle(c, 62);
      p.DrawShadow(coin);
      p.DrawShaded(coin, Palette::kCoin, 6);
      p.DrawRing(Shape::Circle(c, 44), 6, Darker(Palette::kCoin, 0.25f));
      p.Draw(Star(c, 28, 12), Lighter(Palette::kCoin, 0.5f));
      break;
    }
    case MenuIcon::Gem: {
      const Shape gem = Shape::Polygon({c + Vector2{-58, 20}, c + Vector2{-30, 52}, c + Vector2{30, 52},
                                        c + Vector2{58, 20}, c + Vector2{0, -60}});
      p.DrawShadow(gem);
      p.DrawShaded(gem, Palette::kGem, 6);
      p.Draw(Shape::Polygon({c + Vector2{-30, 20}, c + Vector2{30, 20}, c + Vector2{0, -46}}),
             Lighter(Palette::kGem, 0.35f));
      p.Draw(Shape::Polygon({c + Vector2{-24, 46}, c + Vector2{-8, 46}, c + Vector2{-22, 24}}),
             Color::White().WithAlpha(0.8f));
      break;
    }
    case MenuIcon::Heroes: {
      // A helmet with a plume.
      const Shape helmet =
          Shape::Circle(c + Vector2{0, -6}, 50) - Shape::RoundedRect(c + Vector2{0, -64}, {70, 20}, 0);
      p.DrawShadow(helmet);
      // The plume goes before the helmet, which then hides its root at the crown. The helmet is a
      // circle with its bottom cut flat 44 below the centre.
      p.DrawShaded(Shape::Capsule(c + Vector2{0, 44}, c + Vector2{26, 66}, 12), Palette::kDamage, 5);
      p.DrawShaded(helmet, Palette::kSteel, 6);
      p.Draw(Shape::RoundedRect(c + Vector2{0, -14}, {36, 7}, 4), Palette::kOutline);
      p.Draw(Shape::RoundedRect(c + Vector2{0, -28}, {5, 14}, 3), Palette::kOutline);
      break;
    }
    case MenuIcon::Adventure: {
      // Crossed swords.
      for (float side : {-1.0f, 1.0f}) {
        const Vector2 hilt = c + Vector2{side * 40, -44};
        const Vector2 tip = c + Vector2{-side * 44, 54};
        p.DrawShadow(Shape::Capsule(hilt, tip, 11, 6));
        p.DrawShaded(Shape::Capsule(hilt, tip, 11, 6), Palette::kSteel, 5);
        // The guard and pommel are placed along the blade's own direction, so they turn with it:
        // the guard crosses 14 px up from the hilt and reaches 22 px to either side, and the
        // pommel sits 12 px behind. The second sword is painted over the first.
        const Vector2 dir = (tip - hilt).Normalized();
        const Vector2 n{-dir.y, dir.x};
        p.DrawShaded(Shape::Capsule(hilt + dir * 14 + n * 22, hilt + dir * 14 - n * 22, 7), Palette::kCoin,
                     4);
        p.DrawShaded(Shape::Circle(hilt - (tip - hilt).Normalized() * 12, 10), Palette::kWood, 4);
      }
      break;
    }
    case MenuIcon::Charms: {
      // A ring with a red stone.
      const Shape band = Shape::Circle(c + Vector2{0, -12}, 46) - Shape::Circle(c + Vector2{0, -12}, 30);
      p.DrawShadow(band);
      p.DrawShaded(band, Palette::kCoin, 6);
      // The stone's lowest corner, at +20, falls inside the top of the band, which runs from +18
      // to +34, so the stone looks set into the ring.
      const Shape stone =
          Shape::Polygon({c + Vector2{-24, 38}, c + Vector2{0, 66}, c + Vector2{24, 38}, c + Vector2{0, 20}});
      p.DrawGlow(stone, Palette::kDamage.WithAlpha(0.5f), 10);
      p.DrawShaded(stone, Palette::kDamage, 5);
      break;
    }
  }
  return p.ToSprite();
}

struct Scenery {
  Color skyTop, skyLow, far, near, ground, accent;
};

// The accent is the chapter's own feature colour: the sun in the meadow, the crystals in the
// caves, the columns in the ruins.
Scenery SceneryOf(Chapter chapter) {
  switch (chapter) {
    case Chapter::Meadow:
      return {Palette::kSkyHigh, Palette::kSkyLow, Lighter(Palette::kHills, 0.25f),
              Palette::kHills,   Palette::kGround, Hex(0xFFE066)};
    case Chapter::Caves:
      return {Hex(0x2A2340), Hex(0x4B3F6B), Hex(0x5A4E7A), Hex(0x3D3458), Hex(0x2B2436), Hex(0x9FE3FF)};
    case Chapter::Ruins:
      return {Hex(0xF29E6B), Hex(0xFBD9A0), Hex(0xC99A6B), Hex(0xA57A52), Hex(0x7A5A3C), Hex(0xE8ECF5)};
  }
  return {};
}

// Paints sky, far hills, the chapter's details, near hills, ground and border in that order. The
// details stand between the two rows of hills, so the near hills and the ground can hide their
// feet. Shapes that run past the rounded frame are clipped with `& frame`; the others have to fit
// inside it by their coordinates.
std::shared_ptr<Engine::Sprite> DrawPreview(Chapter chapter) {
  constexpr int kW = 880, kH = 450;
  Picture p(kW, kH);
  const Scenery s = SceneryOf(chapter);
  const Shape frame = Rounded({kW, kH}, 4, 28);
  p.Draw(frame, Fill::Vertical(kH * 0.3f, s.skyLow, kH, s.skyTop));
  // Far and near hills as overlapping circles, cut to the frame.
  Shape far = Shape::Circle({140, 80}, 190) | Shape::Circle({460, 20}, 240) | Shape::Circle({800, 90}, 200);
  Shape near =
      Shape::Circle({-40, -60}, 230) | Shape::Circle({380, -140}, 280) | Shape::Circle({900, -90}, 250);
  p.Draw(far & frame, s.far);
  if (chapter == Chapter::Meadow) {
    p.DrawGlow(Shape::Circle({720, 350}, 46), s.accent.WithAlpha(0.6f), 30);
    p.Draw(Shape::Circle({720, 350}, 46), s.accent);
    for (Vector2 cloud : {Vector2{200, 360}, Vector2{480, 390}})
      p.Draw(Shape::Circle(cloud, 30) | Shape::Circle(cloud + Vector2{34, 8}, 38) |
                 Shape::Circle(cloud + Vector2{74, 0}, 28),
             Color::White().WithAlpha(0.92f));
  } else if (chapter == Chapter::Caves) {
    for (int i = 0; i < 9; ++i) {
      const float x = 40 + i * 100.0f;
      // The remainder gives uneven lengths that are the same on every run: 60, 97, 134, 91 and so
      // on. The base lies 4 px above the picture and is cut off by the frame, so the spikes hang
      // from its edge.
      const float len = 60 + (i * 37 % 80);
      p.Draw(Shape::Polygon({{x - 26, kH + 4.0f}, {x + 26, kH + 4.0f}, {x, kH - len}}) & frame, s.near);
    }
    for (Vector2 crystal : {Vector2{240, 150}, Vector2{640, 120}}) {
      const Shape c = Shape::Polygon({crystal + Vector2{-18, 0}, crystal + Vector2{0, 70},
                                      crystal + Vector2{18, 0}, crystal + Vector2{0, -20}});
      p.DrawGlow(c, s.accent.WithAlpha(0.7f), 26);
      p.DrawShaded(c, s.accent, 4);
    }
  } else {
    for (float x : {180.0f, 330.0f, 600.0f}) {
      // Columns stand from y 60 to 280 with a round bite out of the upper right. The beam drawn
      // after them spans x 145 to 365, so it rests on the first two and leaves the third alone.
      // The ground, up to y 64, buries that one's foot.
      const Shape column = Shape::RoundedRect({x, 170}, {26, 110}, 6) - Shape::Circle({x + 30, 270}, 30);
      p.DrawShaded(column, s.accent, 4);
    }
    p.DrawShaded(Shape::RoundedRect({255, 286}, {110, 16}, 6), s.accent, 4);
  }
  p.Draw(near & frame, s.near);
  p.Draw(Shape::RoundedRect({kW * 0.5f, 20}, {kW * 0.5f, 44}, 0) & frame, s.ground);
  p.DrawRing(frame, 10, Palette::kOutline);
  p.DrawRing(frame.Grown(-10), 4, Color::White().WithAlpha(0.35f));
  return p.ToSprite();
}

}  // namespace

std::shared_ptr<Engine::Sprite> DrawItemIcon(ItemIcon icon) {
  constexpr int kSize = 192;
  Picture p(kSize, kSize);
  const Vector2 c{kSize * 0.5f, kSize * 0.5f};
  switch (icon) {
    case ItemIcon::Knight: {
      const Shape shield = Shape::Polygon({c + Vector2{-50, 52}, c + Vector2{50, 52}, c + Vector2{46, -8},
                                           c + Vector2{0, -66}, c + Vector2{-46, -8}});
      const Shape blade = Shape::Capsule(c + Vector2{-44, -50}, c + Vector2{58, 70}, 10, 5);
      p.DrawShadow(shield | blade);
      p.DrawShaded(blade, Palette::kSteel, 5);
      p.DrawShaded(shield, Hex(0x3E6FD8), 6);
      p.DrawRing(shield.Grown(-6), 7, Hex(0xF2C14E));
      p.DrawShaded(Shape::RoundedRect(c + Vector2{0, 2}, {8, 34}, 3) |
                       Shape::RoundedRect(c + Vector2{0, 14}, {26, 8}, 3),
                   Hex(0xF2C14E), 3);
      break;
    }
    case ItemIcon::Archer: {
      // The bow is a crescent, one circle cut by a slightly smaller one shifted left, which makes
      // it 22 px thick in the middle; the clip trims its ends.
      const Shape bow = (Shape::Circle(c + Vector2{-30, 0}, 74) - Shape::Circle(c + Vector2{-44, 0}, 66)) &
                        Shape::RoundedRect(c + Vector2{30, 0}, {40, 76}, 0);
      const Shape arrow = Shape::Capsule(c + Vector2{-60, -46}, c + Vector2{54, 40}, 5);
      p.DrawShadow(bow | arrow);
      p.Draw(Shape::Capsule(c + Vector2{22, 70}, c + Vector2{22, -70}, 2), Color::White().WithAlpha(0.9f));
      p.DrawShaded(bow, Palette::kWood, 5);
      p.DrawShaded(arrow, Palette::kWood, 4);
      p.DrawShaded(Shape::Polygon({c + Vector2{66, 50}, c + Vector2{40, 42}, c + Vector2{58, 24}}),
                   Palette::kSteel, 4);
      p.DrawShaded(Shape::Polygon({c + Vector2{-60, -46}, c + Vector2{-78, -40}, c + Vector2{-66, -64}}),
                   Hex(0x5FA84F), 4);
      break;
    }
    case ItemIcon::Mage: {
      const Shape hat = Shape::Polygon({c + Vector2{-58, -30}, c + Vector2{58, -30}, c + Vector2{10, 78}});
      const Shape brim = Shape::Ellipse(c + Vector2{0, -34}, {78, 20});
      p.DrawShadow(hat | brim);
      p.DrawShaded(brim, Hex(0x5B3FA0), 5);
      p.DrawShaded(hat, Palette::kMagic, 6);
      p.Draw(Shape::RoundedRect(c + Vector2{0, -20}, {52, 9}, 4), Hex(0xF2C14E));
      p.DrawGlow(Star(c + Vector2{4, 20}, 20, 9), Palette::kLightning.WithAlpha(0.7f), 12);
      p.Draw(Star(c + Vector2{4, 20}, 20, 9), Palette::kLightning);
      break;
    }
    case ItemIcon::Clover: {
      // The four circles are joined before shading, so the rim follows the whole leaf and not the
      // overlaps. They begin 8 px from the centre, and the light dot of radius 12 sits over that
      // gap.
      Shape leaves = Shape::Circle(c + Vector2{0, 38}, 30);
      for (Vector2 at : {Vector2{38, 0}, Vector2{0, -38}, Vector2{-38, 0}})
        leaves = leaves | Shape::Circle(c + at, 30);
      const Shape stem = Shape::Capsule(c + Vector2{6, -12}, c + Vector2{34, -76}, 7, 5);
      p.DrawShadow(leaves | stem);
      p.DrawShaded(stem, Darker(Hex(0x3DBE5A), 0.2f), 4);
      p.DrawShaded(leaves, Hex(0x3DBE5A), 6);
      p.Draw(Shape::Circle(c, 12), Lighter(Hex(0x3DBE5A), 0.45f));
      break;
    }
    case ItemIcon::Ember: {
      const Shape band = Shape::Circle(c + Vector2{0, -20}, 52) - Shape::Circle(c + Vector2{0, -20}, 34);
      const Shape flame = Shape::Circle(c + Vector2{0, 36}, 24) |
                          Shape::Polygon({c + Vector2{-22, 44}, c + Vector2{22, 44}, c + Vector2{4, 90}});
      p.DrawShadow(band);
      p.DrawShaded(band, Hex(0xC9D1DB), 6);
      p.DrawGlow(flame, Palette::kEmber.WithAlpha(0.7f), 22);
      p.DrawShaded(flame, Palette::kEmber, 5);
      p.Draw(Shape::Circle(c + Vector2{0, 34}, 11), Palette::kLightning);
      break;
    }
    case ItemIcon::Amulet: {
      const Shape chain = Shape::Circle(c + Vector2{0, 30}, 56) - Shape::Circle(c + Vector2{0, 30}, 48);
      const Shape heart = Shape::Circle(c + Vector2{-18, -18}, 24) | Shape::Circle(c + Vector2{18, -18}, 24) |
                          Shape::Polygon({c + Vector2{-40, -28}, c + Vector2{40, -28}, c + Vector2{0, -76}});
      // The clip keeps the part of the ring from 20 above the centre upwards, so the chain does
      // not show as a full circle round the heart.
      p.DrawShaded(chain & Shape::RoundedRect(c + Vector2{0, 60}, {80, 40}, 0), Hex(0xF2C14E), 3);
      p.DrawShadow(heart);
      p.DrawGlow(heart, Hex(0xE05A8A, 0.5f), 14);
      p.DrawShaded(heart, Hex(0xE05A8A), 6);
      p.Draw(Shape::Ellipse(c + Vector2{-22, -10}, {8, 12}), Color::White().WithAlpha(0.6f), 3);
      break;
    }
  }
  return p.ToSprite();
}

// The outline is a filled body with the coloured one laid 4 px inside it, not a ring, so a
// translucent `color` lets the dark outline colour show through the whole panel. The drawing
// lambda captures by value and uses the same arguments as the key.
std::shared_ptr<Engine::Sprite> PanelSprite(Engine::Vector2Int size, Color color, float radius) {
  return CachedSprite(Key("panel", size, color, radius), [size, color, radius] {
    Picture p(size.x, size.y);
    const Shape body = Rounded(size, 2, radius);
    p.Draw(body, Palette::kOutline);
    const Shape inner = Rounded(size, 6, radius);
    p.Draw(inner, Fill::Vertical(0, Darker(color, 0.12f), static_cast<float>(size.y), Lighter(color, 0.1f)));
    // A lighter band along the top edge, as lit from above.
    p.DrawRing(inner & Shape::RoundedRect({size.x * 0.5f, size.y - 10.0f}, {size.x * 0.5f, 10}, 0), 4,
               Lighter(color, 0.35f).WithAlpha(color.a));
    return p.ToSprite();
  });
}

// The dark ring is 4 px wider and starts 2 px further out than the coloured one, so it shows along
// it. The middle stays empty, and what lies beneath can be seen.
std::shared_ptr<Engine::Sprite> FrameSprite(Engine::Vector2Int size, Color color, float width, float radius) {
  return CachedSprite(Key("frame", size, color, width, radius), [size, color, width, radius] {
    Picture p(size.x, size.y);
    p.DrawRing(Rounded(size, 2, radius), width + 4, Palette::kOutline);
    p.DrawRing(Rounded(size, 4, radius), width, color);
    return p.ToSprite();
  });
}

std::shared_ptr<Engine::Sprite> MenuIconSprite(MenuIcon icon) {
  return CachedSprite("menu_icon_" + std::to_string(static_cast<int>(icon)),
                      [icon] { return DrawIcon(icon); });
}

std::shared_ptr<Engine::Sprite> ChapterPreviewSprite(Chapter chapter) {
  return CachedSprite("menu_preview_" + std::to_string(static_cast<int>(chapter)),
                      [chapter] { return DrawPreview(chapter); });
}

std::shared_ptr<Engine::Sprite> PodiumSprite() {
  return CachedSprite("menu_podium", [] {
    Picture p(280, 90);
    const Shape top = Shape::Ellipse({140, 48}, {120, 28});
    p.DrawShadow(top, {0, -8}, 8);
    p.Draw(top, Fill::Radial({140, 56}, 120, Hex(0x4A5280), Hex(0x2B2F4A)));
    p.DrawRing(top, 6, Lighter(Hex(0x4A5280), 0.3f));
    // The pivot is the middle of the picture, so a model placed at the podium's position stands on
    // the oval and not on its lower edge.
    return p.ToSprite({0.5f, 0.5f});
  });
}

std::shared_ptr<Engine::Sprite> ConfettiSprite() {
  return CachedSprite("menu_confetti", [] {
    Picture p(24, 16);
    p.Draw(Shape::RoundedRect({12, 8}, {10, 6}, 2), Color::White());
    return p.ToSprite();
  });
}

std::shared_ptr<Engine::Sprite> BackdropSprite() {
  return CachedSprite("menu_backdrop", [] {
    Picture p(270, 480);
    // The rectangle overshoots the 270x480 picture by 5 px at the sides and 10 px above and below,
    // so the gradient reaches the edges. The picture is a quarter of the 1080x1920 canvas in each
    // direction.
    p.Draw(Shape::RoundedRect({135, 240}, {140, 250}, 0),
           Fill::Vertical(0, Hex(0x151833), 480, Hex(0x3B3F7A)));
    p.DrawGlow(Shape::Ellipse({135, 330}, {60, 40}), Hex(0x7E86D8, 0.35f), 120);
    return p.ToSprite();
  });
}

}  // namespace Quorvel::Tamberlo::Content::Art
