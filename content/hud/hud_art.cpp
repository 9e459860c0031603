/*
 * Paints the HUD and charm sprites in code, layer by layer, from simple shapes. Each public
 * function builds a cache key and hands CachedSprite a lambda that draws into a Picture and turns
 * it into a sprite, so equal arguments share one picture. The symbol helpers take a centre and a
 * size and place their points as fractions of that size, which lets one drawing serve both small
 * icons and larger badges. The y axis points up, so shadows have negative offsets. Later draws
 * cover earlier ones, so the order of calls within a picture matters.
 */
#include "content/hud/hud_art.h"

#include <algorithm>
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

// Whatever changes the drawing must go into the key, or two different pictures would share one
// cache entry. Unused places are filled with 0: a panel of 300 x 120 with radius 28 gives
// "hud_panel_300_120_28", a buff ring of 96 gives "hud_buff_ring_96_0_0".
std::string Key(const char* what, int a, int b = 0, unsigned c = 0) {
  return std::string("hud_") + what + "_" + std::to_string(a) + "_" + std::to_string(b) + "_" +
         std::to_string(c);
}

// Packs the colour as 0xRRGGBB for use in a key. Adding 0.5 rounds to the nearest step instead of
// cutting down: 0.5 becomes 128, not 127. Alpha takes no part in the number.
unsigned Rgb(Color c) {
  auto byte = [](float v) { return static_cast<unsigned>(v * 255 + 0.5f) & 0xFF; };
  return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

// A glossy highlight over the upper part of a shape.
void Gloss(Picture& p, const Shape& shape, float top, float bottom, float alpha = 0.28f) {
  // The shape is shrunk by 3 to keep the shine off its rim, then cut to a full-width band between
  // bottom and top. The band's half height is (top - bottom) / 2, so top must be the larger of the
  // two.
  const Shape upper = shape.Grown(-3) & Shape::RoundedRect({p.Width() * 0.5f, (top + bottom) * 0.5f},
                                                           {p.Width() * 0.5f, (top - bottom) * 0.5f}, 0);
  p.Draw(upper, Fill::Vertical(bottom, Color::White().WithAlpha(0), top, Color::White().WithAlpha(alpha)));
}

// The angle is that of the blade, counter-clockwise from the x axis: 45 points the tip to the
// upper right, 135 to the upper left. All parts are laid out along dir and its perpendicular n, so
// the sword turns as one piece.
void DrawSword(Picture& p, Vector2 c, float s, float degrees) {
  const float a = degrees * 3.14159265f / 180;
  const Vector2 dir{std::cos(a), std::sin(a)};
  const Vector2 n{-dir.y, dir.x};
  const Vector2 tip = c + dir * (0.42f * s), guard = c - dir * (0.16f * s), pommel = c - dir * (0.36f * s);
  // Both edges run parallel at 0.07 s from the middle line and turn in to the tip over the last
  // 0.1 s.
  const Shape blade = Shape::Polygon({guard + n * (0.07f * s), tip - dir * (0.1f * s) + n * (0.07f * s), tip,
                                      tip - dir * (0.1f * s) - n * (0.07f * s), guard - n * (0.07f * s)});
  // Blade first, then guard, grip and pommel, so that each later part hides the joint with the one
  // before it.
  p.DrawShaded(blade, Palette::kSteel, 4);
  p.DrawShaded(Shape::Capsule(guard + n * (0.17f * s), guard - n * (0.17f * s), 0.045f * s), Hex(0xF2C14E),
               4);
  p.DrawShaded(Shape::Capsule(guard - dir * (0.03f * s), pommel, 0.04f * s), Palette::kWood, 4);
  p.DrawShaded(Shape::Circle(pommel, 0.06f * s), Hex(0xF2C14E), 4);
}

// Returns the outline instead of drawing it, because the caller needs the same shape for the
// shadow, the fill and the gold ring. Growing it by 0.03 s brings the half width at the top from
// 0.34 s to 0.37 s.
Shape ShieldShape(Vector2 c, float s) {
  return Shape::Polygon({c + Vector2{-0.34f, 0.36f} * s, c + Vector2{0.34f, 0.36f} * s,
                         c + Vector2{0.32f, -0.04f} * s, c + Vector2{0, -0.42f} * s,
                         c + Vector2{-0.32f, -0.04f} * s})
      .Grown(0.03f * s);
}

// Here the size is a radius, not the full width that the other symbols take.
void DrawCoin(Picture& p, Vector2 c, float r) {
  const Shape coin = Shape::Circle(c, r);
  p.DrawShadow(coin, {0, -0.08f * r}, 0.1f * r);
  // The lower limits keep the edge and the inner ring visible on small coins. The limit of 3 holds
  // below a radius of 25, and the ring's limit of 2 below 20.
  p.DrawShaded(coin, Palette::kCoin, std::max(3.0f, r * 0.12f));
  p.DrawRing(Shape::Circle(c, r * 0.72f), std::max(2.0f, r * 0.1f), Darker(Palette::kCoin, 0.25f));
  p.Draw(Shape::Capsule(c + Vector2{0, r * 0.32f}, c + Vector2{0, -r * 0.32f}, r * 0.12f),
         Darker(Palette::kCoin, 0.3f));
  p.Draw(Shape::Ellipse(c + Vector2{-r * 0.35f, r * 0.38f}, {r * 0.18f, r * 0.1f}),
         Color::White().WithAlpha(0.7f));
}

// Drawn from back to front: the glow, the two crossed logs, the flame and its pale core.
void DrawCampfire(Picture& p, Vector2 c, float s) {
  p.DrawGlow(Shape::Circle(c + Vector2{0, 0.05f * s}, 0.2f * s), Palette::kCampfire.WithAlpha(0.7f),
             0.18f * s);
  p.DrawShaded(Shape::Capsule(c + Vector2{-0.28f, -0.26f} * s, c + Vector2{0.26f, -0.12f} * s, 0.06f * s),
               Palette::kWood, 3);
  p.DrawShaded(Shape::Capsule(c + Vector2{0.28f, -0.26f} * s, c + Vector2{-0.26f, -0.12f} * s, 0.06f * s),
               Darker(Palette::kWood, 0.1f), 3);
  // The round base and the pointed top are joined into one shape before drawing, so the outline
  // runs around both and not across the middle.
  const Shape flame = Shape::Circle(c + Vector2{0, -0.06f * s}, 0.16f * s) |
                      Shape::Polygon({c + Vector2{-0.15f, -0.02f} * s, c + Vector2{0.15f, -0.02f} * s,
                                      c + Vector2{0.02f, 0.34f} * s});
  // Gradient ends are positions in the picture, not offsets from the shape, so c.y has to be added
  // to both.
  p.DrawOutlined(flame, Fill::Vertical(c.y - 0.2f * s, Hex(0xFF6A2B), c.y + 0.3f * s, Hex(0xFFD447)), 3);
  p.Draw(Shape::Circle(c + Vector2{0, -0.07f * s}, 0.07f * s), Hex(0xFFF3B0));
}

// The body reaches up to 0.08 s and the lid starts at 0.04 s, so they overlap and no gap can open
// between them at other sizes.
void DrawChest(Picture& p, Vector2 c, float s) {
  const Shape body = Shape::RoundedRect(c + Vector2{0, -0.1f * s}, Vector2{0.32f, 0.18f} * s, 0.05f * s);
  const Shape lid = Shape::RoundedRect(c + Vector2{0, 0.14f * s}, Vector2{0.32f, 0.1f} * s, 0.09f * s);
  p.DrawShaded(body, Hex(0xA8672E), 4);
  p.DrawShaded(lid, Hex(0xC27A38), 4);
  // The band spans -0.015 s to 0.055 s and so hides the lid's lower edge. It is 0.01 s wider than
  // the chest on each side.
  p.Draw(Shape::RoundedRect(c + Vector2{0, 0.02f * s}, Vector2{0.33f, 0.035f} * s, 0.01f * s), Hex(0xF2C14E));
  p.DrawShaded(Shape::RoundedRect(c + Vector2{0, -0.02f * s}, Vector2{0.07f, 0.09f} * s, 0.02f * s),
               Hex(0xF2C14E), 3);
}

void DrawWheel(Picture& p, Vector2 c, float s) {
  p.DrawShaded(Shape::Circle(c, 0.33f * s), Hex(0xFFE1F0), 4);
  const Color wedges[] = {Hex(0xFF6FA8), Hex(0x6FC8FF), Hex(0xFFD447), Hex(0x7EE07A)};
  // Eight wedges of 45 degrees over four colours: wedges i and i + 4 get the same colour, so
  // opposite wedges match.
  for (int i = 0; i < 8; ++i) {
    const float a0 = i * 3.14159265f / 4, a1 = (i + 1) * 3.14159265f / 4;
    // The extra middle point bends the outer edge. A straight edge between the two corners at 0.28
    // s would sink to about 0.26 s halfway, and the wheel would look like an octagon.
    p.Draw(Shape::Polygon({c, c + Vector2{std::cos(a0), std::sin(a0)} * (0.28f * s),
                           c + Vector2{std::cos((a0 + a1) / 2), std::sin((a0 + a1) / 2)} * (0.29f * s),
                           c + Vector2{std::cos(a1), std::sin(a1)} * (0.28f * s)}),
           wedges[i % 4]);
  }
  // The hub covers the point where the wedge tips meet. The pointer comes last, as its tip at 0.3
  // s reaches over the rim at 0.33 s.
  p.DrawShaded(Shape::Circle(c, 0.07f * s), Hex(0xF2C14E), 3);
  p.DrawOutlined(Shape::Polygon({c + Vector2{-0.07f, 0.42f} * s, c + Vector2{0.07f, 0.42f} * s,
                                 c + Vector2{0, 0.3f} * s}),
                 Palette::kDamage, 3);
}

// The horns go first, so that the head covers part of their bases and they seem to grow from
// behind it.
void DrawSkull(Picture& p, Vector2 c, float s) {
  p.DrawShaded(Shape::Polygon({c + Vector2{-0.26f, 0.12f} * s, c + Vector2{-0.4f, 0.34f} * s,
                               c + Vector2{-0.14f, 0.22f} * s}),
               Hex(0xF2E6C9), 3);
  p.DrawShaded(Shape::Polygon({c + Vector2{0.26f, 0.12f} * s, c + Vector2{0.4f, 0.34f} * s,
                               c + Vector2{0.14f, 0.22f} * s}),
               Hex(0xF2E6C9), 3);
  // Skull and jaw are one shape: the jaw's top at -0.08 s lies well inside the circle, which ends
  // at -0.2 s.
  const Shape head = Shape::Circle(c + Vector2{0, 0.04f * s}, 0.24f * s) |
                     Shape::RoundedRect(c + Vector2{0, -0.18f * s}, Vector2{0.14f, 0.1f} * s, 0.04f * s);
  p.DrawShaded(head, Hex(0xF5F1E6), 4);
  p.Draw(Shape::Ellipse(c + Vector2{-0.09f, 0.02f} * s, Vector2{0.065f, 0.075f} * s), Hex(0x2A1430));
  p.Draw(Shape::Ellipse(c + Vector2{0.09f, 0.02f} * s, Vector2{0.065f, 0.075f} * s), Hex(0x2A1430));
  p.Draw(Shape::Circle(c + Vector2{-0.09f, 0.02f} * s, 0.025f * s), Palette::kDamage);
  p.Draw(Shape::Circle(c + Vector2{0.09f, 0.02f} * s, 0.025f * s), Palette::kDamage);
  // The strokes end at -0.22 s, short of the jaw's lower edge at -0.28 s, so they don't cut
  // through its outline.
  for (float x : {-0.06f, 0.0f, 0.06f})
    p.Draw(Shape::Capsule(c + Vector2{x, -0.13f} * s, c + Vector2{x, -0.22f} * s, 0.012f * s), Hex(0x6B5A6E));
}

}  // namespace

