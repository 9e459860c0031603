#pragma once
// The dark overlay with a rectangular hole over one widget, placed in screen pixels; the mask and tutorial
// overlays differ only in how fast the hole reaches the widget.
#include <array>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/with_refs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "ossikern/ui/canvas/canvas_helper.h"

namespace Quorvel::Ossikern {

struct MaskHoleRefs {
  Engine::Ref<CanvasHelper> canvasHelper;  // of the overlay's canvas: turns pixels into canvas units
  Engine::Ref<Engine::SceneObject> maskOverlay;
  Engine::Ref<Engine::RectTransform> mask;  // the hole
};

// The widget the hole follows and the canvas it sits on.
struct MaskHoleParts {
  Engine::Ref<Engine::RectTransform> maskTarget;
  Engine::Ref<Engine::Canvas> maskTargetCanvas;
};

class MaskHole : public Engine::WithParts<Engine::WithRefs<Engine::Component, MaskHoleRefs>, MaskHoleParts> {
 public:
  Engine::Vector2 maskPadding;  // pixels added to the full width and height

  // A fixed hole; a hole that follows a target goes on following it.
  void ShowMask(Engine::Vector2 pos, Engine::Vector2 size);
  // Frames the target and follows it until HideMask (maxDuration does not end it); a target that is
  // destroyed meanwhile hides the mask. The target may sit on an overlay canvas, on a camera canvas or on no
  // canvas (the main camera's world), and the hole's own canvas may draw either way.
  virtual void ShowMask(Engine::RectTransform* target, float maxDuration);
  void HideMask();

 protected:
  // The share of the way to the target that one step covers: 1 snaps.
  virtual float StepFraction() const = 0;
  void OnUpdate() override;

 private:
  void StepMask();
  // The target's box in screen pixels.
  Engine::Rect TargetScreenBox();

  bool _showMask = false;
  std::array<Engine::Vector3, 4> _corners{};
  std::array<Engine::Vector3, 4> _screenCorners{};
  std::array<Engine::Vector3, 4> _viewPortCorners{};
};

}  // namespace Quorvel::Ossikern
