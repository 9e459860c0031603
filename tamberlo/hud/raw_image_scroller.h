#pragma once
// Scrolls the raw image on its own object: its uv rectangle moves by `speed` each second, keeping its size.
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"

namespace Quorvel::Tamberlo {

class RawImageScroller : public Engine::Component {
 public:
  Engine::Vector2 speed;  // uv units per second

  void VisitRefs(Engine::RefVisitor& v) override { v(_rawImage); }

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  Engine::Ref<Engine::RawImage> _rawImage;
};

}  // namespace Quorvel::Tamberlo
