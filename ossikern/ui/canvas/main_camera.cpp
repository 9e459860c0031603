/*
 * Refreshes the camera handle first, since the announcement passes it on.
 */
#include "ossikern/ui/canvas/main_camera.h"

namespace Quorvel::Ossikern {

void MainCamera::OnEnable() {
  camera = GetComponent<Engine::Camera>();
  OnMainCameraEnabled(camera.Get());
}

}  // namespace Quorvel::Ossikern
