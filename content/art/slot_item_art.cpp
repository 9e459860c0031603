/*
 * Draws the round icons of the slot items. DrawSlotItemIcon looks the item up in a table that
 * pairs it with a plate colour and a drawing function, paints the plate, and lets the function
 * draw over it. All the drawing functions take the picture and its centre and place their shapes
 * relative to that centre. Within a picture later shapes cover earlier ones, so the order of the
 * calls is the layering.
 */
#include "content/art/slot_item_art.h"

#include <cmath>
#include <utility>
#include <vector>

#include "content/art/draw.h"
#include "content/art/palette.h"

namespace Quorvel::Tamberlo::Content::Art {

using Engine::Color;
using Engine::Vector2;
using Palette::Darker;
using Palette::Hex;
using Palette::Lighter;

namespace {

constexpr float kPi = 3.14159265f;

// Rotates counter-clockwise and keeps the length: (0, 1) turned by a quarter circle becomes (-1,
// 0).
Vector2 Turned(Vector2 v, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A four-pointed twinkle.
Shape Sparkle(Vector2 at, float outer) {
  std::vector<Vector2> points;
  for (int i = 0; i < 8; ++i) {
    // Eight points 45 degrees apart alternate between the full radius and 0.28 of it. With an
    // outer radius of 16 the notches lie 4.48 from the centre, and the first tip points straight
    // up.
    const float r = i % 2 ? outer * 0.28f : outer;
    points.push_back(at + Turned({0, r}, i * kPi / 4));
  }
  return Shape::Polygon(points);
}

// The round plate every item sits on, tinted by the item, darker towards its rim.
void DrawPlate(Picture& p, Vector2 c, Color tint) {
  const Shape plate = Shape::Circle(c, 90);
  p.Draw(plate, Palette::kOutline);
  // Shrinking the plate by 5 leaves a dark rim of that width from the circle beneath.
  p.Draw(plate.Grown(-5), Fill::Radial(c + Vector2{-18, 22}, 96, Lighter(tint, 0.12f), Darker(tint, 0.45f)));
  p.DrawRing(plate.Grown(-9), 4, Lighter(tint, 0.35f).WithAlpha(0.7f));
}

void DrawSword(Picture& p, Vector2 c) {
  const Vector2 dir = Vector2{1, 1}.Normalized();
  const Vector2 n{-dir.y, dir.x};
  // Everything is measured from the guard along the diagonal. The blade's end is 64 ahead of the
  // centre and the pommel 26 + 38 = 64 behind it, which keeps the sword balanced on the plate.
  const Vector2 guard = c - dir * 26;
  const Shape blade = Shape::Capsule(guard, c + dir * 64, 15, 3);
  const Shape grip = Shape::Capsule(guard, guard - dir * 30, 7);
  const Shape cross = Shape::Capsule(guard + n * 30, guard - n * 30, 8);
  const Shape pommel = Shape::Circle(guard - dir * 38, 11);
  // One shadow for the union, cast before any part is painted, so that no part throws a shadow on
  // another.
  p.DrawShadow(blade | grip | cross | pommel);
  p.DrawShaded(grip, Palette::kWood, 4);
  p.DrawShaded(pommel, Palette::kCoin, 4);
  p.DrawShaded(blade, Palette::kSteel, 5);
  // The fuller down the blade's middle.
  p.Draw(Shape::Capsule(guard + dir * 6, c + dir * 44, 3), Darker(Palette::kSteel, 0.25f));
  p.DrawShaded(cross, Palette::kCoin, 4);
}

void DrawFrost(Picture& p, Vector2 c) {
  Shape flake = Shape::Circle(c, 14);
  // Six arms 60 degrees apart, the first pointing up, each with two side branches that start 36
  // out and turn 60 degrees to either side. Joining them into one shape lets the glow and outline
  // follow the whole flake without seams at the crossings.
  for (int i = 0; i < 6; ++i) {
    const Vector2 dir = Turned({0, 1}, i * kPi / 3);
    flake = flake | Shape::Capsule(c, c + dir * 62, 8, 5);
    const Vector2 fork = c + dir * 36;
    for (float side : {-1.0f, 1.0f})
      flake = flake | Shape::Capsule(fork, fork + Turned(dir, side * kPi / 3) * 22, 5, 4);
  }
  p.DrawGlow(flake, Palette::kFreeze.WithAlpha(0.6f), 14);
  p.DrawShaded(flake, Palette::kFreeze, 4);
  p.Draw(Shape::Circle(c, 7), Color::White());
}

void DrawStorm(Picture& p, Vector2 c) {
  const Shape bolt = Shape::Polygon({c + Vector2{18, 68}, c + Vector2{-36, 0}, c + Vector2{-4, 0},
                                     c + Vector2{-20, -68}, c + Vector2{38, 12}, c + Vector2{6, 12}});
  p.DrawGlow(bolt, Palette::kLightning.WithAlpha(0.7f), 18);
  p.DrawShaded(bolt, Palette::kLightning, 5);
  p.Draw(Shape::Polygon({c + Vector2{12, 54}, c + Vector2{-22, 8}, c + Vector2{-14, 8}}),
         Color::White().WithAlpha(0.8f));
}

void DrawPouch(Picture& p, Vector2 c) {
  const Color leather = Hex(0xB5813A);
  const Shape body =
      Shape::Circle(c + Vector2{0, -16}, 48) |
      Shape::Polygon({c + Vector2{-22, 20}, c + Vector2{22, 20}, c + Vector2{32, 42}, c + Vector2{-32, 42}});
  const Shape frill = Shape::Ellipse(c + Vector2{0, 46}, {34, 12});
  const Shape coins = Shape::Circle(c + Vector2{-12, 58}, 13) | Shape::Circle(c + Vector2{12, 62}, 13);
  p.DrawShadow(body | frill | coins);
  // The coins come first, then the frill and the body, so the coins seem to stick out of the
  // pouch's neck.
  p.DrawShaded(coins, Palette::kCoin, 4);
  p.DrawShaded(frill, Darker(leather, 0.1f), 4);
  p.DrawShaded(body, leather, 5);
  p.DrawShaded(Shape::RoundedRect(c + Vector2{0, 26}, {26, 6}, 3), Hex(0xC8413F), 3);
  // A coin stamped on the front.
  p.DrawShaded(Shape::Circle(c + Vector2{0, -18}, 20), Palette::kCoin, 4);
  p.DrawRing(Shape::Circle(c + Vector2{0, -18}, 12), 3, Darker(Palette::kCoin, 0.3f));
}

void DrawFang(Picture& p, Vector2 c) {
  const Shape tooth = Shape::Ellipse(c + Vector2{-4, 40}, {34, 22}) |
                      Shape::Polygon({c + Vector2{-36, 40}, c + Vector2{30, 40}, c + Vector2{16, 0},
                                      c + Vector2{2, -42}, c + Vector2{-10, -30}, c + Vector2{-24, 8}});
  const Shape drop = Shape::Circle(c + Vector2{24, -44}, 13) |
                     Shape::Polygon({c + Vector2{12, -40}, c + Vector2{36, -40}, c + Vector2{24, -18}});
  p.DrawShadow(tooth);
  p.DrawShaded(tooth, Hex(0xF2EAD8), 5);
  p.Draw(Shape::Capsule(c + Vector2{-16, 34}, c + Vector2{-10, 0}, 5, 3), Color::White().WithAlpha(0.8f));
  // The glow is painted after the tooth so that it tints the fang's tip, and the drop itself then
  // goes on top.
  p.DrawGlow(drop, Palette::kBlood.WithAlpha(0.6f), 10);
  p.DrawShaded(drop, Palette::kBlood, 4);
  p.Draw(Shape::Circle(c + Vector2{20, -40}, 4), Color::White().WithAlpha(0.7f));
}

void DrawShield(Picture& p, Vector2 c) {
  const Shape shield = Shape::Polygon({c + Vector2{-52, 56}, c + Vector2{0, 64}, c + Vector2{52, 56},
                                       c + Vector2{50, 4}, c + Vector2{0, -66}, c + Vector2{-50, 4}});
  p.DrawShadow(shield);
  p.DrawShaded(shield, Palette::kSteel, 5);
  const Shape face = shield.Grown(-11);
  p.DrawShaded(face, Hex(0x3E6FD8), 3);
  // Intersecting with the face keeps the darker right side inside the steel rim, whatever the
  // rectangle's size.
  p.Draw(face & Shape::RoundedRect(c + Vector2{28, 0}, {28, 80}, 0), Darker(Hex(0x3E6FD8), 0.2f));
  p.DrawShaded(Shape::Circle(c + Vector2{0, 10}, 16), Hex(0xF2C14E), 4);
}

void DrawPins(Picture& p, Vector2 c) {
  const Vector2 heads[] = {c + Vector2{0, 34}, c + Vector2{-32, -12}, c + Vector2{32, -12}};
  // Seeds the union with the first head; the loop adds that head again, which changes nothing in a
  // union.
  Shape pegs = Shape::Circle(heads[0], 16);
  for (Vector2 head : heads)
    pegs = pegs | Shape::Circle(head, 16) | Shape::Capsule(head, head - Vector2{0, 40}, 7, 5);
  p.DrawShadow(pegs);
  p.DrawGlow(pegs, Palette::kCoin.WithAlpha(0.45f), 12);
  for (Vector2 head : heads) {
    p.DrawShaded(Shape::Capsule(head, head - Vector2{0, 40}, 7, 5), Darker(Palette::kCoin, 0.2f), 4);
    p.DrawShaded(Shape::Circle(head, 16), Palette::kCoin, 4);
    p.Draw(Shape::Circle(head + Vector2{-5, 6}, 5), Color::White().WithAlpha(0.8f));
  }
  // The first element spells out std::pair so that the bare braces after it take the same type.
  for (auto [at, size] :
       {std::pair{Vector2{-44, 44}, 16.0f}, {Vector2{46, 36}, 12.0f}, {Vector2{0, -54}, 13.0f}})
    p.Draw(Sparkle(c + at, size), Color::White());
}

}  // namespace

std::shared_ptr<Engine::Sprite> DrawSlotItemIcon(SlotItemIcon icon) {
  struct Look {
    SlotItemIcon icon;
    Color plate;
    void (*draw)(Picture&, Vector2);
  };
  static constexpr Look kLooks[] = {
      {SlotItemIcon::Sword, Hex(0x5A6E96), DrawSword}, {SlotItemIcon::Frost, Hex(0x2F6FA8), DrawFrost},
      {SlotItemIcon::Storm, Hex(0x5B4AA8), DrawStorm}, {SlotItemIcon::Pouch, Hex(0x3F8A52), DrawPouch},
      {SlotItemIcon::Fang, Hex(0x7A2A44), DrawFang},   {SlotItemIcon::Shield, Hex(0x6E7C8C), DrawShield},
      {SlotItemIcon::Pins, Hex(0x3A4778), DrawPins},
  };
  Picture p(kSlotItemIconPixels, kSlotItemIconPixels);
  const Vector2 c{kSlotItemIconPixels * 0.5f, kSlotItemIconPixels * 0.5f};
  // The plate must be painted before the item, or it would cover it. An icon without a row here
  // leaves the picture empty, so a new enumerator needs its own row.
  for (const Look& look : kLooks) {
    if (look.icon != icon) continue;
    DrawPlate(p, c, look.plate);
    look.draw(p, c);
  }
  // Passing pixels per world unit ties the icon's size in the world to kSlotItemIconWorldSize,
  // however many pixels the picture has.
  return p.ToSprite({0.5f, 0.5f}, kSlotItemIconPixels / kSlotItemIconWorldSize);
}

}  // namespace Quorvel::Tamberlo::Content::Art
