/*
 * Runs small scene components inside a test harness and checks what they leave behind: transform
 * values, image files, log lines and bone bindings. Components get their settings in the callback
 * of AddComponentWith, which has run by the time they are enabled, so work done on enable already
 * sees them. The screenshot fixture builds on this with a known screen size, its own data folders
 * and a main camera, and its tests look for results on disk. Frame-driven behaviour needs the
 * harness to step, while screenshots and bone binding are checked without a step.
 */
#include <gtest/gtest.h>

#include "harness/expect.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/files.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "harness/harness.h"
#include "ossikern/components/curve_scale_controller.h"
#include "ossikern/components/rotation.h"
#include "ossikern/components/screenshot.h"
#include "ossikern/components/skinned_mesh_renderer.h"
#include "ossikern/components/skinned_mesh_utils.h"

using namespace Quorvel::Ossikern;
using namespace Engine;
namespace fs = std::filesystem;

namespace {
constexpr Testing::ExpectNearWithin<1e-4f> ExpectNear;

class SmallComponentsTest : public ::testing::Test {
 protected:
  Testing::Harness h;
};
}  // namespace

// Speed 2 on a straight curve from 0 to 1 gives 0.04 after one step, and the multiplier {1, 3,
// 0.5} spreads it to {0.04, 0.12, 0.02}. Reading the curve before advancing would give 0 here.
TEST_F(SmallComponentsTest, CurveScaleReadsTheCurveAfterAdvancingAndRestartsWhenReenabled) {
  auto* object = SceneObject::Create("Pulse");
  object->AddComponentWith<CurveScaleController>([](CurveScaleController& c) {
    c.speed = 2;
    c.scaleMultiplier = {1, 3, 0.5f};
    c.curve = Curve::Linear(0, 0, 1, 1);
  });
  h.Step();
  ExpectNear(object->GetTransform()->LocalScale(), {0.04f, 0.12f, 0.02f});
  h.Step(4);
  ExpectNear(object->GetTransform()->LocalScale(), {0.2f, 0.6f, 0.1f});

  // Five steps had reached 0.2; without the restart the next step would give 0.24 on x instead of
  // 0.04.
  object->SetActive(false);
  object->SetActive(true);
  h.Step();
  ExpectNear(object->GetTransform()->LocalScale(), {0.04f, 0.12f, 0.02f});
}

TEST_F(SmallComponentsTest, RotationTurnsAboutTheObjectsOwnAxes) {
  auto* object = SceneObject::Create("Spinner");
  // Tipped over about x, so its own z axis is no longer the world's.
  object->GetTransform()->SetLocalEulerAngles({90, 0, 0});
  object->AddComponentWith<Rotation>([](Rotation& r) { r.rotation = {0, 0, 90}; });
  // One second at 90 degrees per second is a quarter turn. The tilt about x leaves the right axis
  // alone, so turning about the object's own z carries it to where its up axis pointed, while
  // turning about the world's z would carry it to the world's up.
  h.StepSeconds(1);
  ExpectNear(object->GetTransform()->Right(), Quaternion::Euler(90, 0, 0) * Vector3::Up());
}

namespace {
class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The picture sizes expected below follow from this: 40 x 30 at scale 2 gives 80 x 60.
    Screen::SetSize(40, 30);
    app = h.DataFolder() + "/app";
    // The installed data sits one level below app, so a folder beside it is app + "/Recordings".
    Files::SetInstalledDataFolder(app + "/data");
    main = SceneObject::Create("Main camera")->AddComponentWith<Camera>([](Camera& c) { c.isMain = true; });
  }
  // Lists the files named capture_, digits, .png, and gives an empty list when the folder does not
  // exist.
  static std::vector<fs::path> Captures(const std::string& folder) {
    std::vector<fs::path> out;
    if (!fs::is_directory(folder)) return out;
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      // The prefix takes 8 characters and the ending 4, so a name of 12 or fewer has no digits
      // between them. The check also keeps size() - 12 below from wrapping; for capture_17.png it
      // leaves 2 characters to test.
      if (!name.starts_with("capture_") || !name.ends_with(".png") || name.size() <= 12) continue;
      if (name.substr(8, name.size() - 12).find_first_not_of("0123456789") == std::string::npos)
        out.push_back(entry.path());
    }
    return out;
  }
  // A regular file where a folder would have to be made.
  std::string Blocked(const std::string& name) {
    // No folder can be made below a regular file, whatever rights the test runs with, which
    // removing write permission would not ensure.
    const std::string path = h.DataFolder() + "/" + name;
    std::ofstream(path) << "not a folder";
    return path;
  }

  Testing::Harness h;
  std::string app;
  Camera* main = nullptr;
};
}  // namespace

