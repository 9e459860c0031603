/*
 * Builds a small HUD tree, changes one thing in it and checks that the next frame's layout has
 * carried the change to the rectangles that depend on it. Hud holds the tree and CountingRow
 * counts layout calls, so the tests can tell a missed update from needless work. Three frames are
 * stepped first to let the initial layout finish, because the checks compare with that settled
 * state. ExpectSettled then forces a full rebuild and demands that nothing moves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "harness/harness.h"

using namespace Engine;

namespace {

// A row that counts its layout passes, so a test sees whether the canvas laid out at all.
struct CountingRow : HorizontalLayoutGroup {
  int passes = 0;
  // Counts one call per axis rather than whole layouts, so the tests compare the count only with
  // zero.
  void SetLayoutAlong(Axis axis) override {
    ++passes;
    HorizontalLayoutGroup::SetLayoutAlong(axis);
  }
};

RectTransform* Make(const char* name, Transform* under, Vector2 size) {
  auto* rt = static_cast<RectTransform*>(SceneObject::Create<RectTransform>(name, under)->GetTransform());
  rt->sizeDelta = size;
  return rt;
}

// A canvas (scale 1) with a row of a box, a hidden box and a fitted pair around a label, and a column
// stretched over the left half of the screen.
struct Hud {
  Canvas* canvas = nullptr;
  CountingRow* row = nullptr;
  RectTransform* box = nullptr;
  RectTransform* hidden = nullptr;
  RectTransform* pair = nullptr;
  Text* label = nullptr;
  RectTransform* column = nullptr;
  Image* loose = nullptr;  // in no layout

  Hud() {
    SceneObject* root = SceneObject::Create<RectTransform>("canvas");
    canvas = root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    RectTransform* rowRect = Make("row", root->GetTransform(), {1000, 100});
    // Without forced expansion the slots are as wide as their children, so a change before the
    // pair moves it by an exact amount: a box grown from 100 to 300 moves it by 200.
    row = rowRect->Object()->AddComponentWith<CountingRow>([](CountingRow& r) {
      r.spacing = 10;
      r.childForceExpandWidth = false;
    });
    box = Make("box", rowRect, {100, 50});
    hidden = Make("hidden", rowRect, {100, 50});
    // Sits between the box and the pair, so activating it pushes the pair along by its width and
    // one gap, 100 + 10.
    hidden->Object()->SetActive(false);
    pair = Make("pair", rowRect, {10, 50});
    // The inner group reports the label's preferred width and the fitter below turns it into the
    // pair's own size. A text change therefore has to travel through label, pair and row.
    pair->Object()->AddComponentWith<HorizontalLayoutGroup>([](HorizontalLayoutGroup& g) {
      g.childControlWidth = true;
      g.childForceExpandWidth = false;
    });
    pair->Object()->AddComponentWith<ContentSizeFitter>(
        [](ContentSizeFitter& f) { f.horizontalFit = ContentSizeFitter::FitMode::PreferredSize; });
    label = Make("label", pair, {10, 50})->Object()->AddComponentWith<Text>([](Text& t) { t.text = "7"; });
    column = Make("column", root->GetTransform(), {0, 0});
    // With a zero sizeDelta the anchors alone set the size, so moving an anchor is a layout change
    // although no size field is touched.
    column->anchorMin = {0, 0};
    column->anchorMax = {0.5f, 1};
    column->Object()->AddComponent<VerticalLayoutGroup>();  // its slots share the height out
    for (const char* name : {"top", "bottom"}) Make(name, column, {200, 100});
    loose = Make("loose", root->GetTransform(), {50, 50})->Object()->AddComponent<Image>();
  }

  // Every rectangle's fields, in tree order.
  std::vector<Vector2> Snapshot() const {
    std::vector<Vector2> out;
    // A std::function, because the lambda has to call itself for the children.
    std::function<void(const Transform&)> walk = [&](const Transform& t) {
      if (const auto* rt = dynamic_cast<const RectTransform*>(&t)) {
        out.push_back(rt->anchoredPosition);
        out.push_back(rt->sizeDelta);
      }
      for (const Transform* child : t.Children()) walk(*child);
    };
    walk(*canvas->GetTransform());
    return out;
  }
  // Where a full layout pass would leave the tree differs from where it is: an update was missed.
  void ExpectSettled() const {
    // Copied out first, because the rebuild writes to the same fields.
    const std::vector<Vector2> before = Snapshot();
    Layout::Rebuild(*canvas->GetRectTransform());
    const std::vector<Vector2> after = Snapshot();
    // Fatal on a mismatch, as the loop indexes both lists by the first one's size.
    ASSERT_EQ(before.size(), after.size());
    // Each rectangle adds two entries, position then size, so "field 5" is the sizeDelta of the
    // third rectangle in tree order.
    for (size_t i = 0; i < before.size(); ++i) {
      EXPECT_NEAR(before[i].x, after[i].x, 1e-3f) << "field " << i;
      EXPECT_NEAR(before[i].y, after[i].y, 1e-3f) << "field " << i;
    }
  }
};

}  // namespace

TEST(LayoutUpdates, AChangeAnywhereALayoutReadsIsLaidOutInTheNextFrame) {
  struct Case {
    const char* name;
    std::function<void(Hud&)> change;
    // Gets the pair's position and width from before the change, since most expectations are
    // offsets from them.
    std::function<void(const Hud&, float pairX, float pairWidth)> expect;
  } cases[] = {
      {"a longer text grows its fitted parent", [](Hud& hud) { hud.label->text = "7777777"; },
       [](const Hud& hud, float, float width) {
         EXPECT_GT(hud.pair->Size().x, width * 3);
         EXPECT_NEAR(hud.pair->Size().x, hud.label->PreferredWidth(), 1e-3f);
       }},
      {"a child activated in the row moves the ones after it",
       [](Hud& hud) { hud.hidden->Object()->SetActive(true); },
       [](const Hud& hud, float x, float) { EXPECT_NEAR(hud.pair->anchoredPosition.x, x + 110, 1e-3f); }},
      {"a moved anchor shrinks a column and re-spaces it", [](Hud& hud) { hud.column->anchorMax.y = 0.5f; },
       [](const Hud& hud, float, float) { EXPECT_NEAR(hud.column->Size().y, 960, 1e-3f); }},
      {"a child's size in the row", [](Hud& hud) { hud.box->sizeDelta.x = 300; },
       [](const Hud& hud, float x, float) { EXPECT_NEAR(hud.pair->anchoredPosition.x, x + 200, 1e-3f); }},
      {"a layout element on the label",
       [](Hud& hud) {
         // The element's preferred width overrides the one the label measures from its text.
         hud.label->Object()->AddComponentWith<LayoutElement>(
             [](LayoutElement& e) { e.preferredWidth = 400; });
       },
       [](const Hud& hud, float, float) { EXPECT_NEAR(hud.pair->Size().x, 400, 1e-3f); }},
      {"a child added to the row",
       [](Hud& hud) {
         // Has to come first: a child appended after the pair would not move it. The offset is 80
         // for the child plus one gap of 10.
         Make("new", hud.row->GetTransform(), {80, 50})->SetAsFirstSibling();
       },
       [](const Hud& hud, float x, float) { EXPECT_NEAR(hud.pair->anchoredPosition.x, x + 90, 1e-3f); }},
      {"the row's spacing", [](Hud& hud) { hud.row->spacing = 30; },
       [](const Hud& hud, float x, float) { EXPECT_NEAR(hud.pair->anchoredPosition.x, x + 20, 1e-3f); }},
  };
  // Each case gets its own harness and HUD, so changes do not add up.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Testing::Harness h;
    Hud hud;
    h.Step(3);
    const float x = hud.pair->anchoredPosition.x, width = hud.pair->Size().x;
    c.change(hud);
    h.Step();
    c.expect(hud, x, width);
    hud.ExpectSettled();
  }
}

TEST(LayoutUpdates, StillFramesAndOtherCanvasesDoNoLayoutWork) {
  Testing::Harness h;
  Hud hud, other;
  h.Step(3);
  // Drops the passes of the initial layout, so that what is counted from here comes from the loop.
  hud.row->passes = other.row->passes = 0;
  for (int i = 0; i < 5; ++i) {
    // Assigning an equal string must not count as a change.
    hud.label->text = "7";                                    // HUD code sets its numbers every frame
    hud.loose->GetRectTransform()->anchoredPosition.x += 10;  // moving what no layout holds
    h.Step();
  }
  // An explicit update must also find nothing to do when no layout input has changed.
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(hud.row->passes, 0);

  hud.label->text = "77";
  h.Step();
  EXPECT_GT(hud.row->passes, 0);
  // Layout stays within the canvas that changed, although both were stepped in the same frame.
  EXPECT_EQ(other.row->passes, 0);
  hud.ExpectSettled();
}
