/*
 * Builds the level scene in code: camera and rigs, board, HUD, item choice, tutorial mask, and the
 * LevelController with its state machine. BuildLevelScene runs the helpers in order and hands the
 * parts they return to the controller, which is the point where they all meet. The controller's
 * object stays inactive while it is being wired and is activated in the last step. The preparation
 * calls have fixed places too: the templates are asked for at the very start, the copies once the
 * pool, the HUD's templates and the board exist.
 */
#include "content/level/level_scene.h"

#include "content/art/palette.h"
#include "content/art/ui_parts.h"
#include "content/art/world_parts.h"
#include "content/board/board_art.h"
#include "content/board/board_builder.h"
#include "content/hud/hud.h"
#include "content/hud/hud_art.h"
#include "content/level/chest_view.h"
#include "content/level/encounter_stage.h"
#include "content/level/item_choice.h"
#include "content/level/level_preparation.h"
#include "content/level/rest_view.h"
#include "content/sounds/scene_music.h"
#include "engine/render/camera.h"
#include "engine/render/light2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "ossikern/pool/pool_manager.h"
#include "ossikern/state/state_machine_controller.h"
#include "ossikern/time/time_controller.h"
#include "ossikern/ui/canvas/canvas_helper.h"
#include "ossikern/ui/canvas/main_camera.h"
#include "ossikern/ui/over_head_ui.h"
#include "ossikern/ui/overlay/mask_overlay.h"
#include "tamberlo/assets/template_registry.h"
#include "tamberlo/board/ball.h"
#include "tamberlo/level/end/level_completed_state.h"
#include "tamberlo/level/end/level_failed_state.h"
#include "tamberlo/level/stages/level_spinning_wheel_state.h"
#include "tamberlo/level/stages/level_start_state.h"

