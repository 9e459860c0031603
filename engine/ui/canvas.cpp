/*
 * Sizes and places root canvases, runs their layout, and lists what a canvas draws with the alpha,
 * raycast and clip state passed down the tree. Enabled canvases share one list, from which both
 * the frame's layout update and the draw order pick the roots. An update places the roots, marks
 * changed canvases, then rebuilds the dirty ones, in that order. Canvas groups are read downwards
 * for drawing but upwards for interaction.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/core/internal/enabled_list.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/render/particles.h"
#include "engine/ui/rect_transform.h"
#include "engine/render/screen.h"

namespace Engine {
namespace {

EnabledList<Canvas>& EnabledCanvases() {
  static EnabledList<Canvas> canvases;
  return canvases;
}

// Lays the UI out at the start of every frame, so input and game code see this frame's rectangles
// even without a renderer (the renderer lays out once more before it draws).
class CanvasUpdater final : public System {
 public:
  void OnInput() override { Canvas::ForceUpdateCanvases(); }
};

// No clip yet means b is taken whole. Clamping hi to lo turns rectangles that don't meet into an
// empty one, not a negative one: x ranges 0..10 and 20..30 give lo 20 and hi max(20, 10) = 20,
// width 0.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
  if (!a) return b;
  const Vector2 lo{std::max(a->XMin(), b.XMin()), std::max(a->YMin(), b.YMin())};
  const Vector2 hi{std::max(lo.x, std::min(a->XMax(), b.XMax())),
                   std::max(lo.y, std::min(a->YMax(), b.YMax()))};
  return Rect::MinMax(lo, hi);
}

// An empty clip means unclipped, which differs from a clip of zero size.
struct Inherited {
  float alpha = 1;
  bool blocksRaycasts = true;
  std::optional<Rect> clip;
};

// The state is passed by value, so what one child's groups and masks change never reaches its
// siblings. An object's own elements are pushed before its children's, so children draw over it.
void Collect(const SceneObject& o, Inherited state, std::vector<Canvas::Item>& out) {
  for (const auto& c : o.Components()) {
    const auto* g = Detail::As<const CanvasGroup>(c.get());
    if (!g || g->IsDestroyed() || !g->Enabled()) continue;
    // An alpha of 0.5 inside a group of 0.5 gives 0.25, or 0.5 if the inner group ignores its
    // parents. The clip is inherited either way.
    state.alpha = g->ignoreParentGroups ? g->alpha : state.alpha * g->alpha;
    state.blocksRaycasts =
        g->ignoreParentGroups ? g->blocksRaycasts : state.blocksRaycasts && g->blocksRaycasts;
  }
  // Done before the elements are pushed, so the mask also clips graphics on its own object.
  if (auto* mask = o.GetComponent<RectMask>(); mask && mask->Enabled())
    state.clip = Intersect(state.clip, mask->WorldRect());
  for (const auto& c : o.Components()) {
    if (c->IsDestroyed() || !c->Enabled()) continue;
    if (Detail::As<const Graphic>(c.get()) || Detail::As<const ParticleSystem>(c.get()))
      out.push_back({c.get(), state.alpha, state.blocksRaycasts, state.clip});
  }
  for (Transform* child : o.GetTransform()->Children())
    if (child->Object()->ActiveSelf() && !child->Object()->IsDestroyed())
      Collect(*child->Object(), state, out);
}

}  // namespace

RectTransform* Canvas::GetRectTransform() const {
  return Detail::As<RectTransform>(GetTransform());
}

bool Canvas::IsRootCanvas() const {
  const Transform* parent = GetTransform()->Parent();
  return !parent || !parent->Object()->GetComponentInParent<Canvas>();
}

// The walk goes on to the top and keeps the last enabled canvas met; with none above, the canvas
// is its own root.
Canvas* Canvas::RootCanvas() const {
  auto* root = const_cast<Canvas*>(this);
  for (Transform* t = GetTransform()->Parent(); t; t = t->Parent())
    if (auto* c = t->Object()->GetComponent<Canvas>(); c && c->Enabled()) root = c;
  return root;
}

Camera* Canvas::DrawCamera() const {
  return renderMode == RenderMode::ScreenSpaceCamera && worldCamera ? worldCamera.Get() : nullptr;
}

Rect Canvas::PixelRect() const {
  if (const Camera* cam = DrawCamera()) return cam->PixelRect();
  return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

// Scaler and pixel size both come from the root, so nested canvases share its factor.
float Canvas::ScaleFactor() const {
  const Canvas* root = RootCanvas();
  const auto* scaler = root->GetComponent<CanvasScaler>();
  return scaler ? scaler->ScaleFactorFor(root->PixelRect().Size()) : 1.0f;
}

ScreenMapping Canvas::WorldToScreen() const {
  if (const Camera* cam = DrawCamera()) return cam->WorldToScreen();
  return {};
}

void Canvas::PlaceRoot(RectTransform& rt) {
  const Rect px = PixelRect();
  const float s = ScaleFactor();
  // With both anchors at one point, sizeDelta is the size itself. On 540x960 pixels with s = 0.5
  // the root is 1080x1920 units, and its scale brings it back to 540x960.
  rt.anchorMin = rt.anchorMax = rt.pivot = {0.5f, 0.5f};
  rt.sizeDelta = px.Size() / s;
  rt.SetRotation(Quaternion::Identity());
  if (const Camera* cam = DrawCamera()) {
    // An orthographic size is half the view's height: size 5 over 1000 pixels gives 0.01 world
    // units per pixel. The floor of 1 avoids dividing by zero.
    const float worldPerPixel = 2 * cam->orthographicSize / std::max(1.0f, cam->PixelRect().height);
    rt.SetPosition(cam->ScreenToWorldPoint({px.Center().x, px.Center().y, planeDistance}));
    rt.SetLocalScale({s * worldPerPixel, s * worldPerPixel, 1});
  } else {
    rt.SetPosition({px.Center().x, px.Center().y, 0});
    rt.SetLocalScale({s, s, 1});
  }
}

void Canvas::RebuildIfDirty() {
  // The flag is set before the rebuild, so a change marked while it runs survives for the next
  // update.
  if (*_layoutClean) return;
  *_layoutClean = true;
  Layout::RebuildCanvas(*this);
}

void Canvas::UpdateLayout() {
  RectTransform* rt = GetRectTransform();
  // Placing a nested canvas would overwrite its own anchors, size and position.
  if (!rt || !IsRootCanvas()) return;
  PlaceRoot(*rt);
  Layout::MarkChangedCanvases();
  RebuildIfDirty();
}

void Canvas::ForceUpdateCanvases() {
  // The roots are placed before any layout is compared: layouts read sizes that follow from them.
  static std::vector<Canvas*> roots;
  RootCanvases(roots);
  for (Canvas* c : roots)
    if (RectTransform* rt = c->GetRectTransform()) c->PlaceRoot(*rt);
  Layout::MarkChangedCanvases();
  for (Canvas* c : roots)
    if (c->GetRectTransform()) c->RebuildIfDirty();
}

void Canvas::RootCanvases(std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* c : EnabledCanvases().Live())
    if (c->IsRootCanvas()) out.push_back(c);
}

void Canvas::InDrawOrder(std::vector<Canvas*>& out) {
  static std::vector<Canvas*> roots;
  static std::vector<Camera*> cameras;
  RootCanvases(roots);
  // Insertion sort: stable, and no scratch buffer for a handful of canvases.
  for (auto it = roots.begin(); it != roots.end(); ++it)
    std::rotate(std::upper_bound(roots.begin(), it, *it,
                                 [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; }),
                it, it + 1);
  out.clear();
  Camera::AllCameras(cameras);
  // A canvas whose camera is not in this list matches neither loop and is left out.
  for (Camera* cam : cameras)
    for (Canvas* c : roots)
      if (c->DrawCamera() == cam) out.push_back(c);
  for (Canvas* c : roots)
    if (!c->DrawCamera()) out.push_back(c);
}

// Starts from a fresh state, so groups and masks above this object don't count. The walk doesn't
// stop at nested canvases; their elements are listed too.
void Canvas::CollectItems(std::vector<Item>& out) const {
  Collect(*Object(), {}, out);
}

void Canvas::OnEnable() {
  static CanvasUpdater updater;
  World::AddSystem(&updater);
  EnabledCanvases().Add(this);
  // Inside a batch the groups below enable after the canvas, so they are not yet known to the updates: the
  // first layout walks the whole tree, and the next update runs once more with them.
  if (RectTransform* rt = GetRectTransform(); rt && IsRootCanvas()) {
    PlaceRoot(*rt);
    Layout::Rebuild(*rt);
  }
  MarkLayoutDirty();
}

void Canvas::OnDisable() {
  EnabledCanvases().Remove(this);
}

// The result is always above zero, as PlaceRoot divides by it. With a 1080x1920 reference,
// 2160x1920 pixels and a match of 0.5, the ratios 2 and 1 blend to 1.5.
float CanvasScaler::ScaleFactorFor(Vector2 pixelSize) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  const float wr = pixelSize.x / referenceResolution.x;
  const float hr = pixelSize.y / referenceResolution.y;
  const float s = wr + (hr - wr) * Clamp01(matchWidthOrHeight);
  return s > 0 ? s : 1;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
  for (const Transform* t = object.GetTransform(); t; t = t->Parent())
    for (const auto& c : t->Object()->Components()) {
      const auto* g = Detail::As<const CanvasGroup>(c.get());
      if (!g || g->IsDestroyed() || !g->Enabled()) continue;
      // Tested before ignoreParentGroups, so a group that ignores its parents can still refuse by
      // itself.
      if (!g->interactable) return false;
      if (g->ignoreParentGroups) return true;
    }
  return true;
}

}  // namespace Engine
