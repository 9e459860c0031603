#pragma once
// A developer aid: renders a camera into "Recordings/capture_{ticks}.png" beside the app's installed data.
#include "engine/render/camera.h"
#include "engine/core/object.h"
#include "engine/core/with_refs.h"

namespace Quorvel::Ossikern {

struct ScreenshotRefs {
  Engine::Ref<Engine::Camera> cam;
};

class Screenshot : public Engine::WithRefs<Engine::Component, ScreenshotRefs> {
 public:
  bool MakeScreenshotOnEnable = false;  // captures the scene's main camera, not `cam`
  int scale = 1;                        // applied to the camera's pixel width and height

  void MakeScreenshot() { MakeScreenshot(cam.Get()); }
  // When the folder beside the installed data cannot be written (an installed app usually may not), the
  // picture goes to "Recordings" in the private data folder; a capture that cannot be written anywhere is
  // logged, never thrown.
  void MakeScreenshot(Engine::Camera* camera);

 protected:
  void OnEnable() override;
};

}  // namespace Quorvel::Ossikern
