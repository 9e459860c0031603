/*
 * Paints the meadow's tiles and lists them back to front. Cloud, Tree and Flower are brushes that
 * draw into the caller's TilePicture; the tile functions place them and return cached sprites.
 * Things that stand on a hill or on the grass ask RidgeAt for their height, which works as long as
 * it gets the same base, amplitude, waves and phase as the Ridge that was drawn. The night clouds
 * and fireflies share their day tile's canvas and scale, so they line up when laid over it.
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

constexpr Color kLeaf = Hex(0x3F8A45);
constexpr Color kTrunk = Hex(0x6B4A2E);
constexpr Color kGrass = Hex(0x6DBB5A);
constexpr Color kPath = Hex(0xC8A26E);

// A soft cloud: a flat bottom under a few puffs, with a bluish underside; by night a dim grey-blue.
void Cloud(TilePicture& p, Vector2 at, float size, bool night) {
  // The puffs are joined before drawing: the day body is translucent, and separate puffs would
  // show darker where they overlap.
  const Shape puffs = Shape::Ellipse(at, {size * 1.7f, size * 0.55f}) |
                      Shape::Circle(at + Vector2{-size * 0.7f, size * 0.35f}, size * 0.6f) |
                      Shape::Circle(at + Vector2{size * 0.1f, size * 0.55f}, size * 0.8f) |
                      Shape::Circle(at + Vector2{size * 0.85f, size * 0.3f}, size * 0.55f);
  const Color body = night ? Hex(0x2E3760) : Mix(Color::White(), Palette::kSkyHigh, 0.35f);
  const Color low = night ? Hex(0x3C4676) : Mix(Color::White(), Palette::kSkyLow, 0.5f);
  const Color high = night ? Hex(0x56639A) : Color::White();
  p.Draw(puffs, body.WithAlpha(night ? 1 : 0.9f), 3);
  // The second coat is the same shape moved up and left, by 2.4 and 3.6 px at size 30. What it
  // leaves uncovered at the lower right is the shaded underside.
  p.Draw(puffs.Moved({-size * 0.08f, size * 0.12f}),
         Fill::Vertical(at.y - size * 0.2f, low, at.y + size, high), 3);
}

// A round tree: its trunk and a cluster of shaded canopy balls.
void Tree(TilePicture& p, Vector2 foot, float size, Color leaf) {
  // The trunk goes first and ends inside the canopy: at size 30 it reaches 33 px, while the main
  // ball begins at about 26 px.
  p.DrawShaded(Shape::Capsule(foot, foot + Vector2{0, size * 1.1f}, size * 0.16f, size * 0.1f), kTrunk, 2.5f);
  const Shape canopy = Shape::Circle(foot + Vector2{0, size * 1.5f}, size * 0.62f) |
                       Shape::Circle(foot + Vector2{-size * 0.45f, size * 1.15f}, size * 0.45f) |
                       Shape::Circle(foot + Vector2{size * 0.45f, size * 1.2f}, size * 0.48f);
  p.DrawShaded(canopy, leaf, 2.5f);
}

// `at` is the centre of the bloom, not the foot: the stem hangs 2.2 sizes below it. Stem, petals
// and centre are painted in that order so that each covers the joins of the last.
void Flower(TilePicture& p, Vector2 at, float size, Color petals) {
  p.Draw(Shape::Capsule(at, at - Vector2{0, size * 2.2f}, size * 0.22f), Darker(kGrass, 0.3f));
  for (Vector2 d : {Vector2{1, 0}, Vector2{-1, 0}, Vector2{0, 1}, Vector2{0, -1}})
    p.Draw(Shape::Circle(at + d * (size * 0.7f), size * 0.62f), petals);
  p.Draw(Shape::Circle(at, size * 0.5f), Hex(0xFFE066));
}

std::shared_ptr<Engine::Sprite> Sky() {
  return CachedSprite("meadow_sky", [] {
    TilePicture p(512, 256);
    p.Draw(p.All(), Fill::Vertical(70, Palette::kSkyLow, 240, Palette::kSkyHigh), 0);
    const Vector2 sun{150, 196};
    p.DrawGlow(Shape::Circle(sun, 20), Hex(0xFFF4C2).WithAlpha(0.55f), 60);
    p.Draw(Shape::Circle(sun, 20), Hex(0xFFF6D5), 2);
    return p.ToSprite(32);
  });
}

std::shared_ptr<Engine::Sprite> Clouds(bool night) {
  // The flag changes the picture, so it must change the id as well; with one id, day and night
  // would share whichever was drawn first.
  return CachedSprite(night ? "meadow_clouds_night" : "meadow_clouds", [night] {
    TilePicture p(512, 192);
    // Day and night use the same four places, and the night clouds are opaque, so at full night
    // they cover the day ones. The last cloud runs over the right end (500 + 13.6 + 8.8 = 522) and
    // comes in again at the left.
    Cloud(p, {70, 120}, 30, night);
    Cloud(p, {250, 80}, 22, night);
    Cloud(p, {400, 140}, 26, night);
    Cloud(p, {500, 60}, 16, night);
    return p.ToSprite(40);
  });
}

std::shared_ptr<Engine::Sprite> FarHills() {
  return CachedSprite("meadow_far_hills", [] {
    TilePicture p(512, 160);
    const Color haze = Mix(Palette::kHills, Palette::kSkyLow, 0.6f);
    p.Draw(p.Ridge(104, 22, 2, 0.7f), Fill::Vertical(40, Mix(haze, Palette::kHills, 0.2f), 130, haze), 1.5f);
    for (int i = 0; i < 9; ++i) {  // far woods, no more than dots
      const float x = 20 + i * 56 + Scatter(i, 1) * 20;
      // Same numbers as the ridge above, so the woods follow its crest.
      const float y = p.RidgeAt(x, 104, 22, 2, 0.7f);
      p.Draw(Shape::Ellipse({x, y - 2}, {9 + Scatter(i, 2) * 6, 10}), Mix(haze, kLeaf, 0.35f), 2);
    }
    return p.ToSprite(40);
  });
}

std::shared_ptr<Engine::Sprite> NearHills() {
  return CachedSprite("meadow_near_hills", [] {
    TilePicture p(512, 160);
    const Color green = Mix(Palette::kHills, Palette::kSkyLow, 0.15f);
    p.Draw(p.Ridge(72, 16, 3, 2.1f), Fill::Vertical(20, Darker(green, 0.12f), 90, Lighter(green, 0.08f)),
           1.5f);
    for (int i = 0; i < 6; ++i) {
      const float x = 30 + i * 85 + Scatter(i, 3) * 30;
      // The feet sink 4 px below the crest, so no trunk floats where the slope falls away.
      Tree(p, {x, p.RidgeAt(x, 72, 16, 3, 2.1f) - 4}, 30 + Scatter(i, 4) * 14,
           Mix(kLeaf, Palette::kSkyLow, 0.12f + Scatter(i, 5) * 0.1f));
    }
    return p.ToSprite(48);
  });
}

// Fireflies over the near hills' woods by night.
std::shared_ptr<Engine::Sprite> NearHillsNight() {
  return CachedSprite("meadow_near_hills_night", [] {
    TilePicture p(512, 160);
    // One firefly per 32 px column, shifted by up to 20 px, which keeps them spread over the tile
    // without a visible grid.
    for (int i = 0; i < 16; ++i) {
      const Vector2 at{16 + i * 32 + Scatter(i, 20) * 20, 60 + Scatter(i, 21) * 70};
      p.DrawGlow(Shape::Circle(at, 2), Hex(0xE8FF9A).WithAlpha(0.7f), 9);
      p.Draw(Shape::Circle(at, 2), Hex(0xF6FFD0), 0.8f);
    }
    return p.ToSprite(48);
  });
}

// The ground the fighters walk on: grass with a trodden path, flowers, and the soil's edge below.
std::shared_ptr<Engine::Sprite> Ground() {
  return CachedSprite("meadow_ground", [] {
    TilePicture p(512, 176);  // 80 px a unit, its lower edge 1.7 units under the feet
    p.Draw(p.Ridge(96, 6, 4, 0.4f), Fill::Vertical(0, Darker(Palette::kGround, 0.35f), 96, Palette::kGround),
           1);
    // The turf overlaps the soil so that no gap shows. Its lower edge and the soil's crest share
    // waves and phase, which keeps the overlap between 6 and 10 px.
    p.Draw(p.Ridge(166, 5, 6, 1.3f) - p.Ridge(88, 4, 4, 0.4f),
           Fill::Vertical(90, Darker(kGrass, 0.12f), 166, Lighter(kGrass, 0.1f)), 1.5f);
    // The path must stay under the fighters: their feet are 1.7 units, or 136 px, above the tile's
    // edge, and the band runs from about 112 to 152.
    p.Draw(p.Ridge(152, 4, 3, 0.9f) - p.Ridge(112, 3, 5, 2.0f),
           Fill::Vertical(110, Darker(kPath, 0.1f), 150, Lighter(kPath, 0.08f)), 4);
    for (int i = 0; i < 16; ++i) {  // pebbles on the path and stones in the soil
      const float x = 16 + i * 32 + Scatter(i, 6) * 14;
      p.Draw(Shape::Ellipse({x, 118 + Scatter(i, 7) * 26}, {4 + Scatter(i, 8) * 3, 2.5f}),
             Darker(kPath, 0.3f));
      p.DrawShaded(Shape::Ellipse({x + 9, 30 + Scatter(i, 9) * 50}, {7 + Scatter(i, 10) * 6, 5}),
                   Darker(Palette::kGround, 0.15f), 2);
    }
    // 40 tufts at 12.8 px make exactly 512, so the spacing carries on evenly across the seam.
    for (int i = 0; i < 40; ++i) {  // tufts along the grass's top edge
      const float x = i * 12.8f + Scatter(i, 11) * 6;
      const float y = p.RidgeAt(x, 166, 5, 6, 1.3f) - 3;
      p.Draw(
          Shape::Polygon({{x - 4, y}, {x + 4, y}, {x + Scatter(i, 12) * 6 - 3, y + 8 + Scatter(i, 13) * 6}}),
          Lighter(kGrass, 0.12f));
    }
    const Color petals[] = {Hex(0xFF7A9C), Color::White(), Hex(0xFFD447), Hex(0xB98CFF)};
    // Odd flowers grow behind the path (y 158 to 164), even ones in front (98 to 106), so no bloom
    // is centred on it. With four colours, the back row gets the second and fourth, the front row
    // the first and third.
    for (int i = 0; i < 14; ++i) {
      const float x = 10 + i * 36.5f + Scatter(i, 14) * 16;
      const float y = (i % 2) ? 158 + Scatter(i, 15) * 6 : 98 + Scatter(i, 15) * 8;
      Flower(p, {x, y}, 3.5f + Scatter(i, 16) * 1.5f, petals[i % 4]);
    }
    return p.ToSprite(80);
  });
}

}  // namespace

// The night sky must match Sky's 512 by 256 canvas and 32 px a unit to cover it. Its salt of 40
// keeps the stars clear of the salts used above.
std::vector<EnvironmentLayer> MeadowLayers() {
  return {
      {"Sky", Sky(), 1, -1.5f, NightSky("meadow_sky_night", 512, 256, 32, {310, 132}, 40)},
      {"Clouds", Clouds(false), 0.85f, 1.1f, Clouds(true)},
      {"FarHills", FarHills(), 0.65f, -0.6f},
      {"NearHills", NearHills(), 0.4f, -0.6f, NearHillsNight()},
      {"Ground", Ground(), 0, -1.7f},
  };
}

}  // namespace Quorvel::Tamberlo::Content::Art
