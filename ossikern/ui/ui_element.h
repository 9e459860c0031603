#pragma once
// The base of every pressable, clickable or draggable widget: press feedback, per-widget and class-wide
// events, selected and locked flags, and drags passed on to an enclosing scroll view.
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/with_refs.h"
#include "engine/core/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "ossikern/ui/canvas/canvas_helper.h"

namespace Engine {
class Camera;
}

namespace Quorvel::Ossikern {

// Looked up on first use (the layout rectangle and canvas helper) and at enable (the scroll view).
struct UiElementParts {
  mutable Engine::Ref<Engine::RectTransform> rt;
  mutable Engine::Ref<Ossikern::CanvasHelper> canvasHelper;
  Engine::Ref<Engine::ScrollRect> parentScrollView;
};

class UiElement : public Engine::WithParts<Engine::Component, UiElementParts>,
                  public Engine::IPointerDownHandler,
                  public Engine::IPointerUpHandler,
                  public Engine::IPointerClickHandler,
                  public Engine::IPointerMoveHandler,
                  public Engine::IDragHandler,
                  public Engine::IBeginDragHandler,
                  public Engine::IEndDragHandler {
 public:
  // For every widget at once; raised after the widget's own event of the same kind.
  static inline Engine::Event<UiElement*> OnClick;
  static inline Engine::Event<UiElement*> OnPress;
  static inline Engine::Event<UiElement*> Drag;
  static inline Engine::Event<UiElement*> BeginDrag;
  static inline Engine::Event<UiElement*> EndDrag;

  Engine::Event<UiElement*> onClick;
  Engine::Event<UiElement*> onPress;
  Engine::Event<UiElement*> onRelease;
  Engine::Event<UiElement*, Engine::PointerEventData&> onDrag;
  Engine::Event<UiElement*, bool> onSelectionChanged;
  Engine::Event<UiElement*, bool> onLockedChanged;

  Engine::Vector2 pointerDownPosition;  // screen pixels of the last press
  bool isPointerDown = false;           // from a press until the next release

  // The object's own layout rectangle; none when its transform is a plain one.
  Engine::RectTransform* LayoutRect() const;
  // The nearest helper on the object or its ancestors, inactive ones included; cached.
  Ossikern::CanvasHelper* CanvasHelper() const;
  // The nearest helper on the object or its active ancestors, looked up on every call.
  Ossikern::CanvasHelper* GetCanvasHelper() const;

  bool IsSelected() const { return _isSelected; }
  // The base behaviour of SetSelected, whatever a subclass makes of it.
  void SetIsSelected(bool value) { UiElement::SetSelected(value); }
  bool IsLocked() const { return _isLocked; }
  void SetIsLocked(bool value) { UiElement::SetLocked(value); }
  // Store, then raise the change event, also when the value stays the same.
  virtual void SetSelected(bool value);
  // A lock never blocks input: the owner decides what a press on a locked widget means.
  virtual void SetLocked(bool value);

  void OnPointerClick(Engine::PointerEventData& e) override;
  void OnPointerDown(Engine::PointerEventData& e) override;
  void OnPointerUp(Engine::PointerEventData& e) override;
  // While pressed, a move counts as a drag.
  void OnPointerMove(Engine::PointerEventData& e) override;
  void OnDrag(Engine::PointerEventData& e) override;
  void OnBeginDrag(Engine::PointerEventData& e) override;
  void OnEndDrag(Engine::PointerEventData& e) final;

  // The widget's position in viewport fractions; without a camera the canvas's own one, or the main camera
  // for an overlay canvas. (0, 0) with a logged error when there is no camera at all.
  Engine::Vector2 GetViewportPoint(Engine::Camera* camera = nullptr) const;

 protected:
  void OnEnable() override;

 private:
  static inline const bool _reset = Engine::World::OnReset([] {
    for (auto* e : {&OnClick, &OnPress, &Drag, &BeginDrag, &EndDrag}) e->Clear();
  });
  bool _isSelected = false;
  bool _isLocked = false;
};

}  // namespace Quorvel::Ossikern
