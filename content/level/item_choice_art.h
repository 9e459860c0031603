#pragma once
// The pictures of the item choice: the sliding frame, the offer card with its icon well and duration pill,
// and the hint's pointing arrow. Each is drawn once at its canvas size and shared.
#include <memory>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace Quorvel::Tamberlo::Content::Art {

// Canvas sizes (reference pixels) the pictures are drawn at.
inline constexpr Engine::Vector2 kChoiceFrameSize{1040, 730};
inline constexpr Engine::Vector2 kOfferCardSize{316, 560};
inline constexpr Engine::Vector2 kIconWellSize{170, 170};
inline constexpr Engine::Vector2 kDurationPillSize{170, 58};
inline constexpr Engine::Vector2 kHintArrowSize{120, 170};
// The height of the card's footer (where the duration pill sits) above the card's bottom edge.
inline constexpr float kCardFooterY = 62;

// The frame in a left (0) and a right (1) half: drawn whole, one large quad comes out shifted by the
// software renderer.
std::shared_ptr<Engine::Sprite> ChoiceFrameSprite(int half);
std::shared_ptr<Engine::Sprite> OfferCardSprite();
std::shared_ptr<Engine::Sprite> IconWellSprite();
std::shared_ptr<Engine::Sprite> DurationPillSprite();
std::shared_ptr<Engine::Sprite> HintArrowSprite();

}  // namespace Quorvel::Tamberlo::Content::Art
