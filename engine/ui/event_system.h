#pragma once
// The UI event system: turns the primary pointer into press, click, move and drag notices for the
// components under it.
#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/world.h"

namespace Engine {

class Component;
class SceneObject;

// What a handler learns of the pointer; the same record travels from press to release.
struct PointerEventData {
  Vector2 position;               // screen pixels, origin at the lower left
  Vector2 pressPosition;          // where the press began
  Vector2 delta;                  // movement since the previous notice
  Ref<SceneObject> pointerPress;  // the object that took the press (and gets the release)
  Ref<SceneObject> pointerDrag;   // the object that takes the drag, if any
  bool dragging = false;
  int button = 0;  // 0: the primary button, or a finger
};

// A component implements the notices it wants; the event system calls them on active, enabled components.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerMoveHandler {
 public:
  virtual ~IPointerMoveHandler() = default;
  virtual void OnPointerMove(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

// Only the topmost object under the pointer counts: a view without handlers above others absorbs the
// press. A notice goes to the first object from the hit up its parents that handles it:
// - press: pointer down there; the release's pointer up goes to the same object;
// - release over the press's click handler (or a child of it) without a drag: click. The object that took the
//   press counts at the scale it had when pressed as well as at its scale now, so press feedback that
//   shrinks it while held does not take away the edge the finger went down on;
// - moves: pointer move to every handler from the hit up; while pressed, once the pointer is DragThreshold()
//   pixels from the press, begin drag, then drag on every move and end drag on release.
// Under a canvas group that allows no interaction (CanvasGroup::AllowsInteraction) an object is no handler:
// a press, click or move that would be its notice goes to nobody, and a drag goes on to the first free drag
// handler above it (a list scrolls over its locked entries). A press under way when its group locks still
// gets its release, but no click.
class EventSystem final : public System {
 public:
  using Raycaster = std::function<void(Vector2 screenPos, std::vector<SceneObject*>& hitsTopmostFirst)>;

  // Registers itself with the world on first use; any use of Input brings it up too.
  static EventSystem& Instance();
  // The UI raycast by default, and again when given none.
  static void SetRaycaster(Raycaster raycaster);
  static float DragThreshold() { return Instance()._dragThreshold; }
  static void SetDragThreshold(float pixels) { Instance()._dragThreshold = pixels; }

  void OnInput() override;
  void OnReset() override;

 private:
  EventSystem();
  SceneObject* Topmost(Vector2 screenPos);
  void Press(Vector2 pos);
  void Move(Vector2 pos);
  void Release(Vector2 pos);
  bool ReleasedOverClickTarget(Vector2 pos);

  Raycaster _raycaster;
  // Buffers kept between notices, so pointer input allocates nothing in steady play.
  std::vector<SceneObject*> _hits;
  std::vector<Ref<SceneObject>> _hovered;
  std::vector<Ref<Component>> _handlers;
  PointerEventData _data;
  Ref<SceneObject> _clickTarget;
  Vector3 _pressScale;  // the press target's own scale as it was pressed
  bool _pressed = false;
  static constexpr float kDefaultDragThreshold = 10;
  float _dragThreshold = kDefaultDragThreshold;
};

}  // namespace Engine
