/*
 * Paints the board's parts, its buttons and the coin from shapes. Sized parts take world units,
 * turn them into pixels and give ToSprite the matching density, so they come out at the size asked
 * for. Pivots make up for uneven margins around the shapes. Key and ColorKey name the cached
 * picture by its size or colour, so any new input that changes a drawing has to go into its key as
 * well.
 */
#include "content/board/board_art.h"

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

constexpr float kPpu = kBoardPixelsPerUnit;

// Rounds up, so a part never gets too few pixels: at 100 per unit, 0.251 units would take 26.
int Px(float units) {
  return static_cast<int>(std::ceil(units * kPpu));
}

// Sizes go in as whole thousandths: "slot" with (1.5, 0.75) gives "board_slot_1500_750". Sizes
// that agree to the thousandth share one picture.
std::string Key(const char* what, float a, float b = 0) {
  return std::string("board_") + what + "_" + std::to_string(static_cast<int>(a * 1000)) + "_" +
         std::to_string(static_cast<int>(b * 1000));
}

// A round shaded ball of `radius` pixels on a soft shadow, with a bright glint.
Picture Bead(float radius, Color base, float outline) {
  // Leaves 12 pixels around the ball, then raises the centre by 3 to give the shadow room: radius
  // 10 makes a 44-pixel square with the centre at y 25, 15 pixels free below and 9 above. The
  // pivots of PinSprite and BallSprite depend on these numbers.
  const int size = static_cast<int>(radius * 2 + 24);
  Picture p(size, size);
  const Vector2 c{size * 0.5f, size * 0.5f + 3};
  const Shape bead = Shape::Circle(c, radius);
  p.DrawShadow(bead, {0, -4}, 4);
  p.DrawShaded(bead, base, outline);
  p.Draw(Shape::Ellipse(c + Vector2{-radius * 0.35f, radius * 0.4f}, {radius * 0.32f, radius * 0.22f}),
         Color::White().WithAlpha(0.85f), 1.5f);
  return p;
}

// A button face of the colour lifted off the board by its shadow.
std::shared_ptr<Engine::Sprite> RaisedButton(int width, int height, const Shape& face, float lift,
                                             Color color) {
  Picture p(width, height);
  p.DrawShadow(face, {0, -lift}, lift);
  p.DrawShaded(face, color, 6);
  return p.ToSprite();
}

// Packs the rounded channels into one number: (1, 0.5, 0) becomes 255, 128, 0 and so "16744448".
// Channels must lie in 0 to 1, or they spill into their neighbour's bits. Alpha is left out, so
// colours that differ only in alpha share a key.
std::string ColorKey(Color c) {
  auto byte = [](float v) { return static_cast<int>(std::lround(v * 255)); };
  return std::to_string((byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b));
}

}  // namespace

std::shared_ptr<Engine::Sprite> BoardBaySprite(Vector2 size) {
  return CachedSprite(Key("bay", size.x, size.y), [size] {
    constexpr float kBayPpu = kPpu / 2;
    const float w = std::ceil(size.x * kBayPpu), h = std::ceil(size.y * kBayPpu);
    Picture p(static_cast<int>(w), static_cast<int>(h));
    p.Draw(Shape::RoundedRect({w / 2, h / 2}, {w / 2 + 2, h / 2 + 2}, 0),
           Fill::Vertical(0, Darker(Palette::kPanel, 0.55f), h, Darker(Palette::kPanel, 0.25f)), 0);
    // The lattice: the board's own stagger, faint, as if the cabinet went on beyond the panel.
    constexpr float kStep = 44;
    for (int row = 0; row * kStep < h; ++row)
      for (int col = -1; col * kStep < w + kStep; ++col) {
        // Odd rows shift by 22, half a step. The columns begin one step before the left edge and
        // run past the right one, so shifted rows fill the width too.
        const Vector2 at{col * kStep + (row % 2 ? kStep / 2 : 0), 24 + row * kStep};
        p.Draw(Shape::Circle(at, 4), Lighter(Palette::kPanel, 0.12f).WithAlpha(0.55f), 1.5f);
      }
    constexpr float kRail = 16;
    // The rails run 4 pixels past the picture, as much as their corner radius, so the rounded ends
    // are cut off.
    const Shape top = Shape::RoundedRect({w / 2, h - kRail / 2}, {w / 2 + 4, kRail / 2}, 4);
    const Shape left = Shape::RoundedRect({kRail / 2, h / 2}, {kRail / 2, h / 2 + 4}, 4);
    const Shape right = Shape::RoundedRect({w - kRail / 2, h / 2}, {kRail / 2, h / 2 + 4}, 4);
    p.DrawShadow(top, {0, -6}, 8);
    for (const Shape* rail : {&left, &right}) p.DrawShaded(*rail, Palette::kPanelRim, 2.5f);
    p.DrawShaded(top, Lighter(Palette::kPanelRim, 0.1f), 2.5f);
    // Rivets along the rails.
    for (float x = 40; x < w - 20; x += 80)
      p.DrawShaded(Shape::Circle({x, h - kRail / 2}, 3), Palette::kPin, 1);
    for (float y = 40; y < h - 30; y += 90)
      for (float x : {kRail / 2, w - kRail / 2}) p.DrawShaded(Shape::Circle({x, y}, 3), Palette::kPin, 1);
    // The halved density has to go along: with kPpu here the bay would come out half as large.
    return p.ToSprite({0.5f, 0}, kBayPpu);
  });
}

