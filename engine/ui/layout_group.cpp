/*
 * Sizes and places the children of row, column and grid groups, one axis at a time. Enabled groups
 * and fitters sit in one shared watchlist; a pass over it hashes what each one's layout reads and
 * marks the root canvas dirty when the hash differs from the last. A rebuild runs the whole tree
 * horizontally, then vertically, and on each axis first fits sizes from the leaves up, then lets
 * groups place children from the root down. Groups ask for child sizes through the Layout queries,
 * which ask nested groups in turn, so wishes travel up and final sizes travel down.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace Engine {
namespace {

float On(const Vector2& v, Axis a) {
  return a == Axis::Horizontal ? v.x : v.y;
}

// A disabled component counts as absent. Only the one GetComponent returns is looked at: if that
// is disabled, no other T is tried.
template <class T>
T* EnabledOn(const SceneObject& o) {
  T* c = o.GetComponent<T>();
  return c && c->Enabled() ? c : nullptr;
}

float Padding(const RectOffset& p, Axis a) {
  return a == Axis::Horizontal ? p.left + p.right : p.top + p.bottom;
}
float PaddingStart(const RectOffset& p, Axis a) {
  return a == Axis::Horizontal ? p.left : p.top;
}

// The enabled layout groups and size fitters, each with a digest of what its layout read when last looked at.
struct Watched {
  // A handle, because an entry can outlive its component; readers must check it before use.
  Ref<Component> component;
  std::uint64_t digest = 0;
};
std::vector<Watched>& Watchlist() {
  static std::vector<Watched> list;
  return list;
}
// The zero digest stands for "not looked at yet": the next look computes a different value, so a
// newly enabled component gets its canvas marked.
void Watch(Component* c) {
  Watchlist().push_back({c, 0});
}
// Also sweeps out entries whose component is gone.
void Unwatch(const Component* c) {
  std::erase_if(Watchlist(), [c](const Watched& w) { return !w.component || w.component.Get() == c; });
}

// FNV-1a over the values a layout reads.
class Digest {
 public:
  // Hashes the bit pattern, so an unchanged NaN stays equal to itself and does not report a change
  // at every look.
  Digest& operator<<(float v) { return Add(std::bit_cast<std::uint32_t>(v)); }
  Digest& operator<<(Vector2 v) { return *this << v.x << v.y; }
  // Neither value is 0, so a false does not hash like a zero float or int in the same place.
  Digest& operator<<(bool v) { return Add(v ? 1u : 2u); }
  Digest& operator<<(int v) { return Add(static_cast<std::uint32_t>(v)); }
  Digest& operator<<(const void* p) { return Add(std::bit_cast<std::uintptr_t>(p)); }
  std::uint64_t Value() const { return _h; }

 private:
  Digest& Add(std::uint64_t v) {
    // Takes in all eight bytes, lowest first, however narrow the value was. The order of the <<
    // calls therefore matters as much as the values.
    for (int i = 0; i < 8; ++i, v >>= 8) _h = (_h ^ (v & 0xff)) * 0x100000001b3ull;
    return *this;
  }
  std::uint64_t _h = 0xcbf29ce484222325ull;
};

// What a parent's layout reads of one object: its rectangle, its element and its graphic's wishes.
void AddWishes(Digest& d, const RectTransform& rt) {
  const SceneObject& o = *rt.Object();
  d << rt.anchorMin << rt.anchorMax << rt.pivot << rt.anchoredPosition << rt.sizeDelta;
  if (auto* e = EnabledOn<LayoutElement>(o))
    d << e->ignoreLayout << e->minWidth << e->minHeight << e->preferredWidth << e->preferredHeight
      << e->flexibleWidth << e->flexibleHeight;
  else
    d << false;
  if (auto* g = EnabledOn<Graphic>(o))
    d << g->PreferredWidth() << g->PreferredHeight();
  else
    d << false;
  d << (EnabledOn<LayoutGroup>(o) != nullptr);  // its children are in the group's own digest
}

// Covers the positions and sizes that a rebuild itself writes, so a rebuild that moved something
// shows as a change at the next look. It settles once a rebuild writes the same values again. A
// new setting that affects layout must be added here, or changing it triggers nothing.
std::uint64_t DigestOf(const Component& c) {
  Digest d;
  const auto* rt = dynamic_cast<const RectTransform*>(c.GetTransform());
  // Without a RectTransform the digest is constant: it differs from the initial 0 once and then
  // stays the same.
  if (!rt) return d.Value();
  d << rt->Size();
  AddWishes(d, *rt);
  if (const auto* f = dynamic_cast<const ContentSizeFitter*>(&c)) {
    d << static_cast<int>(f->horizontalFit) << static_cast<int>(f->verticalFit);
    return d.Value();
  }
  // The cast is unchecked and relies on only fitters and layout groups ever being watched.
  const auto& g = static_cast<const LayoutGroup&>(c);
  d << g.padding.left << g.padding.right << g.padding.top << g.padding.bottom
    << static_cast<int>(g.childAlignment);
  if (const auto* row = dynamic_cast<const HorizontalOrVerticalLayoutGroup*>(&g))
    d << row->spacing << row->childForceExpandWidth << row->childForceExpandHeight << row->childControlWidth
      << row->childControlHeight;
  if (const auto* grid = dynamic_cast<const GridLayoutGroup*>(&g))
    d << grid->cellSize << grid->spacing << static_cast<int>(grid->constraint) << grid->constraintCount;
  for (Transform* child : rt->Children()) {
    // The child's address goes in by position, so reordering siblings changes the digest even when
    // their sizes are equal.
    d << static_cast<const void*>(child) << child->Object()->ActiveSelf();
    if (const auto* crt = dynamic_cast<const RectTransform*>(child)) AddWishes(d, *crt);
  }
  return d.Value();
}

// Children go first: a fitter's preferred size may be summed from children whose own fitters must
// have set their sizes by then. Inactive children are skipped with all below them, and so is a
// child without a RectTransform.
void Fit(RectTransform& rt, Axis axis) {
  for (Transform* child : rt.Children())
    if (child->Object()->ActiveSelf())
      if (auto* c = dynamic_cast<RectTransform*>(child)) Fit(*c, axis);
  if (auto* fitter = EnabledOn<ContentSizeFitter>(*rt.Object())) {
    const auto mode = axis == Axis::Horizontal ? fitter->horizontalFit : fitter->verticalFit;
    if (mode == ContentSizeFitter::FitMode::PreferredSize)
      rt.SetSizeWithCurrentAnchors(axis, Layout::PreferredSize(rt, axis));
  }
}

// The reverse order of Fit: a group must give its children their sizes before they divide those
// among their own children.
void Arrange(RectTransform& rt, Axis axis) {
  if (auto* group = EnabledOn<LayoutGroup>(*rt.Object())) group->SetLayoutAlong(axis);
  for (Transform* child : rt.Children())
    if (child->Object()->ActiveSelf())
      if (auto* c = dynamic_cast<RectTransform*>(child)) Arrange(*c, axis);
}

}  // namespace

// An element's value of 0 or more wins outright; a negative one means no wish. Otherwise the
// larger of group and graphic counts: a group wanting 120 on a graphic wanting 80 gives 120.
float Layout::PreferredSize(const RectTransform& rt, Axis axis) {
  const SceneObject& o = *rt.Object();
  if (auto* e = EnabledOn<LayoutElement>(o)) {
    const float v = axis == Axis::Horizontal ? e->preferredWidth : e->preferredHeight;
    if (v >= 0) return v;
  }
  float size = 0;
  if (auto* g = EnabledOn<LayoutGroup>(o)) size = g->PreferredSizeAlong(axis);
  if (auto* g = EnabledOn<Graphic>(o))
    size = std::max(size, axis == Axis::Horizontal ? g->PreferredWidth() : g->PreferredHeight());
  return size;
}

// Unlike the preferred size, a graphic adds nothing here, so a controlled image or text without an
// element may shrink to 0.
float Layout::MinSize(const RectTransform& rt, Axis axis) {
  const SceneObject& o = *rt.Object();
  if (auto* e = EnabledOn<LayoutElement>(o)) {
    const float v = axis == Axis::Horizontal ? e->minWidth : e->minHeight;
    if (v >= 0) return v;
  }
  auto* g = EnabledOn<LayoutGroup>(o);
  return g ? g->MinSizeAlong(axis) : 0;
}

float Layout::FlexibleSize(const RectTransform& rt, Axis axis) {
  auto* e = EnabledOn<LayoutElement>(*rt.Object());
  if (!e) return 0;
  return std::max(0.0f, axis == Axis::Horizontal ? e->flexibleWidth : e->flexibleHeight);
}

// Horizontal must finish over the whole tree first: a flexible grid derives its column count from
// its width, and its height from that count.
void Layout::Rebuild(RectTransform& root) {
  for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
    Fit(root, axis);
    Arrange(root, axis);
  }
}

void Layout::MarkChangedCanvases() {
  // Walks the live vector, so nothing reached from this loop may enable or disable a group or
  // fitter: adding or erasing entries would invalidate the iteration.
  for (Watched& w : Watchlist()) {
    const Component* c = w.component.Get();
    if (!c) continue;
    const std::uint64_t digest = DigestOf(*c);
    if (digest == w.digest) continue;
    w.digest = digest;
    if (Canvas* canvas = c->GetComponentInParent<Canvas>()) canvas->RootCanvas()->MarkLayoutDirty();
  }
}

void LayoutGroup::OnEnable() {
  Watch(this);
}
void LayoutGroup::OnDisable() {
  Unwatch(this);
}
void ContentSizeFitter::OnEnable() {
  Watch(this);
}
void ContentSizeFitter::OnDisable() {
  Unwatch(this);
}

// Unchecked cast: a layout group must sit on an object whose transform is a RectTransform.
RectTransform& LayoutGroup::Own() const {
  return *static_cast<RectTransform*>(GetTransform());
}

// Null for a child that takes no slot. Counting, measuring and placing all go through this test,
// so they agree on which children take part.
RectTransform* LayoutGroup::AsLayoutChild(Transform* child) {
  auto* rt = dynamic_cast<RectTransform*>(child);
  if (!rt || !child->Object()->ActiveSelf()) return nullptr;
  if (auto* e = EnabledOn<LayoutElement>(*child->Object()); e && e->ignoreLayout) return nullptr;
  return rt;
}

int LayoutGroup::LayoutChildCount() const {
  int n = 0;
  for (Transform* child : GetTransform()->Children()) n += AsLayoutChild(child) != nullptr;
  return n;
}

// Relies on the enum running row by row, three to a row. Value 5 gives 5 % 3 = 2, so 1 (right),
// and 5 / 3 = 1, so 0.5 (middle).
float LayoutGroup::AlignmentOn(Axis axis) const {
  const int i = static_cast<int>(childAlignment);
  return (axis == Axis::Horizontal ? i % 3 : i / 3) * 0.5f;
}

// Measured from the left or top edge. Size 200 with padding 10 and 30 leaves 160; content of 100
// centred starts at 10 + 60 * 0.5 = 40. Content larger than the space gives a negative difference
// and, when centred, spills over both sides equally.
float LayoutGroup::StartOffset(Axis axis, float contentSize) const {
  const float available = On(Own().Size(), axis) - Padding(padding, axis);
  return PaddingStart(padding, axis) + (available - contentSize) * AlignmentOn(axis);
}

// A negative size keeps the child's current one.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, Axis axis, float pos, float size) {
  if (size < 0) size = On(child.Size(), axis);
  if (axis == Axis::Horizontal)
    child.SetInsetAndSizeFromParentEdge(RectEdge::Left, pos, size);
  else
    child.SetInsetAndSizeFromParentEdge(RectEdge::Top, pos, size);
}

HorizontalOrVerticalLayoutGroup::ChildSize HorizontalOrVerticalLayoutGroup::SizeOf(RectTransform& child,
                                                                                   Axis axis) const {
  const bool control = axis == Axis::Horizontal ? childControlWidth : childControlHeight;
  const bool expand = axis == Axis::Horizontal ? childForceExpandWidth : childForceExpandHeight;
  ChildSize s{};
  if (control) {
    s.min = Layout::MinSize(child, axis);
    // Preferred never falls below the minimum, which the interpolation in SetLayoutAlong counts
    // on.
    s.preferred = std::max(s.min, Layout::PreferredSize(child, axis));
    s.flexible = Layout::FlexibleSize(child, axis);
  } else {
    // A child whose size is not controlled cannot be squeezed: its current size is both minimum
    // and wish.
    s.min = s.preferred = On(child.Size(), axis);
  }
  // Expanding gives a weight of at least 1; an element asking for 3 keeps its 3.
  if (expand) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

// Sums along the main axis, takes the largest across it. Children of 50 and 70 with spacing 10 and
// padding 5 + 5 total 140 along and 80 across.
float HorizontalOrVerticalLayoutGroup::TotalAlong(Axis axis, float ChildSize::*kind) const {
  float total = 0;
  int count = 0;
  for (Transform* child : GetTransform()->Children())
    if (RectTransform* c = AsLayoutChild(child)) {
      const float v = SizeOf(*c, axis).*kind;
      total = axis == _main ? total + v : std::max(total, v);
      ++count;
    }
  if (axis == _main && count > 0) total += spacing * static_cast<float>(count - 1);
  return total + Padding(padding, axis);
}

float HorizontalOrVerticalLayoutGroup::PreferredSizeAlong(Axis axis) const {
  return TotalAlong(axis, &ChildSize::preferred);
}

float HorizontalOrVerticalLayoutGroup::MinSizeAlong(Axis axis) const {
  return TotalAlong(axis, &ChildSize::min);
}

void HorizontalOrVerticalLayoutGroup::SetLayoutAlong(Axis axis) {
  const auto children = GetTransform()->Children();
  const bool control = axis == Axis::Horizontal ? childControlWidth : childControlHeight;
  const float size = On(Own().Size(), axis);
  // Across the main axis each child is placed on its own. With size 100 and padding 10 + 10, a
  // child of minimum 30 and wish 50 gets 50, or 80 if flexible; a minimum of 90 overflows to 90.
  // Raising the upper bound to the minimum keeps the clamp's bounds in order.
  if (axis != _main) {
    const float inner = size - Padding(padding, axis);
    for (Transform* child : children) {
      RectTransform* c = AsLayoutChild(child);
      if (!c) continue;
      const ChildSize s = SizeOf(*c, axis);
      // What is free across, but never below the child's minimum, nor above its wish unless it expands.
      const float space = std::clamp(inner, s.min, std::max(s.min, s.flexible > 0 ? size : s.preferred));
      const float start = StartOffset(axis, space);
      if (control)
        SetChildAlongAxis(*c, axis, start, space);
      else
        SetChildAlongAxis(*c, axis, start + (space - On(c->Size(), axis)) * AlignmentOn(axis));
    }
    return;
  }
  float totalFlexible = 0;
  for (Transform* child : children)
    if (RectTransform* c = AsLayoutChild(child)) totalFlexible += SizeOf(*c, axis).flexible;
  const float preferred = PreferredSizeAlong(axis);
  const float surplus = size - preferred;
  float pos = PaddingStart(padding, axis);
  float perFlexible = 0;
  float towardsPreferred = 1;  // 0 at the minimum sizes, 1 at the preferred ones
  // Spare room goes to flexible children by weight: 100 spare over weights 1 and 3 adds 25 and 75.
  // With no weights the children move as one block by the alignment; padding is taken off first
  // because StartOffset adds it back.
  if (surplus > 0) {
    if (totalFlexible == 0)
      pos = StartOffset(axis, preferred - Padding(padding, axis));
    else
      perFlexible = surplus / totalFlexible;
  } else if (surplus < 0) {
    // Too little room: with minimum 100, preferred 200 and size 150 this is 0.5, so each child
    // sits halfway between its two sizes. Both totals hold the same padding and spacing, so the
    // slots fill the size exactly.
    towardsPreferred = InverseLerp(MinSizeAlong(axis), preferred, size);
  }
  for (Transform* child : children) {
    RectTransform* c = AsLayoutChild(child);
    if (!c) continue;
    const ChildSize s = SizeOf(*c, axis);
    // The two parts do not mix: perFlexible is nonzero only with a surplus, and then the first
    // part is the full preferred size.
    const float slot = Lerp(s.min, s.preferred, towardsPreferred) + s.flexible * perFlexible;
    if (control)
      SetChildAlongAxis(*c, axis, pos, slot);
    else
      SetChildAlongAxis(*c, axis, pos + (slot - On(c->Size(), axis)) * AlignmentOn(axis));
    // Advances by the slot, not the child's size, so an uncontrolled child smaller than its slot
    // does not pull the next one closer.
    pos += slot + spacing;
  }
}

// Both results are at least 1, even for no children, so callers can divide by the columns. Rows
// follow from the columns and may be fewer than a fixed row count: 5 children in 4 rows give 2
// columns and so 3 rows.
Vector2Int GridLayoutGroup::ColumnsAndRows(int count) const {
  int cols = 1;
  if (constraint == Constraint::FixedColumnCount)
    cols = std::max(1, constraintCount);
  else if (constraint == Constraint::FixedRowCount)
    cols = std::max(1, (count + std::max(1, constraintCount) - 1) / std::max(1, constraintCount));
  else {
    const float width = Own().Size().x - Padding(padding, Axis::Horizontal);
    // n cells need n - 1 gaps, hence the gap added to the width: 320 wide with cells of 100 and
    // gaps of 10 gives 330 / 110 = 3. The small addition keeps rounding from losing a column that
    // fits exactly.
    cols = std::max(1, static_cast<int>(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
  }
  const int rows = std::max(1, (count + cols - 1) / cols);
  return {cols, rows};
}

float GridLayoutGroup::PreferredSizeAlong(Axis axis) const {
  const int count = LayoutChildCount();
  const Vector2Int cr = ColumnsAndRows(count);
  // A flexible grid asks no width for columns it cannot fill, while a fixed column count claims
  // them all. An empty grid still asks for one row's height.
  const int n =
      axis == Axis::Horizontal ? (constraint == Constraint::Flexible ? std::min(count, cr.x) : cr.x) : cr.y;
  const float cell = On(cellSize, axis), gap = On(spacing, axis);
  return Padding(padding, axis) + n * cell + std::max(0, n - 1) * gap;
}

// A flexible grid can wrap down to a single column, so its least width is one cell; in the other
// cases the minimum equals the preferred size.
float GridLayoutGroup::MinSizeAlong(Axis axis) const {
  if (axis == Axis::Horizontal && constraint == Constraint::Flexible && LayoutChildCount() > 0)
    return Padding(padding, axis) + cellSize.x;
  return PreferredSizeAlong(axis);
}

void GridLayoutGroup::SetLayoutAlong(Axis axis) {
  const int count = LayoutChildCount();
  const Vector2Int cr = ColumnsAndRows(count);
  // Only filled columns count, so a lone short row is aligned as a block. In a grid of several
  // rows, a short last row starts at the same left edge as the others.
  const int along = axis == Axis::Horizontal ? std::min(count, cr.x) : cr.y;
  const float cell = On(cellSize, axis), gap = On(spacing, axis);
  const float start = StartOffset(axis, along * cell + std::max(0, along - 1) * gap);
  int i = 0;
  for (Transform* child : GetTransform()->Children())
    if (RectTransform* c = AsLayoutChild(child)) {
      // Fills row by row: with 3 columns, child 4 lands in column 4 % 3 = 1 and row 4 / 3 = 1.
      const int slot = axis == Axis::Horizontal ? i % cr.x : i / cr.x;
      SetChildAlongAxis(*c, axis, start + slot * (cell + gap), cell);
      ++i;
    }
}

}  // namespace Engine
