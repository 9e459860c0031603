#pragma once
// Typed tweens for drawing and UI: fades, colours, fills, anchored moves and sizes. Each targets the
// component it drives (Tweens::Kill(component) finds it, and it ends once the component is destroyed);
// a null component gives an inert handle.
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace Engine {

class CanvasGroup;
class Graphic;
class Light2D;
class RectTransform;
class SpriteRenderer;
class Image;

namespace Tweens {

// Alpha of an image, label or raw image; of a sprite; of a canvas group.
Tween Fade(Graphic* graphic, float alpha, float duration);
Tween Fade(SpriteRenderer* sprite, float alpha, float duration);
Tween Fade(CanvasGroup* group, float alpha, float duration);
// The whole colour, alpha included.
Tween Tint(Graphic* graphic, Color color, float duration);
Tween Tint(SpriteRenderer* sprite, Color color, float duration);
Tween Tint(Light2D* light, Color color, float duration);
Tween Fill(Image* image, float amount, float duration);
Tween MoveAnchored(RectTransform* rect, Vector2 anchoredPosition, float duration);
Tween MoveAnchoredX(RectTransform* rect, float x, float duration);
Tween MoveAnchoredY(RectTransform* rect, float y, float duration);
Tween Size(RectTransform* rect, Vector2 sizeDelta, float duration);

}  // namespace Tweens
}  // namespace Engine
