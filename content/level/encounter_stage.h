#pragma once
// The encounter stage as the "Level" scene places it: the state on its own child of the stage machine, with
// the stage's scenery root holding where the hero stands and where the monsters appear.
#include "engine/core/object.h"
#include "tamberlo/board/veskel_controller.h"
#include "tamberlo/level/stages/level_encounter_state_controller.h"

namespace Quorvel::Tamberlo::Content {

// Where the hero fights and where the monsters appear, along x from the stage's point.
inline constexpr float kEncounterSpawnDistance = 5.5f;

// Adds the state on a new child "Encounter" of `stateMachine`; the object is left for the machine to switch.
LevelEncounterStateController* BuildEncounterStage(Engine::Transform& stateMachine, VeskelController* board);

}  // namespace Quorvel::Tamberlo::Content
