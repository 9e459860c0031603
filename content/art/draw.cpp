/*
 * Paints pictures on the CPU from shapes described by signed distance, negative inside and zero on
 * the outline. A shape pairs its distance function with bounds that limit which pixels are
 * visited, and combining shapes wraps copies of their functions in a new one. Drawing turns
 * distance into coverage, asks the fill for a colour and blends it over what is there, so the
 * order of the calls is the order of the layers. Pixels hold premultiplied floats with y growing
 * upwards; export divides the alpha out and flips the rows.
 */
#include "content/art/draw.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "content/art/palette.h"

namespace Quorvel::Tamberlo::Content::Art {

using Engine::Color;
using Engine::Rect;
using Engine::Vector2;

namespace {

constexpr float kEdgeMargin = 2;
constexpr float kPi = 3.14159265f;

Rect Around(Vector2 center, Vector2 half) {
  return Rect::MinMax(center - half - Vector2{kEdgeMargin, kEdgeMargin},
                      center + half + Vector2{kEdgeMargin, kEdgeMargin});
}
Rect Grow(const Rect& r, float by) {
  return Rect::MinMax(r.Min() - Vector2{by, by}, r.Max() + Vector2{by, by});
}
Rect Union(const Rect& a, const Rect& b) {
  return Rect::MinMax({std::min(a.XMin(), b.XMin()), std::min(a.YMin(), b.YMin())},
                      {std::max(a.XMax(), b.XMax()), std::max(a.YMax(), b.YMax())});
}
// Disjoint rectangles give an empty one instead of a negative size: spans 0..4 and 6..9 become
// 6..6.
Rect Intersection(const Rect& a, const Rect& b) {
  const Vector2 mn{std::max(a.XMin(), b.XMin()), std::max(a.YMin(), b.YMin())};
  const Vector2 mx{std::min(a.XMax(), b.XMax()), std::min(a.YMax(), b.YMax())};
  return Rect::MinMax(mn, {std::max(mn.x, mx.x), std::max(mn.y, mx.y)});
}
float Smooth(float t) {
  t = Engine::Clamp01(t);
  return t * t * (3 - 2 * t);
}

}  // namespace

// ---- shapes ----

Shape::Shape(Distance distance, Rect bounds) : _distance(std::move(distance)), _bounds(bounds) {}

Shape Shape::Circle(Vector2 center, float radius) {
  return Shape([=](Vector2 p) { return Vector2::Distance(p, center) - radius; },
               Around(center, {radius, radius}));
}

// An estimate of the distance: zero on the outline and exact along the axes, but only approximate
// elsewhere. With radii 10 and 5, a point 12 to the right has k0 = 1.2 and k1 = 0.12, so the
// result is 1.2 * 0.2 / 0.12 = 2. The 0.5 floor on the radii keeps the divisions finite.
Shape Shape::Ellipse(Vector2 center, Vector2 radii) {
  radii = {std::max(radii.x, 0.5f), std::max(radii.y, 0.5f)};
  return Shape(
      [=](Vector2 p) {
        const Vector2 q = p - center;
        const float k0 = Vector2{q.x / radii.x, q.y / radii.y}.Magnitude();
        const float k1 = Vector2{q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)}.Magnitude();
        // At the centre the gradient vanishes: the nearest edge is the short radius away.
        return k1 > 1e-6f ? k0 * (k0 - 1) / k1 : -std::min(radii.x, radii.y);
      },
      Around(center, radii));
}

