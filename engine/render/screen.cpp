#include "engine/render/screen.h"

#include <algorithm>

namespace Engine::Screen {
namespace {
int gWidth = 1080;
int gHeight = 1920;
}  // namespace

int Width() {
  return gWidth;
}
int Height() {
  return gHeight;
}
void SetSize(int width, int height) {
  gWidth = std::max(1, width);
  gHeight = std::max(1, height);
}

}  // namespace Engine::Screen
