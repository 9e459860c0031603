#pragma once
// One icon of the stage strip: the look of the stage's type, the current-stage marker and the stage's
// number; or the spacer before the next elite encounter.
#include "engine/core/with_refs.h"
#include "engine/ui/text.h"
#include "ossikern/ui/ui_element.h"
#include "tamberlo/level/data/level_settings.h"

namespace Quorvel::Tamberlo {

struct StageUiItemRefs {
  Engine::Ref<Engine::SceneObject> encounter;
  Engine::Ref<Engine::SceneObject> encounterElite;
  Engine::Ref<Engine::SceneObject> rest;
  Engine::Ref<Engine::SceneObject> chest;
  Engine::Ref<Engine::SceneObject> spinningWheel;
  Engine::Ref<Engine::SceneObject> current;  // shown on the stage being played
  Engine::Ref<Engine::SceneObject> spacer;
  Engine::Ref<Engine::Text> stageNumberText;
};

class StageUiItem : public Engine::WithRefs<Ossikern::UiElement, StageUiItemRefs> {
 public:
  // `stageIndex` is 0-based; the number shown is 1-based. The marker shows when `stageSettings` is the very
  // record the level host reports as its current stage.
  void Set(const LevelSettings::StageSettings& stageSettings, int stageIndex);
  // The spacer alone; the marker keeps the template's look.
  void SetSpacer();

 private:
  void ShowType(LevelSettings::StageTypes type, bool elite);
};

}  // namespace Quorvel::Tamberlo
