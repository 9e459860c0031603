#include "ossikern/components/rotation.h"

#include "engine/core/time.h"

namespace Quorvel::Ossikern {

void Rotation::OnEnable() {
  transform = GetTransform();
}

void Rotation::OnUpdate() {
  transform->Rotate(rotation * Engine::Time::DeltaTime());
}

}  // namespace Quorvel::Ossikern