namespace Quorvel::Tamberlo::Content {

namespace {

using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;
namespace Palette = Art::Palette;
namespace Parts = Ui;

// The orders rise from the HUD to the end screens, with gaps between them. The board's buttons
// take kHudCanvasOrder + 5, which is 10, so a new canvas has to keep clear of that value too.
constexpr int kHudCanvasOrder = 5;
constexpr int kItemChoiceCanvasOrder = 30;
constexpr int kTutorialCanvasOrder = 35;
constexpr int kEndCanvasOrder = 50;

// The position is local to the parent; without a parent it is the place in the world.
SceneObject* Node(const char* name, Engine::Transform* parent = nullptr, Engine::Vector3 at = {}) {
  SceneObject* o = SceneObject::Create(name, parent);
  o->GetTransform()->SetLocalPosition(at);
  return o;
}

// The camera centre sits below the hero's feet so that the feet stand just above the board's top edge.
Vector2 FollowOffset() {
  // The feet stand at centre - kViewHalfHeight + kSeamAboveViewBottom + kHeroAboveSeam, so the
  // centre's offset from the feet is the same sum with its signs turned. Changing any of the three
  // constants moves both camera rigs and the camera's starting place together.
  return {kHeroLeftOfCentre, kViewHalfHeight - kSeamAboveViewBottom - kHeroAboveSeam};
}

Engine::Camera* BuildCamera() {
  SceneObject* eye = Node("MainCamera", nullptr, {0, 0, -10});
  // Starts the camera where a rig following a hero at the origin would hold it. Its z of -10
  // matters to its children: a child at local z 10, such as the board, lies in the world's z = 0
  // plane, and the cabinet at 11 lies one unit behind it.
  eye->GetTransform()->SetPosition({FollowOffset().x, FollowOffset().y, -10});
  eye->AddComponent<Ossikern::MainCamera>();
  return eye->AddComponentWith<Engine::Camera>([](Engine::Camera& c) {
    c.isMain = true;
    c.orthographicSize = kViewHalfHeight;
    c.backgroundColor = Palette::kOutline;  // beside the board's panel
  });
}

// Both rigs get the same view size and follow offset, so a change from one to the other moves the
// view without zooming.
Engine::CameraRig* BuildRig(const char* name, int priority, Vector2 at = {}) {
  SceneObject* o = Node(name, nullptr, {at.x, at.y, 0});
  return o->AddComponentWith<Engine::CameraRig>([priority](Engine::CameraRig& rig) {
    rig.orthographicSize = kViewHalfHeight;
    rig.followOffset = FollowOffset();
    rig.damping = {0.35f, 0};
    rig.priority = priority;
    rig.blendTime = 1;
  });
}

// The bar over each fighter: a trough, the trailing strip and the health fill, with the armor beside it.
Ossikern::OverHeadUI* BuildOverHeadTemplate(Engine::Transform* parent) {
  constexpr Vector2 kBar{150, 26};
  RectTransform* root = Parts::Rect("OverHeadBar", parent, {200, 40}, {}, {0, 0});
  // Stays inactive because it is only the pattern for the fighters' bars; left active, it would
  // show on the HUD canvas as a bar that belongs to nobody.
  root->Object()->SetActive(false);
  RectTransform* main = Parts::Rect("Main", root, {200, 40});
  RectTransform* bar = Parts::Rect("HealthBar", main, kBar);
  Engine::Image* trough = Parts::Picture(bar, Art::BarTrough(int(kBar.x), int(kBar.y)));
  auto filled = [bar, kBar](const char* name, Engine::Color color) {
    Engine::Image* image =
        Parts::Picture(Parts::Rect(name, bar, kBar), Art::BarFill(int(kBar.x), int(kBar.y), color));
    // A filled image is cut off along its width instead of being squeezed, so the bar's rounded
    // art keeps its shape at any health.
    image->type = Engine::Image::Type::Filled;
    image->fillMethod = Engine::Image::FillMethod::Horizontal;
    return image;
  };
  // The order of creation is the order of drawing: the trail lies over the trough and under the
  // fill, so it shows only where it reaches further than the fill, and the frame covers the edges
  // of both.
  Engine::Image* trail = filled("Trail", Engine::Color::White());
  Engine::Image* fill = filled("Fill", Palette::kDamage);
  Parts::Picture(Parts::Rect("Frame", bar, kBar), Art::BarFrame(int(kBar.x), int(kBar.y)));
  // At -110 with a width of 64, the armor spans -142 to -78, just left of the bar, whose edge is
  // at -75. It therefore reaches beyond the 200-wide root, whose left edge is at -100.
  RectTransform* armor = Parts::Rect("Armor", main, {64, 40}, {-110, 0});
  Parts::Picture(Parts::Rect("Shield", armor, {40, 40}), Art::HudIconPicture(Art::HudIcon::Shield, 40));
  Engine::Text* armorText = Parts::Label(Parts::Rect("Value", armor, {60, 40}, {0, -2}), 36);
  return root->Object()->AddComponentWith<Ossikern::OverHeadUI>([&](Ossikern::OverHeadUI& ui) {
    ui.main = main;
    ui.healthBar = bar;
    ui.baseImage = trough;
    // One image serves as both the fill and the part that is coloured.
    ui.fillImage = fill;
    ui.fillImageColorImage = fill;
    ui.tweenImage = trail;
    ui.armorPart = armor->Object();
    ui.armorText = armorText;
  });
}

// The totals' panel of an end screen: its title, the stage reached, the coins and gems, and Continue.
void BuildTotals(LevelEndState& state, RectTransform* screen, const char* title, Engine::Color titleColor) {
  // The last argument makes the sheet take presses, so the game beneath an end screen cannot be
  // pressed through it.
  Parts::Picture(Parts::Fill("Dim", screen), nullptr, Palette::kOutline.WithAlpha(0.8f), true);
  RectTransform* panel = Parts::Rect("Panel", screen, {760, 800}, {0, 80});
  Parts::Panel(panel);
  Parts::Label(Parts::Rect("Title", panel, {760, 150}, {0, 290}), 112, titleColor)->text = title;
  // Captions in one column from the left edge, numbers in one column to the right edge; a row lays out its
  // icon and number from the right, so the icon keeps beside the number however wide it grows.
  auto row = [panel](const char* name, float y, std::shared_ptr<Engine::Sprite> icon, Engine::Color color) {
    // Anchor and pivot are the same point in each column, so a rect's own edge sits on the line's
    // edge and a change of width grows inwards. The 600-wide line leaves 80 on each side of the
    // 760-wide panel.
    constexpr Vector2 kLeft{0, 0.5f}, kRight{1, 0.5f};
    RectTransform* line = Parts::Rect(name, panel, {600, 120}, {0, y});
    Engine::Text* caption = Parts::Label(Parts::Rect("Caption", line, {300, 110}, {}, kLeft, kLeft), 60);
    caption->text = name;
    caption->alignment = Engine::TextAnchor::MiddleLeft;
    RectTransform* amount = Parts::Rect("Amount", line, {300, 110}, {}, kRight, kRight);
    amount->Object()->AddComponentWith<Engine::HorizontalLayoutGroup>([](Engine::HorizontalLayoutGroup& g) {
      g.childAlignment = Engine::TextAnchor::MiddleRight;
      g.spacing = 18;
      g.childControlWidth = true;
      g.childForceExpandWidth = false;
      g.childForceExpandHeight = false;
    });
    if (icon) {
      RectTransform* iconRect = Parts::Rect("Icon", amount, {84, 84});
      Parts::Picture(iconRect, std::move(icon));
      // The group controls its children's widths, so the icon has to state the 84 it wants.
      iconRect->Object()->AddComponentWith<Engine::LayoutElement>(
          [](Engine::LayoutElement& e) { e.preferredWidth = 84; });
    }
    // The width of 0 is only a start, as the group sets it from the text. A number 120 wide fills
    // the last 120 pixels before the right edge, and the icon then lies between 138 and 222 from
    // that edge.
    Engine::Text* value = Parts::Label(Parts::Rect("Value", amount, {0, 110}), 76, color);
    value->alignment = Engine::TextAnchor::MiddleRight;
    value->text = "0";
    return value;
  };
  // The row's name is both the object's name and the visible caption, so renaming a row changes
  // what the player reads. The first row has no icon, and its number goes to daysText.
  state.daysText = row("Stages", 150, nullptr, Engine::Color::White());
  state.coinsText = row("Coins", 10, TemplateRegistry::GetSprite("icon_coin"), Palette::kCoin);
  state.gemsText = row("Gems", -130, TemplateRegistry::GetSprite("icon_gem"), Palette::kGem);
  state.continueButton =
      Parts::PillButton("ContinueButton", panel, {600, 170}, {0, -285}, Palette::kPrimary, "CONTINUE", 64)
          .element;
}

// The drop tutorial's dark screen: four dark sheets around the hole, so the hole itself lets presses through
// to the drop button beneath it.
void BuildDropTutorialMask() {
  RectTransform* canvas = Parts::ScreenCanvas("TutorialCanvas", nullptr, kTutorialCanvasOrder);
  RectTransform* dark = Parts::Fill("Dark", canvas);
  // Anchored to the canvas's lower left corner, so its position is measured from there.
  RectTransform* hole = Parts::Rect("Hole", dark, {200, 200}, {}, {0, 0});
  constexpr float kFar = 6000;
  struct Sheet {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, size;
  } sheets[] = {
      {"Above", {0, 1}, {1, 1}, {0.5f, 0}, {2 * kFar, kFar}},
      {"Below", {0, 0}, {1, 0}, {0.5f, 1}, {2 * kFar, kFar}},
      {"Left", {0, 0}, {0, 1}, {1, 0.5f}, {kFar, 0}},
      {"Right", {1, 0}, {1, 1}, {0, 0.5f}, {kFar, 0}},
  };
  // The sheets are children of the hole and anchored to its edges, so they follow when it moves or
  // changes size. A size of 0 along a stretched side means the hole's own length: Left and Right
  // are as tall as the hole, while Above and Below are 12000 wider. The four therefore meet
  // without overlapping, which at this alpha would show as darker patches.
  for (const Sheet& s : sheets) {
    RectTransform* sheet = Parts::Rect(s.name, hole, s.size);
    sheet->anchorMin = s.anchorMin;
    sheet->anchorMax = s.anchorMax;
    sheet->pivot = s.pivot;
    Parts::Picture(sheet, nullptr, Palette::kOutline.WithAlpha(0.75f), true);
  }
  canvas->Object()->AddComponentWith<Ossikern::MaskOverlay>([&](Ossikern::MaskOverlay& m) {
    m.canvasHelper = canvas->Object()->GetComponent<Ossikern::CanvasHelper>();
    m.maskOverlay = dark->Object();
    m.mask = hole;
  });
}

// The totals go under a separate view node inside the canvas, and the state is given that node
// along with the texts and the button.
LevelCompletedState* BuildCompletedState(Engine::Transform* machine) {
  SceneObject* object = Node("LevelCompleted", machine);
  auto* state = object->AddComponent<LevelCompletedState>();
  RectTransform* canvas = Parts::ScreenCanvas("WinCanvas", object->GetTransform(), kEndCanvasOrder);
  RectTransform* view = Parts::Fill("View", canvas);
  BuildTotals(*state, view, "VICTORY!", Palette::kCoin);
  state->view = view->Object();
  return state;
}

// Here the totals hang directly from the canvas, and no view node is handed over.
LevelFailedState* BuildFailedState(Engine::Transform* machine) {
  SceneObject* object = Node("LevelFailed", machine);
  auto* state = object->AddComponent<LevelFailedState>();
  BuildTotals(*state, Parts::ScreenCanvas("LossCanvas", object->GetTransform(), kEndCanvasOrder), "DEFEAT",
              Palette::kDamage);
  return state;
}

}  // namespace

void BuildLevelScene(Engine::Scene&) {
  PrepareNextLevel();
  Engine::Camera* camera = BuildCamera();
  Engine::Transform* eye = camera->GetTransform();
  Engine::CameraRig* followRig = BuildRig("MainVirtualCam", 10, FollowOffset());
  // The opening frames the hero mid-screen, clear of the tube, before the hero's camera takes over and the
  // road opens ahead.
  Engine::CameraRig* openingRig = BuildRig("OpeningCam", 20, {FollowOffset().x - 2, FollowOffset().y});
  // With priority 20 against 10, this rig would take the view from the hero's camera as long as it
  // is active, so it starts switched off and is handed to the opening state below.
  openingRig->Object()->SetActive(false);

  SceneObject* lightObject = Node("MainLight");
  auto* light = lightObject->AddComponent<Engine::Light2D>();
  // The level's environment, with its scrolling background rows, is copied under this node at level start.
  SceneObject* environment = Node("Environment");
  // The entry is a pointer to a member: it names which sound of the settings to play, not the
  // sound itself, so no settings object is needed at this point.
  Node("Music")->AddComponentWith<SceneMusic>(
      [](SceneMusic& m) { m.entry = &GameSettings::SoundSettings::levelMusic; });

  // The board and the charm ride on the camera, so they stay in view as it follows the hero.
  SceneObject* boardPlace = Node("BoardPlace", eye, {0, -kViewHalfHeight + 0.2f, 10});
  // The buttons have a screen canvas of their own, one step above the HUD, while the board itself
  // is a world object under the camera.
  RectTransform* boardButtons = Parts::ScreenCanvas("BoardCanvas", nullptr, kHudCanvasOrder + 5);
  VeskelController* board = BuildBoard(*boardPlace, boardButtons);
  // The cabinet fills the view's width from the bottom up to where the ground's edge ends.
  World::Draw(*Node("BoardBay", eye, {0, -kViewHalfHeight, 11}),
              Art::BoardBaySprite({2 * kViewHalfHeight * 1080 / 1920, kSeamAboveViewBottom - 0.5f}), -60);
  BuildCharmNode(eye, {3.7f, 4.4f, 10});

  RectTransform* hudCanvas = Parts::ScreenCanvas("HudCanvas", nullptr, kHudCanvasOrder);
  RectTransform* choiceCanvas = Parts::ScreenCanvas("ItemChoiceCanvas", nullptr, kItemChoiceCanvasOrder);
  // The shift turns the layer's number into a mask with that one bit set; layer 3, for example,
  // would give 8.
  SelectItemController* choice = BuildItemChoice(*choiceCanvas, 1 << BoardLayers::kBoard);
  BuildDropTutorialMask();

  SceneObject* root = Node("LevelController");
  // Switched off before the components are added, so the controller does not start with its fields
  // still empty.
  root->SetActive(false);
  auto* level = root->AddComponent<LevelController>();
  auto* clock = root->AddComponent<Ossikern::TimeController>();
  auto* pool = Node("PoolManager", root->GetTransform())->AddComponent<Ossikern::PoolManager>();
  // Has to come before PrepareLevelCopies, which asks the controller for its pool and does nothing
  // without one.
  level->SetClockAndPool(clock, pool);
  level->SetSelectItemController(choice);
  level->SetLightColors(Engine::Color::White(), Palette::kNightTint);
  level->mainLight = light;
  level->mainVirtualCam = followRig;
  level->environmentMain = environment->GetTransform();
  level->veskel = board;
  level->camera = camera;

  const Hud hud = BuildHud(hudCanvas, level);
  // The board's buttons sit on the seam, so the hero panel and the buff bar go up into the sky, under the
  // top bar.
  if (hud.playerHealthBar) {
    // The cast is unchecked, so the health bar must remain a direct child of its panel, and that
    // panel a RectTransform. Only y is replaced; x keeps the value BuildHud gave it.
    auto* panel = static_cast<RectTransform*>(hud.playerHealthBar->GetTransform()->Parent());
    panel->anchoredPosition = {panel->anchoredPosition.x, -205};
  }
  if (hud.buffView) {
    auto* buffs = static_cast<RectTransform*>(hud.buffView->GetTransform());
    buffs->anchoredPosition = {buffs->anchoredPosition.x, -355};
  }
  level->stageUi = hud.stageUi;
  level->SetCoinsText(hud.coinsText);
  level->playerAttackText = hud.playerAttackText;
  level->playerHealthBar = hud.playerHealthBar;
  level->playerHealthText = hud.playerHealthText;
  level->playerHealthPercentageText = hud.playerHealthPercentageText;
  level->playerDefenseText = hud.playerDefenseText;
  level->SetBuffView(hud.buffView);
  // The buff view starts hidden, after its position has been set.
  if (hud.buffView) hud.buffView->SetActive(false);
  level->playerBuffsUIItemContainer = hud.playerBuffsUIItemContainer;
  if (hud.activeBuffUIItemTemplate)
    level->activeBuffUIItemTemplate = hud.activeBuffUIItemTemplate->GetComponent<ActiveBuffUIItem>();
  // Built under the HUD canvas but handed over as a template, next to the container meant for the
  // bars.
  Ossikern::OverHeadUI* bar = BuildOverHeadTemplate(hudCanvas);
  level->SetOverHeadUI(hud.overHeadUIContainer, bar);
  // The coin pop-up, the bar and the board's ball may each be null here; PrepareLevelCopies then
  // skips that one and prepares the others.
  PrepareLevelCopies(*level, hud.coinPopupTemplate, bar ? bar->Object() : nullptr,
                     board && board->defaultBall ? board->defaultBall->Object() : nullptr);

  // The machine enters its first child by itself: the opening, which the first stage cuts short.
  SceneObject* machineObject = Node("StateMachine", root->GetTransform());
  Engine::Transform* machine = machineObject->GetTransform();
  SceneObject* openingObject = Node("LevelStart", machine);
  // LevelStart has to remain the first node created under the machine. A stage built above this
  // point would become the first child, and the level would open in it.
  openingObject->AddComponentWith<LevelStartState>(
      [openingRig](LevelStartState& s) { s.virtualCamera = openingRig; });
  // The encounter stage gets the board, while the chest and rest stages get the camera rig that
  // follows the hero.
  level->encounterState = BuildEncounterStage(*machine, board);
  level->chestState = BuildChestStage(*machineObject, followRig);
  level->restState = BuildRestStage(*machineObject, nullptr, followRig);
  level->spinningWheelState = Node("SpinningWheel", machine)->AddComponent<LevelSpinningWheelState>();
  level->levelCompletedState = BuildCompletedState(machine);
  level->levelFailedState = BuildFailedState(machine);
  // Added once all the states stand under its node, so the machine finds its full set of children
  // when it starts.
  level->stateMachine = machineObject->AddComponent<Ossikern::StateMachineController>();
  // Must stay last: from here on the controller, the pool and the machine are live, and anything
  // assigned later could be missed when they start.
  root->SetActive(true);
}

}  // namespace Quorvel::Tamberlo::Content