std::shared_ptr<Engine::Sprite> BoardPanelSprite(Vector2 size) {
  return CachedSprite(Key("panel", size.x, size.y), [size] {
    // Mostly gradients: half the density keeps the texture small and still reads smooth when stretched.
    constexpr float kPanelPpu = kPpu / 2;
    const int w = static_cast<int>(std::ceil(size.x * kPanelPpu)),
              h = static_cast<int>(std::ceil(size.y * kPanelPpu));
    Picture p(w, h);
    const Vector2 c{w * 0.5f, h * 0.5f};
    const float rim = 0.18f * kPanelPpu;
    const Shape outer = Shape::RoundedRect(c, {w * 0.5f - 1, h * 0.5f - 1}, 16);
    const Shape inner = Shape::RoundedRect(c, {w * 0.5f - rim, h * 0.5f - rim}, 10);
    // From here the layers go inward: the dark outline, the rim 4 pixels inside it, a 2-pixel dark
    // line, then the inner field.
    p.Draw(outer.Grown(-1), Palette::kOutline);
    p.Draw(outer.Grown(-5),
           Fill::Vertical(0, Darker(Palette::kPanelRim, 0.25f), h, Lighter(Palette::kPanelRim, 0.15f)));
    p.DrawRing(outer.Grown(-5), 4, Lighter(Palette::kPanelRim, 0.35f).WithAlpha(0.7f));
    p.Draw(inner.Grown(2), Palette::kOutline.WithAlpha(0.9f));
    p.Draw(inner, Fill::Vertical(0, Darker(Palette::kPanel, 0.25f), h, Lighter(Palette::kPanel, 0.08f)));
    // A faint glow behind the pin field and a darker band along the inner edge give the panel depth.
    p.Draw(Shape::Ellipse({c.x, h * 0.62f}, {w * 0.42f, h * 0.34f}),
           Lighter(Palette::kPanel, 0.12f).WithAlpha(0.5f), 160);
    p.DrawRing(inner, 18, Palette::kOutline.WithAlpha(0.25f));
    // Rivets on the rim.
    for (float fx : {0.0f, 1.0f})
      for (float fy : {0.06f, 0.35f, 0.65f, 0.94f}) {
        // fx only picks the side, 0 for the left rim and 1 for the right; fy is a fraction of the
        // height, so the rivets spread with the panel.
        const Vector2 at{fx == 0 ? rim * 0.5f + 1 : w - rim * 0.5f - 1, h * fy};
        p.DrawShaded(Shape::Circle(at, 2.5f), Lighter(Palette::kPanelRim, 0.4f), 1);
      }
    return p.ToSprite({0.5f, 0}, kPanelPpu);
  });
}

std::shared_ptr<Engine::Sprite> PinSprite(float radius) {
  return CachedSprite(Key("pin", radius), [radius] {
    // The pin is drawn a pixel larger than its radius, and the pivot repeats Bead's sums: for 10
    // pixels, the bead's radius is 11, the picture 46 high and the centre at 26, hence 26/46.
    return Bead(radius * kPpu + 1, Palette::kPin, 2.5f)
        .ToSprite({0.5f, (radius * kPpu + 1 + 15) / (radius * kPpu * 2 + 26)}, kPpu);
  });
}