std::shared_ptr<Engine::Sprite> HudPanel(int width, int height, int radius) {
  return CachedSprite(Key("panel", width, height, radius), [=] {
    Picture p(width, height);
    const float w = width, h = height;
    // Leaves 8 free at the sides and top and 16 below, where the shadow falls. With a height of
    // 120 the panel spans 16 to 112, and the outline adds 4 all round. The width must be above 16
    // and the height above 24, or the half sizes are no longer positive.
    const Shape panel = Shape::RoundedRect({w / 2, h / 2 + 4}, {w / 2 - 8, h / 2 - 12}, radius);
    p.DrawShadow(panel, {0, -6}, 6);
    p.Draw(panel.Grown(4), Palette::kOutline);
    p.Draw(panel, Fill::Vertical(0, Hex(0x22263A, 0.94f), h, Hex(0x323754, 0.94f)));
    p.DrawRing(panel, 3, Hex(0x4A5280, 0.9f));
    return p.ToSprite();
  });
}

std::shared_ptr<Engine::Sprite> HudIconPicture(HudIcon icon, int size) {
  return CachedSprite(Key("icon", static_cast<int>(icon), size), [=] {
    Picture p(size, size);
    const float s = size;
    const Vector2 c{s / 2, s / 2};
    // There is no default case: a new HudIcon without a case here would give an empty picture,
    // cached like the others.
    switch (icon) {
      case HudIcon::Coin:
        // At size 100 the radius is 40, which leaves 10 on each side for the shadow.
        DrawCoin(p, c, s * 0.4f);
        break;
      case HudIcon::Sword:
        DrawSword(p, c, s * 0.95f, 45);
        break;
      case HudIcon::Shield: {
        const Shape shield = ShieldShape(c, s * 0.95f);
        p.DrawShadow(shield, {0, -3}, 3);
        p.DrawShaded(shield, Hex(0x3E6FD8));
        p.DrawRing(shield, s * 0.07f, Hex(0xF2C14E));
        break;
      }
      case HudIcon::Heart: {
        // The heart is measured in r, the radius of its two lobes. At size 100, r is 20: the lobes
        // are centred at x 32 and 68, so they overlap in the middle, and the lower tip lies at y
        // 12.
        const float r = s * 0.2f;
        const Shape heart = Shape::Circle(c + Vector2{-r * 0.9f, r * 0.55f}, r) |
                            Shape::Circle(c + Vector2{r * 0.9f, r * 0.55f}, r) |
                            Shape::Polygon({c + Vector2{-r * 1.85f, r * 0.3f},
                                            c + Vector2{r * 1.85f, r * 0.3f}, c + Vector2{0, -r * 1.9f}});
        p.DrawShadow(heart, {0, -3}, 3);
        p.DrawShaded(heart, Palette::kDamage);
        p.Draw(Shape::Ellipse(c + Vector2{-r * 1.0f, r * 0.85f}, {r * 0.35f, r * 0.22f}),
               Color::White().WithAlpha(0.7f));
        break;
      }
    }
    return p.ToSprite();
  });
}

