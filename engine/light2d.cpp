/*
 * Keeps a list of the enabled lights and derives one tint from it: the light enabled last sets the
 * colour, and with none left the answer is white.
 */
#include "engine/light2d.h"

#include <algorithm>
#include <vector>

namespace Engine {
namespace {
std::vector<Ref<Light2D>>& Lights() {
  static std::vector<Ref<Light2D>> lights;
  return lights;
}
}  // namespace

Color Light2D::GlobalTint() {
  auto& lights = Lights();
  // Stale entries go first, so back() is a live light.
  std::erase_if(lights, [](const Ref<Light2D>& l) { return !l || !l->IsActiveAndEnabled(); });
  if (lights.empty()) return Color::White();
  const Light2D& l = *lights.back();
  return {l.color.r * l.intensity, l.color.g * l.intensity, l.color.b * l.intensity, 1};
}

void Light2D::OnEnable() {
  Lights().push_back(this);
}
void Light2D::OnDisable() {
  std::erase_if(Lights(), [this](const Ref<Light2D>& l) { return !l || l.Get() == this; });
}

}  // namespace Engine
