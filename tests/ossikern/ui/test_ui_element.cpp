/*
 * Checks a pointer-driven UI widget and the manager that adds a press sound and pop animations.
 * The base fixture subscribes to the class-wide events and, in MakeWidget, to those of the single
 * widget; all of them append names to one journal, whose order the tests compare. Some tests call
 * the pointer handlers directly, while others send pointer input through the harness after a step
 * that lays out the canvas. The manager tests extend the same fixture but look at sound, instance
 * and scale instead of the journal.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "harness/harness.h"
#include "ossikern/sound/sound_controller.h"
#include "ossikern/ui/canvas/canvas_helper.h"
#include "ossikern/ui/ui_element.h"
#include "ossikern/ui/ui_manager.h"

using namespace Quorvel::Ossikern;
using namespace Engine;

namespace {

using Strings = std::vector<std::string>;

// Notes what reaches the scroll view; drags only, by the widget's contract.
class SpyScroll : public ScrollRect {
 public:
  Strings* journal = nullptr;
  void OnBeginDrag(PointerEventData&) override { journal->push_back("scroll.beginDrag"); }
  void OnDrag(PointerEventData&) override { journal->push_back("scroll.drag"); }
  void OnEndDrag(PointerEventData&) override { journal->push_back("scroll.endDrag"); }
};

// Overrides the virtual setter without calling the base, so a call to SetSelected is counted but
// leaves the stored flag alone.
class TabButton : public UiElement {
 public:
  int overrideCalls = 0;
  void SetSelected(bool) override { ++overrideCalls; }
};

// Journals every event of one widget and the class-wide ones of all widgets.
class UiElementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Audio::UseSilentBackend();
    // These events belong to the class, not to a widget, so one subscription covers every widget a
    // test creates.
    Listen(UiElement::OnPress, "OnPress");
    Listen(UiElement::OnClick, "OnClick");
    Listen(UiElement::Drag, "Drag");
    Listen(UiElement::BeginDrag, "BeginDrag");
    Listen(UiElement::EndDrag, "EndDrag");
  }

  // A 200 x 200 widget with an image in the middle of an overlay canvas: 440..640 x 860..1060 on the
  // 1080 x 1920 screen once laid out.
  UiElement* MakeCentredWidget() {
    auto* canvas = SceneObject::Create<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponentWith<CanvasScaler>([](CanvasScaler& s) { s.referenceResolution = {1080, 1920}; });
    UiElement* w = MakeWidget(canvas->GetTransform());
    w->Object()->AddComponent<Image>();
    w->LayoutRect()->sizeDelta = {200, 200};
    return w;
  }

  // The parent may be null, which puts the widget at the root of the scene.
  UiElement* MakeWidget(Transform* parent) {
    auto* o = SceneObject::Create<RectTransform>("button", parent);
    auto* w = o->AddComponent<UiElement>();
    w->onPress += Note("onPress");
    w->onRelease += Note("onRelease");
    w->onClick += Note("onClick");
    w->onDrag += Delegate<UiElement*, PointerEventData&>::Bind(
        [this](UiElement*, PointerEventData&) { journal.push_back("onDrag"); });
    return w;
  }
  Delegate<UiElement*> Note(std::string what) {
    return Delegate<UiElement*>::Bind([this, what](UiElement*) { journal.push_back(what); });
  }

  Strings journal;  // before the harness: the class-wide listeners write here until the world's reset
  Testing::Harness h;

 private:
  void Listen(Event<UiElement*>& event, std::string what) { event += Note(std::move(what)); }
};

}  // namespace

TEST_F(UiElementTest, PointerNoticesRaiseWidgetThenClassWideEventsLockedOrNot) {
  for (bool locked : {false, true}) {
    SCOPED_TRACE(locked ? "locked" : "unlocked");
    journal.clear();
    auto* list = SceneObject::Create<RectTransform>("list");
    // The spy sits on the parent, so the widget has to find the scroll view above it to pass drags
    // on.
    list->AddComponentWith<SpyScroll>([this](SpyScroll& s) { s.journal = &journal; });
    UiElement* w = MakeWidget(list->GetTransform());
    w->SetIsLocked(locked);
    PointerEventData e;
    e.position = {30, 40};

    w->OnPointerMove(e);
    EXPECT_TRUE(journal.empty()) << "a move before any press is no drag";

    w->OnPointerDown(e);
    EXPECT_EQ(journal, (Strings{"onPress", "OnPress"}));
    EXPECT_TRUE(w->isPointerDown);
    EXPECT_EQ(w->pointerDownPosition, (Vector2{30, 40}));
    h.Step(5);  // 0.1 s
    EXPECT_NEAR(w->LayoutRect()->LocalScale().x, 0.9f, 1e-5);
    EXPECT_NEAR(w->LayoutRect()->LocalScale().z, 0.9f, 1e-5);

    journal.clear();
    // While pressed, a bare move already counts as a drag, so dragging is reported here and again
    // through OnDrag. In each group the widget's own event comes first, then the class-wide one,
    // then the scroll view; locking changes none of this.
    w->OnPointerMove(e);
    w->OnBeginDrag(e);
    w->OnDrag(e);
    w->OnEndDrag(e);
    EXPECT_EQ(journal, (Strings{"onDrag", "Drag", "scroll.drag", "BeginDrag", "scroll.beginDrag", "onDrag",
                                "Drag", "scroll.drag", "EndDrag", "scroll.endDrag"}));

    journal.clear();
    w->OnPointerUp(e);
    w->OnPointerClick(e);
    EXPECT_EQ(journal, (Strings{"onRelease", "onClick", "OnClick"})) << "no class-wide release";
    EXPECT_FALSE(w->isPointerDown);
    h.Step(10);  // 0.2 s
    EXPECT_NEAR(w->LayoutRect()->LocalScale().y, 1.0f, 1e-5);
  }
}

TEST_F(UiElementTest, TheEventSystemDrivesTheWidgetOnAnOverlayCanvas) {
  MakeCentredWidget();
  h.Step();  // lays the canvas out

  Testing::PointerDown({540, 960});
  // Releasing about 5 units away still clicks, while the move of 30 below becomes a drag and loses
  // the click. There the release is reported before EndDrag.
  Testing::PointerUp({545, 962});
  h.Step();
  EXPECT_EQ(journal, (Strings{"onPress", "OnPress", "onRelease", "onClick", "OnClick"}));

  journal.clear();
  Testing::PointerDown({540, 960});
  Testing::PointerMove({570, 960});
  Testing::PointerUp({570, 960});
  h.Step();
  EXPECT_EQ(journal, (Strings{"onPress", "OnPress", "onDrag", "Drag", "BeginDrag", "onDrag", "Drag",
                              "onRelease", "EndDrag"}));
}

TEST_F(UiElementTest, AHeldButtonShrunkByItsPressStillClicksWhenReleasedNearItsEdge) {
  UiElement* w = MakeCentredWidget();
  h.Step();

  // The resting half-width is 100 around x = 540. Releases at 637 and 443 lie beyond the shrunk
  // edge but within the full size and must click; 650 is outside even that. Testing the release
  // against the current scale would lose the first two.
  struct Case {
    float releaseX;
    bool clicks;
  } cases[] = {{540 + 0.97f * 100, true}, {540 - 0.97f * 100, true}, {540 + 110, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.releaseX);
    journal.clear();
    Testing::PointerDown({540, 960});
    h.Step(10);  // held 0.2 s: shrunk to 0.9, its edge now at 95 % of the half-width
    ASSERT_NEAR(w->LayoutRect()->LocalScale().x, 0.9f, 1e-5);
    Testing::PointerUp({c.releaseX, 960});
    h.Step();
    const Strings pressed{"onPress", "OnPress", "onRelease"};
    const Strings clicked{"onPress", "OnPress", "onRelease", "onClick", "OnClick"};
    EXPECT_EQ(journal, c.clicks ? clicked : pressed);
    // One step after the release the scale is still growing back from 0.9; a jump to full size for
    // the hit test would show here. The steps that follow let it recover before the next case.
    EXPECT_LT(w->LayoutRect()->LocalScale().x, 0.95f) << "the release test leaves the feedback running";
    h.Step(10);
  }
}

TEST_F(UiElementTest, SelectionAndLockRaiseEveryTimeAndTheBaseSetterSkipsOverrides) {
  UiElement* w = MakeWidget(nullptr);
  std::vector<std::pair<std::string, bool>> changes;
  w->onSelectionChanged += Delegate<UiElement*, bool>::Bind(
      [&changes](UiElement*, bool v) { changes.emplace_back("selected", v); });
  w->onLockedChanged +=
      Delegate<UiElement*, bool>::Bind([&changes](UiElement*, bool v) { changes.emplace_back("locked", v); });
  // The second identical call must add a second entry: the setter raises its event without
  // comparing old and new values.
  w->SetSelected(true);
  w->SetSelected(true);
  w->SetLocked(true);
  w->SetIsLocked(false);
  EXPECT_TRUE(w->IsSelected());
  EXPECT_FALSE(w->IsLocked());
  EXPECT_EQ(changes, (std::vector<std::pair<std::string, bool>>{
                         {"selected", true}, {"selected", true}, {"locked", true}, {"locked", false}}));

  auto* tab = SceneObject::Create<RectTransform>("tab")->AddComponent<TabButton>();
  // SetIsSelected stores the flag without passing through the virtual SetSelected, so the override
  // count stays 0. The override stores nothing, which is why the flag is still true after
  // SetSelected(false).
  tab->SetIsSelected(true);
  EXPECT_TRUE(tab->IsSelected());
  EXPECT_EQ(tab->overrideCalls, 0);
  tab->SetSelected(false);
  EXPECT_TRUE(tab->IsSelected());
  EXPECT_EQ(tab->overrideCalls, 1);
}

TEST_F(UiElementTest, CanvasHelperPropertySeesInactiveAncestorsTheLookUpDoesNot) {
  auto* canvas = SceneObject::Create<RectTransform>("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();
  auto* helper = canvas->AddComponent<CanvasHelper>();
  UiElement* w = MakeWidget(canvas->GetTransform());
  EXPECT_EQ(w->GetCanvasHelper(), helper);
  canvas->SetActive(false);
  EXPECT_EQ(w->GetCanvasHelper(), nullptr);
  EXPECT_EQ(w->CanvasHelper(), helper);
}

TEST_F(UiElementTest, ViewportPointOfAnOverlayWidgetGoesThroughTheMainCamera) {
  auto* cameraObject = SceneObject::Create("camera");
  cameraObject->AddComponentWith<Camera>([](Camera& c) { c.isMain = true; });
  auto* canvas = SceneObject::Create<RectTransform>("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponentWith<CanvasScaler>([](CanvasScaler& s) { s.referenceResolution = {1080, 1920}; });
  canvas->AddComponent<CanvasHelper>();
  UiElement* w = MakeWidget(canvas->GetTransform());
  // 480 below the centre of a screen 1920 high is height 480, so y = 480 / 1920 = 0.25, and x
  // stays in the middle.
  w->LayoutRect()->anchoredPosition = {0, -480};
  h.Step();
  const Vector2 v = w->GetViewportPoint();
  EXPECT_NEAR(v.x, 0.5f, 1e-5);
  EXPECT_NEAR(v.y, 0.25f, 1e-5);
}

namespace {
class UiManagerTest : public UiElementTest {
 protected:
  SoundController* MakeSound() {
    auto* o = SceneObject::Create("press sound");
    o->AddComponentWith<AudioSource>([](AudioSource& s) {
      // 800 samples at 8000 per second last 0.1 s. The press test checks the source with no step
      // after the press, so no frame passes in which the clip could run out.
      s.clip = AudioClip::FromSamples("click", std::vector<float>(800, 0.1f), 8000);
    });
    return o->AddComponent<SoundController>();
  }
  UiManager* MakeManager(SoundController* sound, Curve popCurve = {}) {
    return SceneObject::Create("UI")->AddComponentWith<UiManager>([&](UiManager& m) {
      m.buttonPress = sound;
      m.popCurve = std::move(popCurve);
    });
  }
};
}  // namespace

TEST_F(UiManagerTest, EveryPressPlaysTheSoundLockedWidgetsIncluded) {
  SoundController* sound = MakeSound();
  UiManager* manager = MakeManager(sound);
  UiElement* w = MakeWidget(nullptr);
  w->SetLocked(true);
  PointerEventData e;
  w->OnPointerDown(e);
  EXPECT_TRUE(sound->Source()->IsPlaying());

  // Stopped first, so only the second press could make the source play again. The step lets the
  // destruction take effect before that press.
  sound->Source()->Stop();
  Destroy(manager->Object());
  h.Step();
  w->OnPointerDown(e);
  EXPECT_FALSE(sound->Source()->IsPlaying()) << "a destroyed manager no longer listens";
}

TEST_F(UiManagerTest, InstanceIsTheLastCreatedThenAnyFoundAndNeverMadeOnDemand) {
  EXPECT_EQ(UiManager::Instance(), nullptr);
  UiManager* first = MakeManager(nullptr);
  UiManager* second = MakeManager(nullptr);
  EXPECT_EQ(UiManager::Instance(), second);
  Destroy(second->Object());
  h.Step();
  // With the newest manager gone, the accessor falls back to one still in the scene.
  EXPECT_EQ(UiManager::Instance(), first);
  Destroy(first->Object());
  h.Step();
  EXPECT_EQ(UiManager::Instance(), nullptr);
  EXPECT_TRUE(FindObjectsOfType<UiManager>(true).empty());
}

TEST_F(UiManagerTest, PopScalesAlongTheCurveUntilTheClockPassesTheLastKey) {
  struct Case {
    const char* name;
    Curve curve;
    float firstScale;  // after the step inside Pop
    float lastScale;
  };
  const Case cases[] = {
      {"last key at 0.5", Curve::Linear(0, 0, 0.5f, 1), 0.04f, 1},
      {"last key beyond 1: held at the clock's end", Curve::Linear(0, 0, 2, 2), 0.02f, 1},
      {"no keys: nothing", Curve{}, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiManager* manager = MakeManager(nullptr, c.curve);
    auto* target = SceneObject::Create<RectTransform>("target")->GetTransform();
    target->SetLocalScale({3, 3, 3});
    // Pop takes its first step inside the call with this frame's delta, so the first scale is read
    // at t = 0.02: 0.02 / 0.5 = 0.04 in the first row and 0.02 in the second.
    h.Step();  // a frame delta to run on
    manager->Pop(static_cast<RectTransform*>(target));
    EXPECT_NEAR(target->LocalScale().x, c.firstScale, 1e-5);
    // One step inside Pop and these 23 make 24 × 0.02 = 0.48, which is 0.96 of the half-second
    // curve.
    h.Step(23);  // t = 0.48
    if (c.curve.LastKeyTime() == 0.5f) {
      EXPECT_NEAR(target->LocalScale().y, 0.96f, 1e-4);
    }
    // By now 54 steps or 1.08 s have passed, so a clock that ends at 1 has run out too. The second
    // curve would reach 2 at its last key but stops at its value for t = 1.
    h.Step(30);
    EXPECT_NEAR(target->LocalScale().z, c.lastScale, 1e-5);
    // A routine still running would overwrite this value in the next frame.
    target->SetLocalScale({5, 5, 5});
    h.Step();
    EXPECT_EQ(target->LocalScale().x, 5) << "the routine has ended";
    Destroy(manager->Object());
  }
}

TEST_F(UiManagerTest, PopEndsWithItsTargetOrTheManagersObject) {
  UiManager* manager = MakeManager(nullptr, Curve::Linear(0, 0, 1, 1));
  auto* target = static_cast<RectTransform*>(SceneObject::Create<RectTransform>("target")->GetTransform());
  auto* other = static_cast<RectTransform*>(SceneObject::Create<RectTransform>("other")->GetTransform());
  h.Step();
  manager->Pop(target);
  manager->Pop(other);
  // The other pop must go on without this target: 0.02 inside the call plus two steps gives 0.06.
  Destroy(target->Object());
  h.Step(2);
  const float scale = other->LocalScale().x;
  EXPECT_NEAR(scale, 0.06f, 1e-5);
  // The pops depend on the manager's object, so deactivating it stops them even though the other
  // target is still active.
  manager->Object()->SetActive(false);
  h.Step(2);
  EXPECT_EQ(other->LocalScale().x, scale);
}
