/*
 * Assembles the veskel board from code: small builders add walls, pins, slots and buttons, and
 * BuildBoard sets the layer collisions, calls the builders and wires the pieces into a
 * VeskelController. World positions derive from BoardLayout and the constants here, measured from
 * the board's bottom centre, so colliders and pictures share the same numbers. A ball starts at
 * the drop point and falls through the pins towards the slots, and whatever comes out below them
 * rolls down the ramp to the exit sensor at the tube's foot. RegisterBoardTemplates has to run
 * first, because BuildBoard takes the ball from the template registry.
 */
#include "content/board/board_builder.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/art/palette.h"
#include "content/art/ui_parts.h"
#include "content/art/world_parts.h"
#include "content/board/board_art.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "ossikern/components/trigger_controller_2d.h"
#include "tamberlo/assets/template_registry.h"
#include "tamberlo/board/ball.h"
#include "tamberlo/board/destroy_ball_on_collision.h"
#include "tamberlo/board/drop_ball_button.h"
#include "tamberlo/board/tokens/item_controller.h"
#include "tamberlo/board/veskel_slot.h"
#include "tamberlo/board/veskel_slot_item.h"

namespace Quorvel::Tamberlo::Content {

namespace {

using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using World::Child;
using World::Draw;

// Thickness of the wall colliders and also of the border added to the panel picture, so both
// change together.
constexpr float kRim = 0.18f;
constexpr float kPinRadius = 0.07f;
// A ball is 0.32 across. With the default spacing, neighbours in a pin row leave 0.68 - 0.14 =
// 0.54 clear and staggered neighbours about 0.56 - 0.14 = 0.42, so it fits through; a larger ball
// or tighter spacing can jam.
constexpr float kBallRadius = 0.16f;
constexpr float kTubeOffset = 0.37f;  // from the frame's left edge to the tube's axis
// The ramp slopes gently enough, and the left wall ends high enough (0.8 over the ramp's top beneath it),
// that a token 0.5 across rolls under the dividers and the wall into the exit cup even when the board is
// shrunk to 0.8 between encounters and the tokens are not.
constexpr float kRampHigh = 0.9f, kRampLow = 0.35f, kCupFloor = 0.2f, kGapTop = 1.2f;

// Draw orders: the panel, then the slots, the board's pieces, balls, items in slots (their groups), tokens
// and the tube's glass over the tokens riding in it.
constexpr int kButtonsCanvasOrder = 10;
constexpr int kPanelOrder = -20, kSlotOrder = -5, kPieceOrder = 2, kBallOrder = 10, kTubeOrder = 400;

// The collider is centred on the object, so callers place the object at the middle of a wall, not
// at a corner.
void Box(SceneObject& o, Vector2 size, bool trigger = false) {
  o.AddComponentWith<Engine::BoxCollider2D>([&](Engine::BoxCollider2D& c) {
    c.SetSize(size);
    c.SetIsTrigger(trigger);
    c.SetFriction(0.1f);
  });
}

// Rewrites the rows of the four board layers, 11 to 14, against all 32 layers: on among
// themselves, off against the rest. The table belongs to the physics as a whole, not to one board.
void SetBoardCollisions() {
  const int layers[] = {BoardLayers::kPins, BoardLayers::kBalls, BoardLayers::kTokens, BoardLayers::kBoard};
  for (int board : layers) {
    for (int other = 0; other < 32; ++other) {
      const bool boardLayer = other >= BoardLayers::kPins && other <= BoardLayers::kBoard;
      Engine::Physics2D::SetLayerCollision(board, other, boardLayer);
    }
  }
  // Tokens pass through balls and pins but still meet each other and the board layer. These calls
  // must follow the loop, which has just switched the same pairs on.
  Engine::Physics2D::SetLayerCollision(BoardLayers::kBalls, BoardLayers::kTokens, false);
  Engine::Physics2D::SetLayerCollision(BoardLayers::kPins, BoardLayers::kTokens, false);
}

void BuildWalls(Engine::Transform* board, const BoardLayout& l) {
  const float hw = l.InnerWidth() / 2, top = l.InnerTop();
  SceneObject* walls = Child("Walls", board);
  auto wall = [&](const char* name, Vector2 center, Vector2 size) {
    Box(*Child(name, walls->GetTransform(), center, BoardLayers::kBoard), size);
  };
  // The left wall starts at kGapTop rather than at the foot, which leaves the opening into the
  // cup. By default it spans 1.2 to 8.63, while the right wall spans 0 to 8.63.
  wall("Left", {-hw - kRim / 2, (kGapTop + top + kRim) / 2}, {kRim, top + kRim - kGapTop});
  wall("Right", {hw + kRim / 2, (top + kRim) / 2}, {kRim, top + kRim});
  wall("Top", {0, top + kRim / 2}, {2 * hw + 2 * kRim, kRim});
  // The cup reaches two tube offsets beyond the frame, which puts the tube's axis in its middle:
  // by default -4.32 to -3.58 with the axis at -3.95.
  const float cupLeft = -hw - kRim - 2 * kTubeOffset;
  // The box is 0.2 thick and centred 0.1 below kCupFloor, so its upper face lies exactly at
  // kCupFloor. It runs on beneath the left wall, so no hole opens under the ramp's end.
  wall("CupFloor", {(cupLeft - hw) / 2, kCupFloor - 0.1f}, {-hw - cupLeft, 0.2f});
  wall("CupSide", {cupLeft - 0.05f, 0.6f}, {0.1f, 1.0f});

  // The ramp under the slots rolls everything to the exit cup on the left.
  SceneObject* ramp =
      Child("Ramp", walls->GetTransform(), {0, (kRampHigh + kRampLow) / 2}, BoardLayers::kBoard);
  // Rise per unit of width: 0.55 / 6.8, about 0.081 or 4.6 degrees by default.
  const float slope = (kRampHigh - kRampLow) / (2 * hw);
  const float half = 0.06f;
  ramp->AddComponentWith<Engine::PolygonCollider2D>([&](Engine::PolygonCollider2D& c) {
    const float mid = (kRampHigh + kRampLow) / 2;
    // Heights are relative to the ramp object, which sits at mid. The left end continues under the
    // wall by kRim at the same slope, so its upper edge finishes near 0.395, a step of almost 0.2
    // down to the cup floor.
    c.SetPoints({{-hw - kRim, kRampLow - mid - half - slope * kRim},
                 {hw, kRampHigh - mid - half},
                 {hw, kRampHigh - mid + half},
                 {-hw - kRim, kRampLow - mid + half - slope * kRim}});
    c.SetFriction(0);
  });
  // The collider's points already carry the slope, so only the picture is turned; turning the ramp
  // object itself would tilt the collider twice.
  SceneObject* rampArt = Child("Art", ramp->GetTransform());
  rampArt->GetTransform()->SetLocalEulerAngles({0, 0, std::atan(slope) * 57.29578f});
  Draw(*rampArt, Art::RampSprite(2 * hw + kRim), kPieceOrder);

  // A catch-all under everything, for anything that ever squeezes out.
  SceneObject* floor = Child("Floor", walls->GetTransform(), {0, -0.8f}, BoardLayers::kBoard);
  // Reaches two units past the inner walls on each side, so it also lies beneath the cup.
  Box(*floor, {2 * hw + 4, 0.2f});
  floor->AddComponent<DestroyBallOnCollision>();
}

void BuildPins(Engine::Transform* board, const BoardLayout& l) {
  SceneObject* pins = Child("Pins", board);
  const float hw = l.InnerWidth() / 2;
  for (int row = 0; row < l.pinRows; ++row) {
    // Rows shift a quarter spacing each way, so each row sits half a spacing off the next.
    const float shift = (row % 2 == 0 ? -0.25f : 0.25f) * l.pinSpacingX;
    const float y = l.FirstPinRow() + row * l.pinSpacingY;
    for (int col = 0; col < l.pinColumns; ++col) {
      // By default row 0 runs from -3.23 to 2.89 and row 1 from -2.89 to 3.23. The rows mirror
      // each other, so the narrow gap beside a wall changes sides from row to row.
      const float x = -hw + (col + 0.5f) * l.pinSpacingX + shift;
      SceneObject* pin = Child("Pin", pins->GetTransform(), {x, y}, BoardLayers::kPins);
      pin->AddComponentWith<Engine::CircleCollider2D>([](Engine::CircleCollider2D& c) {
        c.SetRadius(kPinRadius);
        c.SetBounciness(0.15f);
        c.SetFriction(0.05f);
      });
      Draw(*pin, Art::PinSprite(kPinRadius), kPieceOrder);
    }
  }
}

void BuildSlots(Engine::Transform* board, const BoardLayout& l) {
  SceneObject* row = Child("Slots", board);
  const float hw = l.InnerWidth() / 2, w = l.SlotWidth();
  const float height = l.SlotTop() - l.SlotBottom(), mid = (l.SlotTop() + l.SlotBottom()) / 2;
  for (int i = 0; i < l.numSlots; ++i) {
    const float x = -hw + (i + 0.5f) * w;
    SceneObject* slotObject = Child("Slot", row->GetTransform(), {x, mid}, BoardLayers::kBoard);
    // The sensor is half the basin's height, so a ball coming from above touches it with its
    // centre already below the slot's top: at about 2.44 against 2.5 by default.
    Box(*slotObject, {w - 0.24f, height * 0.5f}, true);
    SceneObject* look = Child("Look", slotObject->GetTransform());
    Draw(*look, Art::SlotSprite({w - 0.1f, height}), kSlotOrder);
    SceneObject* highlight = Child("Highlight", slotObject->GetTransform());
    Draw(*highlight, Art::SlotHighlightSprite({w - 0.1f, height}), kSlotOrder + 1);
    slotObject->AddComponentWith<VeskelSlot>([&](VeskelSlot& slot) {
      // The slot gets the picture's transform rather than its own, so moving or scaling the look
      // leaves the sensor as it is.
      slot.mainTransform = look->GetTransform();
      slot.selectHighlighting = highlight->GetTransform();
    });
  }
  // The outer slots are closed off by the walls, so posts stand only between slots: five slots
  // need four, the first at -3.4 + 1.36 = -2.04.
  for (int i = 1; i < l.numSlots; ++i) {
    SceneObject* post =
        Child("Divider", row->GetTransform(), {-hw + i * w, l.SlotBottom()}, BoardLayers::kBoard);
    post->AddComponentWith<Engine::BoxCollider2D>([&](Engine::BoxCollider2D& c) {
      c.SetSize({0.09f, height});
      c.SetOffset({0, height / 2});
    });
    // A round cap exactly as wide as the post, so a ball landing on top meets a curve instead of a
    // flat ledge it could balance on.
    post->AddComponentWith<Engine::CircleCollider2D>([&](Engine::CircleCollider2D& c) {
      c.SetRadius(0.045f);
      c.SetOffset({0, height});
      c.SetBounciness(0.3f);
    });
    Draw(*post, Art::DividerSprite(height), kPieceOrder);
  }
}

// The drop button (a round button with the refill ring and the "n/max" count) and the buy button (a pill
// with the price in coins), anchored to the lower corners of the screen just above the seam.
void BuildButtons(VeskelController& board, Engine::RectTransform* parent) {
  // The seam lies at 1056 on a canvas 1920 high, and both buttons take their height from it.
  constexpr float kSeam = 1920 * 0.55f;
  Engine::RectTransform* drop = Ui::Rect("DropButton", parent, {230, 230}, {-150, kSeam - 40}, {1, 0});
  Ui::Picture(drop, Art::RoundButtonSprite(Art::Palette::kPrimary), Engine::Color::White(), true);
  Engine::Image* ring = Ui::Picture(Ui::Rect("Ring", drop, {226, 226}), Art::RingSprite());
  ring->type = Engine::Image::Type::Filled;
  ring->fillMethod = Engine::Image::FillMethod::Radial360;
  ring->fillOrigin = 2;
  Engine::RectTransform* waiting = Ui::Rect("Waiting", drop, {184, 184}, {0, 4});
  Ui::Picture(waiting, Art::RoundButtonSprite(Art::Palette::kLocked));
  Engine::Text* count = Ui::Label(Ui::Rect("Count", drop, {200, 80}, {0, 18}), 64, Engine::Color::White(), 0);
  Engine::Text* caption =
      Ui::Label(Ui::Rect("Caption", drop, {200, 50}, {0, -44}), 38, Engine::Color::White(), 0);
  caption->text = "DROP";
  auto* button = drop->Object()->AddComponent<DropBallButton>();
  // While locked, the waiting face shows and the caption hides; the count is in neither list, so
  // this switch leaves it alone.
  button->SetParts({.hideWhenLocked = {caption->Object()}, .showWhenLocked = {waiting->Object()}});

  Engine::RectTransform* buy = Ui::Rect("BuyButton", parent, {260, 120}, {250, kSeam - 30}, {0, 0});
  Ui::Picture(buy, Art::PillButtonSprite(Art::Palette::kBuy), Engine::Color::White(), true);
  Ui::Picture(Ui::Rect("Coin", buy, {70, 70}, {-70, 2}), Art::CoinSprite());
  Engine::Text* cost = Ui::Label(Ui::Rect("Cost", buy, {140, 80}, {30, 2}), 60, Art::Palette::kOutline, 0);
  auto* buyButton = buy->Object()->AddComponent<Ossikern::UiElement>();

  // The controller reaches the buttons through these fields, so a part that is replaced above must
  // also be assigned here.
  board.dropButton = button;
  board.numDropsText = count;
  board.dropProgressImage = ring;
  board.buyDropButton = buyButton;
  board.buyDropCostText = cost;
}

}  // namespace

void RegisterBoardTemplates() {
  TemplateRegistry::Register("ball", [](SceneObject& root) {
    root.SetLayer(BoardLayers::kBalls);
    auto* body =
        root.AddComponentWith<Engine::Rigidbody2D>([](Engine::Rigidbody2D& b) { b.SetGravityScale(2.2f); });
    root.AddComponentWith<Engine::CircleCollider2D>([](Engine::CircleCollider2D& c) {
      c.SetRadius(kBallRadius);
      c.SetBounciness(0.15f);
      c.SetFriction(0.05f);
    });
    // The picture sits on a child that Ball receives as `main`, so changing the look's transform
    // does not touch the body and collider on the root.
    SceneObject* art = Child("Art", root.GetTransform());
    Draw(*art, Art::BallSprite(kBallRadius), kBallOrder);
    root.AddComponentWith<Ball>([&](Ball& ball) {
      ball.rb = body;
      ball.main = art->GetTransform();
    });
  });
  TemplateRegistry::Register("slot_item", [](SceneObject& root) {
    // The group sorts the tile and icon as one unit; their orders 0 and 1 count only inside it.
    auto* group = root.AddComponent<Engine::SortingGroup>();
    Draw(*Child("Tile", root.GetTransform()), Art::ItemTileSprite(), 0);
    SceneObject* icon = Child("Icon", root.GetTransform());
    icon->GetTransform()->SetLocalScale({1.1f, 1.1f, 1});
    // The icon starts without a sprite, and its renderer is handed to the item together with the
    // group.
    Engine::SpriteRenderer* image = Draw(*icon, nullptr, 1);
    root.AddComponentWith<VeskelSlotItem>([&](VeskelSlotItem& item) {
      item.data.spawnItem.id = "token_item";
      item.SetParts({group, image});
    });
  });
}

VeskelController* BuildBoard(SceneObject& parent, Engine::RectTransform* buttonsParent,
                             const BoardLayout& l) {
  SetBoardCollisions();
  const float hw = l.InnerWidth() / 2;
  SceneObject* root = Child("VeskelBoard", parent.GetTransform());
  SceneObject* boardMain = Child("BoardMain", root->GetTransform());
  Engine::Transform* board = boardMain->GetTransform();
  Draw(*Child("Panel", board), Art::BoardPanelSprite({2 * (hw + kRim), l.InnerTop() + kRim}), kPanelOrder);
  BuildWalls(board, l);
  BuildPins(board, l);
  BuildSlots(board, l);

  SceneObject* dropPoint = Child("DropPoint", board, {0, l.DropHeight()});
  Draw(*Child("Hopper", dropPoint->GetTransform(), {0, 0.15f}), Art::HopperSprite(), kPieceOrder + 1);

  const float tubeX = -hw - kRim - kTubeOffset;
  SceneObject* exit = Child("Exit", board, {tubeX, kCupFloor + 0.3f}, BoardLayers::kBoard);
  // By default the sensor spans 0.25 to 0.75 above the foot, just over the cup floor at 0.2, so a
  // token resting in the cup still overlaps it.
  Box(*exit, {2 * kTubeOffset - 0.1f, 0.5f}, true);
  auto* sensor = exit->AddComponent<Ossikern::TriggerController2D>();

  // The tube is a sibling of BoardMain, not a child, so shrinking or moving the board leaves it in
  // place.
  SceneObject* tubeMain = Child("TubeMain", root->GetTransform());
  const float tubeTop = l.InnerTop() + kRim + 0.3f;
  // The pipe starts 0.1 below the cup floor and by default is 8.73 high, so it ends at 8.83;
  // ExitStart at 8.93 sits just above its mouth.
  Draw(*Child("Tube", tubeMain->GetTransform(), {tubeX, kCupFloor - 0.1f}),
       Art::TubeSprite(tubeTop - kCupFloor), kTubeOrder);
  SceneObject* exitStart = Child("ExitStart", tubeMain->GetTransform(), {tubeX, tubeTop});

  // A null result leaves the controller without a default ball, and the rest of the board is still
  // built.
  auto* ballTemplate = TemplateRegistry::Get("ball");
  auto* controller = root->AddComponentWith<VeskelController>([&](VeskelController& c) {
    c.dropPoint = dropPoint->GetTransform();
    c.defaultBall = ballTemplate ? ballTemplate->GetComponent<Ball>() : nullptr;
    c.view = root;
    c.exitStart = exitStart->GetTransform();
    c.trigger = sensor;
    c.boardMain = board;
    c.tubeMain = tubeMain->GetTransform();
    c.maxDrops = 3;
    c.numDrops = 1;
    c.fillSpeed = 0.2f;
    c.buyDropBaseCost = 10;
    BuildButtons(
        c, buttonsParent ? buttonsParent : Ui::ScreenCanvas("BoardCanvas", nullptr, kButtonsCanvasOrder));
  });
  return controller;
}

}  // namespace Quorvel::Tamberlo::Content
