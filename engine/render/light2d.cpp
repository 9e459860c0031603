/*
 * Keeps the enabled lights in one shared list and reduces the last of them to the tint that
 * DrawFrame sets before drawing the world.
 */
#include "engine/render/light2d.h"

#include <algorithm>
#include <vector>

#include "engine/core/internal/enabled_list.h"

namespace Engine {
namespace {
EnabledList<Light2D>& Lights() {
  static EnabledList<Light2D> lights;
  return lights;
}
}  // namespace

Color Light2D::GlobalTint() {
  const std::vector<Light2D*>& lights = Lights().Live();
  if (lights.empty()) return Color::White();
  const Light2D& l = *lights.back();
  // Nothing is clamped: red 0.8 at intensity 2 gives 1.6.
  return {l.color.r * l.intensity, l.color.g * l.intensity, l.color.b * l.intensity, 1};
}

void Light2D::OnEnable() {
  Lights().Add(this);
}
void Light2D::OnDisable() {
  Lights().Remove(this);
}

}  // namespace Engine
