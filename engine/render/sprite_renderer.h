#pragma once
// Sprites in the world, and the groups that sort a subtree of them as one.
#include <array>
#include <memory>

#include "engine/core/fresh.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace Engine {

class Painter;
struct Sprite;

class SpriteRenderer : public Component {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  int sortingOrder = 0;
  // 0..1 of white drawn over the sprite's shape (hit flashes).
  float flashAmount = 0;

  // World-space corners (bottom-left, top-left, top-right, bottom-right) of the drawn sprite.
  std::array<Vector2, 4> WorldCorners() const;
  void Draw(Painter& painter) const;
};

// Sorts every sprite and particle effect below it as one unit at its sorting order; inside the group the
// members sort by their own orders.
class SortingGroup : public Component {
 public:
  int sortingOrder = 0;
};

}  // namespace Engine