std::shared_ptr<Engine::Sprite> BallSprite(float radius) {
  return CachedSprite(Key("ball", radius), [radius] {
    const float r = radius * kPpu;
    Picture p = Bead(r, Palette::kBall, 3);
    return p.ToSprite({0.5f, (p.Height() * 0.5f + 3) / p.Height()}, kPpu);
  });
}

std::shared_ptr<Engine::Sprite> SlotSprite(Vector2 size) {
  return CachedSprite(Key("slot", size.x, size.y), [size] {
    const int w = Px(size.x), h = Px(size.y);
    Picture p(w, h);
    const Vector2 c{w * 0.5f, h * 0.5f};
    const Shape basin = Shape::RoundedRect(c, {w * 0.5f - 3, h * 0.5f - 3}, 16);
    p.Draw(basin, Fill::Vertical(0, Lighter(Palette::kSlot, 0.12f), h, Darker(Palette::kSlot, 0.35f)));
    p.DrawRing(basin, 4, Lighter(Palette::kSlot, 0.3f).WithAlpha(0.8f));
    // An arrow of light pointing down: balls pass through to the ramp below.
    p.Draw(Shape::Polygon({{c.x - 14, 16}, {c.x + 14, 16}, {c.x, 4}}),
           Lighter(Palette::kSlot, 0.45f).WithAlpha(0.7f));
    return p.ToSprite({0.5f, 0.5f}, kPpu);
  });
}

std::shared_ptr<Engine::Sprite> SlotHighlightSprite(Vector2 size) {
  return CachedSprite(Key("slot_glow", size.x, size.y), [size] {
    // Adds 20 pixels a side for the glow. Both slot sprites are centred, so they line up: for a
    // 100-pixel slot this basin is 96 wide and SlotSprite's 94.
    const int w = Px(size.x) + 40, h = Px(size.y) + 40;
    Picture p(w, h);
    const Shape basin = Shape::RoundedRect({w * 0.5f, h * 0.5f}, {w * 0.5f - 22, h * 0.5f - 22}, 16);
    p.DrawGlow(basin, Palette::kCoin.WithAlpha(0.8f), 18);
    p.DrawRing(basin, 6, Palette::kCoin);
    return p.ToSprite({0.5f, 0.5f}, kPpu);
  });
}

std::shared_ptr<Engine::Sprite> DividerSprite(float height) {
  return CachedSprite(Key("divider", height), [height] {
    const int w = 30, h = Px(height) + 12;
    Picture p(w, h);
    const Shape post = Shape::Capsule({w * 0.5f, 8}, {w * 0.5f, h - 8.0f}, 6);
    p.DrawShadow(post, {0, -3}, 3);
    p.DrawShaded(post, Lighter(Palette::kPanelRim, 0.25f), 3);
    // For 100 pixels of height the picture is 112 high. The pivot at 6 puts that height on pixels
    // 6 to 106, and the round ends overshoot it by 4 each way.
    return p.ToSprite({0.5f, 6.0f / h}, kPpu);
  });
}

std::shared_ptr<Engine::Sprite> RampSprite(float length) {
  return CachedSprite(Key("ramp", length), [length] {
    const int w = Px(length) + 16, h = 34;
    Picture p(w, h);
    // The bar is 2 pixels longer at each end than the length asked for.
    const Shape bar = Shape::RoundedRect({w * 0.5f, h * 0.5f}, {w * 0.5f - 6, 9}, 9);
    p.DrawShadow(bar, {0, -4}, 4);
    p.DrawShaded(bar, Palette::kPanelRim, 3);
    return p.ToSprite({0.5f, 0.5f}, kPpu);
  });
}

std::shared_ptr<Engine::Sprite> HopperSprite() {
  return CachedSprite("board_hopper", [] {
    Picture p(150, 110);
    const Shape funnel = Shape::Polygon({{8, 100}, {142, 100}, {92, 40}, {92, 10}, {58, 10}, {58, 40}});
    p.DrawShadow(funnel, {0, -5}, 5);
    p.DrawShaded(funnel, Lighter(Palette::kPanelRim, 0.2f), 4);
    p.Draw(Shape::Polygon({{26, 92}, {124, 92}, {82, 44}, {82, 16}, {68, 16}, {68, 44}}),
           Darker(Palette::kPanel, 0.3f));
    p.Draw(Shape::Circle({75, 70}, 16), Palette::kBall.WithAlpha(0.25f), 10);
    // A quarter up is pixel 27.5, inside the spout, which runs from 10 to 40.
    return p.ToSprite({0.5f, 0.25f}, kPpu);
  });
}

