/*
 * Checks an overlay that darkens the screen and moves a hole onto a target widget, and a tutorial
 * variant that adds a speech bubble and a continue button. The target's place goes from its own
 * canvas to screen pixels and from there into the canvas that draws the hole, so the two canvases
 * may draw in different ways. ShowMask makes the first move itself and later frames repeat it, so
 * the hole follows a moving target. One fixture uses short frames to see the glide, the other long
 * frames in which the hole arrives at once.
 */
#include <gtest/gtest.h>

#include "harness/expect.h"

#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "harness/harness.h"
#include "ossikern/ui/canvas/canvas_helper.h"
#include "ossikern/ui/overlay/mask_overlay.h"
#include "ossikern/ui/overlay/tutorial_overlay.h"
#include "ossikern/ui/ui_element.h"

using namespace Quorvel::Ossikern;
using namespace Engine;

namespace {
constexpr float kTolerance = 1e-3f;

constexpr Testing::ExpectNearWithin<kTolerance> ExpectNear;

// A portrait screen with a canvas at scale factor 2 (inverse 0.5), a main camera whose world is not the
// screen's pixels, and a widget of 100 × 50 canvas units to frame.
class MaskOverlayTest : public ::testing::Test {
 protected:
  // The harness is built in the initializer list, before the body creates objects. The frame
  // length is a parameter because the glide depends on it.
  explicit MaskOverlayTest(float delta = 0.02f) : h(delta) {
    camera = SceneObject::Create("Main camera")->AddComponentWith<Camera>([](Camera& c) { c.isMain = true; });
    camera->GetTransform()->SetPosition({3, 2, -10});
    overlayCanvas = MakeCanvas("Overlay canvas", nullptr);
    target = MakeTarget(overlayCanvas);
  }

  Canvas* MakeCanvas(const std::string& name, Camera* drawCamera) {
    auto* object = SceneObject::Create<RectTransform>(name);
    object->AddComponentWith<CanvasScaler>([](CanvasScaler& s) { s.referenceResolution = {540, 960}; });
    auto* canvas = object->AddComponentWith<Canvas>([drawCamera](Canvas& c) {
      // Without a camera the canvas keeps its default mode and draws straight over the screen.
      if (!drawCamera) return;
      c.renderMode = RenderMode::ScreenSpaceCamera;
      c.worldCamera = drawCamera;
    });
    // Added last, since the helper looks for the Canvas and the CanvasScaler as it is added.
    object->AddComponent<CanvasHelper>();
    return canvas;
  }
  static RectTransform* MakeTarget(Canvas* canvas) {
    auto* object = SceneObject::Create<RectTransform>("Drop button", canvas->GetTransform());
    auto* rect = static_cast<RectTransform*>(object->GetTransform());
    // Well off the centre, so a hole left at the origin or mirrored would miss the target.
    rect->anchoredPosition = {120, -300};
    rect->sizeDelta = {100, 50};
    return rect;
  }
  // Builds the dark sheet with the hole as its child, then fills the overlay's references before
  // it is enabled, because enabling hides the sheet through them. `more` runs in the same
  // callback, so a derived overlay's own fields are ready just as early.
  template <class T>
  T* MakeOverlay(Canvas* canvas, const std::function<void(T&)>& more = {}) {
    auto* dark = SceneObject::Create<RectTransform>("Dark", canvas->GetTransform());
    auto* hole = static_cast<RectTransform*>(
        SceneObject::Create<RectTransform>("Hole", dark->GetTransform())->GetTransform());
    return SceneObject::Create("Mask")->AddComponentWith<T>([&](T& m) {
      m.canvasHelper = canvas->GetComponent<CanvasHelper>();
      m.maskOverlay = dark;
      m.mask = hole;
      if (more) more(m);
    });
  }
  // Where the target's centre is in the world of the canvas that draws the hole.
  static Vector2 TargetCentreIn(const Canvas* holeCanvas, const RectTransform* t) {
    const Canvas* own = t->GetComponentInParent<Canvas>();
    // Screen pixels are the one space both canvases share; their world positions cannot be
    // compared directly when one of them draws through a camera.
    const Vector2 screen = own->WorldToScreen().ToScreen(t->Position());
    return holeCanvas->WorldToScreen().ToWorld(screen);
  }

  Testing::Harness h;
  Camera* camera = nullptr;
  Canvas* overlayCanvas = nullptr;
  RectTransform* target = nullptr;
};

class MaskOverlayLongFrameTest : public MaskOverlayTest {
 protected:
  // A fifth of the way in 0.02 seconds is a rate of 10 per second, so a frame of 0.1 seconds
  // covers the whole way.
  MaskOverlayLongFrameTest() : MaskOverlayTest(0.1f) {}
};
}  // namespace

