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

// The same for a field of the component, reached through a chain of members.
template <auto... Path, class T, class V>
Tween OnField(T* target, V end, float duration) {
  return On<V>(
      target, end, duration, [](T& t) { return (t.*....*Path); }, [](T& t, V v) { (t.*....*Path) = v; });
}

}  // namespace

Tween Fade(Graphic* graphic, float alpha, float duration) {
  return OnField<&Graphic::color, &Color::a>(graphic, alpha, duration);
}
Tween Fade(SpriteRenderer* sprite, float alpha, float duration) {
  return OnField<&SpriteRenderer::color, &Color::a>(sprite, alpha, duration);
}
Tween Fade(CanvasGroup* group, float alpha, float duration) {
  return OnField<&CanvasGroup::alpha>(group, alpha, duration);
}

Tween Tint(Graphic* graphic, Color color, float duration) {
  return OnField<&Graphic::color>(graphic, color, duration);
}
Tween Tint(SpriteRenderer* sprite, Color color, float duration) {
  return OnField<&SpriteRenderer::color>(sprite, color, duration);
}
Tween Tint(Light2D* light, Color color, float duration) {
  return OnField<&Light2D::color>(light, color, duration);
}

Tween Fill(Image* image, float amount, float duration) {
  return On<float>(
      image, amount, duration, [](Image& i) { return i.FillAmount(); },
      [](Image& i, float v) { i.SetFillAmount(v); });
}

Tween MoveAnchored(RectTransform* rect, Vector2 anchoredPosition, float duration) {
  return OnField<&RectTransform::anchoredPosition>(rect, anchoredPosition, duration);
}
Tween MoveAnchoredX(RectTransform* rect, float x, float duration) {
  return OnField<&RectTransform::anchoredPosition, &Vector2::x>(rect, x, duration);
}
Tween MoveAnchoredY(RectTransform* rect, float y, float duration) {
  return OnField<&RectTransform::anchoredPosition, &Vector2::y>(rect, y, duration);
}
Tween Size(RectTransform* rect, Vector2 sizeDelta, float duration) {
  return OnField<&RectTransform::sizeDelta>(rect, sizeDelta, duration);
}

}  // namespace Engine::Tweens
