#pragma once
// Inside the engine: the pointer events of the current frame, for the UI event system.
#include <span>

#include "engine/core/math.h"

namespace Engine::Input::Internal {

enum class PointerEventKind { Down, Move, Up };

struct PointerEvent {
  PointerEventKind kind;
  Vector2 position;
};

// Gathers this frame's events once, at the first call of the frame's input phase.
void Update();
std::span<const PointerEvent> FrameEvents();

}  // namespace Engine::Input::Internal
