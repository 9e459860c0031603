#pragma once
// Layout rectangles of the UI: a size and a position held by anchors in the parent's rectangle.
#include <array>

#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace Engine {

enum class Axis { Horizontal, Vertical };
enum class RectEdge { Left, Right, Bottom, Top };

// The local position follows from the anchors: the reference point between the anchor points (at the
// pivot's fraction) plus anchoredPosition. Under a parent that is not a layout rectangle the parent's
// rectangle is a point at its origin.
class RectTransform : public Transform {
 public:
  Vector2 anchorMin{0.5f, 0.5f};  // fractions of the parent's rectangle
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};  // fraction of the own rectangle that sits on the position
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};  // size minus the distance between the anchor points

  // In local space: the pivot is at the origin.
  Engine::Rect Rect() const;
  Vector2 Size() const { return Rect().Size(); }
  // Bottom-left, top-left, top-right, bottom-right.
  void GetLocalCorners(std::array<Vector3, 4>& corners) const;
  void GetWorldCorners(std::array<Vector3, 4>& corners) const;

  // Edges relative to the anchor points: the lower-left and the upper-right corner.
  Vector2 OffsetMin() const;
  void SetOffsetMin(Vector2 offset);
  Vector2 OffsetMax() const;
  void SetOffsetMax(Vector2 offset);
  // Stretch over the whole parent with the given insets (offsets of zero fill it exactly).
  void Stretch(Vector2 offsetMin = {0, 0}, Vector2 offsetMax = {0, 0});

  // Keeps the anchors and sets the size along one axis.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors the rectangle to one edge of the parent, `inset` from it, with a size along that axis.
  void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

  Vector3 LocalPosition() const override;
  // Moves the rectangle by changing anchoredPosition.
  void SetLocalPosition(Vector3 p) override;

 private:
  Engine::Rect ParentRect() const;
  Vector2 AnchorReference() const;  // in the parent's space
  float _z = 0;
};

}  // namespace Engine
