/*
 * Paints a level's night sky from back to front: gradient, stars, then the moon over them. The
 * sprite is cached under `id`, so two skies that differ in size, moon or salt need different ids.
 * Stars draw on four salts, from `salt` to `salt` + 3.
 */
#include "content/art/palette.h"
#include "content/environments/environment_art.h"

namespace Quorvel::Tamberlo::Content::Art {

std::shared_ptr<Engine::Sprite> NightSky(const char* id, int width, int height, float pixelsPerUnit,
                                         Engine::Vector2 moon, int salt) {
  return CachedSprite(id, [=] {
    TilePicture p(width, height);
    const auto h = static_cast<float>(height);
    p.Draw(p.All(), Fill::Vertical(h * 0.25f, Palette::kNightLow, h, Palette::kNightHigh), 0);
    // Stars thin out toward the horizon's haze; a few larger ones twinkle with a soft halo.
    for (int i = 0; i < 70; ++i) {
      // Stars keep to the upper 65%: from about y 90 on a 256 px tile.
      const Engine::Vector2 at{Scatter(i, salt) * static_cast<float>(width),
                               h * (0.35f + 0.65f * Scatter(i, salt + 1))};
      // Brightness grows with height: halfway up it stays below 0.35 + 0.65 * 0.5 = 0.675, near
      // the top it approaches 1.
      const float bright = 0.35f + 0.65f * Scatter(i, salt + 2) * (at.y / h);
      const float r = i % 9 == 0 ? 2.2f : 1 + Scatter(i, salt + 3) * 0.6f;
      if (i % 9 == 0) p.DrawGlow(Shape::Circle(at, r), Engine::Color::White().WithAlpha(0.5f), 6);
      p.Draw(Shape::Circle(at, r), Engine::Color::White().WithAlpha(bright), 0.8f);
    }
    const Engine::Color moonlight = Palette::Hex(0xF4F1DE);
    p.DrawGlow(Shape::Circle(moon, 18), Palette::Hex(0x9FB2E8).WithAlpha(0.5f), 60);
    p.Draw(Shape::Circle(moon, 18),
           Fill::Vertical(moon.y - 18, Palette::Hex(0xD8D6C8), moon.y + 18, moonlight), 1.5f);
    for (auto [dx, dy, r] : {std::tuple{-6.0f, 4.0f, 4.0f}, {5.0f, -5.0f, 3.0f}, {6.0f, 7.0f, 2.0f}})
      p.Draw(Shape::Circle(moon + Engine::Vector2{dx, dy}, r), Palette::Hex(0xC9C6B4).WithAlpha(0.7f), 1.5f);
    return p.ToSprite(pixelsPerUnit);
  });
}

}  // namespace Quorvel::Tamberlo::Content::Art
