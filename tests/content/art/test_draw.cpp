/*
 * Checks the drawing primitives by sampling single points and pixels: signed distances of shapes,
 * the coverage and outlines made from them, gradients, conversion to textures, and the sprite
 * cache. Distances are negative inside a shape and positive outside.
 */
#include <gtest/gtest.h>

#include "content/art/draw.h"
#include "content/art/palette.h"

namespace Art = Quorvel::Tamberlo::Content::Art;
using Art::Fill;
using Art::Picture;
using Art::Shape;
using Engine::Color;
using Engine::Vector2;

namespace {

TEST(ArtDrawTest, EdgesAreCoveredByDistanceAndOutlinesSitOutsideTheFill) {
  Picture p(40, 40);
  p.DrawOutlined(Shape::Circle({20, 20}, 10), Color(1, 0, 0), 4);
  EXPECT_EQ(p.At(20, 20), Color(1, 0, 0));
  // Pixel centres 12 units out lie in the outline band (10..14), 16 out beyond it.
  const Color line = p.At(32, 20);
  EXPECT_NEAR(line.r, Art::Palette::kOutline.r, 0.01f);
  EXPECT_NEAR(line.a, 1, 0.01f);
  EXPECT_EQ(p.At(36, 20).a, 0);
  // A centre half a pixel inside the outer edge is about half covered.
  Picture edge(40, 40);
  // The circle is centred on a pixel centre, so pixel (30, 20), whose centre is (30.5, 20.5), lies
  // exactly 10 units out, on the edge itself.
  edge.Draw(Shape::Circle({20.5f, 20.5f}, 10), Color::White());
  EXPECT_NEAR(edge.At(30, 20).a, 0.5f, 0.05f);
}

TEST(ArtDrawTest, ShapesAgreeOnInsideWhateverTheirConstruction) {
  const Shape clockwise = Shape::Polygon({{10, 10}, {10, 30}, {30, 30}, {30, 10}});
  const Shape counter = Shape::Polygon({{10, 10}, {30, 10}, {30, 30}, {10, 30}});
  const Shape box = Shape::RoundedRect({20, 20}, {10, 10}, 0);
  // Subtracting keeps the larger of the outer distance and the negated inner one: at the centre
  // that is max(-10, 5) = 5, and at x = 27.5 it is max(-2.5, -2.5) = -2.5.
  const Shape ring = Shape::Circle({20, 20}, 10) - Shape::Circle({20, 20}, 5);
  struct Case {
    const char* name;
    const Shape& shape;
    Vector2 point;
    float distance;
  };
  const Case cases[] = {
      {"clockwise inside", clockwise, {20, 20}, -10},
      {"counter inside", counter, {20, 20}, -10},
      {"clockwise outside", clockwise, {35, 20}, 5},
      {"box outside", box, {35, 20}, 5},
      {"ring hole", ring, {20, 20}, 5},
      {"ring band", ring, {27.5f, 20}, -2.5f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.shape.DistanceAt(c.point), c.distance, 0.01f) << c.name;
  // The radius grows from 2 to 4 along the capsule; the point is 6 from the thick end, and 6 - 4 =
  // 2.
  EXPECT_NEAR(Shape::Capsule({0, 0}, {10, 0}, 2, 4).DistanceAt({10, 6}), 2, 0.01f);
  // Straight above the centre the gap is 8 - 5 = 3; the wider tolerance leaves room for an
  // approximate distance.
  EXPECT_NEAR(Shape::Ellipse({0, 0}, {20, 5}).DistanceAt({0, 8}), 3, 0.2f);
}

TEST(ArtDrawTest, TexturesKeepTheTopRowFirstAndFillsFollowTheirGradient) {
  Picture p(4, 10);
  // The second argument is half the size, so the box covers the whole picture. Red belongs to y =
  // 10, the top, since y grows upwards here.
  p.Draw(Shape::RoundedRect({2, 5}, {4, 6}, 0), Fill::Vertical(0, Color(0, 0, 1), 10, Color(1, 0, 0)));
  auto texture = p.ToTexture();
  EXPECT_GT(texture->GetPixel(0, 0).r, 200);  // the picture's top is the texture's first row
  EXPECT_GT(texture->GetPixel(0, 9).b, 200);
  const Fill radial = Fill::Radial({0, 0}, 10, Color::White(), Color::Black());
  // Twice the radius away, the gradient holds its end colour instead of running on.
  EXPECT_EQ(radial.At({20, 0}), Color::Black());
  EXPECT_NEAR(radial.At({5, 0}).r, 0.5f, 0.01f);
}

TEST(ArtDrawTest, CachedSpritesAreMadeOncePerId) {
  int made = 0;
  auto make = [&made] {
    ++made;
    return Picture(2, 2).ToSprite();
  };
  auto first = Art::CachedSprite("test_cached_sprite", make);
  auto again = Art::CachedSprite("test_cached_sprite", make);
  EXPECT_EQ(first, again);
  // Checked before the next lookup, whose new id calls make again.
  EXPECT_EQ(made, 1);
  EXPECT_NE(Art::CachedSprite("test_cached_sprite_other", make), first);
}

}  // namespace
