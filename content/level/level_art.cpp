/*
 * Paints one background tile of the battle strip from back to front: sky, clouds, three hill
 * ridges, then the ground with its edge line, path and pebbles. Later shapes cover earlier ones,
 * so the order of the draws is the order of depth. Heights are canvas pixels from the tile's lower
 * edge, and the ground line is both the base of the hills and the sprite's pivot.
 */
#include "content/level/level_art.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "content/art/draw.h"
#include "content/art/palette.h"

namespace Quorvel::Tamberlo::Content::Art {

namespace {

// Coarse on purpose: the background is large and soft, and is drawn once at load.
constexpr float kTilePixelsPerUnit = 32;
// 20 units at 32 pixels make 640, and 8.5 units make 272. The width has to stay a multiple of 8,
// the step in Ridge, or the last sample falls short of the right edge.
constexpr int kWidth = static_cast<int>(kBackgroundTileWidth * kTilePixelsPerUnit);
constexpr int kHeight = static_cast<int>(kBackgroundTileHeight * kTilePixelsPerUnit);

// A ridge whose waves repeat a whole number of times across the tile, so neighbouring tiles join.
Shape Ridge(float base, float amplitude, int waves, float phase) {
  constexpr float kTau = 2 * std::numbers::pi_v<float>;
  std::vector<Engine::Vector2> points{{-4, -4}};
  for (int x = 0; x <= kWidth; x += 8) {
    const float t = static_cast<float>(x) / kWidth;
    // Both sines run through whole cycles from t = 0 to t = 1 (two and five for waves = 2), so the
    // height at x = 640 matches the one at x = 0. The weights add up to 1, which keeps y within
    // amplitude of base.
    const float y = base + amplitude * (0.65f * std::sin(kTau * waves * t + phase) +
                                        0.35f * std::sin(kTau * (2 * waves + 1) * t + 2 * phase));
    points.push_back({static_cast<float>(x), y});
  }
  points.push_back({kWidth + 4.0f, -4});
  return Shape::Polygon(std::move(points));
}

Engine::Color Mix(Engine::Color a, Engine::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

std::shared_ptr<Engine::Sprite> BackgroundTileSprite() {
  return CachedSprite("level_background_tile", [] {
    using Engine::Vector2;
    const float ground = kBackgroundGroundDepth * kTilePixelsPerUnit;
    Picture p(kWidth, kHeight);
    const Shape all =
        Shape::RoundedRect({kWidth / 2.0f, kHeight / 2.0f}, {kWidth / 2.0f + 4, kHeight / 2.0f + 4}, 0);
    p.Draw(all, Fill::Vertical(ground, Palette::kSkyLow, kHeight, Palette::kSkyHigh), 0);
    for (auto [x, y, r] :
         {std::tuple{90.0f, 230.0f, 26.0f}, {380.0f, 250.0f, 32.0f}, {560.0f, 215.0f, 22.0f}}) {
      const Shape cloud = Shape::Ellipse({x, y}, {r * 1.6f, r * 0.7f}) |
                          Shape::Circle({x - r * 0.5f, y + r * 0.35f}, r * 0.6f) |
                          Shape::Circle({x + r * 0.45f, y + r * 0.3f}, r * 0.75f);
      p.Draw(cloud, Engine::Color{1, 1, 1, 0.85f}, 2);
    }
    // Nearer ridges sit lower, swing less and take less of the sky's colour: 0.55, 0.25, then
    // none.
    p.Draw(Ridge(ground + 72, 18, 2, 0.7f), Mix(Palette::kHills, Palette::kSkyLow, 0.55f), 1.5f);
    p.Draw(Ridge(ground + 38, 12, 3, 2.1f), Mix(Palette::kHills, Palette::kSkyLow, 0.25f), 1.5f);
    p.Draw(Ridge(ground + 10, 5, 5, 0.3f), Palette::kHills, 1.5f);
    // The slab's top ends at 49.2, 2 pixels below the ground line at 51.2; the edge line drawn
    // next spans 48.7 to 53.7 and covers the gap.
    p.Draw(Shape::RoundedRect({kWidth / 2.0f, ground / 2 - 2}, {kWidth / 2.0f + 4, ground / 2}, 0),
           Fill::Vertical(0, Mix(Palette::kGround, Palette::kOutline, 0.35f), ground, Palette::kGround), 0);
    p.Draw(Shape::RoundedRect({kWidth / 2.0f, ground}, {kWidth / 2.0f + 4, 2.5f}, 0),
           Mix(Palette::kHills, Palette::kOutline, 0.3f), 1);
    p.Draw(Shape::RoundedRect({kWidth / 2.0f, ground - 14}, {kWidth / 2.0f + 4, 7}, 0),
           Mix(Palette::kGround, Palette::kSkyLow, 0.22f), 1.5f);  // the trodden path
    for (int i = 0; i < 14; ++i) {                                 // pebbles, spaced so the tile's ends match
      // The last pebble lands at an x of about 621, so none is cut by the tile's edge.
      const float x = 20.0f + i * (kWidth / 14.0f) + (i % 3) * 7;
      p.Draw(Shape::Ellipse({x, ground * (0.3f + 0.15f * (i % 4))}, {3.5f, 2.2f}),
             Mix(Palette::kGround, Palette::kOutline, 0.45f), 1);
    }
    return p.ToSprite({0.5f, kBackgroundGroundDepth / kBackgroundTileHeight}, kTilePixelsPerUnit);
  });
}

}  // namespace Quorvel::Tamberlo::Content::Art
