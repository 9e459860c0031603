/*
 * Derives a UI rectangle's size, position and corners from its anchors, pivot, sizeDelta and
 * anchoredPosition. Nothing is cached: Rect() asks the parent's Rect(), which asks its own parent,
 * so a change higher up shows at the next call. The setters solve the same sums backwards and
 * store only these fields, so with the anchors apart a size they set changes again when the
 * parent's does.
 */
#include "engine/ui/rect_transform.h"

namespace Engine {
namespace {
Vector2 Mul(Vector2 a, Vector2 b) {
  return Vector2::Scale(a, b);
}
}  // namespace

Engine::Rect RectTransform::ParentRect() const {
  const auto* parent = dynamic_cast<const RectTransform*>(Parent());
  return parent ? parent->Rect() : Engine::Rect{};
}

Engine::Rect RectTransform::Rect() const {
  const Engine::Rect p = ParentRect();
  // A parent 400 wide with anchors at 0.25 and 0.75 gives 200, and a sizeDelta of 20 makes it 220;
  // a pivot of 0.5 then puts the left edge at -110.
  const Vector2 size = Mul(p.Size(), anchorMax - anchorMin) + sizeDelta;
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
  const Engine::Rect p = ParentRect();
  const Vector2 lo = p.Min() + Mul(p.Size(), anchorMin);
  const Vector2 hi = p.Min() + Mul(p.Size(), anchorMax);
  return lo + Mul(hi - lo, pivot);
}

Vector3 RectTransform::LocalPosition() const {
  const Vector2 p = AnchorReference() + anchoredPosition;
  return {p.x, p.y, _z};
}

void RectTransform::SetLocalPosition(Vector3 p) {
  anchoredPosition = Vector2(p) - AnchorReference();
  _z = p.z;
}

void RectTransform::GetLocalCorners(std::array<Vector3, 4>& corners) const {
  const Engine::Rect r = Rect();
  corners = {Vector3{r.XMin(), r.YMin(), 0}, Vector3{r.XMin(), r.YMax(), 0}, Vector3{r.XMax(), r.YMax(), 0},
             Vector3{r.XMax(), r.YMin(), 0}};
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& corners) const {
  GetLocalCorners(corners);
  for (Vector3& c : corners) c = TransformPoint(c);
}

Vector2 RectTransform::OffsetMin() const {
  return anchoredPosition - Mul(sizeDelta, pivot);
}
Vector2 RectTransform::OffsetMax() const {
  return anchoredPosition + Mul(sizeDelta, Vector2::One() - pivot);
}

void RectTransform::SetOffsetMin(Vector2 offset) {
  // The upper-right corner stays: with pivot 0.5, size 100 and position 0, moving the lower offset
  // from -50 to -30 gives size 80 and position 10, so the upper edge is still at 50.
  const Vector2 change = offset - OffsetMin();
  sizeDelta -= change;
  anchoredPosition += Mul(change, Vector2::One() - pivot);
}

void RectTransform::SetOffsetMax(Vector2 offset) {
  const Vector2 change = offset - OffsetMax();
  sizeDelta += change;
  anchoredPosition += Mul(change, pivot);
}

void RectTransform::Stretch(Vector2 offsetMin, Vector2 offsetMax) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  SetOffsetMin(offsetMin);
  SetOffsetMax(offsetMax);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const Vector2 parent = ParentRect().Size();
  if (axis == Axis::Horizontal)
    sizeDelta.x = size - parent.x * (anchorMax.x - anchorMin.x);
  else
    sizeDelta.y = size - parent.y * (anchorMax.y - anchorMin.y);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
  const bool horizontal = edge == RectEdge::Left || edge == RectEdge::Right;
  const bool fromEnd = edge == RectEdge::Right || edge == RectEdge::Top;
  const float anchor = fromEnd ? 1.0f : 0.0f;
  float& aMin = horizontal ? anchorMin.x : anchorMin.y;
  float& aMax = horizontal ? anchorMax.x : anchorMax.y;
  float& delta = horizontal ? sizeDelta.x : sizeDelta.y;
  float& pos = horizontal ? anchoredPosition.x : anchoredPosition.y;
  const float p = horizontal ? pivot.x : pivot.y;
  // With both anchors on one edge, sizeDelta is the full size. From the right edge, inset 10, size
  // 100 and pivot 0.5 give position -60, so the right side lies at -10.
  aMin = aMax = anchor;
  delta = size;
  pos = fromEnd ? -inset - size * (1 - p) : inset + size * p;
}

}  // namespace Engine