std::shared_ptr<Engine::Sprite> StagePicture(StageIcon icon, int size) {
  return CachedSprite(Key("stage", static_cast<int>(icon), size), [=] {
    Picture p(size, size);
    const float s = size;
    const Vector2 c{s / 2, s / 2};
    const Shape badge = Shape::Circle(c, s * 0.4f);
    // Paints the shared base of the stage badges. It must run before the symbol is drawn, since
    // its fill would cover anything already there.
    auto drawBadge = [&](Color color, Color rim) {
      p.DrawShadow(badge, {0, -4}, 4);
      p.Draw(badge.Grown(4), Palette::kOutline);
      // The light centre sits up and to the left of the middle, which makes the flat disc look
      // domed.
      p.Draw(badge, Fill::Radial(c + Vector2{-s * 0.1f, s * 0.12f}, s * 0.5f, Lighter(color, 0.25f), color));
      p.DrawRing(badge, s * 0.05f, rim);
    };
    switch (icon) {
      case StageIcon::Encounter:
        drawBadge(Hex(0xC8413F), Hex(0xE8ECF5, 0.9f));
        DrawSword(p, c, s * 0.62f, 45);
        DrawSword(p, c, s * 0.62f, 135);
        break;
      case StageIcon::Elite:
        // The glow goes under the badge, so that only the part outside the disc shows as a halo.
        p.DrawGlow(badge, Hex(0xB07CFF, 0.6f), s * 0.08f);
        drawBadge(Hex(0x5B2A9E), Hex(0xF2C14E));
        DrawSkull(p, c, s * 0.72f);
        break;
      case StageIcon::Rest:
        drawBadge(Hex(0x2E3F7A), Hex(0xE8ECF5, 0.9f));
        DrawCampfire(p, c, s * 0.75f);
        break;
      case StageIcon::Chest:
        drawBadge(Hex(0x2F8F84), Hex(0xE8ECF5, 0.9f));
        DrawChest(p, c, s * 0.8f);
        break;
      case StageIcon::Wheel:
        drawBadge(Hex(0x8A3FA8), Hex(0xE8ECF5, 0.9f));
        DrawWheel(p, c, s * 0.75f);
        break;
      // The disc is slightly larger than a badge of the same size. At size 200 its radius is 88
      // while the badge with its outline reaches 84, so 4 of gold show around it.
      case StageIcon::Current: {
        // Drawn under the badge: a gold halo that rims it.
        const Shape disc = Shape::Circle(c, s * 0.44f);
        p.DrawGlow(disc, Hex(0xFFE27A, 0.9f), s * 0.05f);
        p.Draw(disc.Grown(3), Palette::kOutline);
        p.Draw(disc, Fill::Vertical(0, Hex(0xF2A93B), s, Hex(0xFFE27A)));
        break;
      }
      case StageIcon::Spacer:
        // At size 100 the dots sit at x 24, 50 and 76 with radius 7. Their outlines reach 10,
        // which leaves 6 between neighbours.
        for (float x : {-0.26f, 0.0f, 0.26f}) {
          const Shape dot = Shape::Circle(c + Vector2{x * s, 0}, s * 0.07f);
          p.Draw(dot.Grown(3), Palette::kOutline);
          p.Draw(dot, Hex(0xE8ECF5));
        }
        break;
    }
    return p.ToSprite();
  });
}

