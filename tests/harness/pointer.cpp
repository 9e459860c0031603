// The harness's pointer, apart from the rest of it: the programs that never press (the fuzz loop, the
// allocation counts) link the harness without GoogleTest's assertions.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "harness/harness.h"

namespace Testing {

namespace {

bool OnScreen(Engine::Vector2 p) {
  const bool inside = p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(Engine::Screen::Width()) &&
                      p.y < static_cast<float>(Engine::Screen::Height());
  if (!inside)
    ADD_FAILURE() << "The pointer at " << p.ToString() << " is outside the " << Engine::Screen::Width()
                  << " x " << Engine::Screen::Height() << " screen: no finger presses there";
  return inside;
}

}  // namespace

void PointerDown(Engine::Vector2 screenPos) {
  if (OnScreen(screenPos)) Engine::Input::InjectPointerDown(screenPos);
}
void PointerMove(Engine::Vector2 screenPos) {
  if (OnScreen(screenPos)) Engine::Input::InjectPointerMove(screenPos);
}
void PointerUp(Engine::Vector2 screenPos) {
  if (OnScreen(screenPos)) Engine::Input::InjectPointerUp(screenPos);
}

void Harness::Click(Engine::Vector2 screenPos) {
  PointerDown(screenPos);
  Step();
  PointerUp(screenPos);
  Step();
}

void Harness::Drag(Engine::Vector2 from, Engine::Vector2 to, int steps) {
  PointerDown(from);
  Step();
  for (int i = 1; i <= steps; ++i) {
    PointerMove(Engine::Vector2::Lerp(from, to, static_cast<float>(i) / steps));
    Step();
  }
  PointerUp(to);
  Step();
}

}  // namespace Testing
