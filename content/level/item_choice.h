#pragma once
// The item choice as the "Level" scene places it: a dimmed view over the zoomed-in board, a frame that slides
// up with three offer cards, and the hint that points from the cards down to the slots.
#include "engine/ui/rect_transform.h"
#include "tamberlo/level/choice/select_item_controller.h"

namespace Quorvel::Tamberlo::Content {

// The offer card that the slot items name ("slot_select_button"); a later registration replaces the
// placeholder.
void RegisterItemChoiceTemplates();

// Builds the choice under `canvas` (the full-screen rectangle of a canvas laid out for 1080 x 1920, drawn
// above the board's buttons and the HUD) and returns its controller, whose object is left inactive until an
// encounter opens it. Slots are looked for on the layers of `slotLayerMask` (the board's layer).
SelectItemController* BuildItemChoice(Engine::RectTransform& canvas, int slotLayerMask);

}  // namespace Quorvel::Tamberlo::Content
