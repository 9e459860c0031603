#include "ossikern/components/curve_scale_controller.h"

#include "engine/core/time.h"

namespace Quorvel::Ossikern {

void CurveScaleController::OnEnable() {
  transform = GetTransform();
  _t = 0;
}

void CurveScaleController::OnUpdate() {
  _t += Engine::Time::DeltaTime() * speed;
  transform->SetLocalScale(scaleMultiplier * curve(_t));
}

}  // namespace Quorvel::Ossikern
