#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <span>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/render/internal/painter.h"
#include "engine/render/texture.h"

namespace Engine {
namespace {

Vector2 ToWorld(const RectTransform& rt, Vector2 local) {
  return rt.TransformPoint({local.x, local.y, 0});
}

std::array<Vector2, 4> WorldQuad(const RectTransform& rt, const Rect& r) {
  return {ToWorld(rt, r.Min()), ToWorld(rt, {r.XMin(), r.YMax()}), ToWorld(rt, r.Max()),
          ToWorld(rt, {r.XMax(), r.YMin()})};
}

// A point at `fraction` across a rectangle, and the matching texture coordinate (uv origin at the top-left).
Vector2 Across(const Rect& r, Vector2 f) {
  return {r.x + r.width * f.x, r.y + r.height * f.y};
}
Vector2 UvAcross(const Rect& uv, Vector2 f) {
  return {uv.x + uv.width * f.x, uv.y + uv.height * (1 - f.y)};
}

// Where a ray from the centre of the unit square at `angle` leaves it, as fractions of the square.
Vector2 SquareEdge(float angle) {
  const float dx = std::cos(angle), dy = std::sin(angle);
  const float t = 1 / std::max(std::fabs(dx), std::fabs(dy));
  return {0.5f + 0.5f * dx * t, 0.5f + 0.5f * dy * t};
}

// The filled part of a radial fill as a fan around the centre, in fractions of the rectangle: the centre,
// the start edge, the corners passed and the end edge. Returns how many points of `fan` it set.
constexpr int kMaxFan = 7;
int RadialFan(float amount, int origin, bool clockwise, std::array<Vector2, kMaxFan>& fan) {
  const float start = (-90 + 90 * (origin & 3)) * kDeg2Rad;  // bottom, right, top, left
  const float sweep = amount * 2 * kPi;
  const float dir = clockwise ? -1.0f : 1.0f;
  std::array<float, 6> offsets{0};
  int n = 1;
  for (int k = 0; k < 4; ++k) {
    const float corner = (45 + 90 * k) * kDeg2Rad;
    float off = std::fmod((corner - start) * dir, 2 * kPi);
    if (off < 0) off += 2 * kPi;
    if (off >= sweep) continue;
    int i = n++;  // kept in order as they come
    for (; i > 0 && offsets[i - 1] > off; --i) offsets[i] = offsets[i - 1];
    offsets[i] = off;
  }
  offsets[n++] = sweep;
  fan[0] = {0.5f, 0.5f};
  for (int i = 0; i < n; ++i) fan[i + 1] = SquareEdge(start + dir * offsets[i]);
  return n + 1;
}

}  // namespace

RectTransform* Graphic::GetRectTransform() const {
  return dynamic_cast<RectTransform*>(GetTransform());
}

Canvas* Graphic::GetCanvas() const {
  Canvas* c = Object()->GetComponentInParent<Canvas>();
  return c ? c->RootCanvas() : nullptr;
}

bool Graphic::HitTest(Vector2 worldPoint) const {
  const RectTransform* rt = GetRectTransform();
  if (!rt) return false;
  const Vector2 p = rt->InverseTransformPoint({worldPoint.x, worldPoint.y, rt->Position().z});
  const Rect r = rt->Rect();
  return p.x >= r.XMin() && p.x <= r.XMax() && p.y >= r.YMin() && p.y <= r.YMax();
}

void Image::SetNativeSize() {
  if (RectTransform* rt = GetRectTransform(); rt && sprite) {
    rt->SetSizeWithCurrentAnchors(Axis::Horizontal, sprite->rect.width);
    rt->SetSizeWithCurrentAnchors(Axis::Vertical, sprite->rect.height);
  }
}

float Image::PreferredWidth() const {
  return sprite ? sprite->rect.width : 0;
}
float Image::PreferredHeight() const {
  return sprite ? sprite->rect.height : 0;
}

Rect Image::DrawnRect() const {
  Rect r = GetRectTransform()->Rect();
  if (!preserveAspect || !sprite || sprite->rect.height <= 0 || r.height <= 0) return r;
  const float spriteAspect = sprite->rect.width / sprite->rect.height;
  const Vector2 pivot = GetRectTransform()->pivot;
  if (spriteAspect > r.width / r.height) {
    const float h = r.width / spriteAspect;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  } else {
    const float w = r.height * spriteAspect;
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  }
  return r;
}

void Image::Draw(Painter& painter) const {
  const RectTransform* rt = GetRectTransform();
  if (!rt) return;
  const Texture& texture = sprite && sprite->texture ? *sprite->texture : *Texture::White();
  const Rect uv = sprite && sprite->texture ? sprite->Uv() : Rect{0, 0, 1, 1};
  const Rect r = DrawnRect();
  if (type == Type::Simple || _fillAmount >= 1) {
    painter.DrawQuad(texture, WorldQuad(*rt, r), uv, color);
    return;
  }
  if (_fillAmount <= 0) return;
  if (fillMethod == FillMethod::Radial360) {
    std::array<Vector2, kMaxFan> fan, points, uvs;
    const int n = RadialFan(_fillAmount, fillOrigin, fillClockwise, fan);
    for (int i = 0; i < n; ++i) {
      points[i] = ToWorld(*rt, Across(r, fan[i]));
      uvs[i] = UvAcross(uv, fan[i]);
    }
    painter.DrawPolygon(texture, std::span(points.data(), n), std::span(uvs.data(), n), color);
    return;
  }
  // A straight fill keeps the part of the rectangle (and of the picture) from its origin edge.
  Vector2 lo{0, 0}, hi{1, 1};
  float& from = fillMethod == FillMethod::Horizontal ? lo.x : lo.y;
  float& to = fillMethod == FillMethod::Horizontal ? hi.x : hi.y;
  if (fillOrigin == 1)
    from = 1 - _fillAmount;
  else
    to = _fillAmount;
  const Rect part = Rect::MinMax(Across(r, lo), Across(r, hi));
  const Vector2 uvTopLeft = UvAcross(uv, {lo.x, hi.y});
  const Vector2 uvBottomRight = UvAcross(uv, {hi.x, lo.y});
  painter.DrawQuad(texture, WorldQuad(*rt, part), Rect::MinMax(uvTopLeft, uvBottomRight), color);
}

void RawImage::Draw(Painter& painter) const {
  const RectTransform* rt = GetRectTransform();
  if (!rt) return;
  const Texture& t = texture ? *texture : *Texture::White();
  const Rect uv{uvRect.x, 1 - uvRect.y - uvRect.height, uvRect.width, uvRect.height};
  painter.DrawQuad(t, WorldQuad(*rt, rt->Rect()), uv, color);
}

}  // namespace Engine
