#pragma once
// The primary pointer (mouse, or the first finger on a touch screen) in screen pixels, origin at the lower
// left. SDL's events and injected ones are taken at the start of each frame's input phase.
#include "engine/core/math.h"

namespace Engine::Input {

// The primary button is down (or a finger touches).
bool PointerHeld();
// A press or a release happened in this frame's input phase.
bool PointerPressedThisFrame();
bool PointerReleasedThisFrame();
// Where the pointer was last seen.
Vector2 PointerPosition();

// The player asked to close the window (or the process got an interrupt through SDL).
bool QuitRequested();

// Pointer events for tests and tools, applied in order at the next frame's input phase.
void InjectPointerDown(Vector2 screenPos);
void InjectPointerMove(Vector2 screenPos);
void InjectPointerUp(Vector2 screenPos);

}  // namespace Engine::Input
