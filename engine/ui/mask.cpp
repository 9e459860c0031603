/*
 * Boxes the four world corners of the object's layout rectangle by their lowest and highest x and
 * y, so a turned mask yields its bounding box.
 */
#include "engine/ui/mask.h"

#include <algorithm>
#include <array>

#include "engine/ui/rect_transform.h"

namespace Engine {

Rect RectMask::WorldRect() const {
  const auto* rt = dynamic_cast<const RectTransform*>(GetTransform());
  if (!rt) return {};
  std::array<Vector3, 4> c;
  rt->GetWorldCorners(c);
  Vector2 lo = c[0], hi = c[0];
  for (const Vector3& p : c) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return Rect::MinMax(lo, hi);
}

}  // namespace Engine
