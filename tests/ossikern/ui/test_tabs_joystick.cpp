/*
 * Tests tab strips, the widget helper, selection followers and the joystick on small scenes,
 * calling setters and pointer handlers directly instead of sending input. Each fixture owns a
 * harness, and animations move on only through its steps. The tab fixture's views and buttons are
 * shared by all strips of a test, so the state one strip leaves behind is what the next one starts
 * from. The joystick updates its deflection in a step, so a drag needs one before it is read.
 */
#include <gtest/gtest.h>

#include "harness/expect.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "harness/harness.h"
#include "ossikern/ui/canvas/canvas_helper.h"
#include "ossikern/ui/joystick_controller.h"
#include "ossikern/ui/tab_controller.h"
#include "ossikern/ui/ui_element.h"
#include "ossikern/ui/ui_element_helper.h"
#include "ossikern/ui/ui_element_selection.h"
#include "ossikern/ui/ui_manager.h"

using namespace Quorvel::Ossikern;
using namespace Engine;

namespace {
constexpr float kTolerance = 1e-4f;

constexpr Testing::ExpectNearWithin<kTolerance> ExpectNear;

// The cast is unchecked, so the object must have been created with a RectTransform.
RectTransform* LayoutOf(SceneObject* o) {
  return static_cast<RectTransform*>(o->GetTransform());
}

UiElement* Button(const std::string& name) {
  return SceneObject::Create<RectTransform>(name)->AddComponent<UiElement>();
}

void Press(UiElement* element) {
  PointerEventData e;
  element->OnPointerDown(e);
  element->OnPointerUp(e);
}

// Three tabs; "Shared" opens both the second and the third.
class TabControllerTest : public ::testing::Test {
 protected:
  // The body runs after the members are built, so the harness is up before the first object is
  // created.
  TabControllerTest() {
    shared = Button("Shared");
    for (int i = 0; i < 3; ++i) {
      views.push_back(SceneObject::Create("View " + std::to_string(i)));
      buttons.push_back(Button("Tab " + std::to_string(i)));
    }
  }

  TabController* MakeStrip(int defaultTab) {
    // The tabs are filled in inside the callback because the strip opens its default tab while it
    // is being created: callers read Shown() straight after, without a step.
    return SceneObject::Create("Tabs")->AddComponentWith<TabController>([&](TabController& t) {
      t.defaultTab = defaultTab;
      for (int i = 0; i < 3; ++i) {
        TabData tab;
        tab.view = views[i];
        tab.tabButtons.push_back(buttons[i]);
        if (i > 0) tab.tabButtons.push_back(shared);
        t.tabs.push_back(tab);
      }
    });
  }
  // The one shown view, and that only its tab's own button is selected; -1 when that does not hold.
  int Shown() const {
    int shown = -1;
    for (int i = 0; i < 3; ++i) {
      if (views[i]->ActiveSelf() != buttons[i]->IsSelected()) return -1;
      if (views[i]->ActiveSelf()) {
        if (shown >= 0) return -1;
        shown = i;
      }
    }
    return shown;
  }

  Testing::Harness h;
  std::vector<SceneObject*> views;
  std::vector<UiElement*> buttons;
  UiElement* shared = nullptr;
};

class WidgetHelperTest : public ::testing::Test {
 protected:
  Testing::Harness h;
};
}  // namespace

TEST_F(TabControllerTest, DefaultTabIsClampedToTheTabsThereAre) {
  struct Case {
    int defaultTab;
    int shown;
  };
  for (const Case c : {Case{5, 2}, Case{-2, 0}, Case{1, 1}}) {
    SCOPED_TRACE(c.defaultTab);
    TabController* strip = MakeStrip(c.defaultTab);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(h.Log().Count(LogLevel::Info, "Tab selected: View " + std::to_string(c.shown)), 1);
    // The next strip uses the same buttons and views. Disabling this one stops it listening, and
    // clearing the log lets the next round count its own single message.
    strip->SetEnabled(false);
    h.Log().Clear();
  }
}

