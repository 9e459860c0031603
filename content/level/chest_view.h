#pragma once
// The chest stage as the "Level" scene places it. Everything of the stage lies under its state's object,
// so it shows only while the stage is current: the chest scenery (moved ahead of the hero on entry), the
// camera rig that follows the hero, and a screen canvas of its own with the chest view (the Open button)
// and the reward view (a row of reward slots and Continue).
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "tamberlo/level/stages/level_chest_state.h"

namespace Quorvel::Tamberlo::Content {

// Builds the state on a new child "ChestState" of the stage machine's object, inactive until the machine
// enters it. The rig takes its framing (size, offset, damping) from `mainRig`, the level's follow camera,
// when one is given, at a priority above it. Returns the state for the host's `chestState`.
LevelChestState* BuildChestStage(Engine::SceneObject& stateMachine,
                                 const Engine::CameraRig* mainRig = nullptr);

}  // namespace Quorvel::Tamberlo::Content
