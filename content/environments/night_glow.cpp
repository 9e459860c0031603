#include "content/environments/night_glow.h"

#include <algorithm>

#include "content/art/palette.h"
#include "engine/render/light2d.h"

namespace Quorvel::Tamberlo::Content {

float NightGlow::NightShare() {
  // Red falls furthest from day's white to the night tint, so it measures the fade best.
  const float night = Art::Palette::kNightTint.r;
  return Engine::Clamp01((1 - Engine::Light2D::GlobalTint().r) / (1 - night));
}

void NightGlow::OnEnable() {
  renderer = GetComponent<Engine::SpriteRenderer>();
  OnLateUpdate();
}

void NightGlow::OnLateUpdate() {
  Engine::SpriteRenderer* r = renderer.Get();
  if (!r) return;
  // The drawn colour is the sprite's times the tint, clamped only then: the inverse lifts it back.
  const Engine::Color tint = Engine::Light2D::GlobalTint();
  const auto lift = [](float channel) { return 1 / std::max(channel, 0.05f); };
  r->color = {lift(tint.r), lift(tint.g), lift(tint.b), fadeIn ? NightShare() : r->color.a};
}

}  // namespace Quorvel::Tamberlo::Content
