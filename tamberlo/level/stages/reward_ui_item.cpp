#include "tamberlo/level/stages/reward_ui_item.h"

namespace Quorvel::Tamberlo {

void RewardUiItem::Set(const Reward& reward, std::string_view text) {
  if (Engine::Image* icon = _icon.Get()) icon->sprite = reward.element ? reward.element->icon.Get() : nullptr;
  if (Engine::Text* label = _text.Get()) label->text = text;
}

void RewardUiItem::SetParts(Engine::Image* icon, Engine::Text* text) {
  _icon = icon;
  _text = text;
}

void RewardUiItem::VisitRefs(Engine::RefVisitor& v) {
  UiElement::VisitRefs(v);
  v(_icon);
  v(_text);
}

}  // namespace Quorvel::Tamberlo
