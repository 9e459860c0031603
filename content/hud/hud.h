#pragma once
// The level screen's HUD on the 1080 x 1920 reference canvas, and the charm pendant beside the battle.
// The "Level" scene builds both and hands the pieces to its level host.
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tamberlo/charm/charm_controller.h"
#include "tamberlo/hud/health_bar.h"
#include "tamberlo/hud/stage_strip/stage_ui.h"
#include "tamberlo/level/level_controller_base.h"

namespace Quorvel::Tamberlo::Content {

// What the level host reads and fills; all of it lives under the canvas root handed to BuildHud.
struct Hud {
  StageUi* stageUi = nullptr;                          // follows the host's stage starts by itself
  Engine::Text* coinsText = nullptr;                   // run coins
  Engine::RectTransform* coinsIcon = nullptr;          // where coin bursts fly to
  Engine::Text* playerAttackText = nullptr;            // hero damage
  HealthBar* playerHealthBar = nullptr;                // hero health fraction
  Engine::Text* playerHealthText = nullptr;            // "h/m"
  Engine::Text* playerHealthPercentageText = nullptr;  // "n%"
  Engine::Text* playerDefenseText = nullptr;
  Engine::SceneObject* buffView = nullptr;                      // shown while an encounter is playable
  Engine::RectTransform* playerBuffsUIItemContainer = nullptr;  // a row, icons in buff order
  Engine::SceneObject* activeBuffUIItemTemplate = nullptr;      // inactive; an ActiveBuffUIItem
  Engine::RectTransform* overHeadUIContainer = nullptr;  // full screen, canvas points from the lower left
  Engine::RectTransform* coinPopupContainer = nullptr;   // the same, drawn above everything else
  Engine::SceneObject* coinPopupTemplate = nullptr;      // inactive; a CoinPopupItem
};

// Builds the HUD under the canvas root (a canvas with its reference-resolution scaler and CanvasHelper).
// With a host, its coin popup container, template and canvas helper are set too; its camera is the
// scene's to set.
Hud BuildHud(Engine::RectTransform* canvasRoot, LevelControllerBase* host = nullptr);

// The equipped charm hanging beside the battle: a CharmController whose anchor swings on its cord and whose
// body holds the charm's icon in a gold setting. `parent` is best the battle camera, so it stays in view.
Charm::CharmController* BuildCharmNode(Engine::Transform* parent, Engine::Vector3 localPosition);

}  // namespace Quorvel::Tamberlo::Content
