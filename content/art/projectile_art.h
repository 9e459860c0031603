#pragma once
// The shots' looks: each points along +x, so a shot turned to its flight direction shows its tip first.
#include <memory>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace Quorvel::Tamberlo::Content::Art {

// The knight throws a sword, the archer an arrow, the mage a bolt; the spitter spits a glob (its homing shot)
// and the charm casts embers.
enum class ShotKind { Sword, Arrow, Bolt, Glob, Ember };

// Shots draw over the fighters.
inline constexpr int kShotSortingOrder = 200;

std::shared_ptr<Engine::Sprite> ShotSprite(ShotKind kind);
// Adds the shot's look as a child "Art" of `root` and returns its sprite (the bolt, glob and ember glow).
Engine::Ref<Engine::SpriteRenderer> BuildShot(Engine::SceneObject& root, ShotKind kind);

}  // namespace Quorvel::Tamberlo::Content::Art
