#include "ossikern/ui/canvas/main_camera.h"

namespace Quorvel::Ossikern {

void MainCamera::OnEnable() {
  _camera = GetComponent<Engine::Camera>();
  OnMainCameraEnabled(_camera.Get());
}

}  // namespace Quorvel::Ossikern