Shape Shape::RoundedRect(Vector2 center, Vector2 halfSize, float radius, float degrees) {
  // A corner can't be rounder than the shorter half side. Half sizes must not be negative, as
  // std::clamp needs its upper limit at or above the lower.
  radius = std::clamp(radius, 0.0f, std::min(halfSize.x, halfSize.y));
  const float c = std::cos(degrees * kPi / 180), s = std::sin(degrees * kPi / 180);
  // A turned rectangle stays within a circle through its corners, so half sizes 3 and 4 need a
  // reach of 5 at any angle.
  const float reach = halfSize.Magnitude();
  return Shape(
      [=](Vector2 p) {
        const Vector2 d = p - center;
        // Turns the point back by the angle instead of turning the rectangle, so the rest can work
        // with upright sides. Positive degrees turn the shape anticlockwise.
        const Vector2 local{d.x * c + d.y * s, -d.x * s + d.y * c};
        // Measures from the inner rectangle left after taking the radius off each side. Half sizes
        // 10 and 6 with radius 2 put local point (11, 0) at qx = 3 and qy = -4, which gives 3 + 0
        // - 2 = 1 outside.
        const float qx = std::fabs(local.x) - (halfSize.x - radius);
        const float qy = std::fabs(local.y) - (halfSize.y - radius);
        return Vector2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.Magnitude() +
               std::min(std::max(qx, qy), 0.0f) - radius;
      },
      degrees == 0 ? Around(center, halfSize) : Around(center, {reach, reach}));
}

Shape Shape::Capsule(Vector2 a, Vector2 b, float radiusA, float radiusB) {
  const Vector2 ba = b - a;
  // When both ends coincide the floor avoids dividing by zero; t is then 0 and the shape is a
  // circle of radiusA.
  const float length2 = std::max(Vector2::Dot(ba, ba), 1e-6f);
  const float r = std::max(radiusA, radiusB);
  return Shape(
      [=](Vector2 p) {
        const Vector2 pa = p - a;
        // t is the nearest place on the segment, 0 at a and 1 at b. The radius is blended by the
        // same t, which tapers the capsule.
        const float t = Engine::Clamp01(Vector2::Dot(pa, ba) / length2);
        return (pa - ba * t).Magnitude() - Engine::LerpUnclamped(radiusA, radiusB, t);
      },
      Union(Around(a, {r, r}), Around(b, {r, r})));
}

Shape Shape::Polygon(std::vector<Vector2> points) {
  Rect bounds;
  if (!points.empty()) {
    Vector2 mn = points[0], mx = points[0];
    for (Vector2 p : points) {
      mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
      mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    bounds = Grow(Rect::MinMax(mn, mx), kEdgeMargin);
  }
  return Shape(
      [pts = std::move(points)](Vector2 p) {
        // Fewer than three points enclose nothing; the huge distance means no pixel gets coverage.
        if (pts.size() < 3) return 1e6f;
        float nearest = Vector2::Dot(p - pts[0], p - pts[0]);
        bool inside = false;
        // j trails i by one and starts at the last point, so the closing edge is included: three
        // points give the pairs (0, 2), (1, 0) and (2, 1). Distances stay squared until the end,
        // which needs one square root.
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
          const Vector2 e = pts[j] - pts[i];
          const Vector2 w = p - pts[i];
          const Vector2 onEdge =
              w - e * Engine::Clamp01(Vector2::Dot(w, e) / std::max(Vector2::Dot(e, e), 1e-6f));
          nearest = std::min(nearest, Vector2::Dot(onEdge, onEdge));
          // Crossings of a ray to the right tell inside from outside, whatever the winding.
          if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
              p.x < pts[i].x + (p.y - pts[i].y) * e.x / (e.y == 0 ? 1e-6f : e.y))
            inside = !inside;
        }
        const float d = std::sqrt(nearest);
        return inside ? -d : d;
      },
      bounds);
}

// Positive pixels move the outline outwards, negative ones inwards. Shrinking keeps the old
// bounds, which still contain the shape.
Shape Shape::Grown(float pixels) const {
  return Shape([d = _distance, pixels](Vector2 p) { return d(p) - pixels; },
               Grow(_bounds, std::max(pixels, 0.0f)));
}

Shape Shape::Moved(Vector2 by) const {
  return Shape([d = _distance, by](Vector2 p) { return d(p - by); },
               Rect{_bounds.x + by.x, _bounds.y + by.y, _bounds.width, _bounds.height});
}

Shape Shape::operator|(const Shape& o) const {
  return Shape([a = _distance, b = o._distance](Vector2 p) { return std::min(a(p), b(p)); },
               Union(_bounds, o._bounds));
}

Shape Shape::operator&(const Shape& o) const {
  return Shape([a = _distance, b = o._distance](Vector2 p) { return std::max(a(p), b(p)); },
               Intersection(_bounds, o._bounds));
}

