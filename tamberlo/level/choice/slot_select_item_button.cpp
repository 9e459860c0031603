/*
 * Fills a choice card from an item asset, leaving out any widget that the scene did not set.
 */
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
  // A null asset is stored too, but the card then keeps the content it showed before.
  if (!_asset) return;
  const float d = _asset->buffStats.duration;
  if (Engine::Text* t = labelText.Get()) t->text = _asset->label;
  if (Engine::Text* t = descriptionText.Get()) t->text = _asset->description;
  if (Engine::RectTransform* row = duration.Get()) row->Object()->SetActive(d > 0);
  // Up to seven significant digits with no trailing zeros: 2.5 gives "2.5s" and 10 gives "10s".
  if (Engine::Text* t = durationText.Get()) t->text = fmt::format("{:.7g}s", d);
  if (Engine::Image* i = itemIcon.Get()) i->sprite = _asset->icon.Get();
}

}  // namespace Quorvel::Tamberlo
