#pragma once
// The size of the screen the game draws to, in pixels (the window's logical size, or the off-screen target).

namespace Engine::Screen {

int Width();
int Height();
// The renderer sets it when it opens; tests without a renderer may set another size (1080 × 1920 by default).
void SetSize(int width, int height);

}  // namespace Engine::Screen
