/*
 * Two helpers the builders chain: Child makes an empty object under a parent, and Draw puts a
 * sprite with its sorting order on it.
 */
#include "content/art/world_parts.h"

namespace Quorvel::Tamberlo::Content::World {

Engine::SceneObject* Child(const char* name, Engine::Transform* parent, Engine::Vector2 at, int layer) {
  Engine::SceneObject* o = Engine::SceneObject::Create(name, parent);
  // Depth is 0 here; Draw sets the order separately.
  o->GetTransform()->SetLocalPosition({at.x, at.y, 0});
  o->SetLayer(layer);
  return o;
}

Engine::SpriteRenderer* Draw(Engine::SceneObject& o, std::shared_ptr<Engine::Sprite> sprite, int order) {
  return o.AddComponentWith<Engine::SpriteRenderer>([&](Engine::SpriteRenderer& s) {
    s.sprite = std::move(sprite);
    s.sortingOrder = order;
  });
}

}  // namespace Quorvel::Tamberlo::Content::World
