#pragma once
// The global 2D light: a colour multiplied into every world sprite and particle (not into the UI).
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace Engine {

class Light2D : public Component {
 public:
  Color color = Color::White();
  float intensity = 1;

  // The last enabled light's colour × intensity (alpha untouched); white when no light is enabled.
  static Color GlobalTint();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Engine
