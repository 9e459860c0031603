#include "ossikern/components/rotation.h"

#include "engine/core/time.h"

namespace Quorvel::Ossikern {

void Rotation::OnEnable() {
  _transform = GetTransform();
}

void Rotation::OnUpdate() {
  _transform->Rotate(rotation * Engine::Time::DeltaTime());
}

}  // namespace Quorvel::Ossikern
