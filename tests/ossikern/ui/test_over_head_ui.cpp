/*
 * Tests an overhead bar with a health part and an armor part on a small object hierarchy. Set()
 * stores a clamped value, moves the front fill at once and lets a second fill catch up over time,
 * while SetArmor() writes the rounded number and decides whether the armor part shows. Enabling
 * the bar again restores both parts from the stored values.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/graphic.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "harness/harness.h"
#include "ossikern/ui/over_head_ui.h"

using namespace Quorvel::Ossikern;
using namespace Engine;

namespace {

class OverHeadUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = SceneObject::Create<RectTransform>("bar");
    // Kept inactive while the hierarchy is built, so the bar is enabled only once all its
    // references are set.
    root->SetActive(false);
    auto* health = SceneObject::Create<RectTransform>("health", root->GetTransform());
    auto* fill = MakeFill("fill", health);
    auto* trail = MakeFill("trail", health);
    auto* armorPart = SceneObject::Create<RectTransform>("armor", root->GetTransform());
    auto* label =
        SceneObject::Create<RectTransform>("label", armorPart->GetTransform())->AddComponent<Text>();
    bar = root->AddComponentWith<OverHeadUI>([&](OverHeadUI& b) {
      b.healthBar = static_cast<RectTransform*>(health->GetTransform());
      b.fillImage = fill;
      b.tweenImage = trail;
      b.armorPart = armorPart;
      b.armorText = label;
    });
    root->SetActive(true);
  }
  static Image* MakeFill(std::string name, SceneObject* parent) {
    return SceneObject::Create<RectTransform>(std::move(name), parent->GetTransform())
        ->AddComponentWith<Image>([](Image& i) { i.type = Image::Type::Filled; });
  }
  bool BarShown() const { return bar->healthBar->Object()->ActiveSelf(); }

  Testing::Harness h;
  SceneObject* root = nullptr;
  OverHeadUI* bar = nullptr;
};

}  // namespace

TEST_F(OverHeadUITest, HealthShowsAtOnceTrailsAfterAndHidesAtTheEnds) {
  EXPECT_FALSE(BarShown()) << "a fresh bar shows full health";
  const struct {
    float set, stored, fill;
    bool shown;
  } cases[] = {{0.5f, 0.5f, 0.5f, true}, {1, 1, 1, false},     {0, 0, 0, false},
               {1.5f, 1, 1, false},      {-0.2f, 0, 0, false}, {0.25f, 0.25f, 0.25f, true}};
  // The rows run in order on one bar, so each trail starts at the previous row's fill: in the last
  // row it climbs from 0 to 0.25.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    const float trailBefore = bar->tweenImage->FillAmount();
    bar->Set(c.set);
    EXPECT_EQ(bar->Value(), c.stored);
    EXPECT_EQ(bar->fillImage->FillAmount(), c.fill);
    EXPECT_EQ(bar->tweenImage->FillAmount(), trailBefore) << "the trailing fill starts where it was";
    EXPECT_EQ(BarShown(), c.shown);
    h.Step(10);  // 0.2 s
    EXPECT_FLOAT_EQ(bar->tweenImage->FillAmount(), c.fill);
  }
}

TEST_F(OverHeadUITest, ArmorShowsTheNearestWholeNumberHalvesToEven) {
  const struct {
    float armor;
    const char* text;
    bool shown;
  } cases[] = {
      {2.5f, "2", true}, {3.5f, "4", true}, {0.4f, "0", true}, {0, "0", false}, {-1.5f, "-2", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.armor);
    // Visibility follows the raw armor, not the text: 0.4 reads "0" yet shows, while 0 hides the
    // part. Negative armor is stored unclamped.
    bar->SetArmor(c.armor);
    EXPECT_EQ(bar->armor, c.armor);
    EXPECT_EQ(bar->armorText->text, c.text);
    EXPECT_EQ(bar->armorPart->ActiveSelf(), c.shown);
  }
}

TEST_F(OverHeadUITest, ABarEnabledAgainShowsWhatItHeldLast) {
  bar->Set(0.5f);
  bar->SetArmor(3);
  root->SetActive(false);
  // These writes spoil the display while the bar is off, so the checks pass only if enabling
  // rebuilds it from the stored 0.5 and 3.
  bar->healthBar->Object()->SetActive(false);
  bar->armorPart->SetActive(false);
  bar->armorText->text.clear();
  root->SetActive(true);
  EXPECT_TRUE(BarShown());
  EXPECT_TRUE(bar->armorPart->ActiveSelf());
  EXPECT_EQ(bar->armorText->text, "3");
}