std::shared_ptr<Engine::Sprite> BarTrough(int width, int height) {
  return CachedSprite(Key("trough", width, height), [=] {
    Picture p(width, height);
    // A corner radius equal to the half height gives fully round ends. BarFrame builds the same
    // shape, so the two line up when stacked at equal size; change them together.
    const Shape bar = Shape::RoundedRect({width / 2.0f, height / 2.0f}, {width / 2.0f - 2, height / 2.0f - 2},
                                         height / 2.0f - 2);
    p.Draw(bar, Fill::Vertical(0, Hex(0x141626), height, Hex(0x0B0C16)));
    return p.ToSprite();
  });
}

std::shared_ptr<Engine::Sprite> BarFill(int width, int height, Color color) {
  // The colour is part of the key, so bars of one size but different colours get a sprite each.
  return CachedSprite(Key("fill", width, height, Rgb(color)), [=] {
    Picture p(width, height);
    // Keeps the fill inside the frame. Both sides of the bar lose 6, so width and height must be
    // above 12.
    const float inset = 6;
    const Shape bar = Shape::RoundedRect(
        {width / 2.0f, height / 2.0f}, {width / 2.0f - inset, height / 2.0f - inset}, height / 2.0f - inset);
    p.Draw(bar, Fill::Vertical(inset, Darker(color, 0.2f), height - inset, Lighter(color, 0.2f)));
    // With a height of 60 the shine starts at 33 and would reach full strength at 54. Gloss
    // shrinks the bar by 3, so it stops at 51 with an alpha of 0.3.
    Gloss(p, bar, height - inset, height * 0.55f, 0.35f);
    return p.ToSprite();
  });
}

