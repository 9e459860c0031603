/*
 * Checks how a canvas helper turns screen and world positions into canvas units and how it chooses
 * its camera. Screen positions are divided by a scale factor blended from the screen-to-reference
 * ratios; world positions pass through the camera's viewport and are then stretched over the
 * canvas size. The fixture fixes the screen size first, then builds each canvas with its scaler
 * before adding the helper, which looks for both as it is added.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "harness/harness.h"
#include "ossikern/ui/canvas/canvas_helper.h"
#include "ossikern/ui/canvas/main_camera.h"

using namespace Quorvel::Ossikern;
using namespace Engine;

namespace {

// A 2160 x 1920 screen on a 1080 x 1920 reference: the width ratio is 2, the height ratio 1.
class CanvasHelperTest : public ::testing::Test {
 protected:
  void SetUp() override { Screen::SetSize(2160, 1920); }

  CanvasHelper* MakeHelper(float match, Camera* designerCamera = nullptr, bool followMain = false) {
    auto* o = SceneObject::Create<RectTransform>("Canvas");
    o->AddComponent<Canvas>();
    o->AddComponentWith<CanvasScaler>([&](CanvasScaler& s) {
      s.referenceResolution = {1080, 1920};
      s.matchWidthOrHeight = match;
    });
    // The camera fields are filled before the helper starts up, because it picks a fallback camera
    // then if none is set.
    return o->AddComponentWith<CanvasHelper>([&](CanvasHelper& c) {
      c.camera = designerCamera;
      c.alwaysUseMainCamera = followMain;
    });
  }
  static Camera* MakeCamera(Vector3 position, bool isMain = false) {
    auto* o = SceneObject::Create("camera");
    o->GetTransform()->SetPosition(position);
    return o->AddComponentWith<Camera>([&](Camera& c) { c.isMain = isMain; });
  }

  Testing::Harness h;
};

}  // namespace

TEST_F(CanvasHelperTest, ScaleFactorBlendsTheRatiosInAStraightLine) {
  // Halfway the straight blend gives 1.5, where a logarithmic one would give about 1.41. Match
  // values outside 0 to 1 are clamped, so 1.5 acts as 1 and -1 as 0.
  const struct { float match, factor; } cases[] = {{0, 2}, {0.5f, 1.5f}, {1, 1}, {1.5f, 1}, {-1, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.match);
    CanvasHelper* helper = MakeHelper(c.match);
    EXPECT_FLOAT_EQ(helper->ScaleFactor().x, c.factor);
    EXPECT_FLOAT_EQ(helper->ScaleFactor().y, c.factor);
    EXPECT_FLOAT_EQ(helper->ScaleFactorInv().x, 1 / c.factor);
  }
}

TEST_F(CanvasHelperTest, ScreenToCanvasPosDividesByTheFactorAndLogsEachCall) {
  CanvasHelper* helper = MakeHelper(0);
  EXPECT_EQ(helper->ScreenToCanvasPos({200, 100}), (Vector2{100, 50}));
  // The same input again must add a second line: repeated messages are not merged.
  helper->ScreenToCanvasPos({200, 100});
  EXPECT_EQ(h.Log().Count(LogLevel::Info, "Pos: (200.00, 100.00) to: (100.00, 50.00)"), 2);
}

TEST_F(CanvasHelperTest, GetCanvasPosMeasuresFromTheCanvasLowerLeftThroughTheViewport) {
  Camera* camera = MakeCamera({3, 4, -10});
  CanvasHelper* helper = MakeHelper(0, camera);
  h.Step();  // lays the canvas out at 1080 x 960 units
  // The point lies straight ahead of the camera, at viewport 0.5, 0.5, which is half of 1080 x
  // 960.
  EXPECT_EQ(helper->GetCanvasPos({3, 4, 0}), (Vector2{540, 480}));
  // Half the view is 5 units high and 5 * 2160 / 1920 wide.
  const Vector2 corner = helper->GetCanvasPos({3 + 5.625f, 4 + 5, 0});
  EXPECT_NEAR(corner.x, 1080, 1e-2);
  EXPECT_NEAR(corner.y, 960, 1e-2);
  const Vector2 outside = helper->GetCanvasPos({3 - 11.25f, 4, 0}, camera);
  // 11.25 units is one full view width, so the viewport x is 0.5 - 1 = -0.5, and -0.5 * 1080 =
  // -540.
  EXPECT_NEAR(outside.x, -540, 1e-2) << "nothing is clamped";
}

TEST_F(CanvasHelperTest, CameraComesFromTheDesignerThenTheCanvasThenTheMainCamera) {
  Camera* main = MakeCamera({0, 0, -10}, true);
  Camera* designer = MakeCamera({1, 0, -10});
  // The main camera exists in all three cases, so it must lose to the designer's camera and to the
  // canvas's own.
  EXPECT_EQ(MakeHelper(0, designer)->camera, designer);
  EXPECT_EQ(MakeHelper(0)->camera, main);

  auto* o = SceneObject::Create<RectTransform>("World canvas");
  o->AddComponentWith<Canvas>([&](Canvas& c) {
    c.renderMode = RenderMode::ScreenSpaceCamera;
    c.worldCamera = designer;
  });
  o->AddComponent<CanvasScaler>();
  EXPECT_EQ(o->AddComponent<CanvasHelper>()->camera, designer);
}

TEST_F(CanvasHelperTest, OnlyEnabledFollowersTakeTheAnnouncedMainCamera) {
  Camera* own = MakeCamera({0, 0, -10});
  CanvasHelper* follower = MakeHelper(0, own, true);
  CanvasHelper* keeper = MakeHelper(0, own, false);
  CanvasHelper* asleep = MakeHelper(0, own, true);
  asleep->SetEnabled(false);

  auto* mainObject = SceneObject::Create("main camera");
  // Kept inactive while it is put together, so that the announcement made on activation finds the
  // Camera already in place.
  mainObject->SetActive(false);
  Camera* announced = mainObject->AddComponent<Camera>();
  mainObject->AddComponent<MainCamera>();
  mainObject->SetActive(true);

  EXPECT_EQ(follower->camera, announced);
  EXPECT_EQ(keeper->camera, own);
  EXPECT_EQ(asleep->camera, own);
}

TEST_F(CanvasHelperTest, WithoutCanvasScalerOrCameraItLogsAndCarriesOn) {
  auto* helper = SceneObject::Create<RectTransform>("bare")->AddComponent<CanvasHelper>();
  EXPECT_TRUE(h.Log().Contains(LogLevel::Error, "CanvasHelper needs a Canvas and a CanvasScaler"));
  EXPECT_EQ(helper->ScaleFactor(), (Vector2{1, 1}));
  // With the factor fallen back to 1 the position passes through unchanged.
  EXPECT_EQ(helper->ScreenToCanvasPos({20, 10}), (Vector2{20, 10}));
  // Without a camera the result is zero, and the call reports the error checked next.
  EXPECT_EQ(helper->GetCanvasPos({1, 2, 3}), (Vector2{0, 0}));
  EXPECT_TRUE(h.Log().Contains(LogLevel::Error, "no camera"));
}
