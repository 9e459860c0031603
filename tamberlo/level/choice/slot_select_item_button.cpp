#include "tamberlo/level/choice/slot_select_item_button.h"

#include <fmt/format.h>

#include <functional>
#include <string_view>

#include "tamberlo/assets/slot_item_asset.h"

namespace Quorvel::Tamberlo {

const int SlotSelectItemButton::ShineLocation =
    static_cast<int>(std::hash<std::string_view>{}("_ShineLocation"));

void SlotSelectItemButton::SetAsset(std::shared_ptr<const SlotItemAsset> value) {
  _asset = std::move(value);
  if (!_asset) return;
  const float d = _asset->buffStats.duration;
  if (Engine::Text* t = _labelText.Get()) t->text = _asset->label;
  if (Engine::Text* t = _descriptionText.Get()) t->text = _asset->description;
  if (Engine::RectTransform* row = _duration.Get()) row->Object()->SetActive(d > 0);
  if (Engine::Text* t = _durationText.Get()) t->text = fmt::format("{:.7g}s", d);
  if (Engine::Image* i = _icon.Get()) i->sprite = _asset->icon.Get();
}

void SlotSelectItemButton::SetViews(Engine::RectTransform* duration, Engine::Text* label,
                                    Engine::Text* description, Engine::Text* durationText,
                                    Engine::Image* itemIcon) {
  _duration = duration;
  _labelText = label;
  _descriptionText = description;
  _durationText = durationText;
  _icon = itemIcon;
}

void SlotSelectItemButton::VisitRefs(Engine::RefVisitor& v) {
  UiElement::VisitRefs(v);
  v(icon);
  v(_duration);
  v(_labelText);
  v(_descriptionText);
  v(_durationText);
  v(_icon);
}

}  // namespace Quorvel::Tamberlo
