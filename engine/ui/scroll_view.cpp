/*
 * Moves the content inside the view by writing its anchoredPosition, from drags and from a
 * per-frame step. The drag handlers place it relative to where the drag began; OnLateUpdate()
 * measures the speed during the drag and afterwards glides on with it or springs back. Both ask
 * OffsetFor() how far the content is out of bounds. Those view-space distances are added straight
 * to anchoredPosition, so the content's parent must share the view's axes and scale.
 */
#include "engine/ui/scroll_view.h"

#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/time.h"

namespace Engine {
namespace {

float& At(Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}

// Pulling past the bounds moves the content less and less, never more than the view's size.
float RubberDelta(float overStretch, float viewSize) {
  // At 100 past the end of a 400 view this is (1 - 1 / 1.1375) * 400, about 48.
  return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize *
         (overStretch < 0 ? -1.0f : 1.0f);
}

// A critically damped spring toward the target that never overshoots it.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  // Approximates exp(-x) by a fraction that stays between 0 and 1, so a long frame cannot make the
  // spring blow up.
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // True when the output has reached or passed the target from either side; it then lands there
  // with no speed left.
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = 0;
  }
  return output;
}

}  // namespace

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return dynamic_cast<RectTransform*>(GetTransform());
}

Rect ScrollRect::ViewBounds() const {
  RectTransform* v = View();
  return v ? v->Rect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
  RectTransform* v = View();
  if (!v || !content) return ViewBounds();
  std::array<Vector3, 4> corners;
  content->GetWorldCorners(corners);
  Vector2 mn = v->InverseTransformPoint(corners[0]);
  Vector2 mx = mn;
  for (const Vector3& c : corners) {
    const Vector2 p = v->InverseTransformPoint(c);
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
  }
  // Content smaller than the view fills it, keeping its pivot's edge in place (a short list stays on top).
  const Rect view = ViewBounds();
  // A 100 tall list in a 400 view has an excess of 300, and with pivot y 1 all of it goes below.
  // The padded box is then as large as the view, so only one position counts as in bounds.
  for (int axis = 0; axis < 2; ++axis) {
    const float excess = At(view.Size(), axis) - (At(mx, axis) - At(mn, axis));
    if (excess <= 0) continue;
    const float pivot = At(content->pivot, axis);
    At(mn, axis) -= excess * pivot;
    At(mx, axis) += excess * (1 - pivot);
  }
  return Rect::MinMax(mn, mx);
}

Vector2 ScrollRect::LocalPoint(Vector2 screenPos) const {
  RectTransform* v = View();
  const Canvas* canvas = v->GetComponentInParent<Canvas>();
  const Vector2 world = canvas ? canvas->WorldToScreen().ToWorld(screenPos) : screenPos;
  return v->InverseTransformPoint(world);
}

// ContentBounds() is at least as large as the view, so on each axis only one edge can have come
// inside it. With a view from 0 to 400, content from -50 to 600 moved by 80 gives -30.
Vector2 ScrollRect::OffsetFor(Vector2 delta) const {
  Rect b = ContentBounds();
  b.x += delta.x;
  b.y += delta.y;
  const Rect v = ViewBounds();
  Vector2 offset;
  if (horizontal) {
    if (b.XMin() > v.XMin())
      offset.x = v.XMin() - b.XMin();
    else if (b.XMax() < v.XMax())
      offset.x = v.XMax() - b.XMax();
  }
  if (vertical) {
    if (b.YMax() < v.YMax())
      offset.y = v.YMax() - b.YMax();
    else if (b.YMin() > v.YMin())
      offset.y = v.YMin() - b.YMin();
  }
  return offset;
}

void ScrollRect::MoveContentTo(Vector2 anchoredPosition) {
  if (!horizontal) anchoredPosition.x = content->anchoredPosition.x;
  if (!vertical) anchoredPosition.y = content->anchoredPosition.y;
  content->anchoredPosition = anchoredPosition;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != 0 || !IsActiveAndEnabled() || !content || !View()) return;
  *_velocity = {};
  _pointerStart = LocalPoint(e.position);
  _contentStart = content->anchoredPosition;
  *_dragging = true;
}

