#pragma once
// The camera rig of a stage that reframes the battle: it starts from the level's follow rig and takes over
// from it while the stage is on.
#include "engine/render/camera.h"

namespace Quorvel::Tamberlo::Content {

// Frames as `mainRig` does, one priority above it; without a main rig the rig keeps its own framing.
inline void FrameAsMainRig(Engine::CameraRig& rig, const Engine::CameraRig* mainRig) {
  if (!mainRig) return;
  rig.orthographicSize = mainRig->orthographicSize;
  rig.followOffset = mainRig->followOffset;
  rig.damping = mainRig->damping;
  rig.priority = mainRig->priority + 1;
}

}  // namespace Quorvel::Tamberlo::Content
