/*
 * Places a sprite's rectangle in the world through its transform and draws it, with an optional
 * white flash of the same shape on top.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/render/internal/painter.h"
#include "engine/render/texture.h"
#include "engine/core/transform.h"

namespace Engine {

std::array<Vector2, 4> SpriteRenderer::WorldCorners() const {
  const Vector2 size = sprite ? sprite->Size() : Vector2{0, 0};
  const Vector2 pivot = sprite ? sprite->pivot : Vector2{0.5f, 0.5f};
  // The pivot sits at the local origin: size 2 × 1 with pivot (0.5, 0) spans x from -1 to 1 and y
  // from 0 to 1.
  const float x0 = -pivot.x * size.x, x1 = x0 + size.x;
  const float y0 = -pivot.y * size.y, y1 = y0 + size.y;
  const Transform* t = GetTransform();
  // A flip mirrors the picture about the pivot, as a negative scale would.
  const float sx = flipX ? -1.0f : 1.0f, sy = flipY ? -1.0f : 1.0f;
  return {
      Vector2(t->TransformPoint({x0 * sx, y0 * sy, 0})), Vector2(t->TransformPoint({x0 * sx, y1 * sy, 0})),
      Vector2(t->TransformPoint({x1 * sx, y1 * sy, 0})), Vector2(t->TransformPoint({x1 * sx, y0 * sy, 0}))};
}

void SpriteRenderer::Draw(Painter& painter) const {
  if (!sprite || !sprite->texture) return;
  const auto corners = WorldCorners();
  const Rect uv = sprite->Uv();
  painter.DrawQuad(*sprite->texture, corners, uv, color);
  if (flashAmount > 0) {
    // The flash is white light: it ignores the 2D light's tint.
    const Color tint = painter.Tint();
    painter.SetTint(Color::White());
    painter.DrawQuad(*sprite->texture->Silhouette(), corners, uv,
                     Color::White().WithAlpha(Clamp01(flashAmount) * color.a));
    // The painter's tint is set once per camera, so without this the sprites after a flashing one
    // would lose the light.
    painter.SetTint(tint);
  }
}

}  // namespace Engine
