#include "engine/input/input.h"

#include <SDL.h>

#include <vector>

#include "engine/ui/event_system.h"
#include "engine/input/internal/input_internal.h"
#include "engine/render/screen.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace Engine::Input {
namespace {

using Internal::PointerEvent;
using Internal::PointerEventKind;

class InputSystem : public System {
 public:
  std::vector<PointerEvent> injected;
  std::vector<PointerEvent> frame;
  std::vector<PointerEvent> raw;  // kept between frames: pointer input allocates nothing in steady play
  int updatedFrame = -1;
  bool held = false;
  bool pressed = false;
  bool released = false;
  Vector2 position;

  void OnInput() override { Internal::Update(); }
  void OnReset() override { *this = InputSystem(); }
};

bool g_quitRequested = false;  // outlives the world: a reset on the way out must not hide it

InputSystem& S() {
  static InputSystem s;
  // The pointer is read to drive the UI: bring up the event system with it.
  static const bool registered = (World::AddSystem(&s), EventSystem::Instance(), true);
  (void)registered;
  return s;
}

// SDL counts rows from the top of the window; we count from the bottom.
Vector2 FromSdl(int x, int y) {
  return {static_cast<float>(x), static_cast<float>(Screen::Height() - 1 - y)};
}

// Input owns SDL's event queue and empties it each frame, so that events nobody reads (finger motion,
// keys) never fill it. Touches arrive as SDL's mouse emulation of the first finger, already in the
// renderer's logical pixels; the renderer's own watchers see window events as they are queued.
void PollSdl(std::vector<PointerEvent>& out) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      g_quitRequested = true;
    } else if (e.type == SDL_MOUSEMOTION) {
      out.push_back({PointerEventKind::Move, FromSdl(e.motion.x, e.motion.y)});
    } else if ((e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) &&
               e.button.button == SDL_BUTTON_LEFT) {
      const auto kind = e.type == SDL_MOUSEBUTTONDOWN ? PointerEventKind::Down : PointerEventKind::Up;
      out.push_back({kind, FromSdl(e.button.x, e.button.y)});
    }
  }
}

}  // namespace

void Internal::Update() {
  InputSystem& s = S();
  if (s.updatedFrame == Time::FrameCount()) return;
  s.updatedFrame = Time::FrameCount();
  std::vector<PointerEvent>& raw = s.raw;
  raw.clear();
  PollSdl(raw);
  raw.insert(raw.end(), s.injected.begin(), s.injected.end());
  s.injected.clear();
  s.frame.clear();
  s.pressed = s.released = false;
  for (const PointerEvent& e : raw) {
    // A press while held or a release while up (focus lost in between) is dropped, so the frame's events
    // always alternate down and up.
    if (e.kind == PointerEventKind::Down) {
      if (s.held) continue;
      s.pressed = s.held = true;
    } else if (e.kind == PointerEventKind::Up) {
      if (!s.held) continue;
      s.released = true;
      s.held = false;
    }
    s.position = e.position;
    s.frame.push_back(e);
  }
}

std::span<const PointerEvent> Internal::FrameEvents() {
  return S().frame;
}

bool QuitRequested() {
  S();
  return g_quitRequested;
}
bool PointerHeld() {
  return S().held;
}
bool PointerPressedThisFrame() {
  return S().pressed;
}
bool PointerReleasedThisFrame() {
  return S().released;
}
Vector2 PointerPosition() {
  return S().position;
}

void InjectPointerDown(Vector2 screenPos) {
  S().injected.push_back({PointerEventKind::Down, screenPos});
}
void InjectPointerMove(Vector2 screenPos) {
  S().injected.push_back({PointerEventKind::Move, screenPos});
}
void InjectPointerUp(Vector2 screenPos) {
  S().injected.push_back({PointerEventKind::Up, screenPos});
}

}  // namespace Engine::Input
