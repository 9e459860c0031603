#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/render/texture.h"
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

TEST(TextOutline, DarkLineAroundTheGlyphsWidensThePictureOnEverySide) {
  TextSettings plain;
  plain.pixelSize = 40;
  plain.bold = true;
  TextSettings outlined = plain;
  outlined.outline = 3;
  outlined.outlineColor = Color::FromHex(0x0E1020);
  const TextLayout a = TextLayout::Make("88", plain);
  const TextLayout b = TextLayout::Make("88", outlined);
  EXPECT_FLOAT_EQ(b.width, a.width + 6);
  EXPECT_FLOAT_EQ(b.height, a.height + 6);
  EXPECT_FLOAT_EQ(TextLayout::Make("", outlined).width, 0) << "no text, no picture";

  // Dark opaque pixels only with the outline; the glyphs stay white on top of it.
  auto count = [](const Texture& t, bool dark) {
    int n = 0;
    for (int y = 0; y < t.Height(); ++y)
      for (int x = 0; x < t.Width(); ++x) {
        const Color32 c = t.GetPixel(x, y);
        if (c.a > 200 && (dark ? c.r < 40 : c.r > 240)) ++n;
      }
    return n;
  };
  const auto plainPicture = a.Rasterize(0);
  const auto outlinedPicture = b.Rasterize(0);
  ASSERT_TRUE(plainPicture && outlinedPicture);
  EXPECT_EQ(count(*plainPicture, true), 0);
  EXPECT_GT(count(*outlinedPicture, true), count(*plainPicture, false) / 3);
  EXPECT_NEAR(count(*outlinedPicture, false), count(*plainPicture, false), count(*plainPicture, false) / 10);
  EXPECT_EQ(outlinedPicture->GetPixel(0, 0).a, 0) << "the corner stays clear";
}
