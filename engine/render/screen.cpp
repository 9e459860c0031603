#include "engine/render/screen.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/render.h"

namespace Engine::Screen {
namespace {
constexpr int kDefaultWidth = 1080;
constexpr int kDefaultHeight = 1920;
int gWidth = kDefaultWidth;
int gHeight = kDefaultHeight;
// Back to the open renderer's size, or the default without one.
[[maybe_unused]] const bool kReset = World::OnReset([] {
  const Renderer* r = Renderer::Current();
  SetSize(r ? r->Width() : kDefaultWidth, r ? r->Height() : kDefaultHeight);
});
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
