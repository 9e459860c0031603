/*
 * Fills one entry from a reward; a reward without an element clears the picture, and unwired parts
 * are skipped.
 */
#include "tamberlo/level/stages/reward_ui_item.h"

namespace Quorvel::Tamberlo {

void RewardUiItem::Set(const Reward& reward, std::string_view caption) {
  if (Engine::Image* picture = icon.Get())
    picture->sprite = reward.element ? reward.element->icon.Get() : nullptr;
  if (Engine::Text* label = text.Get()) label->text = caption;
}

}  // namespace Quorvel::Tamberlo