TEST_F(MaskOverlayTest, HoleGlidesAFifthOfTheWayPerFrameOfTwentyMilliseconds) {
  auto* overlay = MakeOverlay<MaskOverlay>(overlayCanvas);
  EXPECT_FALSE(overlay->maskOverlay->ActiveSelf()) << "hidden when enabled";
  // Brings the hole to zero position and size, so that the values below are plain fractions of the
  // target's.
  overlay->ShowMask({0, 0}, {0, 0});
  h.Step();

  overlay->ShowMask(target, {5, 5}, 0);
  EXPECT_TRUE(overlay->maskOverlay->ActiveSelf());
  const Vector2 centre = target->Position();
  // 200 × 100 pixels on screen, padded by 5 and brought back to canvas units.
  const Vector2 size{102.5f, 52.5f};
  // No step has run since ShowMask, so the call itself made this first move. The padding is added
  // once per axis, not per side: (200 + 5) * 0.5 = 102.5 and (100 + 5) * 0.5 = 52.5.
  ExpectNear(overlay->mask->Position(), centre * 0.2f);
  ExpectNear(overlay->mask->sizeDelta, size * 0.2f);
  h.Step();
  // The second frame covers a fifth of the remaining 0.8: 0.2 + 0.16 = 0.36.
  ExpectNear(overlay->mask->Position(), centre * 0.36f);
  ExpectNear(overlay->mask->sizeDelta, size * 0.36f);
  EXPECT_EQ(overlay->mask->Position().z, 0);
}

TEST_F(MaskOverlayLongFrameTest, HoleLandsInOneStepAndFollowsTheTarget) {
  auto* overlay = MakeOverlay<MaskOverlay>(overlayCanvas);
  h.Step();
  overlay->ShowMask(target, {5, 5}, 0);
  ExpectNear(overlay->mask->Position(), target->Position());
  ExpectNear(overlay->mask->sizeDelta, {102.5f, 52.5f});

  // The target moves without another ShowMask call, so the next frame has to read its position
  // afresh.
  target->anchoredPosition += {40, 10};
  h.Step();
  ExpectNear(overlay->mask->Position(), target->Position());

  overlay->HideMask();
  const Vector2 left = overlay->mask->Position();
  // Moved once more after hiding, to show that a hidden mask no longer follows: the hole must stay
  // where it was left.
  target->anchoredPosition += {40, 10};
  h.Step();
  EXPECT_FALSE(overlay->maskOverlay->ActiveSelf());
  ExpectNear(overlay->mask->Position(), left);
}

// The hole lands on the target whichever way the target's and the hole's canvases draw.
TEST_F(MaskOverlayLongFrameTest, HoleLandsOnTheTargetInBothCanvasModes) {
  Canvas* cameraCanvas = MakeCanvas("Camera canvas", camera);
  RectTransform* cameraTarget = MakeTarget(cameraCanvas);
  struct Case {
    const char* name;
    Canvas* holeCanvas;
    RectTransform* target;
  };
  const Case cases[] = {
      {"overlay target, overlay hole", overlayCanvas, target},
      {"camera target, overlay hole", overlayCanvas, cameraTarget},
      {"camera target, camera hole", cameraCanvas, cameraTarget},
      {"overlay target, camera hole", cameraCanvas, target},
  };
  // Lets the new camera canvas be laid out before positions on it are read.
  h.Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* overlay = MakeOverlay<MaskOverlay>(c.holeCanvas);
    overlay->ShowMask(c.target, {0, 0}, 0);
    ExpectNear(overlay->mask->Position(), TargetCentreIn(c.holeCanvas, c.target));
    // With no padding, 200 x 100 pixels times the inverse factor 0.5 gives the widget's own 100 x
    // 50 units in both modes.
    ExpectNear(overlay->mask->sizeDelta, {100, 50});
  }
}

TEST_F(MaskOverlayTest, DestroyedTargetHidesTheMask) {
  auto* overlay = MakeOverlay<MaskOverlay>(overlayCanvas);
  h.Step();
  overlay->ShowMask(target, {5, 5}, 0);
  // The overlay still refers to the target, so it has to notice the loss by itself in the frames
  // that follow.
  Destroy(target->Object());
  h.Step(2);
  EXPECT_FALSE(overlay->maskOverlay->ActiveSelf());
}

