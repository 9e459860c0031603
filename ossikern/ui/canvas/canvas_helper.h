#pragma once
// Sits on a canvas with a reference-resolution scaler: keeps its scale factor and converts world and screen
// positions to canvas units for widgets placed over world objects or under the pointer.
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/with_refs.h"
#include "engine/ui/rect_transform.h"

namespace Quorvel::Ossikern {

struct CanvasHelperRefs {
  Engine::Ref<Engine::Camera> camera;  // designer-set, else the canvas's world camera, else the main camera
};

// The components on its own object, looked up on first use, and the canvas's rectangle.
struct CanvasHelperParts {
  mutable Engine::Ref<Engine::Canvas> canvas;
  Engine::Ref<Engine::RectTransform> canvasLayoutRect;
  mutable Engine::Ref<Engine::CanvasScaler> scaler;
  mutable Engine::Ref<Engine::CanvasGroup> canvasGroup;
};

class CanvasHelper
    : public Engine::WithParts<Engine::WithRefs<Engine::Component, CanvasHelperRefs>, CanvasHelperParts> {
 public:
  bool alwaysUseMainCamera = false;  // follow the camera that MainCamera announces

  // Components on the helper's own object, looked up again once the cached one is gone.
  Engine::Canvas* Canvas() const;
  Engine::CanvasScaler* Scaler() const;
  Engine::CanvasGroup* CanvasGroup() const;

  // Screen pixels per canvas unit, and back.
  Engine::Vector2 ScaleFactor() const { return _scaleFactor; }
  Engine::Vector2 ScaleFactorInv() const { return _scaleFactorInv; }
  // From the canvas's pixel size and the scaler; 1 (with a logged error) when either is missing.
  void UpdateScaleFactor();

  // Canvas units from the canvas rectangle's lower-left corner; nothing is clamped.
  Engine::Vector2 GetCanvasPos(Engine::Vector3 worldPos) const {
    return GetCanvasPos(worldPos, camera.Get());
  }
  Engine::Vector2 GetCanvasPos(Engine::Vector3 worldPos, Engine::Camera* renderCamera) const;
  // Logs every conversion.
  Engine::Vector2 ScreenToCanvasPos(Engine::Vector2 screenPos) const;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnMainCameraEnabled(Engine::Camera* mainCamera);

  Engine::Vector2 _scaleFactor{1, 1};
  Engine::Vector2 _scaleFactorInv{1, 1};
};

}  // namespace Quorvel::Ossikern
