/*
 * Checks how numbers turn into text, how labels measure, wrap and fit it, and how a text layout is
 * drawn into a texture. The fixture tests go through a Text on a canvas, while the outline and
 * reuse tests call TextLayout directly: Make arranges runs and lines from the settings, then
 * Rasterize draws them. Many measurements are checked by bounds or ratios, because exact glyph
 * widths depend on the font. Labels are measured right after a field is set, with no frame stepped
 * between, so a measurement must reflect the current fields.
 */
#include <gtest/gtest.h>

#include <cmath>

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
  // Seven significant digits are kept and trailing zeros dropped. That hides float noise, as 0.3f
  // * 100 lands slightly above 30, and it sends 12345678, which has eight digits, to exponent
  // form.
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
    // The width of 300 is the limit that wrapped lines break against.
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
  // The preferred width is that of the unwrapped text, so it keeps growing with the string
  // whatever the rectangle's width.
  EXPECT_GT(label->PreferredWidth(), shortWidth * 2);
  label->text = "Coins and gems and more coins and gems";
  EXPECT_GT(label->PreferredWidth(), 300);  // wider than the label: it wraps
  EXPECT_GE(label->PreferredHeight(), oneLine * 2);
  // Without wrapping the same long string is one line again, exactly as high as "Coins".
  label->wrap = false;
  EXPECT_FLOAT_EQ(label->PreferredHeight(), oneLine);
  // A line break in the text counts even with wrapping off.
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
  // Starts with a known colour name, which is not enough: the whole name has to match, or the tag
  // is measured as ordinary characters.
  label->text = "Hit <color=greenish>25</color>";
  EXPECT_GT(label->PreferredWidth(), plain * 2) << "an unknown name stays text";
  label->text = "<b>Hit 25</b>";
  EXPECT_GT(label->PreferredWidth(), plain);
  // With rich text off even a valid tag is plain text, so it adds to the width.
  label->richText = false;
  label->text = "Hit <color=#ff0000>25</color>";
  EXPECT_GT(label->PreferredWidth(), plain * 2);
}

TEST_F(TextFixture, TextMeasuresInCanvasUnits) {
  label->text = "Level 12";
  const float atOne = label->PreferredWidth();
  auto* scaler = label->GetCanvas()->Object()->AddComponent<CanvasScaler>();
  // Set after the first measurement, so the next one has to pick up the new scale. The result is
  // in canvas units and must not double with the factor; 5 percent allows for glyphs that do not
  // scale exactly.
  scaler->referenceResolution = {540, 960};  // scale factor 2
  EXPECT_NEAR(label->PreferredWidth(), atOne, atOne * 0.05f);
}

TEST_F(TextFixture, TextBestFitPicksTheLargestSizeThatFits) {
  label->text = "A long caption that needs room";
  label->bestFit = true;
  label->minSize = 8;
  label->maxSize = 60;
  // Strictly between the limits, which shows that the size was found by fitting and not just taken
  // from either bound.
  const int fitted = label->FontSizeUsed();
  EXPECT_GT(fitted, 8);
  EXPECT_LT(fitted, 60);
  // Twice the room in both directions must give a larger size on the next query.
  rt->sizeDelta = {600, 200};
  EXPECT_GT(label->FontSizeUsed(), fitted);
}

TEST(UiImageFill, FillAmountIsClampedOnSet) {
  Testing::Harness h;
  auto* image = SceneObject::Create<RectTransform>("bar")->AddComponent<Image>();
  EXPECT_FLOAT_EQ(image->FillAmount(), 1);
  // Spelling out the pair type in the first entry lets the others be plain braces. Values outside
  // 0 to 1 are kept as the nearest end.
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
  // An outline of 3 is added on both sides, hence 6 in each direction.
  EXPECT_FLOAT_EQ(b.width, a.width + 6);
  EXPECT_FLOAT_EQ(b.height, a.height + 6);
  // The outline's 6 must not be added when there are no glyphs to surround.
  EXPECT_FLOAT_EQ(TextLayout::Make("", outlined).width, 0) << "no text, no picture";

  // Dark opaque pixels only with the outline; the glyphs stay white on top of it.
  auto count = [](const Texture& t, bool dark) {
    int n = 0;
    for (int y = 0; y < t.Height(); ++y)
      for (int x = 0; x < t.Width(); ++x) {
        const Color32 c = t.GetPixel(x, y);
        // The alpha limit skips faint edge pixels. Red alone separates the two colours: the
        // outline's is 0x0E, or 14, and white's is 255.
        if (c.a > 200 && (dark ? c.r < 40 : c.r > 240)) ++n;
      }
    return n;
  };
  const auto plainPicture = a.Rasterize(0);
  const auto outlinedPicture = b.Rasterize(0);
  ASSERT_TRUE(plainPicture && outlinedPicture);
  EXPECT_EQ(count(*plainPicture, true), 0);
  EXPECT_GT(count(*outlinedPicture, true), count(*plainPicture, false) / 3);
  // The white area may change by at most a tenth, so an outline drawn over the glyphs instead of
  // beneath them would fail here.
  EXPECT_NEAR(count(*outlinedPicture, false), count(*plainPicture, false), count(*plainPicture, false) / 10);
  EXPECT_EQ(outlinedPicture->GetPixel(0, 0).a, 0) << "the corner stays clear";
}

