#pragma once
// Clips the UI below a rectangle to that rectangle (lists in scroll views, progress windows).
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace Engine {

class RectMask : public Component {
 public:
  // The world-space bounds of the object's layout rectangle; children draw and take clicks only inside.
  Rect WorldRect() const;
};

}  // namespace Engine
