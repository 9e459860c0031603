#include "content/art/effect_art.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/art/draw.h"
#include "content/art/palette.h"

namespace Quorvel::Tamberlo::Content::Art {

using Engine::Color;
using Engine::Vector2;

namespace {

// Eight points, the four upright ones long: a glint that reads as a star even when small.
std::shared_ptr<Engine::Sprite> Star() {
  constexpr int kSize = 224;
  const Vector2 c{kSize / 2.0f, kSize / 2.0f};
  std::vector<Vector2> points;
  for (int i = 0; i < 16; ++i) {
    const float r = i % 4 == 0 ? 88.0f : i % 2 == 0 ? 52.0f : 20.0f;
    const float a = static_cast<float>(i) * Engine::kPi / 8;
    points.push_back(c + Vector2{std::cos(a), std::sin(a)} * r);
  }
  const Shape star = Shape::Polygon(std::move(points));
  Picture p(kSize, kSize);
  p.DrawGlow(star, Palette::kCritical.WithAlpha(0.85f), 20);
  p.Draw(star, Fill::Radial(c, 80, Color::White(), Palette::kCritical));
  p.Draw(Shape::Circle(c, 26), Fill::Radial(c, 26, Color::White(), Palette::kLightning), 8);
  return p.ToSprite();
}

std::shared_ptr<Engine::Sprite> Ring() {
  constexpr int kSize = 192;
  const Vector2 c{kSize / 2.0f, kSize / 2.0f};
  const Shape ring = Shape::Circle(c, 78) - Shape::Circle(c, 66);
  Picture p(kSize, kSize);
  p.DrawGlow(ring, Palette::kCritical.WithAlpha(0.8f), 12);
  p.Draw(ring, Fill::Radial(c, 78, Color::White(), Palette::Lighter(Palette::kCritical, 0.3f)));
  return p.ToSprite();
}

// A streak thin at its tail and round at its head.
std::shared_ptr<Engine::Sprite> Spark(Color glow) {
  Picture p(112, 40);
  const Shape streak = Shape::Capsule({14, 20}, {92, 20}, 2, 7.5f);
  p.DrawGlow(streak, glow.WithAlpha(0.9f), 10);
  p.Draw(streak, Fill::Radial({92, 20}, 70, Color::White(), glow));
  return p.ToSprite({14.0f / 112, 0.5f});
}

// Jagged from the sky down to the foot, with one fork, widening as it nears the ground.
std::shared_ptr<Engine::Sprite> Bolt() {
  constexpr int kWidth = 240, kHeight = 720;
  constexpr float kFoot = 22;
  const Vector2 path[] = {{124, 700}, {150, 620}, {98, 540},  {140, 456}, {84, 372},
                          {132, 288}, {96, 200},  {144, 116}, {110, 60},  {120, kFoot}};
  const Vector2 fork[] = {{140, 456}, {182, 400}, {164, 348}, {198, 292}};
  // Radii run from `top` at the first point to `bottom` at the last.
  const auto jagged = [](const Vector2* points, int count, float top, float bottom) {
    const auto radius = [&](int i) { return top + (bottom - top) * static_cast<float>(i) / (count - 1); };
    Shape s = Shape::Capsule(points[0], points[1], radius(0), radius(1));
    for (int i = 1; i + 1 < count; ++i)
      s = s | Shape::Capsule(points[i], points[i + 1], radius(i), radius(i + 1));
    return s;
  };
  const Shape body = jagged(path, 10, 8, 15) | jagged(fork, 4, 7, 2.5f);
  const Shape core = jagged(path, 10, 3, 7) | jagged(fork, 4, 3, 1);
  Picture p(kWidth, kHeight);
  p.DrawGlow(body, Palette::kLightning.WithAlpha(0.8f), 30);
  // An orange edge keeps the bolt readable against a pale day sky.
  p.Draw(body.Grown(3), Palette::kCritical);
  p.Draw(body, Palette::kLightning);
  p.Draw(core, Color::White(), 2);
  return p.ToSprite({0.5f, kFoot / kHeight});
}

// A flat splash of light where the bolt meets the ground.
std::shared_ptr<Engine::Sprite> BoltFlash() {
  Picture p(288, 144);
  const Vector2 c{144, 72};
  p.Draw(Shape::Ellipse(c, {136, 64}),
         Fill::Radial(c, 136, Palette::kLightning.WithAlpha(0.9f), Palette::kLightning.WithAlpha(0)), 24);
  p.Draw(Shape::Ellipse(c, {54, 24}), Fill::Radial(c, 54, Color::White(), Palette::kLightning), 10);
  return p.ToSprite();
}

std::shared_ptr<Engine::Sprite> Make(EffectKind kind) {
  switch (kind) {
    case EffectKind::Star:
      return Star();
    case EffectKind::Ring:
      return Ring();
    case EffectKind::CriticalSpark:
      return Spark(Palette::kCritical);
    case EffectKind::Bolt:
      return Bolt();
    case EffectKind::BoltFlash:
      return BoltFlash();
    case EffectKind::LightningSpark:
      return Spark(Palette::kLightning);
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<Engine::Sprite> EffectSprite(EffectKind kind) {
  return CachedSprite("effect_" + std::to_string(static_cast<int>(kind)), [kind] { return Make(kind); });
}

}  // namespace Quorvel::Tamberlo::Content::Art