// Placed from the drag's start, not moved by each delta: a drag reported twice lands in the same place.
void ScrollRect::OnDrag(PointerEventData& e) {
  if (!*_dragging || e.button != 0 || !IsActiveAndEnabled() || !content || !View()) return;
  Vector2 position = _contentStart + (LocalPoint(e.position) - _pointerStart);
  // The delta counts from where the content is now, as OffsetFor() starts from its present bounds.
  // Adding the offset clamps the position; the elastic part then gives back a damped share of the
  // pull.
  const Vector2 offset = OffsetFor(position - content->anchoredPosition);
  position += offset;
  if (movementType == MovementType::Elastic) {
    const Vector2 viewSize = ViewBounds().Size();
    for (int axis = 0; axis < 2; ++axis)
      if (At(offset, axis) != 0) At(position, axis) -= RubberDelta(At(offset, axis), At(viewSize, axis));
  }
  MoveContentTo(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button == 0) *_dragging = false;
}

void ScrollRect::OnDisable() {
  *_dragging = false;
  *_velocity = {};
}

void ScrollRect::OnLateUpdate() {
  const float dt = Time::DeltaTime();
  // A stopped clock leaves everything as it is, and the drag speed below is never divided by zero.
  if (!content || !View() || dt <= 0) return;
  Vector2& velocity = *_velocity;
  const Vector2 offset = OffsetFor({});
  if (!*_dragging && (offset != Vector2{} || velocity != Vector2{})) {
    Vector2 position = content->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
      float& v = At(velocity, axis);
      if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
        At(position, axis) =
            SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis), v, elasticity, dt);
      } else if (inertia) {
        // The power of dt makes the slowdown independent of the frame rate: at 0.135, a speed of
        // 1000 is down to 135 after one second.
        v *= std::pow(decelerationRate, dt);
        if (std::fabs(v) < 1) v = 0;
        At(position, axis) += v * dt;
      } else {
        v = 0;
      }
    }
    if (movementType == MovementType::Clamped) {
      const Vector2 back = OffsetFor(position - content->anchoredPosition);
      position += back;
      for (int axis = 0; axis < 2; ++axis)
        if (At(back, axis) != 0) At(velocity, axis) = 0;  // stopped by the end of the list
    }
    MoveContentTo(position);
  }
  // Blends in a share of the newest speed, a sixth at 60 frames a second, so one jerky frame does
  // not decide the glide. The previous position is stored outside drags too, so a new drag does
  // not measure older movement.
  if (*_dragging && inertia) {
    const Vector2 dragVelocity = (content->anchoredPosition - *_previousPosition) / dt;
    velocity = Vector2::Lerp(velocity, dragVelocity, dt * 10);
  }
  *_previousPosition = content->anchoredPosition;
}

Vector2 ScrollRect::NormalizedPosition() const {
  const Rect c = ContentBounds();
  const Rect v = ViewBounds();
  Vector2 n;
  for (int axis = 0; axis < 2; ++axis) {
    const float hidden = At(c.Size(), axis) - At(v.Size(), axis);
    const float ahead = At(v.Min(), axis) - At(c.Min(), axis);
    // Content 1000 wide in a 400 view hides 600; with 150 of it left of the view this is 0.25.
    // With nothing hidden there is no fraction to take, so it is 0 or 1.
    At(n, axis) = hidden > 0 ? ahead / hidden : (ahead > 0 ? 1.0f : 0.0f);
  }
  return n;
}

// Leaves the velocity alone, so a glide goes on from the new place unless StopMovement() is
// called.
void ScrollRect::SetNormalizedPosition(Vector2 position) {
  if (!content || !View()) return;
  const Rect c = ContentBounds();
  const Rect v = ViewBounds();
  Vector2 anchored = content->anchoredPosition;
  for (int axis = 0; axis < 2; ++axis) {
    const float hidden = At(c.Size(), axis) - At(v.Size(), axis);
    if (hidden <= 0) continue;
    const float min = At(v.Min(), axis) - At(position, axis) * hidden;
    At(anchored, axis) += min - At(c.Min(), axis);
  }
  content->anchoredPosition = anchored;
}

}  // namespace Engine
