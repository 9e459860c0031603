#include "content/environments/night_layer.h"

#include "content/art/palette.h"
#include "engine/render/light2d.h"

namespace Quorvel::Tamberlo::Content {

float NightLayer::NightShare() {
  // Red falls furthest from day's white to the night tint, so it measures the fade best.
  const float night = Art::Palette::kNightTint.r;
  return Engine::Clamp01((1 - Engine::Light2D::GlobalTint().r) / (1 - night));
}

void NightLayer::OnEnable() {
  _renderer = GetComponent<Engine::SpriteRenderer>();
  OnLateUpdate();
}

void NightLayer::OnLateUpdate() {
  if (Engine::SpriteRenderer* r = _renderer.Get()) r->color.a = NightShare();
}

}  // namespace Quorvel::Tamberlo::Content
