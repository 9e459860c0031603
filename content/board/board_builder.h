#pragma once
// The veskel board as the "Level" scene places it: a framed panel of staggered pins over a row of slots, a
// ramp below them rolling into the exit cup at the foot of the tube, the tube up to the battle, and the drop
// and buy buttons over the board's top. World units are metres; the board stands on its bottom centre.
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "tamberlo/board/veskel_controller.h"

namespace Quorvel::Tamberlo::Content {

// The board's physics layers. They collide only among themselves, so the board can share the world with the
// battle; the level host pays pin coins for contacts on the pin layer.
struct BoardLayers {
  static constexpr int kPins = 11;
  static constexpr int kBalls = 12;
  static constexpr int kTokens = 13;
  static constexpr int kBoard = 14;  // walls, dividers, ramp, slots and the exit sensor
};

struct BoardLayout {
  int pinRows = 10;
  int pinColumns = 10;
  float pinSpacingX = 0.68f;
  float pinSpacingY = 0.45f;
  int numSlots = 5;  // one per slot item place

  float InnerWidth() const { return pinColumns * pinSpacingX; }
  float SlotWidth() const { return InnerWidth() / numSlots; }
  // Heights above the board's foot.
  float SlotBottom() const { return 1.6f; }
  float SlotTop() const { return SlotBottom() + 0.9f; }
  float FirstPinRow() const { return SlotTop() + 0.55f; }
  float LastPinRow() const { return FirstPinRow() + (pinRows - 1) * pinSpacingY; }
  float DropHeight() const { return LastPinRow() + 0.75f; }
  float InnerTop() const { return DropHeight() + 0.6f; }
};

// The ball, slot item and item token templates the board and its slot items name.
void RegisterBoardTemplates();

// Builds the board under `parent` and returns its controller; the level sets its drops and cost. The buttons
// go under `buttonsParent` (a rectangle of a canvas laid out for 1080 x 1920), else under a canvas of their
// own; they sit just above the seam at 55 % of the screen's height, where the board's top is when the board
// fills the lower part of a portrait view 16 units high.
VeskelController* BuildBoard(Engine::SceneObject& parent, Engine::RectTransform* buttonsParent = nullptr,
                             const BoardLayout& layout = {});

}  // namespace Quorvel::Tamberlo::Content
