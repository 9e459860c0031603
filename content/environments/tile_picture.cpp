#include <cmath>
#include <numbers>

#include "content/art/palette.h"
#include "content/environments/environment_art.h"

namespace Quorvel::Tamberlo::Content::Art {

// One shape of the copies that reach into the picture, so overlapping copies (a ridge across the whole
// tile) are painted once and a faint fill is not laid twice.
Shape TilePicture::Wrapped(const Shape& shape) const {
  constexpr float kReach = 100;  // beyond a shape's bounds: its outline, softness, glow or shadow
  const float w = static_cast<float>(Width());
  // A shape across the whole tile (a ridge) repeats by itself; a copy's ends would only leave seams.
  if (shape.Bounds().XMin() < -8 && shape.Bounds().XMax() > w + 8) return shape;
  Shape wrapped = shape;
  if (shape.Bounds().XMin() < kReach) wrapped = wrapped | shape.Moved({w, 0});
  if (shape.Bounds().XMax() > w - kReach) wrapped = wrapped | shape.Moved({-w, 0});
  return wrapped;
}

void TilePicture::Draw(const Shape& shape, const Fill& fill, float softness) {
  _picture.Draw(Wrapped(shape), fill, softness);
}

void TilePicture::DrawShaded(const Shape& shape, Engine::Color base, float outline) {
  _picture.DrawShaded(Wrapped(shape), base, outline);
}

void TilePicture::DrawGlow(const Shape& shape, Engine::Color color, float radius) {
  _picture.DrawGlow(Wrapped(shape), color, radius);
}

void TilePicture::DrawShadow(const Shape& shape, Engine::Vector2 offset, float blur) {
  _picture.DrawShadow(Wrapped(shape), offset, blur);
}

float TilePicture::RidgeAt(float x, float base, float amplitude, int waves, float phase) const {
  constexpr float kTau = 2 * std::numbers::pi_v<float>;
  const float t = x / Width();
  return base + amplitude * (0.65f * std::sin(kTau * waves * t + phase) +
                             0.35f * std::sin(kTau * (2 * waves + 1) * t + 2 * phase));
}

Shape TilePicture::Ridge(float base, float amplitude, int waves, float phase) const {
  // Upright ends, so a copy moved one width over (see Wrapped) leaves no sliver where its end crosses.
  std::vector<Engine::Vector2> points{{-16, -24}};
  for (int x = -16; x <= Width() + 16; x += 8)
    points.push_back({static_cast<float>(x), RidgeAt(static_cast<float>(x), base, amplitude, waves, phase)});
  points.push_back({Width() + 16.0f, -24});
  return Shape::Polygon(std::move(points));
}

Shape TilePicture::All() const {
  return Shape::RoundedRect({Width() / 2.0f, Height() / 2.0f}, {Width() / 2.0f + 4, Height() / 2.0f + 4}, 0);
}

float Scatter(int i, int salt) {
  unsigned h = static_cast<unsigned>(i) * 2654435761u ^ static_cast<unsigned>(salt + 1) * 40503u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return (h & 0xFFFFFF) / static_cast<float>(0x1000000);
}

Engine::Color Mix(Engine::Color a, Engine::Color b, float t) {
  return Engine::Color::Lerp(a, b, t);
}

}  // namespace Quorvel::Tamberlo::Content::Art
