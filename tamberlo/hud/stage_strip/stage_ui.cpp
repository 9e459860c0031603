#include "tamberlo/hud/stage_strip/stage_ui.h"

#include <algorithm>

namespace Quorvel::Tamberlo {

namespace {
constexpr size_t kMostIcons = 5;  // previous, current and next stage, the spacer and the next elite

// What a kept icon's earlier use changed, back as in a new copy of the template under `parent`: its place
// and size (the row lays it out again), the parts shown and the number.
void LookLikeTemplate(StageUiItem& item, const StageUiItem& from, Engine::Transform* parent) {
  item.GetTransform()->SetParent(parent, false);
  auto* rect = dynamic_cast<Engine::RectTransform*>(item.GetTransform());
  const auto* fromRect = dynamic_cast<const Engine::RectTransform*>(from.GetTransform());
  if (rect && fromRect) {
    rect->anchorMin = fromRect->anchorMin;
    rect->anchorMax = fromRect->anchorMax;
    rect->pivot = fromRect->pivot;
    rect->anchoredPosition = fromRect->anchoredPosition;
    rect->sizeDelta = fromRect->sizeDelta;
  }
  using Part = Engine::Ref<Engine::SceneObject> StageUiItem::*;
  for (Part part :
       {&StageUiItem::encounter, &StageUiItem::encounterElite, &StageUiItem::rest, &StageUiItem::chest,
        &StageUiItem::spinningWheel, &StageUiItem::current, &StageUiItem::spacer})
    if (Engine::SceneObject* shown = (item.*part).Get(); shown && (from.*part))
      shown->SetActive((from.*part)->ActiveSelf());
  Engine::Text* number = item.stageNumberText.Get();
  if (const Engine::Text* fromNumber = from.stageNumberText.Get(); number && fromNumber) {
    number->Object()->SetActive(fromNumber->Object()->ActiveSelf());
    number->text = fromNumber->text;
  }
}
}  // namespace

void StageUi::OnEnable() {
  UiElement::OnEnable();
  // The most a strip shows, copied now with the scene; they wait hidden until a strip takes them.
  if (StageUiItem* itemTemplate = stageItemTemplate.Get())
    while (uiItems.size() + spareItems.size() < kMostIcons)
      spareItems.emplace_back(Engine::Instantiate(*itemTemplate, GetTransform()));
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
  // The previous strip's icons wait, hidden beside the template, to be taken again as this strip's.
  for (const Engine::Ref<StageUiItem>& item : uiItems) {
    StageUiItem* i = item.Get();
    if (!i) continue;
    i->Object()->SetActive(false);
    i->GetTransform()->SetParent(GetTransform(), false);
    spareItems.push_back(item);
  }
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
  StageUiItem* item = nullptr;
  while (!item && !spareItems.empty()) {
    item = spareItems.back().Get();
    spareItems.pop_back();
  }
  if (item)
    LookLikeTemplate(*item, *itemTemplate, stageItemContainer.Get());
  else
    item = Engine::Instantiate(*itemTemplate, stageItemContainer.Get());
  item->GetTransform()->SetAsLastSibling();
  item->Object()->SetActive(true);
  uiItems.push_back(item);
  return item;
}

}  // namespace Quorvel::Tamberlo
