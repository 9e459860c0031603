#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "harness/harness.h"

using namespace Engine;

TEST(TextFormat, NumbersShowAsPlayersExpect) {
  EXPECT_EQ(FormatNumber(0), "0");
  EXPECT_EQ(FormatNumber(-1234567), "-1234567");
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {0.3f * 100, "30"}, {0.5f, "0.5"},        {1234567.0f, "1234567"}, {12345678.0f, "1.234568e+07"},
      {-2.25f, "-2.25"},  {0.1f + 0.2f, "0.3"}, {1e-5f, "1e-05"}};
  for (const Case& c : cases) EXPECT_EQ(FormatNumber(c.value), c.text) << c.value;
}

namespace {

// A label on a canvas at scale 1.
struct TextFixture : ::testing::Test {
  Testing::Harness h;
  Text* label = nullptr;
  RectTransform* rt = nullptr;

  TextFixture() {
    SceneObject* c = SceneObject::Create<RectTransform>("canvas");
    c->AddComponent<Canvas>();
    SceneObject* o = SceneObject::Create<RectTransform>("label", c->GetTransform());
    rt = static_cast<RectTransform*>(o->GetTransform());
    rt->sizeDelta = {300, 100};
    label = o->AddComponentWith<Text>([](Text& t) { t.fontSize = 30; });
  }
};

}  // namespace

TEST_F(TextFixture, TextMeasurementGrowsWithTheTextAndWraps) {
  label->text = "Coins";
  const float shortWidth = label->PreferredWidth();
  const float oneLine = label->PreferredHeight();
  EXPECT_GT(shortWidth, 40);
  EXPECT_LT(shortWidth, 150);
  EXPECT_GT(oneLine, 25);
  EXPECT_LT(oneLine, 45);
  label->text = "Coins and gems";
  EXPECT_GT(label->PreferredWidth(), shortWidth * 2);
  label->text = "Coins and gems and more coins and gems";
  EXPECT_GT(label->PreferredWidth(), 300);  // wider than the label: it wraps
  EXPECT_GE(label->PreferredHeight(), oneLine * 2);
  label->wrap = false;
  EXPECT_FLOAT_EQ(label->PreferredHeight(), oneLine);
  label->text = "two\nlines";
  EXPECT_GE(label->PreferredHeight(), oneLine * 2);
}

TEST_F(TextFixture, TextMarkupIsNotMeasuredAndBoldIsWider) {
  label->text = "Hit 25";
  const float plain = label->PreferredWidth();
  label->text = "Hit <color=#ff0000>25</color>";
  EXPECT_NEAR(label->PreferredWidth(), plain, 1.5f);
  label->text = "Hit <color=green>25</color>";
  EXPECT_NEAR(label->PreferredWidth(), plain, 1.5f) << "a colour name is markup too";
  label->text = "Hit <color=greenish>25</color>";
  EXPECT_GT(label->PreferredWidth(), plain * 2) << "an unknown name stays text";
  label->text = "<b>Hit 25</b>";
  EXPECT_GT(label->PreferredWidth(), plain);
  label->richText = false;
  label->text = "Hit <color=#ff0000>25</color>";
  EXPECT_GT(label->PreferredWidth(), plain * 2);
}

TEST_F(TextFixture, TextMeasuresInCanvasUnits) {
  label->text = "Level 12";
  const float atOne = label->PreferredWidth();
  auto* scaler = label->GetCanvas()->Object()->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {540, 960};  // scale factor 2
  EXPECT_NEAR(label->PreferredWidth(), atOne, atOne * 0.05f);
}

TEST_F(TextFixture, TextBestFitPicksTheLargestSizeThatFits) {
  label->text = "A long caption that needs room";
  label->bestFit = true;
  label->minSize = 8;
  label->maxSize = 60;
  const int fitted = label->FontSizeUsed();
  EXPECT_GT(fitted, 8);
  EXPECT_LT(fitted, 60);
  rt->sizeDelta = {600, 200};
  EXPECT_GT(label->FontSizeUsed(), fitted);
}

TEST(UiImageFill, FillAmountIsClampedOnSet) {
  Testing::Harness h;
  auto* image = SceneObject::Create<RectTransform>("bar")->AddComponent<Image>();
  EXPECT_FLOAT_EQ(image->FillAmount(), 1);
  for (auto [set, kept] : {std::pair{0.25f, 0.25f}, {1.5f, 1.0f}, {-0.2f, 0.0f}}) {
    image->SetFillAmount(set);
    EXPECT_FLOAT_EQ(image->FillAmount(), kept) << set;
  }
}
