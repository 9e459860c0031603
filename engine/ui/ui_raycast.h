#pragma once
// Which UI is under a screen point: the raycast the event system asks.
#include <vector>

#include "engine/core/math.h"

namespace Engine {

class SceneObject;

// The objects of raycast-target graphics under a screen point (pixels, origin at the lower left), topmost
// first: later-drawn canvases first, and within a canvas later-drawn graphics first. Graphics on inactive
// objects, under a canvas group that blocks no raycasts, or outside their rect masks are passed over.
// Layout is as of the last update (what the player saw).
void UiRaycastAll(Vector2 screenPos, std::vector<SceneObject*>& hitsTopmostFirst);

}  // namespace Engine
