#include <gtest/gtest.h>

#include "engine/ui/event_system.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "harness/harness.h"

using namespace Engine;

namespace {

// Hands every drag to the nearest scroll view, as the kit's widgets do.
class ListEntry : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  void OnBeginDrag(PointerEventData& e) override { Scroll()->OnBeginDrag(e); }
  void OnDrag(PointerEventData& e) override { Scroll()->OnDrag(e); }
  void OnEndDrag(PointerEventData& e) override { Scroll()->OnEndDrag(e); }

 private:
  ScrollRect* Scroll() const { return GetComponentInParent<ScrollRect>(); }
};

// A 100 × 100 view in the middle of the screen (no canvas: world units are pixels) over a list 300 high whose
// top starts at the view's top. Drags name points from the view's lower-left corner, so a finger may move
// well past the view and stay on the screen.
class ScrollViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view = SceneObject::Create<RectTransform>("view");
    auto* viewRect = static_cast<RectTransform*>(view->GetTransform());
    viewRect->sizeDelta = {100, 100};
    viewRect->anchoredPosition = kCorner + Vector2{50, 50};
    auto* list = SceneObject::Create<RectTransform>("content", viewRect);
    content = static_cast<RectTransform*>(list->GetTransform());
    content->anchorMin = content->anchorMax = {0.5f, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {100, 300};
    entry = SceneObject::Create<RectTransform>("entry", content);
    entry->AddComponent<ListEntry>();
    scroll = view->AddComponentWith<ScrollRect>([&](ScrollRect& s) {
      s.content = content;
      s.horizontal = false;
    });
    EventSystem::SetRaycaster([this](Vector2, std::vector<SceneObject*>& hits) { hits.push_back(entry); });
  }
  static constexpr Vector2 kCorner{490, 910};
  void Drag(std::initializer_list<Vector2> path) {
    Testing::PointerDown(kCorner + *path.begin());
    for (Vector2 p : path) Testing::PointerMove(kCorner + p);
    Testing::PointerUp(kCorner + *(path.end() - 1));
    h.Step();
  }
  float Y() const { return content->anchoredPosition.y; }

  Testing::Harness h;
  SceneObject* view = nullptr;
  SceneObject* entry = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
};

}  // namespace

TEST_F(ScrollViewTest, ADragOnAWidgetMovesTheContentAndStopsAtTheEnds) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  scroll->inertia = false;
  // The drag begins 10 pixels out; from there the content follows the finger.
  Drag({{50, 20}, {50, 30}, {50, 70}});
  EXPECT_FLOAT_EQ(Y(), 40);
  EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0);  // vertical only

  Drag({{50, 20}, {50, 30}, {50, 900}});
  EXPECT_FLOAT_EQ(Y(), 200);  // the list's bottom reached the view's bottom
  Drag({{50, 90}, {50, 80}, {50, -900}});
  EXPECT_FLOAT_EQ(Y(), 0);
  h.Step(5);
  EXPECT_FLOAT_EQ(Y(), 0);
}

TEST_F(ScrollViewTest, ElasticContentSpringsBackAfterRelease) {
  scroll->movementType = ScrollRect::MovementType::Elastic;
  Drag({{50, 50}, {50, 40}, {50, -60}});
  EXPECT_LT(Y(), 0);     // pulled past the top,
  EXPECT_GT(Y(), -100);  // but by less than the finger moved
  h.Step(60);
  EXPECT_NEAR(Y(), 0, 0.01f);
}

TEST_F(ScrollViewTest, InertiaGlidesAfterAFlickAndSlowsDown) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  PointerEventData e;
  e.position = {50, 10};
  scroll->OnBeginDrag(e);
  for (int i = 1; i <= 3; ++i) {
    e.position.y += 10;  // 500 pixels per second
    scroll->OnDrag(e);
    h.Step();
  }
  scroll->OnEndDrag(e);
  const float released = Y();
  EXPECT_FLOAT_EQ(released, 30);
  EXPECT_GT(scroll->Velocity().y, 0);
  h.Step();
  const float firstGlide = Y() - released;
  EXPECT_GT(firstGlide, 0);
  h.Step(10);
  const float before = Y();
  h.Step();
  EXPECT_LT(Y() - before, firstGlide);
  h.Step(500);
  EXPECT_EQ(scroll->Velocity(), Vector2::Zero());
  EXPECT_LE(Y(), 200);
}

TEST_F(ScrollViewTest, NormalizedPositionMapsTheHiddenPart) {
  EXPECT_EQ(scroll->NormalizedPosition(), Vector2(0, 1));  // the top shows; no width to scroll
  scroll->SetNormalizedPosition({0, 0});
  EXPECT_FLOAT_EQ(Y(), 200);
  scroll->SetNormalizedPosition({0, 0.25f});
  EXPECT_FLOAT_EQ(Y(), 150);
  EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 0.25f);

  // A list shorter than the view cannot scroll: it stays at its top.
  content->sizeDelta = {100, 60};
  content->anchoredPosition = {};
  EXPECT_EQ(scroll->NormalizedPosition(), Vector2(0, 0));
  PointerEventData e;
  e.position = {50, 50};
  scroll->OnBeginDrag(e);
  e.position = {50, 90};
  scroll->OnDrag(e);
  scroll->OnEndDrag(e);
  EXPECT_GT(Y(), 0);
  h.Step(60);
  EXPECT_NEAR(Y(), 0, 0.01f);
}

TEST_F(ScrollViewTest, ACopyScrollsItsOwnContent) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  auto* copyView = Instantiate(*view);
  auto* copy = copyView->GetComponent<ScrollRect>();
  ASSERT_NE(copy->content.Get(), content);
  PointerEventData e;
  e.position = {50, 50};
  copy->OnBeginDrag(e);
  e.position = {50, 80};
  copy->OnDrag(e);
  EXPECT_FLOAT_EQ(copy->content->anchoredPosition.y, 30);
  EXPECT_FLOAT_EQ(Y(), 0);
}
