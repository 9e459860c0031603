#pragma once
// The world-side pieces the builders share: plain children placed in their parent's space and the sprites
// drawn on them.
#include <memory>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace Quorvel::Tamberlo::Content::World {

// A child of `parent` at `at` in its space, on the physics and camera layer `layer`.
Engine::SceneObject* Child(const char* name, Engine::Transform* parent, Engine::Vector2 at = {},
                           int layer = 0);
Engine::SpriteRenderer* Draw(Engine::SceneObject& o, std::shared_ptr<Engine::Sprite> sprite, int order);

}  // namespace Quorvel::Tamberlo::Content::World
