/*
 * Checks the harness's own pointer input and frame capture against a small UI of one button on a
 * canvas, with a component that counts the clicks it receives.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "harness/harness.h"

using namespace Engine;

namespace {
class Counter : public Component, public IPointerClickHandler {
 public:
  int clicks = 0;
  void OnPointerClick(PointerEventData&) override { ++clicks; }
};
}  // namespace

TEST(HarnessTest, ClicksAndDragsReachTheUiAndFramesSaveAsPng) {
  Testing::Harness h;
  auto* canvas = SceneObject::Create<RectTransform>("Canvas");
  canvas->AddComponent<Canvas>();
  auto* button = SceneObject::Create<RectTransform>("Button", canvas->GetTransform());
  auto* rect = static_cast<RectTransform*>(button->GetTransform());
  // With both anchors at the parent's centre, sizeDelta is the button's plain size, 200 by 100.
  // The click at 540, 960 lands on it and the one at 10, 10 misses.
  rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
  rect->sizeDelta = {200, 100};
  button->AddComponent<Image>();
  auto* counter = button->AddComponent<Counter>();
  EventSystem::Instance();
  h.Step();

  h.Click({540, 960});
  EXPECT_EQ(counter->clicks, 1);
  h.Click({10, 10});
  EXPECT_EQ(counter->clicks, 1) << "a click beside the button";
  // The drag starts on the button and ends 340 units away, well beyond its height of 100.
  h.Drag({540, 960}, {540, 1300});
  EXPECT_EQ(counter->clicks, 1) << "a drag is no click";

  const std::string path = h.DataFolder() + "/frame.png";
  ASSERT_TRUE(h.SaveFramePng(path));
  std::ifstream in(path, std::ios::binary);
  char signature[4] = {};
  in.read(signature, 4);
  // A PNG file starts with a byte that is not a letter, followed by the letters PNG, so the
  // comparison begins at the second byte.
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}
