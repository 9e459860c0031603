#pragma once
// The rest stage as the "Level" scene places it: under the state's object the camp (campfire, tent and the
// hero's resting place, moved ahead of the hero on entry) and a screen canvas of its own with the choice
// panel of two buttons; the camera rig that frames the rest goes under `world`, since the state turns it on
// and off itself.
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "tamberlo/level/stages/level_rest_state.h"

namespace Quorvel::Tamberlo::Content {

// Builds the state on a new child "RestState" of the stage machine's object, inactive until the machine
// enters it, healing 30 % of maximum health or adding 20 % of the base maximum. The rig goes under `world`
// (the scene's root when none), off; it takes its framing from `mainRig`, the level's follow camera, when one
// is given, shifted to centre the camp, at a priority above it. Returns the state for the host's `restState`.
LevelRestState* BuildRestStage(Engine::SceneObject& stateMachine, Engine::Transform* world = nullptr,
                               const Engine::CameraRig* mainRig = nullptr);

}  // namespace Quorvel::Tamberlo::Content