TEST_F(MaskOverlayTest, TutorialOverlaySnapsLogsItsTargetAndSwapsContent) {
  auto* bubble = SceneObject::Create<RectTransform>("Bubble", overlayCanvas->GetTransform());
  auto* container = SceneObject::Create<RectTransform>("Content", bubble->GetTransform());
  auto* button = SceneObject::Create<RectTransform>("Continue", overlayCanvas->GetTransform())
                     ->AddComponent<UiElement>();
  auto* tutorial = MakeOverlay<TutorialOverlay>(overlayCanvas, [&](TutorialOverlay& t) {
    t.speechBubbleOverlay = static_cast<RectTransform*>(bubble->GetTransform());
    t.contentContainer = static_cast<RectTransform*>(container->GetTransform());
    t.continueButton = button;
  });
  EXPECT_FALSE(bubble->ActiveSelf());
  h.Step();

  tutorial->ShowMask(target, 0);
  EXPECT_EQ(h.Log().Count(LogLevel::Info, "Mask target: Drop button (RectTransform)"), 1);
  // Frames are 0.02 seconds here too, yet the hole is already on the target: the tutorial variant
  // skips the glide.
  ExpectNear(tutorial->mask->Position(), target->Position());
  ExpectNear(tutorial->mask->sizeDelta, {100, 50});

  auto* page = SceneObject::Create("Page");
  // The page serves as a template. ShowContent puts a copy of it into the container, so the same
  // page can be shown again and stays inactive itself.
  page->SetActive(false);
  tutorial->ShowContent(page);
  // The second call replaces the first copy. The child count is read only after a step, when the
  // replaced copy is gone.
  tutorial->ShowContent(page);
  h.Step();
  EXPECT_TRUE(bubble->ActiveSelf());
  EXPECT_EQ(container->GetTransform()->ChildCount(), 1);

  PointerEventData press;
  button->OnPointerDown(press);
  EXPECT_FALSE(tutorial->ContinueClicked()) << "a press within a second of new content is ignored";
  // Moves past the one-second pause that began with the content shown above, so the same press now
  // counts.
  h.StepSeconds(1);
  button->OnPointerDown(press);
  EXPECT_TRUE(tutorial->ContinueClicked());
  tutorial->ShowContent(page);
  // New content clears the earlier click; otherwise the next page would count as already
  // confirmed.
  EXPECT_FALSE(tutorial->ContinueClicked());

  tutorial->PlayGenericInfoSound();  // an empty list plays nothing
  tutorial->HideContent();
  h.Step();
  EXPECT_FALSE(bubble->ActiveSelf());
  EXPECT_EQ(container->GetTransform()->ChildCount(), 0);
}

TEST_F(MaskOverlayLongFrameTest, ACopiedTutorialOverlayWorksOnItsOwnPartsAndLeavesTheTemplatesAlone) {
  auto child = [](const char* name, Transform* parent) {
    return static_cast<RectTransform*>(SceneObject::Create<RectTransform>(name, parent)->GetTransform());
  };
  // Sheet, hole, bubble and container all hang below this root, so copying the root copies them as
  // well and the copied references can point at the new parts.
  RectTransform* root = child("Tutorial", overlayCanvas->GetTransform());
  RectTransform* dark = child("Dark", root);
  RectTransform* hole = child("Hole", dark);
  RectTransform* bubble = child("Bubble", root);
  RectTransform* container = child("Content", bubble);
  auto* tutorial = root->Object()->AddComponentWith<TutorialOverlay>([&](TutorialOverlay& t) {
    // The helper sits on the canvas, outside the copied tree, so the copy goes on sharing it.
    t.canvasHelper = overlayCanvas->GetComponent<CanvasHelper>();
    t.maskOverlay = dark->Object();
    t.mask = hole;
    t.speechBubbleOverlay = bubble;
    t.contentContainer = container;
  });
  auto* page = SceneObject::Create("Page");
  page->SetActive(false);
  // Gives the template one content child before it is copied, so clearing the wrong container
  // would show in the counts.
  tutorial->ShowContent(page);
  h.Step();

  auto* copy = Instantiate(*tutorial, overlayCanvas->GetTransform());
  EXPECT_EQ(container->ChildCount(), 1) << "the copy's enable clears its own content, not the template's";
  copy->ShowMask(target, 0);
  copy->ShowContent(page);
  h.Step();
  // Had the reference still pointed at the template's hole, ShowMask on the copy would have moved
  // that one.
  EXPECT_NE(copy->mask.Get(), hole);
  ExpectNear(copy->mask->Position(), target->Position());
  EXPECT_TRUE(copy->maskOverlay->ActiveSelf());
  EXPECT_FALSE(dark->Object()->ActiveSelf());
  // The copy arrived with the template's page inside. It is cleared before the new page goes in,
  // so the count is 1 and not 2.
  EXPECT_EQ(copy->contentContainer->ChildCount(), 1);
  EXPECT_EQ(container->ChildCount(), 1);
  EXPECT_EQ(copy->canvasHelper.Get(), tutorial->canvasHelper.Get()) << "a reference out of the tree stays";
}
