#pragma once
// UI canvases: the root of a UI tree, sized to the screen through a reference-resolution scaler.
#include <optional>
#include <vector>

#include "engine/core/fresh.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/with_refs.h"
#include "engine/render/screen.h"

namespace Engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

struct CanvasRefs {
  Ref<Camera> worldCamera;  // camera mode; without one the canvas draws as an overlay
};

// On an object made with a RectTransform. In overlay mode one world unit is one screen pixel and the root
// rectangle covers the screen; in camera mode the root lies planeDistance in front of the camera and covers
// its view. Either way the root's size is the pixel size divided by the scale factor.
class Canvas : public WithRefs<Component, CanvasRefs> {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  float planeDistance = 100;
  int sortingOrder = 0;  // higher draws later, on top; overlays draw after every camera

  RectTransform* GetRectTransform() const;
  bool IsRootCanvas() const;
  Canvas* RootCanvas() const;  // the outermost enabled canvas around this one
  // The camera it draws through, or none for an overlay.
  Camera* DrawCamera() const;
  // Screen pixels per canvas unit: the scaler's factor for the pixel rect, 1 without a scaler.
  float ScaleFactor() const;
  // The screen, or the camera's pixel rect in camera mode.
  Rect PixelRect() const;
  Vector2 RenderingDisplaySize() const { return PixelRect().Size(); }
  // World units of this canvas to screen pixels.
  ScreenMapping WorldToScreen() const;

  // Sizes and places the root rectangle, then runs the layout groups below it if anything they read changed
  // (Layout::MarkChangedCanvases).
  void UpdateLayout();
  // Lays the canvas out at its next update even if nothing seems changed.
  void MarkLayoutDirty() { *_layoutClean = false; }
  // Every enabled root canvas, now (drawing and the frame's start do it on their own).
  static void ForceUpdateCanvases();
  // Enabled root canvases in the order they were enabled, into `out` (cleared first).
  static void RootCanvases(std::vector<Canvas*>& out);
  // Root canvases as they are drawn, into `out`: those of each enabled camera (cameras by depth, then by
  // sorting order), then the overlays by sorting order. Canvases whose camera is off are not drawn.
  static void InDrawOrder(std::vector<Canvas*>& out);

  // What a canvas draws, in drawing order, with the state its ancestors give it.
  struct Item {
    Component* element;  // a Graphic or a ParticleSystem
    float alpha;         // canvas groups multiplied
    bool blocksRaycasts;
    std::optional<Rect> clip;  // world rectangle of the enclosing rect masks
  };
  void CollectItems(std::vector<Item>& out) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void PlaceRoot(RectTransform& rt);
  void RebuildIfDirty();
  Fresh<bool> _layoutClean;  // a copy lays out afresh
};

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0;  // 0 matches the width, 1 the height
  float scaleFactor = 1;         // constant pixel size

  // s = w/rx + (h/ry - w/rx) * m with m clamped to 0..1: a straight-line blend of the two ratios.
  float ScaleFactorFor(Vector2 pixelSize) const;
};

// Fades, locks or lets clicks through a whole subtree.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;  // off: the event system's handlers inside take no press, click or move
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Whether the enabled groups on the object and its ancestors allow interaction, up to the first group that
  // ignores its parents. Walked without a list: it runs on every pointer move.
  static bool AllowsInteraction(const SceneObject& object);
};

}  // namespace Engine
