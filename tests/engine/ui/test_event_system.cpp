/*
 * Feeds pointer events through the harness and checks which handlers are told, in what order,
 * through the names they write to a shared journal. For most tests a simple raycaster over screen
 * rectangles stands in for the UI one, so hits depend on a rectangle and a depth alone, while the
 * parents of the hit object decide where a notice travels. Pointer events are queued first and
 * dispatched when a frame is stepped, so several can fall into one frame. The last test puts the
 * UI raycast back and taps real images.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/transform.h"
#include "harness/harness.h"
#include "harness/journal.h"

using namespace Engine;

namespace {

using Testing::Journal;

// A screen rectangle the test raycaster hits; higher depth lies on top.
class Box : public Component {
 public:
  Rect rect{0, 0, 100, 100};
  int depth = 0;
};

void BoxRaycast(Vector2 p, std::vector<SceneObject*>& hits) {
  std::vector<Box*> boxes = FindObjectsOfType<Box>();
  // The event system takes the first hit as the topmost, so higher depths go to the front. Boxes
  // of equal depth keep the order in which they were found.
  std::stable_sort(boxes.begin(), boxes.end(), [](Box* a, Box* b) { return a->depth > b->depth; });
  for (Box* b : boxes)
    if (b->rect.Contains(p)) hits.push_back(b->Object());
}

enum class Act { None, DestroyObject, DisableObject };

// Every notice, journaled as "<object>.<notice>".
class AllHandlers : public Component,
                    public IPointerDownHandler,
                    public IPointerUpHandler,
                    public IPointerClickHandler,
                    public IPointerMoveHandler,
                    public IBeginDragHandler,
                    public IDragHandler,
                    public IEndDragHandler {
 public:
  Act onDown = Act::None;
  void OnPointerDown(PointerEventData&) override {
    // Written before the object is destroyed or disabled, so the press is on record whatever
    // follows.
    Note("down");
    if (onDown == Act::DestroyObject) Destroy(Object());
    if (onDown == Act::DisableObject) Object()->SetActive(false);
  }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
  void OnPointerMove(PointerEventData&) override { Note("move"); }
  // The delta is journaled here because the first drag notice has to carry the whole way from the
  // press.
  void OnBeginDrag(PointerEventData& e) override { Note("beginDrag " + e.delta.ToString()); }
  void OnDrag(PointerEventData&) override { Note("drag"); }
  void OnEndDrag(PointerEventData&) override { Note("endDrag"); }

 private:
  void Note(const std::string& what) { Journal().push_back(Object()->Name() + "." + what); }
};

// Has no press handler on purpose, to show that a click handler is enough to own a press.
class ClickOnly : public Component, public IPointerClickHandler, public IPointerUpHandler {
 public:
  void OnPointerClick(PointerEventData&) override { Journal().push_back(Object()->Name() + ".click"); }
  void OnPointerUp(PointerEventData&) override { Journal().push_back(Object()->Name() + ".up"); }
};

class EventSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The journal is shared between tests, so entries of the previous one would otherwise show up
    // here.
    Journal().clear();
    EventSystem::SetRaycaster(&BoxRaycast);
  }

  static SceneObject* Make(std::string name, Rect rect, int depth = 0, Transform* parent = nullptr) {
    auto* o = SceneObject::Create(std::move(name), parent);
    o->AddComponentWith<Box>([&](Box& b) {
      b.rect = rect;
      b.depth = depth;
    });
    return o;
  }
  // Press and release fall into the same frame, and both have to be dispatched, in order.
  void Tap(Vector2 at) {
    Testing::PointerDown(at);
    Testing::PointerUp(at);
    h.Step();
  }
  using Strings = std::vector<std::string>;
  Testing::Harness h;
};

}  // namespace

TEST_F(EventSystemTest, PressReleaseAndClickInOrder) {
  Make("a", {0, 0, 100, 100})->AddComponent<AllHandlers>();
  Testing::PointerDown({50, 50});
  h.Step();
  EXPECT_EQ(Journal(), Strings{"a.down"});
  // About 2.2 pixels from the press, well under the drag threshold, so this is still a click.
  Testing::PointerUp({52, 51});
  h.Step();
  EXPECT_EQ(Journal(), (Strings{"a.down", "a.up", "a.click"}));
}

TEST_F(EventSystemTest, DragBeginsAtTheThresholdAndThenNoClick) {
  struct Case {
    float moveBy;
    Strings expected;
  };
  // The threshold is 10 pixels and counts as reached at exactly 10. In the first case the release
  // lies 30 pixels from the press and still clicks, because a drag begins on a move and not on the
  // release. In the second the release is over the same object, but the drag has used up the
  // click.
  const Case cases[] = {
      {9.9f, {"a.down", "a.move", "a.up", "a.click"}},
      {10,
       {"a.down", "a.move", "a.beginDrag (10.00, 0.00)", "a.drag", "a.move", "a.drag", "a.up", "a.endDrag"}},
  };
  Make("a", {0, 0, 100, 100})->AddComponent<AllHandlers>();
  // The cases share one object, so each also relies on the previous press having ended cleanly.
  for (const Case& c : cases) {
    Journal().clear();
    Testing::PointerDown({50, 50});
    Testing::PointerMove({50 + c.moveBy, 50});
    h.Step();
    if (c.moveBy >= 10) Testing::PointerMove({20, 50});
    Testing::PointerUp({20, 50});
    h.Step();
    EXPECT_EQ(Journal(), c.expected) << "moved by " << c.moveBy;
  }
}

TEST_F(EventSystemTest, OnlyTheTopmostHitAndItsParentsAreReached) {
  auto* below = Make("below", {0, 0, 100, 100}, 0);
  below->AddComponent<AllHandlers>();
  auto* parent = Make("parent", {0, 0, 100, 100}, 1);
  parent->AddComponent<AllHandlers>();
  // The press climbs from the child to the nearest ancestor that handles it. The box below lies
  // under the same point but is no ancestor, so it hears nothing.
  Make("child", {40, 40, 20, 20}, 2, parent->GetTransform());  // hit, but handles nothing

  Tap({50, 50});
  EXPECT_EQ(Journal(), (Strings{"parent.down", "parent.up", "parent.click"}));

  // A full-screen view without handlers on top absorbs the press.
  Journal().clear();
  // Depth 5 makes it the topmost hit. It has no handlers and no parents, so the press ends there
  // and does not fall through to the boxes underneath.
  Make("blocker", {0, 0, 1080, 1920}, 5);
  Tap({50, 50});
  Testing::PointerMove({60, 60});
  h.Step();
  EXPECT_TRUE(Journal().empty());
}

TEST_F(EventSystemTest, MovesReachEveryHandlerUpTheHoveredObject) {
  auto* parent = Make("parent", {0, 0, 100, 100});
  parent->AddComponent<AllHandlers>();
  auto* child = Make("child", {0, 0, 50, 50}, 1, parent->GetTransform());
  child->AddComponent<AllHandlers>();
  Testing::PointerMove({10, 10});
  Testing::PointerMove({80, 80});
  Testing::PointerMove({500, 500});
  h.Step();
  // Unlike a press, a move does not stop at the first handler: at (10, 10) the child and then the
  // parent are told. At (80, 80) only the parent is under the pointer, and at (500, 500) nothing
  // is. The three moves share a frame and are not merged into one.
  EXPECT_EQ(Journal(), (Strings{"child.move", "parent.move", "parent.move"}));
}

TEST_F(EventSystemTest, ClickNeedsTheReleaseOverThePressTargetOrAChildOfIt) {
  auto* button = Make("button", {0, 0, 100, 100});
  button->AddComponent<ClickOnly>();  // only clicks: it still owns the press
  Make("label", {0, 0, 30, 30}, 1, button->GetTransform());
  Make("elsewhere", {200, 0, 100, 100})->AddComponent<ClickOnly>();

  Testing::PointerDown({50, 50});
  // The label is the topmost hit here, but as a child of the button it counts as the button.
  Testing::PointerUp({10, 10});  // over the label
  h.Step();
  EXPECT_EQ(Journal(), (Strings{"button.up", "button.click"}));

  Journal().clear();
  Testing::PointerDown({50, 50});
  Testing::PointerUp({250, 50});
  h.Step();
  // The button that took the press hears of the release wherever it happens. The object under the
  // release gets neither an up nor a click.
  EXPECT_EQ(Journal(), Strings{"button.up"});
}

TEST_F(EventSystemTest, ADragOfAnEnclosingViewTakesThePressFromTheWidget) {
  // Like a list that scrolls when a drag starts on one of its buttons.
  class Scroller : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
   public:
    void OnBeginDrag(PointerEventData&) override { Journal().push_back("list.beginDrag"); }
    void OnDrag(PointerEventData& e) override { Journal().push_back("list.drag " + e.delta.ToString()); }
    void OnEndDrag(PointerEventData&) override { Journal().push_back("list.endDrag"); }
  };
  auto* list = Make("list", {0, 0, 100, 300});
  list->AddComponent<Scroller>();
  Make("button", {0, 0, 100, 50}, 1, list->GetTransform())->AddComponent<ClickOnly>();

  Testing::PointerDown({50, 20});
  // Moves 20 pixels, past the threshold. The button handles no drag, so the list above it takes
  // over, and the button gets its up before the list's drag begins.
  Testing::PointerMove({50, 40});
  Testing::PointerMove({50, 45});
  // Still over the button, which reaches down to y = 50, but a press lost to a drag no longer
  // clicks.
  Testing::PointerUp({50, 45});
  h.Step();
  // Each drag notice carries the way since the last move, 20 and then 5, not the distance from the
  // press.
  EXPECT_EQ(Journal(), (Strings{"button.up", "list.beginDrag", "list.drag (0.00, 20.00)",
                                "list.drag (0.00, 5.00)", "list.endDrag"}));
}

TEST_F(EventSystemTest, HandlersMayDestroyOrDisableDuringDispatch) {
  for (Act act : {Act::DestroyObject, Act::DisableObject}) {
    Journal().clear();
    auto* o = Make("a", {0, 0, 100, 100});
    o->AddComponentWith<AllHandlers>([&](AllHandlers& a) { a.onDown = act; });
    o->AddComponent<AllHandlers>();  // the second handler on the object is skipped once it is gone
    Testing::PointerDown({50, 50});
    // Thirty pixels would begin a drag, and the release would follow it. None of that may reach an
    // object that went away during its press.
    Testing::PointerMove({80, 50});
    Testing::PointerUp({80, 50});
    h.Step(2);
    EXPECT_EQ(Journal(), Strings{"a.down"});
    // The disabled object still exists after its round, unlike the destroyed one, so it is removed
    // here.
    if (act == Act::DisableObject) Destroy(o);
  }
}

TEST_F(EventSystemTest, DisabledHandlersAreSkipped) {
  auto* parent = Make("parent", {0, 0, 100, 100});
  parent->AddComponent<AllHandlers>();
  auto* child = Make("child", {0, 0, 100, 100}, 1, parent->GetTransform());
  // A disabled handler counts as absent, so the press climbs on to the parent. A locked one,
  // tested below, absorbs it instead.
  child->AddComponent<AllHandlers>()->SetEnabled(false);
  Tap({50, 50});
  EXPECT_EQ(Journal(), (Strings{"parent.down", "parent.up", "parent.click"}));
}

TEST_F(EventSystemTest, ANonInteractableCanvasGroupLocksTheHandlersInsideIt) {
  // card (handles everything) > panel (group) > inner (group) > button (handles everything) > label (hit)
  auto* card = Make("card", {0, 0, 100, 100});
  card->AddComponent<AllHandlers>();
  auto* panel = SceneObject::Create("panel", card->GetTransform());
  auto* panelGroup = panel->AddComponent<CanvasGroup>();
  auto* inner = SceneObject::Create("inner", panel->GetTransform());
  auto* innerGroup = inner->AddComponent<CanvasGroup>();
  auto* button = Make("button", {0, 0, 100, 100}, 1, inner->GetTransform());
  button->AddComponent<AllHandlers>();
  Make("label", {0, 0, 50, 50}, 2, button->GetTransform());

  const Strings works{"button.down", "button.up", "button.click"};
  // A handler is locked by a group above it that is enabled and not interactable. A group that
  // ignores its parents stops the search upwards, but its own setting still counts, which is why
  // the fifth case is locked and the fourth is not.
  struct Case {
    const char* name;
    bool panelOn, panelEnabled, innerOn, innerIgnoresParents;
    Strings expected;
  } cases[] = {
      {"both on", true, true, true, false, works},
      {"the outer one off: absorbed, the card gets nothing", false, true, true, false, {}},
      {"the inner one off", true, true, false, false, {}},
      {"the outer one off, the inner one ignores it", false, true, true, true, works},
      {"the inner one off, though it ignores the outer one", true, true, false, true, {}},
      {"the outer one off but disabled", false, false, true, false, works},
  };
  // All four settings are written each round, so no case depends on the one before it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Journal().clear();
    panelGroup->interactable = c.panelOn;
    panelGroup->SetEnabled(c.panelEnabled);
    innerGroup->interactable = c.innerOn;
    innerGroup->ignoreParentGroups = c.innerIgnoresParents;
    Tap({10, 10});
    EXPECT_EQ(Journal(), c.expected);
  }

  // A drag from the locked button goes on up, as a list scrolls over its locked entries.
  Journal().clear();
  panelGroup->SetEnabled(true);
  panelGroup->interactable = false;
  innerGroup->interactable = true;
  innerGroup->ignoreParentGroups = false;
  Testing::PointerDown({10, 10});
  // The locked button swallows the press, so the card gets no down and no up. Moves and drags pass
  // the button by and climb to the card, and the 20 pixels are enough to begin a drag.
  Testing::PointerMove({30, 10});
  Testing::PointerUp({30, 10});
  h.Step();
  EXPECT_EQ(Journal(), (Strings{"card.move", "card.beginDrag (20.00, 0.00)", "card.drag", "card.endDrag"}));

  // Locked while held: the press ends, but clicks nothing.
  Journal().clear();
  panelGroup->interactable = true;
  Testing::PointerDown({10, 10});
  h.Step();
  panelGroup->interactable = false;
  // The button already has its down, so it must get the matching up or it would stay pressed. The
  // click is judged at the release, when the button is locked.
  Testing::PointerUp({10, 10});
  h.Step();
  EXPECT_EQ(Journal(), (Strings{"button.down", "button.up"}));
}

TEST_F(EventSystemTest, TheUiRaycastFindsTheTopmostImageAndAFullScreenViewBlocksIt) {
  // An empty raycaster replaces the box one from SetUp and brings back the UI raycast.
  EventSystem::SetRaycaster({});
  auto* canvas = SceneObject::Create<RectTransform>("canvas");
  canvas->AddComponent<Canvas>();
  auto* button = SceneObject::Create<RectTransform>("button", canvas->GetTransform());
  static_cast<RectTransform*>(button->GetTransform())->sizeDelta = {200, 100};  // around the centre
  button->AddComponent<Image>();
  button->AddComponent<AllHandlers>();
  // Created after the button under the same canvas, so it is drawn and hit above it.
  auto* blocker = SceneObject::Create<RectTransform>("blocker", canvas->GetTransform());
  static_cast<RectTransform*>(blocker->GetTransform())->Stretch();
  blocker->AddComponent<Image>();
  // Lays out the canvas, so the stretched blocker has its full size before the tap.
  h.Step();

  const Vector2 centre{540, 960};
  Tap(centre);
  EXPECT_TRUE(Journal().empty());
  blocker->SetActive(false);
  h.Step();
  Tap(centre);
  // The button covers x from 440 to 640 and y from 910 to 1010, so this tap meets nothing and adds
  // no entry.
  Tap({10, 10});  // beside the button
  EXPECT_EQ(Journal(), (Strings{"button.down", "button.up", "button.click"}));
}
