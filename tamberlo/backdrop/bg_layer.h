#pragma once
// One tile of the scrolling background; its rectangle's size gives its extent along x.
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace Quorvel::Tamberlo {

class BgLayer : public Engine::Component {
 public:
  Engine::Rect rect;  // only the width and height are used

  float Width() const { return rect.width; }
  // World x of the tile's left and right edges.
  float MinX() const;
  float MaxX() const;
};

}  // namespace Quorvel::Tamberlo
