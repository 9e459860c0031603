#pragma once
// The "Level" scene: the battle camera carrying the board and the charm, the follow and opening camera rigs,
// the environment's place (its scrolling background rows come with the level), the day and night light, the
// HUD, the item choice, and the level host with its clock, pool and stage machine (opening, encounter, chest,
// rest, spinning wheel, won and lost).
#include "engine/core/scene.h"
#include "tamberlo/level/level_controller.h"

namespace Quorvel::Tamberlo::Content {

// The view is 16 units high, the board fills its lower 55 % and the hero's feet stand this far above the
// seam between the battle and the board.
inline constexpr float kViewHalfHeight = 8;
inline constexpr float kSeamAboveViewBottom = 16 * 0.55f;
inline constexpr float kHeroAboveSeam = 1.2f;
inline constexpr float kHeroLeftOfCentre = 2;

void BuildLevelScene(Engine::Scene& scene);

}  // namespace Quorvel::Tamberlo::Content