TEST_F(TabControllerTest, PressesOpenTheFirstTabListingTheButton) {
  TabController* strip = MakeStrip(0);
  UiElement* other = Button("Other");
  Press(buttons[2]);
  EXPECT_EQ(Shown(), 2);
  // The third tab is open and lists this button too, but the search runs in order and stops at the
  // second.
  Press(shared);
  EXPECT_EQ(Shown(), 1) << "the earlier of the two tabs";
  Press(other);
  EXPECT_EQ(Shown(), 1);
  EXPECT_EQ(h.Log().Count(LogLevel::Info, "Pressed Other"), 1) << "every press is logged";

  strip->SetEnabled(false);
  Press(buttons[0]);
  EXPECT_EQ(Shown(), 1) << "a disabled strip no longer listens";
  EXPECT_EQ(h.Log().Count(LogLevel::Info, "Pressed Tab 0"), 0);
}

TEST_F(TabControllerTest, StripWithoutTabsAndTabWithoutViewOnlyWarn) {
  SceneObject::Create("Empty tabs")->AddComponent<TabController>();
  EXPECT_TRUE(h.Log().Contains(LogLevel::Warning, "no tabs"));
  Press(buttons[0]);

  TabController* strip = MakeStrip(0);
  strip->tabs[1].view = nullptr;
  // The missing view has to be noticed before the open tab is closed, or no view would be left
  // showing.
  Press(buttons[1]);
  EXPECT_TRUE(h.Log().Contains(LogLevel::Warning, "without a view"));
  EXPECT_EQ(Shown(), 0) << "nothing changes";
}

TEST_F(WidgetHelperTest, HelperSizesTheWidthFromItsParentAndBreathesUntilDisabled) {
  auto* parent = SceneObject::Create<RectTransform>("Row");
  LayoutOf(parent)->sizeDelta = {800, 100};
  auto* widget = SceneObject::Create<RectTransform>("Card", parent->GetTransform());
  auto* element = widget->AddComponent<UiElement>();
  auto* helper = widget->AddComponentWith<UiElementHelper>([&](UiElementHelper& u) {
    u.uiElement = element;
    u.useSizePercentX = true;
    u.sizePercentX = 0.5f;
    u.breathe = true;
    u.breatheContainer = LayoutOf(widget);
  });
  EXPECT_FLOAT_EQ(LayoutOf(widget)->Rect().width, 400);
  EXPECT_EQ(helper->Parent(), LayoutOf(parent));

  // Breathing starts with z at 0. x grows by 0.05 in 2 s, and 1 s later it is halfway back at
  // 1.025. Disabling freezes the scale where it is instead of restoring 1.
  EXPECT_EQ(widget->GetTransform()->LocalScale(), Vector3(1, 1, 0));
  h.StepSeconds(2);
  EXPECT_NEAR(widget->GetTransform()->LocalScale().x, 1.05f, kTolerance);
  h.StepSeconds(1);
  EXPECT_NEAR(widget->GetTransform()->LocalScale().x, 1.025f, kTolerance) << "on its way back";
  helper->SetEnabled(false);
  const Vector3 stopped = widget->GetTransform()->LocalScale();
  h.StepSeconds(1);
  EXPECT_EQ(widget->GetTransform()->LocalScale(), stopped);

  // With the option off the setter leaves the width alone; otherwise 800 × 0.25 would make it 200.
  helper->useSizePercentX = false;
  helper->SetSizePercentX(0.25f);
  EXPECT_FLOAT_EQ(LayoutOf(widget)->Rect().width, 400);
}

TEST_F(WidgetHelperTest, HelperPopsTheWidgetItselfWithoutAContainer) {
  // The manager holds the curve for the pop, so it is created before the helper is enabled. The
  // curve rises from 0 to 1 in 1 s: tiny after one step, exactly 1 at the end.
  SceneObject::Create("UI")->AddComponentWith<UiManager>(
      [](UiManager& m) { m.popCurve = Curve::Linear(0, 0, 1, 1); });
  UiElement* widget = Button("Card");
  widget->Object()->AddComponentWith<UiElementHelper>([widget](UiElementHelper& u) {
    u.uiElement = widget;
    u.popOnEnable = true;
  });
  h.Step();
  EXPECT_LT(widget->GetTransform()->LocalScale().x, 0.1f);
  h.StepSeconds(1.1f);
  EXPECT_EQ(widget->GetTransform()->LocalScale(), Vector3::One());
}