// Labels whose text changes lay out and draw into what they held; nothing another label holds changes.
TEST(TextReuse, ALayoutOrPictureMadeAgainInPlaceMatchesAFreshOne) {
  TextSettings s;
  s.pixelSize = 30;
  s.wrapWidth = 120;
  // Starts with several runs and lines, so anything left behind by a later, shorter text shows up
  // in the comparison.
  TextLayout reused = TextLayout::Make("<b>Coins</b> and <color=red>gems</color>\nand more", s);
  for (const char* text : {"12", "a <i>b</i> c d e f g h i j", "", "<b>bold</b> then plain"}) {
    // This overload writes into the given layout. The texts go from short to wrapped to empty to
    // bold, so the runs must both shrink and grow.
    TextLayout::Make(text, s, reused);
    const TextLayout fresh = TextLayout::Make(text, s);
    EXPECT_FLOAT_EQ(reused.width, fresh.width) << text;
    EXPECT_FLOAT_EQ(reused.height, fresh.height) << text;
    EXPECT_EQ(reused.lineWidths, fresh.lineWidths) << text;
    ASSERT_EQ(reused.runs.size(), fresh.runs.size()) << text;
    for (size_t i = 0; i < fresh.runs.size(); ++i) {
      EXPECT_EQ(reused.runs[i].text, fresh.runs[i].text) << text;
      EXPECT_EQ(reused.runs[i].bold, fresh.runs[i].bold) << text;
      EXPECT_EQ(reused.runs[i].line, fresh.runs[i].line) << text;
    }
  }

  std::shared_ptr<Texture> picture = TextLayout::Make("1", s).Rasterize(0);
  const Texture* first = picture.get();
  const TextLayout wide = TextLayout::Make("12345", s);
  // The picture has one owner here, so the same texture object is kept and takes on the new width.
  wide.Rasterize(0, picture);
  EXPECT_EQ(picture.get(), first) << "held by nothing else: drawn again in place";
  EXPECT_EQ(picture->Width(), static_cast<int>(std::ceil(wide.width)));
  // A second owner: drawing in place now would change what that owner shows, so Rasterize must put
  // a new texture into the pointer it was given.
  const std::shared_ptr<Texture> kept = picture;
  TextLayout::Make("7", s).Rasterize(0, picture);
  EXPECT_NE(picture.get(), kept.get()) << "held elsewhere: a new picture";
  EXPECT_EQ(kept->Width(), static_cast<int>(std::ceil(wide.width)));
  TextLayout::Make("", s).Rasterize(0, picture);
  EXPECT_FALSE(picture) << "no text, no picture";
}

TEST_F(TextFixture, ALabelChangingItsTextLeavesAnotherShowingTheSameTextAlone) {
  SceneObject* o = SceneObject::Create<RectTransform>("other", rt->Parent());
  static_cast<RectTransform*>(o->GetTransform())->sizeDelta = {300, 100};
  Text* other = o->AddComponentWith<Text>([](Text& t) { t.fontSize = 30; });
  label->text = other->text = "+5";
  const float shared = other->PreferredWidth();
  EXPECT_FLOAT_EQ(label->PreferredWidth(), shared);
  for (const char* text : {"+12345", "+1", "+5"}) {
    label->text = text;
    // Sets the text it already has, while the first label moves away from "+5" and back to it.
    other->text = "+5";
    other->wrap = !other->wrap;  // either of its layouts
    EXPECT_FLOAT_EQ(other->PreferredWidth(), shared) << text;
  }
  label->text = "+12345";
  const float longer = label->PreferredWidth();
  EXPECT_GT(longer, shared * 2);
  // Now takes over the first label's text and must measure the same, not keep its old width.
  other->text = "+12345";
  EXPECT_FLOAT_EQ(other->PreferredWidth(), longer);
}
