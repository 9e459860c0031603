#pragma once
// The pictures of the veskel board: the framed panel, pins, balls, slot basins with their highlight, slot
// dividers, the ramp, the hopper over the drop point, the tube, and the drop and buy buttons. Each is drawn
// once and shared.
#include <memory>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace Quorvel::Tamberlo::Content::Art {

// World pictures of the board are drawn at this density; the board reads sharp at about 120 screen pixels
// per unit.
inline constexpr float kBoardPixelsPerUnit = 128;

// The panel behind everything, `size` world units with its rim; pivot at the bottom centre.
std::shared_ptr<Engine::Sprite> BoardPanelSprite(Engine::Vector2 size);
// The cabinet the board stands in, `size` units (the view's width, up to the seam): rails along the top and
// the sides over a dark backing with a faint pin lattice, so the margins beside and below the board read as
// one machine. Pivot at the bottom centre.
std::shared_ptr<Engine::Sprite> BoardBaySprite(Engine::Vector2 size);
std::shared_ptr<Engine::Sprite> PinSprite(float radius);
std::shared_ptr<Engine::Sprite> BallSprite(float radius);
// A basin `size` units wide and high, open at the bottom, and the glow shown while it is chosen.
std::shared_ptr<Engine::Sprite> SlotSprite(Engine::Vector2 size);
std::shared_ptr<Engine::Sprite> SlotHighlightSprite(Engine::Vector2 size);
// A divider post `height` units high; pivot at its bottom.
std::shared_ptr<Engine::Sprite> DividerSprite(float height);
// A bar `length` units long, centred, to be turned along the ramp.
std::shared_ptr<Engine::Sprite> RampSprite(float length);
std::shared_ptr<Engine::Sprite> HopperSprite();
// The tile an item placed in a slot sits on.
std::shared_ptr<Engine::Sprite> ItemTileSprite();
// A glass pipe `height` units high with a mouth at the top; pivot at its bottom.
std::shared_ptr<Engine::Sprite> TubeSprite(float height);

// Interface pictures, stretched over their rectangles.
std::shared_ptr<Engine::Sprite> RoundButtonSprite(Engine::Color color);
std::shared_ptr<Engine::Sprite> RingSprite();
std::shared_ptr<Engine::Sprite> PillButtonSprite(Engine::Color color);
std::shared_ptr<Engine::Sprite> CoinSprite();

}  // namespace Quorvel::Tamberlo::Content::Art
