#include "tamberlo/hud/stage_strip/stage_ui.h"

#include <algorithm>

namespace Quorvel::Tamberlo {

void StageUi::OnEnable() {
  UiElement::OnEnable();
  if (LevelControllerBase* host = LevelControllerBase::Current()) {
    _host = host;
    host->OnStageStarted += {this, &StageUi::StageStarted};
  }
}

void StageUi::OnDisable() {
  if (LevelControllerBase* host = _host.Get()) host->OnStageStarted -= {this, &StageUi::StageStarted};
  _host = nullptr;
}

void StageUi::StageStarted() {
  UpdateUi();
}

void StageUi::UpdateUi() {
  const LevelControllerBase* host = LevelControllerBase::Current();
  const LevelSettings* settings = host ? host->LevelSettings() : nullptr;
  for (const Engine::Ref<StageUiItem>& item : uiItems)
    if (StageUiItem* i = item.Get()) Engine::Destroy(i->Object());
  uiItems.clear();
  if (!settings || !stageItemTemplate) return;
  const auto& stages = settings->stages;
  const int count = static_cast<int>(stages.size());
  const int i = host->CurrentStageIndex();
  const LevelSettings::StageSettings* current = host->StageSettings();
  if (!current) return;
  if (i > 0 && i - 1 < count) GetItem()->Set(stages[i - 1], i - 1);
  GetItem()->Set(*current, i);
  if (i < count - 1) GetItem()->Set(stages[i + 1], i + 1);
  GetItem()->SetSpacer();
  for (int j = std::max(i, 0); j < count; ++j) {
    if (stages[j].stageType == LevelSettings::StageTypes::Encounter && stages[j].encounter.isElite) {
      GetItem()->Set(stages[j], j);
      break;
    }
  }
}

StageUiItem* StageUi::GetItem() {
  StageUiItem* itemTemplate = stageItemTemplate.Get();
  if (!itemTemplate) return nullptr;
  StageUiItem* item = Engine::Instantiate(*itemTemplate, stageItemContainer.Get());
  item->GetTransform()->SetAsLastSibling();
  item->Object()->SetActive(true);
  uiItems.push_back(item);
  return item;
}

}  // namespace Quorvel::Tamberlo
