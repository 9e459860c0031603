#pragma once
// Scrolls the raw image on its own object: its uv rectangle moves by `speed` each second, keeping its size.
#include "engine/core/math.h"
#include "engine/core/with_refs.h"
#include "engine/ui/graphic.h"

namespace Quorvel::Tamberlo {

struct RawImageScrollerParts {
  Engine::Ref<Engine::RawImage> rawImage;  // found when created
};

class RawImageScroller : public Engine::WithParts<Engine::Component, RawImageScrollerParts> {
 public:
  Engine::Vector2 speed;  // uv units per second

 protected:
  void OnCreate() override;
  void OnUpdate() override;
};

}  // namespace Quorvel::Tamberlo
