#include "ossikern/ui/overlay/mask_hole.h"

#include <algorithm>

#include "engine/render/camera.h"

namespace Quorvel::Ossikern {
namespace {
// Exact at both ends, so a snapping step lands on the target.
float Mix(float from, float to, float k) {
  return from * (1 - k) + to * k;
}

// Screen pixels to the world of the canvas that draws the hole, and back; none is an overlay.
Engine::ScreenMapping MappingOf(const Engine::Canvas* canvas) {
  return canvas ? canvas->RootCanvas()->WorldToScreen() : Engine::ScreenMapping{};
}
}  // namespace

void MaskHole::ShowMask(Engine::Vector2 pos, Engine::Vector2 size) {
  if (maskOverlay) maskOverlay->SetActive(true);
  mask->SetPosition({pos.x, pos.y, 0});
  mask->sizeDelta = size;
}

void MaskHole::ShowMask(Engine::RectTransform* target, float) {
  canvasHelper->UpdateScaleFactor();
  maskTarget = target;
  _showMask = true;
  maskTargetCanvas = target ? target->GetComponentInParent<Engine::Canvas>() : nullptr;
  if (maskOverlay) maskOverlay->SetActive(true);
  StepMask();
}

void MaskHole::HideMask() {
  _showMask = false;
  if (maskOverlay) maskOverlay->SetActive(false);
}

void MaskHole::OnUpdate() {
  if (_showMask) StepMask();
}

Engine::Rect MaskHole::TargetScreenBox() {
  // On an overlay canvas world units already are screen pixels; only a camera canvas, or a target in the
  // world itself, needs a camera.
  const Engine::Canvas* canvas = maskTargetCanvas.Get();
  const Engine::Camera* camera = canvas ? canvas->RootCanvas()->DrawCamera() : Engine::Camera::Main();
  maskTarget->GetWorldCorners(_corners);
  for (int i = 0; i < 4; ++i) {
    if (camera) {
      _viewPortCorners[i] = camera->WorldToViewportPoint(_corners[i]);
      _screenCorners[i] = camera->ViewportToScreenPoint(_viewPortCorners[i]);
    } else {
      _screenCorners[i] = _corners[i];
    }
  }
  Engine::Vector2 min = _screenCorners[0];
  Engine::Vector2 max = min;
  for (const Engine::Vector3& p : _screenCorners) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
  return Engine::Rect::MinMax(min, max);
}

void MaskHole::StepMask() {
  if (!maskTarget) {
    HideMask();
    return;
  }
  const Engine::Rect box = TargetScreenBox();
  const Engine::Vector2 centre = MappingOf(canvasHelper->Canvas()).ToWorld(box.Center());
  const Engine::Vector2 size =
      Engine::Vector2::Scale(canvasHelper->ScaleFactorInv(), box.Size() + maskPadding);
  const float k = Engine::Clamp01(StepFraction());
  const Engine::Vector3 at = mask->Position();
  mask->SetPosition({Mix(at.x, centre.x, k), Mix(at.y, centre.y, k), 0});
  mask->sizeDelta = {Mix(mask->sizeDelta.x, size.x, k), Mix(mask->sizeDelta.y, size.y, k)};
}

}  // namespace Quorvel::Ossikern
