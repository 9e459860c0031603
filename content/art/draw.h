#pragma once
// Drawing by shapes: each shape is a distance to its edge, so every edge is anti-aliased by coverage and
// outlines, glows and soft shadows are the same shape grown or blurred. Pictures are composed once (at load)
// into textures; sprites made by id are kept and shared.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace Quorvel::Tamberlo::Content::Art {

// Sprites of the project's art: a hero about 1.4 units tall reads at about 180 screen pixels.
inline constexpr float kPixelsPerUnit = 160;
// The dark line around figures and items, in picture pixels.
inline constexpr float kOutlineWidth = 5;

// Picture coordinates are pixels from the picture's lower-left corner, x right and y up, as in the world.
class Shape {
 public:
  using Distance = std::function<float(Engine::Vector2)>;

  static Shape Circle(Engine::Vector2 center, float radius);
  static Shape Ellipse(Engine::Vector2 center, Engine::Vector2 radii);
  // Turned by `degrees` counter-clockwise about its centre.
  static Shape RoundedRect(Engine::Vector2 center, Engine::Vector2 halfSize, float radius, float degrees = 0);
  // A segment with round ends whose radius runs from `radiusA` at `a` to `radiusB` at `b` (limbs, blades).
  static Shape Capsule(Engine::Vector2 a, Engine::Vector2 b, float radiusA, float radiusB);
  static Shape Capsule(Engine::Vector2 a, Engine::Vector2 b, float radius) {
    return Capsule(a, b, radius, radius);
  }
  // Corners in either winding order; a polygon needs at least three.
  static Shape Polygon(std::vector<Engine::Vector2> points);

  // Negative inside, positive outside, in pixels.
  float DistanceAt(Engine::Vector2 p) const { return _distance(p); }
  // Pixels covered (with a margin for the anti-aliased edge).
  const Engine::Rect& Bounds() const { return _bounds; }

  Shape Grown(float pixels) const;  // the outline's shape; negative shrinks
  Shape Moved(Engine::Vector2 by) const;
  Shape operator|(const Shape& o) const;  // union
  Shape operator&(const Shape& o) const;  // intersection
  Shape operator-(const Shape& o) const;  // this without o

 private:
  Shape(Distance distance, Engine::Rect bounds);
  Distance _distance;
  Engine::Rect _bounds;
};

// How a shape is coloured at each point.
class Fill {
 public:
  Fill(Engine::Color color);  // NOLINT: a plain colour is the common fill
  // From `bottom` at height y0 to `top` at height y1, held beyond.
  static Fill Vertical(float y0, Engine::Color bottom, float y1, Engine::Color top);
  // From `inner` at the centre to `outer` at `radius`, held beyond.
  static Fill Radial(Engine::Vector2 center, float radius, Engine::Color inner, Engine::Color outer);

  Engine::Color At(Engine::Vector2 p) const;

 private:
  enum class Kind { Solid, Vertical, Radial };
  Kind _kind = Kind::Solid;
  Engine::Color _a, _b;
  Engine::Vector2 _from, _to;  // vertical: (y0, y1) in x and y; radial: centre and (radius, 0)
};

// A picture being composed, painted shape over shape.
class Picture {
 public:
  Picture(int width, int height);

  int Width() const { return _width; }
  int Height() const { return _height; }

  // Paints the shape; `softness` widens the anti-aliased edge (pixels).
  void Draw(const Shape& shape, const Fill& fill, float softness = 1);
  // The shape over a dark line of `outline` pixels around it.
  void DrawOutlined(const Shape& shape, const Fill& fill, float outline = kOutlineWidth);
  // A blurred darker copy, offset (down by default), for the shape to sit on.
  void DrawShadow(const Shape& shape, Engine::Vector2 offset = {0, -6}, float blur = 6);
  // A soft halo of `radius` pixels fading out from the shape's edge.
  void DrawGlow(const Shape& shape, Engine::Color color, float radius);
  // Outlined and shaded as lit from the upper left: a darker crescent along the lower right edge, a soft
  // highlight near the top.
  void DrawShaded(const Shape& shape, Engine::Color base, float outline = kOutlineWidth);
  // Only the edge band of the shape, `width` pixels inwards.
  void DrawRing(const Shape& shape, float width, const Fill& fill);

  Engine::Color At(int x, int y) const;  // y from the bottom
  std::shared_ptr<Engine::Texture> ToTexture() const;
  // `pivot` is a fraction of the picture from its lower-left corner.
  std::shared_ptr<Engine::Sprite> ToSprite(Engine::Vector2 pivot = {0.5f, 0.5f},
                                           float pixelsPerUnit = kPixelsPerUnit) const;

 private:
  void Blend(int x, int y, Engine::Color c, float coverage);
  int _width;
  int _height;
  std::vector<Engine::Color> _pixels;  // premultiplied, rows from the bottom
};

// The sprite made once for `id` and shared by every later request (drawn art is the same every time).
std::shared_ptr<Engine::Sprite> CachedSprite(std::string_view id,
                                             const std::function<std::shared_ptr<Engine::Sprite>()>& make);

}  // namespace Quorvel::Tamberlo::Content::Art
