#pragma once
// The size of the screen the game draws to, in pixels (the window's logical size, or the off-screen target),
// and how world units land on it.
#include "engine/core/math.h"

namespace Engine {

// World units to screen pixels (origin at the lower left): screen = world × scale + offset.
struct ScreenMapping {
  float scale = 1;
  Vector2 offset;
  Vector2 ToScreen(Vector2 world) const { return world * scale + offset; }
  Vector2 ToWorld(Vector2 screen) const { return (screen - offset) / scale; }
};

}  // namespace Engine

namespace Engine::Screen {

int Width();
int Height();
// The renderer sets it when it opens; tests without a renderer may set another size (1080 × 1920 by default).
void SetSize(int width, int height);

}  // namespace Engine::Screen