// Inside means inside this shape and outside the other. The result never leaves this shape, so its
// bounds serve unchanged.
Shape Shape::operator-(const Shape& o) const {
  return Shape([a = _distance, b = o._distance](Vector2 p) { return std::max(a(p), -b(p)); }, _bounds);
}

// ---- fills ----

Fill::Fill(Color color) : _a(color), _b(color) {}

Fill Fill::Vertical(float y0, Color bottom, float y1, Color top) {
  Fill f(bottom);
  f._kind = Kind::Vertical;
  f._b = top;
  // For this kind _from holds the two heights, not a point.
  f._from = {y0, y1};
  return f;
}

Fill Fill::Radial(Vector2 center, float radius, Color inner, Color outer) {
  Fill f(inner);
  f._kind = Kind::Radial;
  f._b = outer;
  f._from = center;
  // Only x is used, as the radius; its floor keeps the division in At finite.
  f._to = {std::max(radius, 1e-3f), 0};
  return f;
}

Color Fill::At(Vector2 p) const {
  switch (_kind) {
    case Kind::Solid:
      return _a;
    case Kind::Vertical:
      return Color::Lerp(_a, _b, Engine::InverseLerp(_from.x, _from.y, p.y));
    case Kind::Radial:
      return Color::Lerp(_a, _b, Vector2::Distance(p, _from) / _to.x);
  }
  return _a;
}

// ---- pictures ----

Picture::Picture(int width, int height)
    : _width(std::max(1, width)),
      _height(std::max(1, height)),
      _pixels(static_cast<size_t>(_width) * _height, Color::Clear()) {}

// Lays a straight-alpha colour over the premultiplied pixel. White at half coverage on a clear
// pixel stores 0.5 in all four channels. x and y are not checked here; ForPixels keeps them inside
// the picture.
void Picture::Blend(int x, int y, Color c, float coverage) {
  const float a = c.a * coverage;
  if (a <= 0) return;
  Color& d = _pixels[static_cast<size_t>(y) * _width + x];
  const float keep = 1 - a;
  d = {c.r * a + d.r * keep, c.g * a + d.g * keep, c.b * a + d.b * keep, a + d.a * keep};
}

namespace {
// Calls paint(x, y, centre of the pixel) over the part of `bounds` inside the picture.
template <class Paint>
void ForPixels(const Rect& bounds, int width, int height, Paint paint) {
  // Rounds outwards so partly covered pixels are visited, with the upper ends exclusive: a span of
  // 1.3..4.2 visits pixels 1 to 4. Bounds wholly outside the picture leave the loops empty.
  const int x0 = std::max(0, static_cast<int>(std::floor(bounds.XMin())));
  const int y0 = std::max(0, static_cast<int>(std::floor(bounds.YMin())));
  const int x1 = std::min(width, static_cast<int>(std::ceil(bounds.XMax())));
  const int y1 = std::min(height, static_cast<int>(std::ceil(bounds.YMax())));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) paint(x, y, Vector2{x + 0.5f, y + 0.5f});
}
}  // namespace

void Picture::Draw(const Shape& shape, const Fill& fill, float softness) {
  softness = std::max(softness, 1.0f);
  ForPixels(Grow(shape.Bounds(), softness), _width, _height, [&](int x, int y, Vector2 p) {
    const float d = shape.DistanceAt(p);
    // The edge fades over a band softness wide, centred on the outline. At softness 1, distances
    // -0.5, 0 and 0.5 give coverage 1, 0.5 and 0; at softness 8, a distance of 2 gives
    // Smooth(0.25), about 0.16.
    const float coverage = softness <= 1 ? Engine::Clamp01(0.5f - d) : Smooth(0.5f - d / softness);
    if (coverage > 0) Blend(x, y, fill.At(p), coverage);
  });
}

void Picture::DrawOutlined(const Shape& shape, const Fill& fill, float outline) {
  // The grown silhouette goes down first and the fill covers its middle, so the outline lies
  // outside the shape and shows through a translucent fill.
  if (outline > 0) Draw(shape.Grown(outline), Palette::kOutline);
  Draw(shape, fill);
}

