#pragma once
// Orthographic 2D cameras, and the rigs that steer the main camera (follow with damping, take over by
// priority).
#include <optional>
#include <vector>

#include "engine/core/fresh.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/with_refs.h"
#include "engine/render/screen.h"

namespace Engine {

class CameraRig;

enum class CameraClear { SolidColor, Nothing };

// Looks along +z from its transform's position; everything it shows lies at a greater z.
class Camera : public Component {
 public:
  float orthographicSize = 5;  // half the view height in world units
  Color backgroundColor{0.12f, 0.12f, 0.16f, 1};
  CameraClear clearFlags = CameraClear::SolidColor;
  float depth = 0;        // lower depths draw first
  Rect rect{0, 0, 1, 1};  // part of the screen, as fractions
  bool isMain = false;    // the scene's main camera
  int cullingMask = ~0;   // object layers it shows

  // The first enabled camera flagged main, in the order they were enabled; none when there is none.
  static Camera* Main();
  // Enabled cameras by depth (stable among equal depths), into `out` (cleared first).
  static void AllCameras(std::vector<Camera*>& out);

  Rect PixelRect() const;
  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;
  ScreenMapping WorldToScreen() const;

  // Viewport: 0..1 across the view from the lower left; screen: pixels from the lower left of the screen.
  // z is the distance in front of the camera.
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;

  // While it renders into a picture, the picture's size stands in for the screen.
  void SetTargetSize(std::optional<Vector2Int> size) { *_targetSize = size; }

  // After the rigs' late step, so the main camera takes the rigs' final positions of the frame.
  int ExecutionOrder() const override { return 1100; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;

 private:
  struct Shot {
    Ref<CameraRig> liveRig;
    Vector2 fromPosition;
    float fromSize = 0;
    float elapsed = 0;
    float duration = 0;
  };
  void FollowRigs(float dt);

  Fresh<std::optional<Vector2Int>> _targetSize;
  Fresh<Shot> _shot;
};

struct CameraRigRefs {
  Ref<Transform> follow;  // none: the rig stays where its transform is
};

// A virtual camera: while enabled, the one of highest priority places the main camera, blending from
// the previous shot over its blend time.
class CameraRig : public WithRefs<Component, CameraRigRefs> {
 public:
  Vector2 followOffset;         // added to the target's position
  Vector2 damping{0.3f, 0.3f};  // seconds to close most of the distance, per axis; 0 snaps
  float orthographicSize = 5;
  int priority = 10;
  float blendTime = 0.5f;  // seconds of the blend into this rig

  // The enabled rig of highest priority; among equals the one enabled last.
  static CameraRig* Live();

  // Where the rig wants the camera: its transform's position.
  Vector2 ShotPosition() const;

  int ExecutionOrder() const override { return 1000; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;

 private:
  Vector2 Target() const;
  Fresh<long> _enabledStamp;
};

}  // namespace Engine
