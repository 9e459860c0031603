#pragma once
// The tokens that ride the tube up to the hero: the freeze crystal, the vampire drop, the armor shield, and
// the item token's small glowing orb.
#include <memory>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace Quorvel::Tamberlo::Content::Art {

enum class TokenKind { Freeze, Vampire, Armor, Item };

// Tokens draw over the fighters and their shots.
inline constexpr int kTokenSortingOrder = 300;

std::shared_ptr<Engine::Sprite> TokenSprite(TokenKind kind);
// Adds the token's look, with a soft glow in its colour, as a child "Art" of `root`; returns its sprite.
Engine::Ref<Engine::SpriteRenderer> BuildToken(Engine::SceneObject& root, TokenKind kind);

}  // namespace Quorvel::Tamberlo::Content::Art