void Picture::DrawShadow(const Shape& shape, Vector2 offset, float blur) {
  // Softness spans both sides of the edge, hence the doubling: a blur of 6 fades from 6 pixels
  // inside to 6 outside.
  Draw(shape.Moved(offset), Palette::kShadow, blur * 2);
}

void Picture::DrawGlow(const Shape& shape, Color color, float radius) {
  radius = std::max(radius, 1.0f);
  ForPixels(Grow(shape.Bounds(), radius), _width, _height, [&](int x, int y, Vector2 p) {
    // Full strength inside the shape, then a squared falloff: with radius 10, a pixel 5 away gets
    // a quarter. The interior is painted too, so a glow meant to sit behind a shape must be drawn
    // before it.
    const float t = 1 - Engine::Clamp01(shape.DistanceAt(p) / radius);
    if (t > 0) Blend(x, y, color, t * t);
  });
}

void Picture::DrawShaded(const Shape& shape, Color base, float outline) {
  DrawOutlined(shape, Palette::Darker(base, 0.28f), outline);
  const Rect& b = shape.Bounds();
  // Bounds include the edge margin, so a circle of radius 18 measures 40 across and gets a lift of
  // 4.8.
  const float lift = std::clamp(std::min(b.width, b.height) * 0.12f, 2.0f, 8.0f);
  // Overlapping the shape with a copy moved up and left leaves the darker base visible along the
  // lower right edge.
  Draw(shape & shape.Moved({-lift, lift}),
       Fill::Vertical(b.YMin(), base, b.YMax(), Palette::Lighter(base, 0.18f)));
  // Cutting away a copy moved down and right leaves a soft highlight along the upper left, inset
  // from the outline by the shrink.
  Draw(shape.Grown(-lift * 0.7f) - shape.Moved({lift * 1.2f, -lift * 1.2f}),
       Palette::Lighter(base, 0.5f).WithAlpha(0.45f), lift);
}

void Picture::DrawRing(const Shape& shape, float width, const Fill& fill) {
  // The ring lies inside the outline, unlike the outline of DrawOutlined.
  Draw(shape - shape.Grown(-width), fill);
}

Color Picture::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return Color::Clear();
  const Color& c = _pixels[static_cast<size_t>(y) * _width + x];
  // Undoes the premultiplication; clear pixels are answered separately to avoid dividing by zero.
  return c.a > 0 ? Color{c.r / c.a, c.g / c.a, c.b / c.a, c.a} : Color::Clear();
}

std::shared_ptr<Engine::Texture> Picture::ToTexture() const {
  auto texture = std::make_shared<Engine::Texture>(_width, _height);
  std::vector<std::uint32_t> argb(_pixels.size());
  for (int y = 0; y < _height; ++y)
    for (int x = 0; x < _width; ++x) {
      const Engine::Color32 c = Engine::Color32::From(At(x, y));
      // Flips the rows, since y 0 is the picture's bottom: in a picture 4 high it goes to row 3.
      argb[static_cast<size_t>(_height - 1 - y) * _width + x] =
          (std::uint32_t{c.a} << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
    }
  texture->SetArgb(std::move(argb));
  return texture;
}

std::shared_ptr<Engine::Sprite> Picture::ToSprite(Vector2 pivot, float pixelsPerUnit) const {
  return Engine::Sprite::Create(ToTexture(), pixelsPerUnit, pivot);
}

// The id alone is the key, so the first make for an id decides the sprite and later ones are
// ignored, even if it returned null. make may itself ask for other ids, because the map is
// searched before it runs and filled after.
std::shared_ptr<Engine::Sprite> CachedSprite(std::string_view id,
                                             const std::function<std::shared_ptr<Engine::Sprite>()>& make) {
  static std::map<std::string, std::shared_ptr<Engine::Sprite>, std::less<>> made;
  if (auto it = made.find(id); it != made.end()) return it->second;
  auto sprite = make();
  made.emplace(std::string(id), sprite);
  return sprite;
}

}  // namespace Quorvel::Tamberlo::Content::Art
