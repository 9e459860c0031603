/*
 * Checks rectangle geometry and layout components against coordinates worked out by hand. The
 * parent of 400 by 200 is centred on the origin, so its edges lie at x -200 and 200 and y -100 and
 * 100, with y pointing up. Sizes and corners follow from anchors, pivot and parent as soon as a
 * field is set, whereas groups, grids and fitters take effect when Layout::Rebuild runs. The
 * canvas tests at the end cover the scale factor and the size it gives the root.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/render/screen.h"
#include "harness/harness.h"

using namespace Engine;

namespace {

// A 400 × 200 parent rectangle centred on the world origin, and a child under it.
struct LayoutRectFixture : ::testing::Test {
  Testing::Harness h;
  RectTransform* parent = nullptr;
  RectTransform* child = nullptr;

  LayoutRectFixture() {
    parent = static_cast<RectTransform*>(SceneObject::Create<RectTransform>("parent")->GetTransform());
    parent->sizeDelta = {400, 200};
    child = static_cast<RectTransform*>(SceneObject::Create<RectTransform>("child", parent)->GetTransform());
  }
  // A null parent makes a root object, which the reparenting test uses.
  static RectTransform* Make(const char* name, Transform* under, Vector2 size) {
    auto* rt = static_cast<RectTransform*>(SceneObject::Create<RectTransform>(name, under)->GetTransform());
    rt->sizeDelta = size;
    return rt;
  }
};

// Two opposite corners describe the rectangle only while it is not rotated. The corners come
// clockwise from the bottom left, and checking all four also pins that order.
void ExpectCorners(const RectTransform& rt, Vector2 bottomLeft, Vector2 topRight) {
  std::array<Vector3, 4> c;
  rt.GetWorldCorners(c);
  EXPECT_NEAR(c[0].x, bottomLeft.x, 1e-3f);
  EXPECT_NEAR(c[0].y, bottomLeft.y, 1e-3f);
  EXPECT_NEAR(c[1].x, bottomLeft.x, 1e-3f);  // top-left
  EXPECT_NEAR(c[1].y, topRight.y, 1e-3f);
  EXPECT_NEAR(c[2].x, topRight.x, 1e-3f);
  EXPECT_NEAR(c[2].y, topRight.y, 1e-3f);
  EXPECT_NEAR(c[3].x, topRight.x, 1e-3f);  // bottom-right
  EXPECT_NEAR(c[3].y, bottomLeft.y, 1e-3f);
}

}  // namespace

TEST_F(LayoutRectFixture, LayoutPointAnchorsPlaceThePivotAtTheAnchorPlusAnchoredPosition) {
  child->anchorMin = child->anchorMax = {1, 1};  // the parent's top-right corner (200, 100)
  child->pivot = {1, 0};
  child->sizeDelta = {50, 20};
  // The pivot lands at (200 - 10, 100 + 5) = (190, 105). Being the child's bottom-right corner, it
  // leaves the rectangle 50 to its left and 20 above, which is why the local rect starts at x -50.
  child->anchoredPosition = {-10, 5};
  const Rect r = child->Rect();
  EXPECT_EQ(r, (Rect{-50, 0, 50, 20}));
  EXPECT_NEAR(child->Position().x, 190, 1e-4f);
  EXPECT_NEAR(child->Position().y, 105, 1e-4f);
  ExpectCorners(*child, {140, 105}, {190, 125});
}

TEST_F(LayoutRectFixture, LayoutStretchedAnchorsFollowTheParentAndScale) {
  // Offsets from the parent's lower-left and upper-right corners: the width is 400 - 10 - 30 = 360
  // and the height 200 - 20 - 40 = 140.
  child->Stretch({10, 20}, {-30, -40});
  EXPECT_EQ(child->Size(), (Vector2{360, 140}));
  ExpectCorners(*child, {-190, -80}, {170, 60});
  parent->sizeDelta = {600, 200};
  EXPECT_EQ(child->Size(), (Vector2{560, 140}));
  parent->SetLocalScale({2, 2, 1});
  parent->SetPosition({100, 0, 0});
  // The left edge is -300 + 10 = -290 in the parent's space, doubled by the scale to -580 and then
  // moved by 100.
  ExpectCorners(*child, {100 - 580, -160}, {100 + 540, 120});
}

TEST_F(LayoutRectFixture, LayoutSetSizeWithCurrentAnchorsKeepsTheAnchors) {
  child->anchorMin = {0.25f, 0};
  child->anchorMax = {0.75f, 1};
  child->sizeDelta = {0, 0};
  child->SetSizeWithCurrentAnchors(Axis::Horizontal, 300);
  child->SetSizeWithCurrentAnchors(Axis::Vertical, 50);
  EXPECT_EQ(child->Size(), (Vector2{300, 50}));
  // sizeDelta is the size minus the span between the anchors. The span is half of 400 across and
  // all of 200 down, so 300 - 200 = 100 and 50 - 200 = -150.
  EXPECT_EQ(child->sizeDelta, (Vector2{100, -150}));
  EXPECT_EQ(child->anchorMin, (Vector2{0.25f, 0}));
}

TEST_F(LayoutRectFixture, LayoutSettingPositionsUpdatesTheAnchoredPosition) {
  child->anchorMin = child->anchorMax = {0, 0};  // parent's bottom-left (-200, -100)
  child->SetPosition({-150, -60, 0});
  // The distance from the anchor to the pivot: -150 - (-200) = 50, and -60 - (-100) = 40.
  EXPECT_NEAR(child->anchoredPosition.x, 50, 1e-4f);
  EXPECT_NEAR(child->anchoredPosition.y, 40, 1e-4f);
  // Local positions count from the parent's pivot at its centre, which is 200 to the right of the
  // anchor.
  child->SetLocalPosition({0, 0, 0});
  EXPECT_NEAR(child->anchoredPosition.x, 200, 1e-4f);
  // Moving to another parent keeps the world position by changing the anchored position.
  RectTransform* other = Make("other", nullptr, {100, 100});
  other->SetPosition({500, 0, 0});
  child->SetParent(other);
  EXPECT_NEAR(child->Position().x, 0, 1e-3f);
  // The new parent's left edge is at 500 - 50 = 450, so staying at world x 0 takes an anchored
  // position of -450.
  EXPECT_NEAR(child->anchoredPosition.x, -450, 1e-3f);
}

TEST_F(LayoutRectFixture, LayoutInsetFromParentEdge) {
  child->pivot = {0.5f, 0.5f};
  // Insets run to the child's edge and not to its pivot: the top is at 100 - 10 = 90 and the
  // bottom 40 lower. Each call sets one axis and must leave the other as it was.
  child->SetInsetAndSizeFromParentEdge(RectEdge::Top, 10, 40);
  child->SetInsetAndSizeFromParentEdge(RectEdge::Left, 5, 30);
  ExpectCorners(*child, {-195, 50}, {-165, 90});
}

TEST_F(LayoutRectFixture, LayoutVerticalGroupStacksChildrenFromTheTop) {
  auto* group = parent->Object()->AddComponentWith<VerticalLayoutGroup>([](VerticalLayoutGroup& g) {
    // The third value is the padding at the top, where the stack starts. Left and right are equal,
    // so centred children stay centred on x 0.
    g.padding = {10, 10, 20, 0};
    g.spacing = 5;
    g.childForceExpandHeight = false;
    g.childForceExpandWidth = false;
    g.childAlignment = TextAnchor::UpperCenter;
  });
  (void)group;
  child->sizeDelta = {100, 30};
  RectTransform* second = Make("second", parent, {60, 40});
  RectTransform* hidden = Make("hidden", parent, {60, 40});
  hidden->Object()->SetActive(false);
  Layout::Rebuild(*parent);
  ExpectCorners(*child, {-50, 100 - 20 - 30}, {50, 100 - 20});
  // Starts below the first child and one gap: its top is at 50 - 5 = 45 and its bottom at 5.
  ExpectCorners(*second, {-30, 100 - 20 - 30 - 5 - 40}, {30, 100 - 20 - 30 - 5});
}

TEST_F(LayoutRectFixture, LayoutHorizontalGroupControlsAndExpandsChildren) {
  parent->Object()->AddComponentWith<HorizontalLayoutGroup>([](HorizontalLayoutGroup& g) {
    g.spacing = 10;
    g.childControlWidth = true;
    g.childControlHeight = true;
  });
  child->Object()->AddComponentWith<LayoutElement>([](LayoutElement& e) { e.preferredWidth = 100; });
  RectTransform* second = Make("second", parent, {0, 0});
  second->Object()->AddComponentWith<LayoutElement>([](LayoutElement& e) { e.preferredWidth = 50; });
  Layout::Rebuild(*parent);
  // 400 - 150 - 10 spare, shared evenly by the two expanding slots.
  EXPECT_NEAR(child->Size().x, 220, 1e-3f);
  EXPECT_NEAR(second->Size().x, 170, 1e-3f);
  EXPECT_NEAR(child->Size().y, 200, 1e-3f);
  // Begins after the first child's 220 and the gap of 10, and ends at the parent's right edge.
  ExpectCorners(*second, {-200 + 230, -100}, {200, 100});
}

TEST_F(LayoutRectFixture, LayoutControlledRowSharesOutSurplusAndShortfall) {
  parent->Object()->AddComponentWith<HorizontalLayoutGroup>([](HorizontalLayoutGroup& g) {
    g.padding = {5, 5, 0, 0};
    g.spacing = 10;
    g.childControlWidth = true;
  });
  // Three children wanting 150 each, at least 0, 50 and 100: the row prefers 480 and needs 180. The third
  // is a column whose minimum comes from its own child.
  auto wants = [](float min) {
    // Captures the minimum by value, because the returned function outlives this call's parameter.
    return [min](LayoutElement& e) {
      e.minWidth = min;
      e.preferredWidth = 150;
    };
  };
  child->Object()->AddComponentWith<LayoutElement>(wants(0));
  RectTransform* second = Make("second", parent, {0, 0});
  second->Object()->AddComponentWith<LayoutElement>(wants(50));
  RectTransform* third = Make("third", parent, {0, 0});
  // Controls its child's width, so the inner element's minimum and preference pass up through the
  // column to the row.
  third->Object()->AddComponentWith<VerticalLayoutGroup>(
      [](VerticalLayoutGroup& g) { g.childControlWidth = true; });
  Make("inner", third, {0, 0})->Object()->AddComponentWith<LayoutElement>(wants(100));
  const RectTransform* row[] = {child, second, third};

  struct Case {
    const char* name;
    float width;
    float widths[3];  // each child starts 10 after the one before
  } cases[] = {
      {"surplus: the slots share it", 660, {210, 210, 210}},
      {"exact", 480, {150, 150, 150}},
      {"shortfall: half way from the minimums", 330, {75, 100, 125}},
      {"below the minimums: they run over", 100, {0, 50, 100}},
  };
  // The same tree is laid out again for each width, so a result must come from the wanted sizes
  // and not from those the previous case left. At 660 the surplus of 180 gives each slot 60 more.
  // At 330 the row is (330 - 180) / (480 - 180) = half way, so the second child gets 50 + 100 / 2
  // = 100.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    parent->sizeDelta.x = c.width;
    Layout::Rebuild(*parent);
    // The parent is centred on x 0, so its left edge is at minus half the width; the 5 is the
    // padding.
    float left = -c.width / 2 + 5;
    for (int i = 0; i < 3; ++i) {
      std::array<Vector3, 4> corners;
      row[i]->GetWorldCorners(corners);
      EXPECT_NEAR(corners[0].x, left, 1e-3f) << i;
      EXPECT_NEAR(row[i]->Size().x, c.widths[i], 1e-3f) << i;
      left += c.widths[i] + 10;
    }
  }
}

TEST_F(LayoutRectFixture, LayoutGridFillsRowsAndAFitterSizesTheContent) {
  // The fixture's own child would otherwise take the first cell.
  child->Object()->SetActive(false);
  auto* grid = parent->Object()->AddComponentWith<GridLayoutGroup>([](GridLayoutGroup& g) {
    g.cellSize = {100, 50};
    g.spacing = {10, 10};
    g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g.constraintCount = 3;
  });
  parent->Object()->AddComponentWith<ContentSizeFitter>(
      [](ContentSizeFitter& f) { f.verticalFit = ContentSizeFitter::FitMode::PreferredSize; });
  std::vector<RectTransform*> cells;
  // Their own size of 1 by 1 is overridden by the grid's cell size.
  for (int i = 0; i < 5; ++i) cells.push_back(Make("cell", parent, {1, 1}));
  Layout::Rebuild(*parent);
  // Five cells in three columns need two rows: 50 + 10 + 50 = 110. The parent stays centred, so
  // its top is now at 55.
  EXPECT_NEAR(parent->Size().y, 110, 1e-3f);  // two rows
  ExpectCorners(*cells[0], {-200, 55 - 50}, {-100, 55});
  // Index 4 is the second column of the second row, so it is offset by one cell and one gap each
  // way, 110 across and 60 down.
  ExpectCorners(*cells[4], {-200 + 110, 55 - 110}, {-200 + 210, 55 - 60});

  // Cells never shrink: a grid in a row short of room gives up only the columns it may reflow.
  EXPECT_NEAR(grid->MinSizeAlong(Axis::Horizontal), 320, 1e-3f);
  EXPECT_NEAR(grid->MinSizeAlong(Axis::Vertical), 110, 1e-3f);
  grid->constraint = GridLayoutGroup::Constraint::Flexible;
  // A flexible grid may reflow down to a single column, so its minimum is one cell.
  EXPECT_NEAR(grid->MinSizeAlong(Axis::Horizontal), 100, 1e-3f);
}

TEST(CanvasScaler, ScaleFactorIsTheStraightLineBlend) {
  // Used without an object or canvas, since the factor depends on the scaler's fields and the size
  // passed in.
  CanvasScaler scaler;
  scaler.referenceResolution = {1080, 1920};
  struct Case {
    float match, expected;
  } cases[] = {{0.5f, 1.5f}, {0, 2}, {1, 1}, {1.5f, 1}, {-1, 2}};
  for (const Case& c : cases) {
    scaler.matchWidthOrHeight = c.match;
    EXPECT_FLOAT_EQ(scaler.ScaleFactorFor({2160, 1920}), c.expected) << c.match;
  }
}

TEST(CanvasScaler, OverlayRootCoversTheScreenInCanvasUnits) {
  Testing::Harness h;
  Screen::SetSize(2160, 1920);
  SceneObject* o = SceneObject::Create<RectTransform>("canvas");
  auto* canvas = o->AddComponent<Canvas>();
  o->AddComponentWith<CanvasScaler>([](CanvasScaler& s) { s.matchWidthOrHeight = 0.5f; });
  // Called directly, so the scale and root size are current without stepping a frame.
  canvas->UpdateLayout();
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.5f);
  // The screen size divided by the factor: 2160 / 1.5 and 1920 / 1.5.
  EXPECT_EQ(canvas->GetRectTransform()->Size(), (Vector2{1440, 1280}));
  // World units of an overlay canvas are screen pixels, so its scaled root spans the whole screen
  // from (0, 0).
  ExpectCorners(*canvas->GetRectTransform(), {0, 0}, {2160, 1920});
  EXPECT_EQ(canvas->RenderingDisplaySize(), (Vector2{2160, 1920}));
}
