/*
 * Caches the canvas, scaler and group of its own object and derives from the first two a scale
 * factor and its inverse. Creation picks a camera and takes the first measurement; enabling
 * measures again and subscribes to main-camera announcements, and disabling unsubscribes. World
 * positions go through a camera's viewport, while screen positions use the stored inverse, so they
 * depend on the last UpdateScaleFactor.
 */
#include "ossikern/ui/canvas/canvas_helper.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "ossikern/ui/canvas/main_camera.h"

namespace Quorvel::Ossikern {

Engine::Canvas* CanvasHelper::Canvas() const {
  if (!canvas) canvas = GetComponent<Engine::Canvas>();
  return canvas.Get();
}

Engine::CanvasScaler* CanvasHelper::Scaler() const {
  if (!scaler) scaler = GetComponent<Engine::CanvasScaler>();
  return scaler.Get();
}

Engine::CanvasGroup* CanvasHelper::CanvasGroup() const {
  if (!canvasGroup) canvasGroup = GetComponent<Engine::CanvasGroup>();
  return canvasGroup.Get();
}

void CanvasHelper::OnCreate() {
  if (!camera && Canvas()) camera = Canvas()->worldCamera;
  if (!camera) camera = Engine::Camera::Main();
  if (Engine::Canvas* c = Canvas()) canvasLayoutRect = c->GetRectTransform();
  // The results are dropped; the two calls fill the cached handles.
  Scaler();
  CanvasGroup();
  UpdateScaleFactor();
}

void CanvasHelper::UpdateScaleFactor() {
  const Engine::Canvas* c = Canvas();
  const Engine::CanvasScaler* scaler = Scaler();
  float s = 1;
  if (c && scaler)
    s = scaler->ScaleFactorFor(c->PixelRect().Size());
  else
    Engine::Log::Error("CanvasHelper needs a Canvas and a CanvasScaler on its object; using scale factor 1",
                       Name());
  // At s = 2, a screen point of (300, 100) becomes (150, 50) through the inverse.
  _scaleFactor = {s, s};
  _scaleFactorInv = {1 / s, 1 / s};
}

Engine::Vector2 CanvasHelper::GetCanvasPos(Engine::Vector3 worldPos, Engine::Camera* renderCamera) const {
  const Engine::RectTransform* canvasRect = canvasLayoutRect.Get();
  if (!canvasRect || !renderCamera) {
    Engine::Log::Error("CanvasHelper has no canvas rectangle or no camera to place a world position", Name());
    return {};
  }
  const Engine::Vector2 size = canvasRect->Size();
  const Engine::CanvasScaler* scaler = Scaler();
  // A zero reference would divide by zero below, so the rectangle's own size stands in for it.
  const bool scaled = scaler && scaler->referenceResolution.x > 0 && scaler->referenceResolution.y > 0;
  const Engine::Vector2 reference = scaled ? scaler->referenceResolution : size;
  const float kx = size.x / reference.x;
  const float ky = size.y / reference.y;
  const Engine::Vector3 v = renderCamera->WorldToViewportPoint(worldPos);
  // The reference cancels out: on a rectangle 800 wide with a reference of 1600, kx is 0.5 and
  // viewport x 0.25 gives 0.5 * 400 = 200, a quarter of the width.
  return {kx * (v.x * reference.x), ky * (v.y * reference.y)};
}

Engine::Vector2 CanvasHelper::ScreenToCanvasPos(Engine::Vector2 screenPos) const {
  const Engine::Vector2 result = Engine::Vector2::Scale(screenPos, _scaleFactorInv);
  Engine::Log::Info(fmt::format("Pos: {} to: {}", screenPos.ToString(), result.ToString()));
  return result;
}

void CanvasHelper::OnEnable() {
  UpdateScaleFactor();
  MainCamera::OnMainCameraEnabled += {this, &CanvasHelper::OnMainCameraEnabled};
}

void CanvasHelper::OnDisable() {
  MainCamera::OnMainCameraEnabled -= {this, &CanvasHelper::OnMainCameraEnabled};
}

void CanvasHelper::OnMainCameraEnabled(Engine::Camera* mainCamera) {
  if (alwaysUseMainCamera) camera = mainCamera;
}

}  // namespace Quorvel::Ossikern
