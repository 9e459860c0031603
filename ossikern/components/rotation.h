#pragma once
// Spins its object about its own axes at a fixed rate of frame time.
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/with_refs.h"

namespace Quorvel::Ossikern {

// Its own transform, taken at enable.
struct RotationParts {
  Engine::Ref<Engine::Transform> transform;
};

class Rotation : public Engine::WithParts<Engine::Component, RotationParts> {
 public:
  Engine::Vector3 rotation;  // Euler degrees per second

 protected:
  void OnEnable() override;
  void OnUpdate() override;
};

}  // namespace Quorvel::Ossikern
