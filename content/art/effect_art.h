#pragma once
// The looks of the short effects: the critical hit's star, ring and sparks, and the lightning's bolt and
// the flash at its foot. Bright cores with soft glows in the feedback colours.
#include <memory>

#include "engine/render/texture.h"

namespace Quorvel::Tamberlo::Content::Art {

// Critical hits burst orange; lightning sparks yellow.
enum class EffectKind { Star, Ring, CriticalSpark, Bolt, BoltFlash, LightningSpark };

// Effects draw over the fighters, their shots and the tokens.
inline constexpr int kEffectSortingOrder = 400;

// Star, ring and flash are centred; sparks point along +x from their tail; the bolt's pivot is its foot.
std::shared_ptr<Engine::Sprite> EffectSprite(EffectKind kind);

}  // namespace Quorvel::Tamberlo::Content::Art
