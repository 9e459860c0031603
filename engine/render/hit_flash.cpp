#include "engine/render/hit_flash.h"

#include "engine/render/sprite_renderer.h"
#include "engine/core/time.h"

namespace Engine {
namespace {

// The sprites on active objects from `o` down, into the flash's own list: fighters flash on every hit, so
// no list is made per flash.
void Collect(const SceneObject& o, std::vector<Ref<SpriteRenderer>>& out) {
  for (const auto& c : o.Components())
    if (auto* s = Detail::As<SpriteRenderer>(c.get()); s && !s->IsDestroyed()) out.emplace_back(s);
  for (Transform* child : o.GetTransform()->Children())
    if (child->Object()->ActiveSelf() && !child->Object()->IsDestroyed()) Collect(*child->Object(), out);
}

size_t CountSprites(const SceneObject& o) {
  size_t n = 0;
  for (const auto& c : o.Components()) n += Detail::As<SpriteRenderer>(c.get()) != nullptr;
  for (Transform* child : o.GetTransform()->Children()) n += CountSprites(*child->Object());
  return n;
}

}  // namespace

// Copies are made while loading: room for every sprite of the original, so the first flash takes none.
HitFlash::HitFlash(const HitFlash& o) : Component(o), duration(o.duration) {
  _state->sprites.reserve(CountSprites(*o.Object()));
}

void HitFlash::Flash() {
  Restore();
  if (!Object()->IsDestroyed() && Object()->ActiveInHierarchy()) Collect(*Object(), _state->sprites);
  for (auto& s : _state->sprites) s->flashAmount = 1;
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
