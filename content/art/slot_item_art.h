#pragma once
// The slot items' pictures: each drawn on a round tinted plate, sharp in the menus' large tiles and 0.64
// units across in a board slot.
#include <memory>

#include "engine/render/texture.h"

namespace Quorvel::Tamberlo::Content::Art {

enum class SlotItemIcon { Sword, Frost, Storm, Pouch, Fang, Shield, Pins };

inline constexpr int kSlotItemIconPixels = 192;
inline constexpr float kSlotItemIconWorldSize = 0.64f;

// Drawn anew on every call: the registry keeps the one it asked for.
std::shared_ptr<Engine::Sprite> DrawSlotItemIcon(SlotItemIcon icon);

}  // namespace Quorvel::Tamberlo::Content::Art
