#include "tamberlo/hud/stage_ui.h"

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
  if (StageUiItem* itemTemplate = _stageItemTemplate.Get())
    while (_uiItems.size() + _spareItems.size() < kMostIcons)
      _spareItems.emplace_back(Engine::Instantiate(*itemTemplate, GetTransform()));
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
  for (const Engine::Ref<StageUiItem>& item : _uiItems) {
    StageUiItem* i = item.Get();
    if (!i) continue;
    i->Object()->SetActive(false);
    i->GetTransform()->SetParent(GetTransform(), false);
    _spareItems.push_back(item);
  }
  _uiItems.clear();
  if (!settings || !_stageItemTemplate) return;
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
  StageUiItem* itemTemplate = _stageItemTemplate.Get();
  if (!itemTemplate) return nullptr;
  StageUiItem* item = nullptr;
  while (!item && !_spareItems.empty()) {
    item = _spareItems.back().Get();
    _spareItems.pop_back();
  }
  if (item)
    LookLikeTemplate(*item, *itemTemplate, _stageItemContainer.Get());
  else
    item = Engine::Instantiate(*itemTemplate, _stageItemContainer.Get());
  item->GetTransform()->SetAsLastSibling();
  item->Object()->SetActive(true);
  _uiItems.push_back(item);
  return item;
}

void StageUi::SetParts(Engine::RectTransform* stageItemContainer, StageUiItem* stageItemTemplate) {
  _stageItemContainer = stageItemContainer;
  _stageItemTemplate = stageItemTemplate;
}

void StageUi::VisitRefs(Engine::RefVisitor& v) {
  UiElement::VisitRefs(v);
  v(_stageItemContainer);
  v(_stageItemTemplate);
  v(_uiItems);
  v(_spareItems);
}

}  // namespace Quorvel::Tamberlo
