/*
 * Checks which images a UI raycast finds and in what order, how group alpha adds up, how tweens on
 * UI components end, and how a camera canvas is laid out. The fixture builds one canvas, and the
 * tests place images on it by their centre in screen pixels. The raycast tests there bring the
 * layout up to date and compare object names, topmost first. The camera test builds its own
 * harness and canvas, since it needs another render mode.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_raycast.h"
#include "engine/ui/ui_tweens.h"
#include "harness/harness.h"

using namespace Engine;

namespace {

// An overlay canvas on a 1080 × 1920 screen at scale 1, with helpers to place images on it.
struct CanvasFixture : ::testing::Test {
  Testing::Harness h;
  Canvas* canvas = nullptr;

  CanvasFixture() {
    SceneObject* o = SceneObject::Create<RectTransform>("canvas");
    canvas = o->AddComponent<Canvas>();
    o->AddComponent<CanvasScaler>();
  }
  Image* AddImage(const char* name, Transform* parent, Vector2 center, Vector2 size) {
    // Without a parent the image goes straight onto the canvas. The transform is created as a
    // RectTransform, which is what makes the cast below valid.
    SceneObject* o = SceneObject::Create<RectTransform>(name, parent ? parent : canvas->GetTransform());
    auto* rt = static_cast<RectTransform*>(o->GetTransform());
    rt->sizeDelta = size;
    // Sets the world position, so the centre means the same screen point however deep the parent
    // lies.
    rt->SetPosition({center.x, center.y, 0});
    return o->AddComponent<Image>();
  }
  std::vector<std::string> HitNames(Vector2 screen) {
    // No frame runs between placing the images and asking for hits, so the layout is updated here.
    Canvas::ForceUpdateCanvases();
    std::vector<SceneObject*> hits;
    UiRaycastAll(screen, hits);
    std::vector<std::string> names;
    for (SceneObject* o : hits) names.push_back(o->Name());
    return names;
  }
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(CanvasFixture, CanvasRaycastFindsTopmostFirst) {
  Image* back = AddImage("back", nullptr, {540, 960}, {400, 400});
  AddImage("front", nullptr, {540, 960}, {100, 100});
  // The expected list stands in parentheses because the preprocessor would take the comma inside
  // the braces for another macro argument.
  EXPECT_EQ(HitNames({540, 960}), (Names{"front", "back"}));
  // The back image covers x from 340 to 740 and the front one from 490 to 590, so 400 meets the
  // back one alone.
  EXPECT_EQ(HitNames({400, 960}), (Names{"back"}));
  EXPECT_EQ(HitNames({10, 10}), Names{});
  back->raycastTarget = false;
  EXPECT_EQ(HitNames({540, 960}), (Names{"front"}));
}

TEST_F(CanvasFixture, CanvasRaycastOrdersCanvasesBySortingOrder) {
  AddImage("low", nullptr, {540, 960}, {100, 100});
  SceneObject* o = SceneObject::Create<RectTransform>("popup");
  auto* popup = o->AddComponentWith<Canvas>([](Canvas& c) { c.sortingOrder = 5; });
  AddImage("high", popup->GetTransform(), {540, 960}, {100, 100});
  EXPECT_EQ(HitNames({540, 960}), (Names{"high", "low"}));
  // Changed on a live canvas, so the next raycast has to use the new order.
  popup->sortingOrder = -1;
  EXPECT_EQ(HitNames({540, 960}), (Names{"low", "high"}));
}

TEST_F(CanvasFixture, CanvasRaycastSkipsInactiveGroupsThatLetClicksThroughAndMaskedParts) {
  Image* panel = AddImage("panel", nullptr, {540, 960}, {200, 200});
  // The item covers x from 590 to 690 and the panel from 440 to 640. At 680 there is only the
  // item, and at 620 both.
  Image* item = AddImage("item", panel->GetTransform(), {640, 960}, {100, 100});  // half outside the panel
  auto* group = panel->Object()->AddComponent<CanvasGroup>();
  EXPECT_EQ(HitNames({680, 960}), (Names{"item"}));
  panel->Object()->AddComponent<RectMask>();
  EXPECT_EQ(HitNames({680, 960}), Names{});  // clipped away
  EXPECT_EQ(HitNames({620, 960}), (Names{"item", "panel"}));
  // The group sits on the panel, yet it also lets clicks through the item below it in the tree.
  group->blocksRaycasts = false;
  EXPECT_EQ(HitNames({620, 960}), Names{});
  group->blocksRaycasts = true;
  item->Object()->SetActive(false);
  EXPECT_EQ(HitNames({620, 960}), (Names{"panel"}));
}

TEST_F(CanvasFixture, CanvasGroupAlphaMultipliesDownTheTree) {
  Image* panel = AddImage("panel", nullptr, {540, 960}, {200, 200});
  Image* item = AddImage("item", panel->GetTransform(), {540, 960}, {100, 100});
  panel->Object()->AddComponentWith<CanvasGroup>([](CanvasGroup& g) { g.alpha = 0.5f; });
  item->Object()->AddComponentWith<CanvasGroup>([](CanvasGroup& g) { g.alpha = 0.5f; });
  std::vector<Canvas::Item> items;
  canvas->CollectItems(items);
  ASSERT_EQ(items.size(), 2u);
  // The parent comes first in the list. The panel has 0.5 from its own group, and the item 0.5 *
  // 0.5 = 0.25 from both.
  EXPECT_FLOAT_EQ(items[0].alpha, 0.5f);
  EXPECT_FLOAT_EQ(items[1].alpha, 0.25f);
}

TEST_F(CanvasFixture, CanvasUiTweensDriveTheirComponentAndStopWithIt) {
  Image* bar = AddImage("bar", nullptr, {540, 960}, {100, 20});
  auto* rt = bar->GetRectTransform();
  auto* group = bar->Object()->AddComponent<CanvasGroup>();
  bar->SetFillAmount(0);
  Tweens::Fill(bar, 2, 0.2f).SetEase(Ease::Linear);  // the image keeps its own range
  Tweens::Fade(group, 0, 0.2f).SetEase(Ease::Linear);
  Tweens::MoveAnchoredX(rt, rt->anchoredPosition.x + 100, 0.2f).SetEase(Ease::Linear);
  // Read after the tween is made but before a frame runs, so it is still the position the move
  // starts from.
  const Vector2 start = rt->anchoredPosition;
  h.StepSeconds(0.1f);
  // Halfway from 0 to 2 is 1. Had the tween clamped its end to a full bar, this would be 0.5.
  EXPECT_NEAR(bar->FillAmount(), 1, 1e-4f);
  EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
  EXPECT_NEAR(rt->anchoredPosition.x, start.x + 50, 1e-3f);
  EXPECT_FLOAT_EQ(rt->anchoredPosition.y, start.y);
  Tween size = Tweens::Size(rt, {300, 300}, 1);
  EXPECT_EQ(Tweens::Kill(rt), 2);  // the move and the size, not the image's or the group's tweens
  EXPECT_FALSE(size.IsActive());
  Tween fade = Tweens::Fade(bar, 0, 1);
  Destroy(bar->Object());
  h.Step(2);
  EXPECT_FALSE(fade.IsActive());
  // The cast picks the overload: Fade takes a group as well as a graphic, so a bare null pointer
  // would be ambiguous.
  EXPECT_FALSE(Tweens::Fade(static_cast<Graphic*>(nullptr), 0, 1).IsActive());
}

TEST(CanvasCamera, CameraCanvasCoversTheCameraView) {
  Testing::Harness h;
  SceneObject* camObject = SceneObject::Create("camera");
  camObject->GetTransform()->SetPosition({3, 4, -10});
  auto* cam = camObject->AddComponentWith<Camera>([](Camera& c) { c.orthographicSize = 8; });
  SceneObject* o = SceneObject::Create<RectTransform>("canvas");
  auto* canvas = o->AddComponentWith<Canvas>([cam](Canvas& c) {
    c.renderMode = RenderMode::ScreenSpaceCamera;
    c.worldCamera = cam;
    c.planeDistance = 10;
  });
  o->AddComponent<CanvasScaler>();
  canvas->UpdateLayout();
  std::array<Vector3, 4> corners;
  canvas->GetRectTransform()->GetWorldCorners(corners);
  // An orthographic size of 8 is half the height, so the view is 16 high and 16 * 9 / 16 = 9 wide
  // around (3, 4). Corner 0 is the lower left and corner 2 the upper right. The plane lies 10 in
  // front of the camera at z = -10, hence z = 0.
  EXPECT_NEAR(corners[0].x, 3 - 4.5f, 1e-3f);  // 16 units high at 9:16
  EXPECT_NEAR(corners[0].y, 4 - 8, 1e-3f);
  EXPECT_NEAR(corners[2].x, 3 + 4.5f, 1e-3f);
  EXPECT_NEAR(corners[2].y, 4 + 8, 1e-3f);
  EXPECT_NEAR(corners[0].z, 0, 1e-4f);
  // The rectangle keeps its size in screen units; the fit to the camera comes from scale, 16 /
  // 1920 world units for each.
  EXPECT_EQ(canvas->GetRectTransform()->Size(), (Vector2{1080, 1920}));
  // A raycast goes through the camera.
  SceneObject* button = SceneObject::Create<RectTransform>("button", canvas->GetTransform());
  static_cast<RectTransform*>(button->GetTransform())->sizeDelta = {100, 100};
  button->AddComponent<Image>();
  std::vector<SceneObject*> hits;
  UiRaycastAll({540, 960}, hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0], button);
}