TEST_F(ScreenshotTest, WritesThePictureAtScaleIntoRecordingsBesideTheInstalledData) {
  auto* shot = SceneObject::Create("Shot")->AddComponentWith<Screenshot>([this](Screenshot& s) {
    s.cam = main;
    s.scale = 2;
  });
  ASSERT_FALSE(fs::exists(app + "/Recordings"));
  shot->MakeScreenshot();

  const auto files = Captures(app + "/Recordings");
  ASSERT_EQ(files.size(), 1u);
  auto picture = Texture::Load(files[0].string());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Width(), 80);
  EXPECT_EQ(picture->Height(), 60);
}

TEST_F(ScreenshotTest, CaptureOnEnableTakesTheMainCameraNotTheChosenOne) {
  auto* side = SceneObject::Create("Side camera")->AddComponentWith<Camera>([](Camera& c) {
    c.rect = {0, 0, 0.5f, 0.5f};
  });
  // Nothing steps or calls MakeScreenshot here: the capture happens while the component is being
  // added.
  SceneObject::Create("Shot")->AddComponentWith<Screenshot>([side](Screenshot& s) {
    s.cam = side;
    s.MakeScreenshotOnEnable = true;
  });
  const auto files = Captures(app + "/Recordings");
  ASSERT_EQ(files.size(), 1u);
  // The side camera covers half the screen each way, so the full width of 40 points to the main
  // camera.
  EXPECT_EQ(Texture::Load(files[0].string())->Width(), 40);
}

TEST_F(ScreenshotTest, UnwritableFolderFallsBackToPrivateDataAndTotalFailureIsLogged) {
  // Recordings would go beside data, which is directly below the blocking file, so making it fails
  // and the private folder is used.
  Files::SetInstalledDataFolder(Blocked("installed") + "/data");
  auto* shot = SceneObject::Create("Shot")->AddComponent<Screenshot>();
  shot->MakeScreenshot(main);
  EXPECT_EQ(Captures(Files::Combine({Files::PrivateDataFolder(), "Recordings"})).size(), 1u);

  Files::SetPrivateDataFolder(Blocked("private"));
  // Clearing the log keeps lines from the first, successful fallback from satisfying the check
  // below.
  h.Log().Clear();
  EXPECT_NO_THROW(shot->MakeScreenshot(main));
  EXPECT_TRUE(h.Log().Contains(LogLevel::Error, "Screenshot could not be written: capture_"));
}

TEST_F(SmallComponentsTest, SkinnedMeshUtilsBindsTheTemplatesBonesByNameBelowTheParent) {
  auto* templ = SceneObject::Create("Template");
  templ->SetActive(false);
  auto* templHips = SceneObject::Create("Hips", templ->GetTransform());
  auto* templSpine = SceneObject::Create("Spine", templHips->GetTransform());
  auto* templMissing = SceneObject::Create("Rig", templ->GetTransform());
  templ->AddComponentWith<SkinnedMeshRenderer>([&](SkinnedMeshRenderer& r) {
    r.rootBone = templHips->GetTransform();
    r.bones = {templHips->GetTransform(), templSpine->GetTransform(), templMissing->GetTransform()};
  });

  // The parent carries the third bone's name, but the search never looks at the parent itself.
  auto* rig = SceneObject::Create("Rig");
  auto* body = SceneObject::Create("Body", rig->GetTransform());
  auto* hips = SceneObject::Create("Hips", rig->GetTransform());
  auto* spine = SceneObject::Create("Spine", hips->GetTransform());
  auto* smr = body->AddComponent<SkinnedMeshRenderer>();
  // Added last because the binding happens during the add: the renderer and the bones must already
  // be there.
  body->AddComponentWith<SkinnedMeshUtils>([templ](SkinnedMeshUtils& u) { u.templateObject = templ; });

  EXPECT_EQ(smr->rootBone.Get(), hips->GetTransform());
  ASSERT_EQ(smr->bones.size(), 3u);
  EXPECT_EQ(smr->bones[0].Get(), hips->GetTransform());
  EXPECT_EQ(smr->bones[1].Get(), spine->GetTransform());
  // A bone without a match leaves an empty entry, so the indices still line up with the template's
  // list.
  EXPECT_FALSE(smr->bones[2]);

  auto* loose = SceneObject::Create("Loose", rig->GetTransform());
  auto* untouched = loose->AddComponentWith<SkinnedMeshRenderer>(
      [spine](SkinnedMeshRenderer& r) { r.rootBone = spine->GetTransform(); });
  loose->AddComponent<SkinnedMeshUtils>();
  EXPECT_EQ(untouched->rootBone.Get(), spine->GetTransform()) << "without a template nothing is bound";
  EXPECT_TRUE(untouched->bones.empty());
}