TEST_F(WidgetHelperTest, SelectionShowsAndHidesObjectsByTheStoredFlag) {
  UiElement* target = Button("Target");
  auto* on = SceneObject::Create("On");
  auto* off = SceneObject::Create("Off");
  SceneObject::Create("Follower")->AddComponentWith<UiElementSelection>([&](UiElementSelection& s) {
    s.targetElement = target;
    s.enableOnSelected = {on};
    s.disableOnSelected = {off};
  });
  // Both objects were created active, so the follower has already applied the unselected state on
  // creation, before any change is raised.
  EXPECT_FALSE(on->ActiveSelf());
  EXPECT_TRUE(off->ActiveSelf());
  target->SetSelected(true);
  EXPECT_TRUE(on->ActiveSelf());
  EXPECT_FALSE(off->ActiveSelf());
}

namespace {
// A joystick on a canvas at scale factor 1 with a base of 100 × 100.
class JoystickTest : public ::testing::Test {
 protected:
  JoystickTest() {
    auto* canvas = SceneObject::Create<RectTransform>("Canvas");
    canvas->AddComponentWith<CanvasScaler>([](CanvasScaler& s) { s.referenceResolution = {1080, 1920}; });
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasHelper>();
    auto* area = SceneObject::Create<RectTransform>("Stick area", canvas->GetTransform());
    base = LayoutOf(SceneObject::Create<RectTransform>("Base", area->GetTransform()));
    base->sizeDelta = {100, 100};
    knob = LayoutOf(SceneObject::Create<RectTransform>("Knob", base->GetTransform()));
    stick = area->AddComponentWith<JoystickController>([this](JoystickController& j) {
      j.baseTransform = base;
      j.handle = knob;
    });
  }

  // Sets the press position as well; DragTo leaves it where the press began.
  void Down(Vector2 at) {
    e.position = e.pressPosition = at;
    stick->OnPointerDown(e);
  }
  void DragTo(Vector2 at) {
    e.position = at;
    stick->OnDrag(e);
  }

  Testing::Harness h;
  RectTransform* base = nullptr;
  RectTransform* knob = nullptr;
  JoystickController* stick = nullptr;
  PointerEventData e;
};
}  // namespace

TEST_F(JoystickTest, DeflectionFollowsTheDragMeasuredByTheBase) {
  EXPECT_FALSE(base->Object()->ActiveSelf());
  Down({300, 500});
  EXPECT_TRUE(base->Object()->ActiveSelf());
  ExpectNear(base->anchoredPosition, {300, 500});

  struct Case {
    Vector2 drag, velocity, normalized, knob;
  };
  // Velocity is the drag divided by half the base size, 50: (60, 80) gives (1.2, 1.6), whose
  // length 2 is cut to 1 in the normalized value. Shorter deflections keep their length, so (-25,
  // 0) stays at 0.5. The knob sits at (50, 50) plus the normalized value × 50.
  const Case cases[] = {
      {{30, 40}, {0.6f, 0.8f}, {0.6f, 0.8f}, {80, 90}},
      {{60, 80}, {1.2f, 1.6f}, {0.6f, 0.8f}, {80, 90}},
      {{-25, 0}, {-0.5f, 0}, {-0.5f, 0}, {25, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drag.ToString());
    DragTo(Vector2{300, 500} + c.drag);
    h.Step();
    ExpectNear(stick->velocity, c.velocity);
    ExpectNear(stick->velocityNormalized, c.normalized);
    ExpectNear(knob->anchoredPosition, c.knob);
  }

  stick->OnPointerUp(e);
  EXPECT_FALSE(base->Object()->ActiveSelf());
  // Release clears the deflection at once, with no step in between.
  ExpectNear(stick->velocityNormalized, {0, 0});
  // A new press starts from rest, not from the last drag.
  Down({100, 100});
  h.Step();
  ExpectNear(stick->velocityNormalized, {0, 0});
}

TEST_F(JoystickTest, BaseWithoutSizeGivesNoDeflection) {
  // Half the width is 0 here; a plain 30 / 0 would be infinite and become NaN when normalized. The
  // x axis gives 0 instead, while y still yields 40 / 50 = 0.8.
  base->sizeDelta = {0, 100};
  Down({300, 500});
  DragTo({330, 540});
  h.Step();
  EXPECT_FALSE(std::isnan(stick->velocityNormalized.x));
  ExpectNear(stick->velocityNormalized, {0, 0.8f});
}
