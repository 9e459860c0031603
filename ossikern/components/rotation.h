#pragma once
// Spins its object about its own axes at a fixed rate of frame time.
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace Quorvel::Ossikern {

class Rotation : public Engine::Component {
 public:
  Engine::Vector3 rotation;  // Euler degrees per second

  void VisitRefs(Engine::RefVisitor& v) override { v(_transform); }

 protected:
  void OnEnable() override;
  void OnUpdate() override;

 private:
  Engine::Ref<Engine::Transform> _transform;
};

}  // namespace Quorvel::Ossikern