std::shared_ptr<Engine::Sprite> BarFrame(int width, int height) {
  return CachedSprite(Key("frame", width, height), [=] {
    Picture p(width, height);
    const Shape bar = Shape::RoundedRect({width / 2.0f, height / 2.0f}, {width / 2.0f - 2, height / 2.0f - 2},
                                         height / 2.0f - 2);
    p.DrawRing(bar, 5, Palette::kOutline);
    // The trough's shape is inset by 2, and 4 more makes 6, so this thin line follows the edge of
    // BarFill.
    p.DrawRing(bar.Grown(-4), 2, Hex(0x4A5280));
    return p.ToSprite();
  });
}

std::shared_ptr<Engine::Sprite> BuffFrame(int size) {
  return CachedSprite(Key("buff_frame", size), [=] {
    Picture p(size, size);
    const Vector2 c{size / 2.0f, size / 2.0f};
    const Shape disc = Shape::Circle(c, size * 0.42f);
    p.DrawShadow(disc, {0, -4}, 4);
    p.Draw(disc.Grown(4), Palette::kOutline);
    p.Draw(disc, Fill::Radial(c, size * 0.45f, Hex(0x3A4170), Hex(0x20243A)));
    return p.ToSprite();
  });
}

std::shared_ptr<Engine::Sprite> BuffRing(int size) {
  return CachedSprite(Key("buff_ring", size), [=] {
    Picture p(size, size);
    // Lies outside the disc of BuffFrame at equal size: for 100, a radius of 47 against 42, or 46
    // with the disc's outline.
    const Shape ring = Shape::Circle({size / 2.0f, size / 2.0f}, size * 0.47f);
    p.DrawRing(ring, size * 0.09f, Fill::Vertical(0, Hex(0xFFB347), size, Hex(0xFFF27A)));
    return p.ToSprite();
  });
}

