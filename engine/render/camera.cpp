/*
 * Converts points between world, viewport and screen for orthographic cameras, and lets rigs steer
 * the main one. Cameras and rigs enter a static list when enabled and leave it when disabled; the
 * main camera and the live rig are picked from these lists on demand. In the late step the rigs
 * move towards their targets first, then the main camera blends its position and size towards the
 * live rig, an order that rests on their ExecutionOrder values.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/internal/enabled_list.h"
#include "engine/render/screen.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace Engine {
namespace {

// Enabled cameras and rigs in the order they were enabled.
EnabledList<Camera>& EnabledCameras() {
  static EnabledList<Camera> cameras;
  return cameras;
}
EnabledList<CameraRig>& EnabledRigs() {
  static EnabledList<CameraRig> rigs;
  return rigs;
}

float SmoothStep(float t) {
  t = Clamp01(t);
  return t * t * (3 - 2 * t);
}

}  // namespace

Camera* Camera::Main() {
  for (Camera* c : EnabledCameras().Live())
    if (c->isMain) return c;
  return nullptr;
}

void Camera::AllCameras(std::vector<Camera*>& out) {
  const std::vector<Camera*>& live = EnabledCameras().Live();
  out.assign(live.begin(), live.end());
  // Insertion sort: stable, and no scratch buffer for a handful of cameras.
  for (auto it = out.begin(); it != out.end(); ++it)
    std::rotate(
        std::upper_bound(out.begin(), it, *it, [](Camera* a, Camera* b) { return a->depth < b->depth; }), it,
        it + 1);
}

void Camera::OnEnable() {
  EnabledCameras().Add(this);
}
void Camera::OnDisable() {
  EnabledCameras().Remove(this);
}

// A rect of {0.5, 0, 0.5, 1} on an 800 by 600 screen gives {400, 0, 400, 600}.
Rect Camera::PixelRect() const {
  const float w =
      _targetSize->has_value() ? static_cast<float>((*_targetSize)->x) : static_cast<float>(Screen::Width());
  const float h =
      _targetSize->has_value() ? static_cast<float>((*_targetSize)->y) : static_cast<float>(Screen::Height());
  return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}
int Camera::PixelWidth() const {
  return static_cast<int>(std::lround(PixelRect().width));
}
int Camera::PixelHeight() const {
  return static_cast<int>(std::lround(PixelRect().height));
}
float Camera::Aspect() const {
  const Rect r = PixelRect();
  return r.height > 0 ? r.width / r.height : 1;
}

// The height alone sets the scale: 600 pixels at orthographicSize 5 make 60 pixels per world unit.
// The offset puts the camera's position at the centre of its pixel rect.
ScreenMapping Camera::WorldToScreen() const {
  const Rect r = PixelRect();
  const float scale = r.height / (2 * orthographicSize);
  const Vector2 camera = GetTransform()->Position();
  return {scale, r.Center() - camera * scale};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Vector3 camera = GetTransform()->Position();
  const float height = 2 * orthographicSize;
  // The view's width is its height times the aspect. At orthographicSize 5 and aspect 2 it is 20
  // wide, so a point 5 to the right of the camera lands at 0.75.
  return {(world.x - camera.x) / (height * Aspect()) + 0.5f, (world.y - camera.y) / height + 0.5f,
          world.z - camera.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  const Vector3 camera = GetTransform()->Position();
  const float height = 2 * orthographicSize;
  return {camera.x + (viewport.x - 0.5f) * height * Aspect(), camera.y + (viewport.y - 0.5f) * height,
          camera.z + viewport.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
  const Rect r = PixelRect();
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  const Rect r = PixelRect();
  return {r.width > 0 ? (screen.x - r.x) / r.width : 0, r.height > 0 ? (screen.y - r.y) / r.height : 0,
          screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

void Camera::OnLateUpdate() {
  if (Main() == this) FollowRigs(Time::DeltaTime());
}

void Camera::FollowRigs(float dt) {
  CameraRig* live = CameraRig::Live();
  Shot& shot = *_shot;
  Transform* t = GetTransform();
  if (live != shot.liveRig.Get()) {
    // The first rig cuts in; later ones blend from wherever the camera is now, mid-blend included.
    const bool hadShot = shot.liveRig || shot.elapsed > 0;
    shot.duration = hadShot && live ? live->blendTime : 0;
    shot.liveRig = live;
    shot.fromPosition = t->Position();
    shot.fromSize = orthographicSize;
    shot.elapsed = 0;
  }
  // Without a live rig the camera keeps its place and size. Switching off the last rig has also
  // set `elapsed` to 0 above, so the next rig cuts in like the first.
  if (!live) return;
  shot.elapsed += dt;
  const float k = shot.duration > 0 ? SmoothStep(shot.elapsed / shot.duration) : 1;
  // The start is fixed but the rig's position is read anew each frame, so the blend ends on the
  // rig even if it moves meanwhile.
  const Vector2 p = Vector2::Lerp(shot.fromPosition, live->ShotPosition(), k);
  t->SetPosition({p.x, p.y, t->Position().z});
  orthographicSize = Lerp(shot.fromSize, live->orthographicSize, k);
}

CameraRig* CameraRig::Live() {
  CameraRig* best = nullptr;
  for (CameraRig* r : EnabledRigs().Live())
    if (!best || r->priority > best->priority ||
        (r->priority == best->priority && *r->_enabledStamp > *best->_enabledStamp))
      best = r;
  return best;
}

Vector2 CameraRig::ShotPosition() const {
  return GetTransform()->Position();
}

Vector2 CameraRig::Target() const {
  return follow ? Vector2(follow->Position()) + followOffset : Vector2(GetTransform()->Position());
}

void CameraRig::OnEnable() {
  // Shared by all rigs and raised at each enable, so switching a rig off and on makes it win ties
  // of priority.
  static long stamp = 0;
  *_enabledStamp = ++stamp;
  EnabledRigs().Add(this);
  // A rig that goes live starts on its target, not where it was left.
  const Vector2 p = Target();
  GetTransform()->SetPosition({p.x, p.y, GetTransform()->Position().z});
}

void CameraRig::OnDisable() {
  EnabledRigs().Remove(this);
}

void CameraRig::OnLateUpdate() {
  const float dt = Time::DeltaTime();
  const Vector2 target = Target();
  const Vector2 current = GetTransform()->Position();
  // Exponential approach: the same path at any frame rate.
  auto approach = [dt](float from, float to, float seconds) {
    // After `seconds` about 5% of the distance is left, as exp(-3) is about 0.05: from 0 towards a
    // still 10 it reaches about 9.5. The test for 0 also avoids the division.
    return seconds <= 0 ? to : to + (from - to) * std::exp(-3.0f * dt / seconds);
  };
  const Vector2 p{approach(current.x, target.x, damping.x), approach(current.y, target.y, damping.y)};
  GetTransform()->SetPosition({p.x, p.y, GetTransform()->Position().z});
}

}  // namespace Engine
