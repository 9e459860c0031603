/*
 * Makes one strip icon show either a numbered stage or a bare spacer by switching its child
 * objects on and off.
 */
#include "tamberlo/hud/stage_strip/stage_ui_item.h"

#include "tamberlo/level/level_controller_base.h"

namespace Quorvel::Tamberlo {

namespace {
void Show(const Engine::Ref<Engine::SceneObject>& o, bool show) {
  if (Engine::SceneObject* x = o.Get()) x->SetActive(show);
}
}  // namespace

void StageUiItem::ShowType(LevelSettings::StageTypes type, bool elite) {
  using Type = LevelSettings::StageTypes;
  // Elite matters for encounters only: a Rest stage whose isElite is set still shows the rest
  // look, and the two encounter looks never show together.
  Show(encounter, type == Type::Encounter && !elite);
  Show(encounterElite, type == Type::Encounter && elite);
  Show(rest, type == Type::Rest);
  Show(chest, type == Type::Chest);
  Show(spinningWheel, type == Type::SpinningWheel);
}

void StageUiItem::Set(const LevelSettings::StageSettings& stageSettings, int stageIndex) {
  ShowType(stageSettings.stageType, stageSettings.encounter.isElite);
  Show(spacer, false);
  const LevelControllerBase* host = LevelControllerBase::Current();
  // Compared by address, so an equal copy of the current stage's record would leave the marker
  // off.
  Show(current, host && host->StageSettings() == &stageSettings);
  if (Engine::Text* number = stageNumberText.Get()) {
    number->Object()->SetActive(true);
    number->text = Engine::FormatNumber(stageIndex + 1);
  }
}

void StageUiItem::SetSpacer() {
  ShowType(LevelSettings::StageTypes::None, false);
  Show(spacer, true);
  if (Engine::Text* number = stageNumberText.Get()) number->Object()->SetActive(false);
}

}  // namespace Quorvel::Tamberlo