std::shared_ptr<Engine::Sprite> CharmCord() {
  return CachedSprite("hud_charm_cord", [] {
    constexpr int w = 40, h = 120;
    Picture p(w, h);
    // Centre of the hook's ring, at (20, 106). The cord starts here and the pivot below uses the
    // same height.
    const Vector2 top{w / 2.0f, h - 14.0f};
    p.DrawShaded(Shape::Capsule(top, {w / 2.0f, 4}, 4), Hex(0x8A5A2E), 3);
    p.DrawRing(Shape::Circle(top, 10), 5, Hex(0xF2C14E));
    // The pivot is the middle of the ring, 106 / 120 of the height, so the cord swings about its
    // hook.
    return p.ToSprite({0.5f, (h - 14.0f) / h}, kPixelsPerUnit);
  });
}

std::shared_ptr<Engine::Sprite> CharmSetting() {
  return CachedSprite("hud_charm_setting", [] {
    constexpr int s = 150;
    Picture p(s, s);
    // Lowered by 6 to make room for the hanging loop: the disc spans y 9 to 129 and the loop 126
    // to 144, so they overlap by 3.
    const Vector2 c{s / 2.0f, s / 2.0f - 6};
    const Shape outer = Shape::Circle(c, 60);
    p.DrawGlow(outer, Hex(0xFFE27A, 0.45f), 10);
    p.DrawShaded(outer, Hex(0xF2C14E));
    p.Draw(Shape::Circle(c, 48), Fill::Radial(c, 50, Hex(0x3A4170), Hex(0x1B1E33)));
    p.DrawRing(Shape::Circle(c, 48), 3, Darker(Hex(0xF2C14E), 0.35f));
    p.DrawShaded(Shape::Circle(c + Vector2{0, 66}, 9), Hex(0xF2C14E), 3);
    for (int i = 0; i < 8; ++i) {
      // The beads run midway between the well's edge at 48 and the rim at 60. The offset of 0.39,
      // about half a step, keeps them away from the spot right under the loop.
      const float a = i * 3.14159265f / 4 + 0.39f;
      p.Draw(Shape::Circle(c + Vector2{std::cos(a), std::sin(a)} * 54, 3), Hex(0xFFF3B0));
    }
    // The pivot is the loop's centre: 69 + 66 and 75 + 60 both give 135, or 0.9 of the height.
    // Moving the loop or the disc means changing this sum too.
    return p.ToSprite({0.5f, (s / 2.0f + 60) / s}, kPixelsPerUnit);
  });
}

}  // namespace Quorvel::Tamberlo::Content::Art
