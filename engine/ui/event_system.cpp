#include "engine/ui/event_system.h"

#include "engine/input/internal/input_internal.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_raycast.h"

namespace Engine {
namespace {

template <class Handler>
bool Handles(const SceneObject* o) {
  for (const auto& c : o->Components())
    if (!c->IsDestroyed() && c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return true;
  return false;
}

// What a handler under a canvas group that allows no interaction does with a notice: a press or click on a
// locked button must not fall through to what lies around it, while a drag may go on up so a list still
// scrolls over its locked entries.
enum class Locked { Absorbs, PassesOn };

// The first object from `o` up its parents with an active handler of the kind that may interact.
template <class Handler>
SceneObject* HandlerUp(SceneObject* o, Locked locked) {
  for (Transform* t = o ? o->GetTransform() : nullptr; t; t = t->Parent()) {
    if (!Handles<Handler>(t->Object())) continue;
    if (CanvasGroup::AllowsInteraction(*t->Object())) return t->Object();
    if (locked == Locked::Absorbs) return nullptr;
  }
  return nullptr;
}

// Calls every handler of the kind on the object. A handler may disable or destroy its own or another
// object: each one is looked up again through its handle just before its call. `handlers` is the caller's
// buffer, kept so that notices allocate nothing.
template <class Handler>
void Execute(const Ref<SceneObject>& target, void (Handler::*notice)(PointerEventData&), PointerEventData& e,
             std::vector<Ref<Component>>& handlers) {
  SceneObject* o = target.Get();
  if (!o) return;
  handlers.clear();
  for (const auto& c : o->Components())
    if (dynamic_cast<Handler*>(c.get())) handlers.emplace_back(c.get());
  for (const Ref<Component>& r : handlers) {
    Component* c = r.Get();
    if (c && c->IsActiveAndEnabled()) (dynamic_cast<Handler*>(c)->*notice)(e);
  }
}

EventSystem::Raycaster DefaultRaycaster() {
  return &UiRaycastAll;
}

}  // namespace

EventSystem::EventSystem() : _raycaster(DefaultRaycaster()) {}

EventSystem& EventSystem::Instance() {
  static EventSystem s;
  static const bool registered = (World::AddSystem(&s), true);
  (void)registered;
  return s;
}

void EventSystem::SetRaycaster(Raycaster raycaster) {
  Instance()._raycaster = raycaster ? std::move(raycaster) : DefaultRaycaster();
}

void EventSystem::OnInput() {
  Input::Internal::Update();
  for (const Input::Internal::PointerEvent& e : Input::Internal::FrameEvents()) {
    switch (e.kind) {
      case Input::Internal::PointerEventKind::Down:
        Press(e.position);
        break;
      case Input::Internal::PointerEventKind::Move:
        Move(e.position);
        break;
      case Input::Internal::PointerEventKind::Up:
        Release(e.position);
        break;
    }
  }
}

void EventSystem::OnReset() {
  _raycaster = DefaultRaycaster();
  _dragThreshold = kDefaultDragThreshold;
  _data = PointerEventData{};
  _clickTarget = nullptr;
  _pressed = false;
}

SceneObject* EventSystem::Topmost(Vector2 screenPos) {
  _hits.clear();
  if (_raycaster) _raycaster(screenPos, _hits);
  return _hits.empty() ? nullptr : _hits.front();
}

void EventSystem::Press(Vector2 pos) {
  _data = PointerEventData{};
  _data.position = _data.pressPosition = pos;
  _pressed = true;
  SceneObject* hit = Topmost(pos);
  _clickTarget = HandlerUp<IPointerClickHandler>(hit, Locked::Absorbs);
  SceneObject* drag = HandlerUp<IDragHandler>(hit, Locked::PassesOn);
  _data.pointerDrag = drag ? drag : HandlerUp<IBeginDragHandler>(hit, Locked::PassesOn);
  // A target that only clicks still owns the press, so its release goes back to it.
  SceneObject* down = HandlerUp<IPointerDownHandler>(hit, Locked::Absorbs);
  _data.pointerPress = down ? down : _clickTarget.Get();
  if (_data.pointerPress) _pressScale = _data.pointerPress->GetTransform()->LocalScale();
  Execute(Ref<SceneObject>(down), &IPointerDownHandler::OnPointerDown, _data, _handlers);
}

void EventSystem::Move(Vector2 pos) {
  _data.delta = pos - _data.position;
  _data.position = pos;
  SceneObject* hit = Topmost(pos);
  _hovered.clear();
  for (Transform* t = hit ? hit->GetTransform() : nullptr; t; t = t->Parent())
    if (Handles<IPointerMoveHandler>(t->Object()) && CanvasGroup::AllowsInteraction(*t->Object()))
      _hovered.emplace_back(t->Object());
  for (const Ref<SceneObject>& o : _hovered)
    Execute(o, &IPointerMoveHandler::OnPointerMove, _data, _handlers);

  if (!_pressed || !_data.pointerDrag) return;
  if (!_data.dragging && (pos - _data.pressPosition).SqrMagnitude() >= _dragThreshold * _dragThreshold) {
    _data.dragging = true;
    // A list that starts scrolling takes the press from the widget inside it: no click follows.
    if (_data.pointerPress && _data.pointerPress != _data.pointerDrag) {
      const Ref<SceneObject> pressed = _data.pointerPress;
      _data.pointerPress = nullptr;
      Execute(pressed, &IPointerUpHandler::OnPointerUp, _data, _handlers);
    }
    _clickTarget = nullptr;
    Execute(_data.pointerDrag, &IBeginDragHandler::OnBeginDrag, _data, _handlers);
  }
  if (_data.dragging) Execute(_data.pointerDrag, &IDragHandler::OnDrag, _data, _handlers);
}

void EventSystem::Release(Vector2 pos) {
  _data.delta = pos - _data.position;
  _data.position = pos;
  _pressed = false;
  // Decided before the release handlers change the screen.
  const bool overTarget = ReleasedOverClickTarget(pos);
  Execute(_data.pointerPress, &IPointerUpHandler::OnPointerUp, _data, _handlers);
  if (overTarget && _clickTarget)
    Execute(_clickTarget, &IPointerClickHandler::OnPointerClick, _data, _handlers);
  if (_data.dragging) Execute(_data.pointerDrag, &IEndDragHandler::OnEndDrag, _data, _handlers);
  _data.pointerPress = nullptr;
  _data.pointerDrag = nullptr;
  _data.dragging = false;
  _clickTarget = nullptr;
}

// Whether the topmost object under the lifting pointer is the click target or lies inside it, with the
// press target as it is now or at its scale from the press: the raycast sees it at that scale for a moment.
// A target locked during the press takes its release but no click.
bool EventSystem::ReleasedOverClickTarget(Vector2 pos) {
  if (!_clickTarget || !CanvasGroup::AllowsInteraction(*_clickTarget)) return false;
  const auto overTarget = [&] {
    SceneObject* under = Topmost(pos);
    return under && under->GetTransform()->IsChildOf(_clickTarget->GetTransform());
  };
  if (overTarget()) return true;
  SceneObject* pressed = _data.pointerPress.Get();
  Transform* t = pressed ? pressed->GetTransform() : nullptr;
  if (!t || t->LocalScale() == _pressScale) return false;
  const Vector3 now = t->LocalScale();
  t->SetLocalScale(_pressScale);
  const bool overAsPressed = overTarget();
  t->SetLocalScale(now);
  return overAsPressed;
}

}  // namespace Engine
