/*
 * Paints the dusk ruins' tiles and lists them back to front. Ivy and Column are brushes that draw
 * into the caller's TilePicture; their seed picks the scatter, so equal seeds give equal leaves
 * and breaks. Window is shared by the day and night towers, so the lamplight falls exactly on the
 * windows. Within a tile, what is drawn later covers what came before, which hides joints such as
 * a column's foot or the lower ends of the towers' windows and walls.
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

constexpr Color kDuskLow = Hex(0xF7B98B);
constexpr Color kDuskMid = Hex(0xC9809E);
constexpr Color kDuskHigh = Hex(0x4C4F8F);
constexpr Color kMarble = Hex(0xC9BBA2);
constexpr Color kIvy = Hex(0x4E8A4A);
constexpr Color kTurf = Hex(0x6E9A55);

// Ivy hanging from `top` down a column or arch: a few leaves along a wavy stem.
void Ivy(TilePicture& p, Vector2 top, float length, int seed) {
  // Six leaves, so t runs from 0 at `top` to 1 at `length` below: a length of 80 puts them 16 px
  // apart. They stray up to 5 px to either side.
  for (int i = 0; i < 6; ++i) {
    const float t = i / 5.0f;
    const Vector2 at = top + Vector2{(Scatter(seed, i) - 0.5f) * 10, -t * length};
    p.Draw(Shape::Ellipse(at, {5, 3.5f}), i % 2 ? kIvy : Lighter(kIvy, 0.15f), 1.5f);
  }
}

// A fluted column with base and capital, broken off at `height` when `broken`.
void Column(TilePicture& p, float x, float foot, float height, bool broken, int seed) {
  const float w = 13;
  p.DrawShadow(Shape::RoundedRect({x + 6, foot + height / 2}, {w, height / 2}, 2), {4, -2}, 4);
  Shape shaft = Shape::RoundedRect({x, foot + height / 2}, {w, height / 2}, 1);
  // The cut slants up to the right: the shaft's left side loses about 1 to 11 px, while its right
  // edge keeps the full height.
  if (broken)
    shaft = shaft - Shape::Polygon({{x - 30, foot + height - 6 - Scatter(seed, 1) * 14},
                                    {x + 30, foot + height + 10},
                                    {x + 30, foot + height + 60},
                                    {x - 30, foot + height + 60}});
  p.DrawShaded(shaft, kMarble, 3);
  // The flutes of a broken shaft stop 24 px short, below the cut's deepest corner at 20 px, so
  // none sticks out of the break.
  for (float dx : {-6.0f, 0.0f, 6.0f})
    p.Draw(Shape::Capsule({x + dx, foot + 10}, {x + dx, foot + height - (broken ? 24 : 10)}, 1.2f),
           Darker(kMarble, 0.22f));
  // Base and capital come after the shaft and hide its square ends; a broken column has no
  // capital.
  p.DrawShaded(Shape::RoundedRect({x, foot + 5}, {w + 6, 6}, 2), Darker(kMarble, 0.05f), 3);
  if (!broken) p.DrawShaded(Shape::RoundedRect({x, foot + height}, {w + 7, 6}, 2), Darker(kMarble, 0.05f), 3);
  Ivy(p, {x + 4, foot + height - 8}, height * 0.5f, seed);
}

std::shared_ptr<Engine::Sprite> Sky() {
  return CachedSprite("ruins_sky", [] {
    TilePicture p(512, 256);
    p.Draw(p.All(), Fill::Vertical(60, kDuskLow, 150, kDuskMid), 0);
    // A vertical fill takes two colours, so the three-colour dusk is made of two. This upper block
    // starts at 205 - 55 = 150, where the first fill reaches the same kDuskMid, and passes both
    // ends of the tile, so no seam shows.
    p.Draw(Shape::RoundedRect({256, 205}, {262, 55}, 0), Fill::Vertical(150, kDuskMid, 256, kDuskHigh), 0);
    const Vector2 sun{340, 96};
    p.DrawGlow(Shape::Circle(sun, 26), Hex(0xFFD08A).WithAlpha(0.6f), 70);
    p.Draw(Shape::Circle(sun, 26), Fill::Vertical(70, Hex(0xFFB36B), 122, Hex(0xFFE7B0)), 2);
    for (auto [x, y, w] :
         {std::tuple{90.0f, 170.0f, 60.0f}, {300.0f, 140.0f, 80.0f}, {450.0f, 190.0f, 50.0f}})
      p.Draw(Shape::Ellipse({x, y}, {w, 5}), Mix(kDuskMid, kDuskLow, 0.5f).WithAlpha(0.8f), 4);
    return p.ToSprite(32);
  });
}

// The arched window of the i-th far tower.
Shape Window(int i) {
  // This must stay the same expression as the towers' x in FarRuins, or the windows slip off their
  // towers. Their tops at 96 stay below the lowest possible peak, 40 + 60 = 100.
  const float x = 40 + i * 104 + Scatter(i, 1) * 30;
  return Shape::Capsule({x, 80}, {x, 92}, 4);
}

// Far towers and walls against the dusk.
std::shared_ptr<Engine::Sprite> FarRuins() {
  return CachedSprite("ruins_far", [] {
    TilePicture p(512, 192);
    const Color far = Mix(Hex(0x6A5A8A), kDuskMid, 0.35f);
    // Ridge and skyline share one fill, so equal heights have equal colours and the two merge into
    // one mass. That also hides the union's starting circle, which lies inside the ridge.
    const Fill fill = Fill::Vertical(40, Darker(far, 0.1f), 170, far);
    p.Draw(p.Ridge(70, 8, 2, 0.3f), fill, 1.5f);
    Shape skyline = Shape::Circle({256, 60}, 1);
    for (int i = 0; i < 5; ++i) {
      const float x = 40 + i * 104 + Scatter(i, 1) * 30, w = 14 + Scatter(i, 2) * 10,
                  h = 60 + Scatter(i, 3) * 70;
      skyline = skyline | Shape::Polygon({{x - w, 40},
                                          {x + w, 40},
                                          {x + w, 40 + h - 10 * Scatter(i, 4)},
                                          {x, 40 + h},
                                          {x - w, 40 + h * 0.85f}});
      // A stretch of wall to the right of the tower, overlapping it by 2 px. The last one can pass
      // the right end and wraps round to the left.
      skyline = skyline | Shape::RoundedRect({x + w + 20, 80}, {22, 14 + Scatter(i, 5) * 10}, 1);
    }
    p.Draw(skyline, fill, 1.5f);
    for (int i = 0; i < 5; ++i)  // arched windows lit by the sky behind
      p.Draw(Window(i), Mix(kDuskLow, far, 0.4f));
    return p.ToSprite(40);
  });
}

// By night the same windows glow with lamplight.
std::shared_ptr<Engine::Sprite> FarRuinsNight() {
  return CachedSprite("ruins_far_night", [] {
    TilePicture p(512, 192);
    // Nothing but the windows is painted, so the towers stay dark under the night light while
    // these shine.
    for (int i = 0; i < 5; ++i) {
      p.DrawGlow(Window(i), Palette::kCampfire.WithAlpha(0.6f), 14);
      p.Draw(Window(i), Hex(0xFFD98A));
    }
    return p.ToSprite(40);
  });
}

// Broken columns and an arch overgrown with ivy, on a grassy rise.
std::shared_ptr<Engine::Sprite> Colonnade() {
  return CachedSprite("ruins_colonnade", [] {
    TilePicture p(512, 192);
    p.Draw(p.Ridge(48, 8, 2, 1.7f), Fill::Vertical(0, Darker(kTurf, 0.3f), 56, Darker(kTurf, 0.1f)), 1.5f);
    // The arch: two piers and a round span with a gap where stones have fallen.
    const float ax = 150, foot = 40;
    // Outer outline minus opening minus gap. The piers come out 62 - 38 = 24 px wide, and the
    // opening starts 2 px below the foot so that no strip of stone is left across the ground.
    const Shape arch =
        (Shape::RoundedRect({ax, foot + 62}, {62, 62}, 2) | Shape::Circle({ax, foot + 124}, 62)) -
        (Shape::RoundedRect({ax, foot + 50}, {38, 52}, 0) | Shape::Circle({ax, foot + 102}, 38)) -
        Shape::Polygon({{ax + 20, 240}, {ax + 70, 240}, {ax + 62, foot + 150}, {ax + 30, foot + 176}});
    p.DrawShadow(arch, {6, -4}, 5);
    p.DrawShaded(arch, Darker(kMarble, 0.08f), 3);
    for (int i = 0; i < 5; ++i)  // the joints of the span's stones
      p.Draw(Shape::Capsule({ax - 50 + i * 10.0f, foot + 124 + i * 8.0f},
                            {ax - 30 + i * 6.0f, foot + 112 + i * 4.0f}, 1.2f),
             Darker(kMarble, 0.3f));
    Ivy(p, {ax - 40, foot + 170}, 80, 7);
    Ivy(p, {ax + 14, foot + 184}, 50, 8);
    // The seeds differ so that no two columns share a break or ivy.
    Column(p, 290, foot, 120, true, 1);
    Column(p, 370, foot, 150, false, 2);
    Column(p, 450, foot, 70, true, 3);
    p.DrawShaded(Shape::RoundedRect({330, foot + 6}, {22, 8}, 3, 12), kMarble, 3);  // a fallen drum
    return p.ToSprite(48);
  });
}

std::shared_ptr<Engine::Sprite> Ground() {
  return CachedSprite("ruins_ground", [] {
    TilePicture p(512, 176);
    p.Draw(p.Ridge(164, 4, 5, 0.6f),
           Fill::Vertical(0, Darker(Palette::kGround, 0.45f), 120, Palette::kGround), 1.5f);
    // Subtracting a lower ridge from the soil's own outline leaves turf 7 to 21 px deep, whose top
    // edge matches the soil's exactly.
    p.Draw(p.Ridge(164, 4, 5, 0.6f) - p.Ridge(150, 3, 4, 2.4f),
           Fill::Vertical(148, kTurf, 168, Lighter(kTurf, 0.1f)), 1.5f);
    // Old flagstones along the road, some cracked, grass between them.
    for (int i = 0; i < 8; ++i) {
      // Eight stones at 64 px fill the 512 px tile. With half-widths of 28 to 30 the gaps are 4 to
      // 8 px, and the last stone, reaching up to 526, wraps to end short of the first one.
      const float x = 48 + i * 64.0f, w = 28 + Scatter(i, 1) * 2;
      const Shape stone = Shape::RoundedRect({x, 132}, {w, 14}, 4, (Scatter(i, 2) - 0.5f) * 4);
      p.DrawShaded(stone, Mix(kMarble, Palette::kGround, 0.25f + Scatter(i, 3) * 0.15f), 2.5f);
      // Stones 0, 3 and 6 are cracked.
      if (i % 3 == 0) p.Draw(Shape::Capsule({x - 8, 144}, {x + 6, 122}, 1.2f), Darker(kMarble, 0.4f));
    }
    for (int i = 0; i < 10; ++i) {
      const float x = 10 + i * 51.2f + Scatter(i, 4) * 20;
      p.DrawShaded(Shape::Ellipse({x, 30 + Scatter(i, 5) * 60}, {9 + Scatter(i, 6) * 8, 6}),
                   Darker(Palette::kGround, 0.2f), 2);
    }
    // 30 tufts at 17.07 px come to about 512, so the row closes evenly at the seam. Their feet sit
    // 2 px under the turf's crest.
    for (int i = 0; i < 30; ++i) {
      const float x = i * 17.07f + Scatter(i, 7) * 6;
      const float y = p.RidgeAt(x, 164, 4, 5, 0.6f) - 2;
      p.Draw(Shape::Polygon({{x - 3, y}, {x + 3, y}, {x + Scatter(i, 8) * 5 - 2, y + 7 + Scatter(i, 9) * 5}}),
             Lighter(kTurf, 0.15f));
    }
    return p.ToSprite(80);
  });
}

}  // namespace

// The night sky repeats Sky's canvas and scale so that it covers it, and its salt of 60 gives
// other stars than the meadow's 40.
std::vector<EnvironmentLayer> RuinsLayers() {
  return {
      {"Sky", Sky(), 1, -1.5f, NightSky("ruins_sky_night", 512, 256, 32, {196, 122}, 60)},
      {"FarRuins", FarRuins(), 0.7f, -0.6f, FarRuinsNight()},
      {"Colonnade", Colonnade(), 0.4f, -0.6f},
      {"Ground", Ground(), 0, -1.7f},
  };
}

}  // namespace Quorvel::Tamberlo::Content::Art