std::shared_ptr<Engine::Sprite> TubeSprite(float height) {
  return CachedSprite(Key("tube", height), [height] {
    const int w = 64, h = Px(height) + 30;
    Picture p(w, h);
    const float x = w * 0.5f;
    const Shape pipe = Shape::RoundedRect({x, h * 0.5f}, {20, h * 0.5f - 6}, 18);
    p.DrawShadow(pipe, {3, -4}, 5);
    // A filled shape, not a ring: the glass over it has 0.75 alpha and lets some of this dark
    // colour through.
    p.Draw(pipe.Grown(4), Palette::kOutline);
    p.Draw(pipe, Fill::Vertical(0, Hex(0x5B6BB0, 0.75f), h, Hex(0x8FA8E8, 0.75f)));
    // Glass: a bright streak on the left and rings every so often.
    p.Draw(Shape::Capsule({x - 9, 14}, {x - 9, h - 14.0f}, 3), Color::White().WithAlpha(0.55f), 2);
    // Ring centres stay under the collar, which starts 26 pixels from the top. A picture 70 high
    // or less gets no rings.
    for (float y = 40; y < h - 30; y += 96)
      p.Draw(Shape::RoundedRect({x, y}, {24, 5}, 4), Palette::kPanelRim);
    p.DrawShaded(Shape::RoundedRect({x, h - 14.0f}, {28, 12}, 8), Lighter(Palette::kPanelRim, 0.2f), 3);
    return p.ToSprite({0.5f, 12.0f / h}, kPpu);
  });
}

std::shared_ptr<Engine::Sprite> RoundButtonSprite(Color color) {
  return CachedSprite("board_round_" + ColorKey(color), [color] {
    return RaisedButton(220, 220, Shape::Circle({110, 114}, 92), 8, color);
  });
}

std::shared_ptr<Engine::Sprite> RingSprite() {
  return CachedSprite("board_ring", [] {
    Picture p(220, 220);
    p.DrawRing(Shape::Circle({110, 110}, 106), 14, Palette::kCoin);
    return p.ToSprite();
  });
}

std::shared_ptr<Engine::Sprite> PillButtonSprite(Color color) {
  return CachedSprite("board_pill_" + ColorKey(color), [color] {
    // The face sits 4 above the middle, leaving 22 pixels below for the shadow and 14 above.
    // PillButton shifts its caption by the same 4.
    return RaisedButton(300, 140, Shape::RoundedRect({150, 74}, {134, 52}, 48), 7, color);
  });
}

std::shared_ptr<Engine::Sprite> ItemTileSprite() {
  return CachedSprite("board_item_tile", [] {
    Picture p(120, 120);
    const Shape tile = Shape::RoundedRect({60, 62}, {48, 48}, 18);
    p.DrawShadow(tile, {0, -5}, 5);
    p.Draw(tile.Grown(4), Palette::kOutline);
    // WithAlpha(1) makes the panel colour opaque, so the outline shape beneath can't show through.
    // The gradient runs from 14 to 110, the tile's own edges.
    p.Draw(tile, Fill::Vertical(14, Darker(Palette::kUiPanel, 0.1f).WithAlpha(1), 110,
                                Lighter(Palette::kSlot, 0.2f)));
    p.DrawRing(tile, 4, Lighter(Palette::kPanelRim, 0.45f));
    return p.ToSprite({0.5f, 62.0f / 120}, kPpu);
  });
}

std::shared_ptr<Engine::Sprite> CoinSprite() {
  return CachedSprite("board_coin", [] {
    Picture p(96, 96);
    const Shape coin = Shape::Circle({48, 50}, 38);
    p.DrawShaded(coin, Palette::kCoin, 5);
    // Shares the coin's centre at y 50; move both together.
    p.DrawRing(Shape::Circle({48, 50}, 26), 4, Darker(Palette::kCoin, 0.2f));
    return p.ToSprite();
  });
}

}  // namespace Quorvel::Tamberlo::Content::Art
