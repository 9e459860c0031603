#include "engine/render/hit_flash.h"

#include "engine/render/sprite_renderer.h"
#include "engine/core/time.h"

namespace Engine {

void HitFlash::Flash() {
  Restore();
  std::vector<SpriteRenderer*> found;
  Object()->GetComponentsInChildren(found);
  for (SpriteRenderer* s : found) {
    s->flashAmount = 1;
    _state->sprites.emplace_back(s);
  }
  _state->remaining = duration;
}

void HitFlash::OnUpdate() {
  if (_state->remaining <= 0) return;
  _state->remaining -= Time::DeltaTime();
  if (_state->remaining <= 0) Restore();
}

void HitFlash::OnDisable() {
  Restore();
}

void HitFlash::Restore() {
  for (auto& s : _state->sprites)
    if (s) s->flashAmount = 0;
  _state->sprites.clear();
  _state->remaining = 0;
}

}  // namespace Engine
