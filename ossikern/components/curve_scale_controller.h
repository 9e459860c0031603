#pragma once
// Scales its object by a designer curve over frame time.
#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/with_refs.h"

namespace Quorvel::Ossikern {

// Its own transform, taken at enable.
struct CurveScaleControllerParts {
  Engine::Ref<Engine::Transform> transform;
};

class CurveScaleController : public Engine::WithParts<Engine::Component, CurveScaleControllerParts> {
 public:
  float speed = 1;
  Engine::Vector3 scaleMultiplier{1, 1, 1};
  Engine::Curve curve;

 protected:
  // Restarts the curve at time 0.
  void OnEnable() override;
  // Time goes on before the curve is read, so the first frame already shows one frame's delta.
  void OnUpdate() override;

 private:
  float _t = 0;
};

}  // namespace Quorvel::Ossikern
