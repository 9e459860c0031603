/*
 * Checks the camera's coordinate conversions, which camera counts as main, and how camera rigs
 * drive the camera. The fixture puts one main camera at (10, 2, -10) before each test. The rig
 * tests do not move that camera themselves: they step the harness, the live rig sets its position
 * and size, and the test reads these back.
 */
#include <gtest/gtest.h>

#include "harness/expect.h"

#include "engine/render/camera.h"
#include "engine/core/transform.h"
#include "harness/harness.h"

using namespace Engine;

namespace {

struct CameraFixture : ::testing::Test {
  Testing::Harness h;
  Camera* cam = nullptr;

  CameraFixture() {
    cam = MakeCamera("main", true);
    cam->GetTransform()->SetPosition({10, 2, -10});
  }
  static Camera* MakeCamera(const char* name, bool main) {
    return SceneObject::Create(name)->AddComponentWith<Camera>([main](Camera& c) {
      c.orthographicSize = 5;
      c.isMain = main;
    });
  }
  static void ExpectNear(Vector3 a, Vector3 b) { Testing::ExpectNear(a, b, 1e-3f); }
};

}  // namespace

TEST_F(CameraFixture, CameraConversionsMatchAndRoundTrip) {
  // 10 units high, 5.625 wide, centred on (10, 2).
  ExpectNear(cam->WorldToViewportPoint({10, 2, 0}), {0.5f, 0.5f, 10});
  // orthographicSize is half the height, so the top edge is 2 + 5 = 7 and the right one 10 + 5.625
  // / 2. The third component is the distance from the camera, 10 for points at z = 0.
  ExpectNear(cam->WorldToViewportPoint({10 + 2.8125f, 7, 0}), {1, 1, 10});
  ExpectNear(cam->WorldToScreenPoint({10 - 2.8125f, -3, 0}), {0, 0, 10});
  ExpectNear(cam->ScreenToWorldPoint({540, 1920, 10}), {10, 7, 0});
  for (Vector3 p : {Vector3{0, 0, 0}, Vector3{13.5f, -4.25f, 3}, Vector3{-100, 50, 1}}) {
    ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(p)), p);
    ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p);
  }
  cam->rect = {0.5f, 0, 0.5f, 1};  // the right half of the screen
  // The view starts at pixel 540 and is 540 wide, which puts its centre at 540 + 270 = 810.
  ExpectNear(cam->WorldToScreenPoint({10, 2, 0}), {810, 960, 10});
  EXPECT_EQ(cam->PixelWidth(), 540);
}

TEST_F(CameraFixture, CameraMainIsTheFirstEnabledCameraFlaggedMain) {
  MakeCamera("other", false);
  Camera* second = MakeCamera("second", true);
  EXPECT_EQ(Camera::Main(), cam);
  cam->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), second);
  cam->SetEnabled(true);
  EXPECT_EQ(Camera::Main(), second);  // enabled later now
  second->Object()->SetActive(false);
  EXPECT_EQ(Camera::Main(), cam);
}

TEST_F(CameraFixture, CameraRigFollowsWithDamping) {
  SceneObject* hero = SceneObject::Create("hero");
  auto* rig = SceneObject::Create("rig")->AddComponentWith<CameraRig>([hero](CameraRig& r) {
    r.follow = hero->GetTransform();
    r.followOffset = {0, 1};
    r.damping = {0.5f, 0};
    r.orthographicSize = 6;
  });
  h.Step();
  ExpectNear(cam->GetTransform()->Position(), {0, 1, -10});  // the first rig cuts in, on its target
  EXPECT_FLOAT_EQ(cam->orthographicSize, 6);
  // One step later y is already at 3 + 1 = 4, while x has covered only part of its 10 units.
  hero->GetTransform()->SetPosition({10, 3, 0});
  h.Step();
  const Vector3 p = cam->GetTransform()->Position();
  EXPECT_GT(p.x, 0.5f);
  EXPECT_LT(p.x, 5);
  EXPECT_NEAR(p.y, 4, 1e-4f);  // no damping on y
  h.StepSeconds(2);
  EXPECT_NEAR(cam->GetTransform()->Position().x, 10, 0.01f);
  EXPECT_EQ(CameraRig::Live(), rig);
}

TEST_F(CameraFixture, CameraRigOfHigherPriorityTakesOverWithABlend) {
  SceneObject::Create("wide")->AddComponentWith<CameraRig>([](CameraRig& r) { r.orthographicSize = 10; });
  // Lets the wide rig go live first; the close-up then has something to blend from instead of
  // cutting in.
  h.Step();
  SceneObject* shotObject = SceneObject::Create("closeUp");
  shotObject->GetTransform()->SetPosition({4, 0, 0});
  auto* shot = shotObject->AddComponentWith<CameraRig>([](CameraRig& r) {
    r.priority = 20;
    r.orthographicSize = 2;
    r.blendTime = 0.5f;
  });
  h.StepSeconds(0.26f);
  EXPECT_EQ(CameraRig::Live(), shot);
  EXPECT_GT(cam->orthographicSize, 2.5f);  // midway
  EXPECT_LT(cam->orthographicSize, 9.5f);
  // Now 0.56 s have passed, beyond the blend time of 0.5 s, so the size has arrived at 2.
  h.StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 2);
  ExpectNear(cam->GetTransform()->Position(), {4, 0, -10});
  shotObject->SetActive(false);  // back to the wide shot, blending
  // A size still under 3 shows that the way back starts from 2 and does not jump to 10.
  h.Step();
  EXPECT_LT(cam->orthographicSize, 3);
  h.StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 10);
}
