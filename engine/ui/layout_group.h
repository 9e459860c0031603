#pragma once
// Automatic layout of UI children: rows, columns and grids, with sizes from the children's wishes.
// The canvas runs it at the frame's start and before each frame is drawn (Canvas::ForceUpdateCanvases),
// only where something the layout reads has changed since its last run.
#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Engine {

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Places (and, where the group controls them, sizes) the children along one axis.
  virtual void SetLayoutAlong(Axis axis) = 0;
  // Padding plus what the children need along the axis.
  virtual float PreferredSizeAlong(Axis axis) const = 0;
  // Padding plus the least the children can do with.
  virtual float MinSizeAlong(Axis axis) const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // The child as a layout rectangle when it takes part in the layout (active, not ignored), else none.
  static RectTransform* AsLayoutChild(Transform* child);
  int LayoutChildCount() const;
  RectTransform& Own() const;
  // The free space along the axis, shared out by the alignment: the offset where content starts.
  float StartOffset(Axis axis, float contentSize) const;
  float AlignmentOn(Axis axis) const;  // 0 at the left/top, 1 at the right/bottom
  // Anchors the child at the parent's top-left and places it `pos` in from that corner along the axis;
  // with a size below 0 the child keeps its own size.
  static void SetChildAlongAxis(RectTransform& child, Axis axis, float pos, float size = -1);
};

// A row (horizontal) or a column (vertical).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childForceExpandWidth =
      true;  // slots share out free space; children keep their size unless controlled
  bool childForceExpandHeight = true;
  bool childControlWidth = false;  // the group sets children's sizes from their minimum and preferred sizes
  bool childControlHeight = false;

  // Short of room along the row, controlled children shrink from their preferred towards their minimum
  // sizes, all by the same share of the difference; below the sum of the minimums they run over the end.
  void SetLayoutAlong(Axis axis) override;
  float PreferredSizeAlong(Axis axis) const override;
  float MinSizeAlong(Axis axis) const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(Axis main) : _main(main) {}

 private:
  struct ChildSize {
    float min, preferred, flexible;  // a child the group does not size keeps its own size
  };
  ChildSize SizeOf(RectTransform& child, Axis axis) const;
  // Padding plus the children's sizes of one kind: summed (with spacing) along the row, the largest across.
  float TotalAlong(Axis axis, float ChildSize::*kind) const;
  Axis _main;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(Axis::Horizontal) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(Axis::Vertical) {}
};

// Cells of one size, filled row by row from the top-left.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void SetLayoutAlong(Axis axis) override;
  float PreferredSizeAlong(Axis axis) const override;
  // Cells keep their size: a flexible grid can fall back to one column, other grids give up nothing.
  float MinSizeAlong(Axis axis) const override;

 private:
  Vector2Int ColumnsAndRows(int count) const;
};

// A child's own wishes in its parent's layout.
class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float minWidth = -1;  // below 0: not set
  float minHeight = -1;
  float preferredWidth = -1;
  float preferredHeight = -1;
  float flexibleWidth = -1;
  float flexibleHeight = -1;
};

// Sizes its own rectangle to what its content prefers (scroll contents, labels that grow).
class ContentSizeFitter : public Component {
 public:
  enum class FitMode { Unconstrained, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

namespace Layout {
// What the object wants along an axis: its layout element, else the larger of its layout group's and its
// graphic's wishes.
float PreferredSize(const RectTransform& rt, Axis axis);
float FlexibleSize(const RectTransform& rt, Axis axis);
// The least it can do with: its layout element, else its layout group's minimum; graphics need nothing.
float MinSize(const RectTransform& rt, Axis axis);
// Widths first, then heights: size fitters from the leaves up, then groups from the root down.
void Rebuild(RectTransform& root);
// Marks the root canvas of every enabled layout group or size fitter whose inputs changed since the last
// look (its own size, its children, their rectangles, layout elements and graphics' wishes) for a rebuild.
// Game code changes those fields directly, so they are compared rather than announced; a layout's own
// writes show up too, which makes the canvas lay out once more until the result stands still, as it would
// laying out every frame.
void MarkChangedCanvases();
}  // namespace Layout

}  // namespace Engine
