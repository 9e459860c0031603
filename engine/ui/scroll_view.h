#pragma once
// A scrolling list: content dragged inside a viewport, held to the content's bounds, gliding on release.
#include "engine/ui/event_system.h"
#include "engine/core/fresh.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/with_refs.h"

namespace Engine {

class RectTransform;

struct ScrollRectRefs {
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // none: the scroll view's own rectangle
};

// Widgets inside a scroll view pass their drags on to the nearest one on their object or its active
// ancestors (GetComponentInParent<ScrollRect>()), so a list scrolls wherever the drag starts.
class ScrollRect : public WithRefs<Component, ScrollRectRefs>,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType {
    Clamped,  // the content never leaves its bounds
    Elastic,  // it may be pulled past them and springs back
  };

  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed left after one second

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

  // 0..1 per axis: (0, 0) shows the content's lower-left end, (1, 1) its upper-right end.
  Vector2 NormalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);
  // Canvas units per second of the content while it glides.
  Vector2 Velocity() const { return *_velocity; }
  void StopMovement() { *_velocity = {}; }

 protected:
  void OnDisable() override;
  void OnLateUpdate() override;

 private:
  RectTransform* View() const;
  Rect ViewBounds() const;
  Rect ContentBounds() const;  // in the view's space, at least as large as the view
  Vector2 LocalPoint(Vector2 screenPos) const;
  // How far the content must move (by `delta` first) to come back inside its bounds.
  Vector2 OffsetFor(Vector2 delta) const;
  void MoveContentTo(Vector2 anchoredPosition);

  // A copy starts at rest.
  Vector2 _pointerStart;
  Vector2 _contentStart;
  Fresh<Vector2> _velocity;
  Fresh<Vector2> _previousPosition;
  Fresh<bool> _dragging;
};

}  // namespace Engine
