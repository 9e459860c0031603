#include "engine/ui/ui_tweens.h"

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/render/light2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/internal/target_tween.h"

namespace Engine::Tweens {
namespace {

// One value of the component, from what it holds at the start to `end`.
template <class V, class T, class Get, class Set>
Tween On(T* target, V end, float duration, Get get, Set set) {
  return Detail::OnTarget(target, duration, get, set, Detail::Towards(end));
}

}  // namespace

Tween Fade(Graphic* graphic, float alpha, float duration) {
  return On<float>(
      graphic, alpha, duration, [](Graphic& g) { return g.color.a; },
      [](Graphic& g, float a) { g.color.a = a; });
}
Tween Fade(SpriteRenderer* sprite, float alpha, float duration) {
  return On<float>(
      sprite, alpha, duration, [](SpriteRenderer& s) { return s.color.a; },
      [](SpriteRenderer& s, float a) { s.color.a = a; });
}
Tween Fade(CanvasGroup* group, float alpha, float duration) {
  return On<float>(
      group, alpha, duration, [](CanvasGroup& g) { return g.alpha; },
      [](CanvasGroup& g, float a) { g.alpha = a; });
}

Tween Tint(Graphic* graphic, Color color, float duration) {
  return On<Color>(
      graphic, color, duration, [](Graphic& g) { return g.color; }, [](Graphic& g, Color c) { g.color = c; });
}
Tween Tint(SpriteRenderer* sprite, Color color, float duration) {
  return On<Color>(
      sprite, color, duration, [](SpriteRenderer& s) { return s.color; },
      [](SpriteRenderer& s, Color c) { s.color = c; });
}
Tween Tint(Light2D* light, Color color, float duration) {
  return On<Color>(
      light, color, duration, [](Light2D& l) { return l.color; }, [](Light2D& l, Color c) { l.color = c; });
}

Tween Fill(Image* image, float amount, float duration) {
  return On<float>(
      image, amount, duration, [](Image& i) { return i.FillAmount(); },
      [](Image& i, float v) { i.SetFillAmount(v); });
}

Tween MoveAnchored(RectTransform* rect, Vector2 anchoredPosition, float duration) {
  return On<Vector2>(
      rect, anchoredPosition, duration, [](RectTransform& r) { return r.anchoredPosition; },
      [](RectTransform& r, Vector2 v) { r.anchoredPosition = v; });
}
Tween MoveAnchoredX(RectTransform* rect, float x, float duration) {
  return On<float>(
      rect, x, duration, [](RectTransform& r) { return r.anchoredPosition.x; },
      [](RectTransform& r, float v) { r.anchoredPosition.x = v; });
}
Tween MoveAnchoredY(RectTransform* rect, float y, float duration) {
  return On<float>(
      rect, y, duration, [](RectTransform& r) { return r.anchoredPosition.y; },
      [](RectTransform& r, float v) { r.anchoredPosition.y = v; });
}
Tween Size(RectTransform* rect, Vector2 sizeDelta, float duration) {
  return On<Vector2>(
      rect, sizeDelta, duration, [](RectTransform& r) { return r.sizeDelta; },
      [](RectTransform& r, Vector2 v) { r.sizeDelta = v; });
}

}  // namespace Engine::Tweens
