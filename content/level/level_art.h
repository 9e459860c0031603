#pragma once
// The pictures of the level scene itself: the background tile of the battle strip (sky, far and near hills,
// the ground the fighters walk on), seamless along x so copies line up.
#include <memory>

#include "engine/render/texture.h"

namespace Quorvel::Tamberlo::Content::Art {

// Tile size in world units; its pivot is the ground line, kBackgroundGroundDepth above its lower edge.
inline constexpr float kBackgroundTileWidth = 20;
inline constexpr float kBackgroundTileHeight = 8.5f;
inline constexpr float kBackgroundGroundDepth = 1.6f;

std::shared_ptr<Engine::Sprite> BackgroundTileSprite();

}  // namespace Quorvel::Tamberlo::Content::Art
