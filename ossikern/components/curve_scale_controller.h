#pragma once
// Scales its object by a designer curve over frame time.
#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace Quorvel::Ossikern {

class CurveScaleController : public Engine::Component {
 public:
  float speed = 1;
  Engine::Vector3 scaleMultiplier{1, 1, 1};
  Engine::Curve curve;

  void VisitRefs(Engine::RefVisitor& v) override { v(_transform); }

 protected:
  // Restarts the curve at time 0.
  void OnEnable() override;
  // Time goes on before the curve is read, so the first frame already shows one frame's delta.
  void OnUpdate() override;

 private:
  Engine::Ref<Engine::Transform> _transform;
  float _t = 0;
};

}  // namespace Quorvel::Ossikern
