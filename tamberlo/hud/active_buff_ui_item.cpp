/*
 * Follows one shared buff record: SetInfo swaps the record and its picture, and each frame the
 * fill and the stack label are read from it again.
 */
#include "tamberlo/hud/active_buff_ui_item.h"

#include "tamberlo/assets/slot_item_asset.h"

namespace Quorvel::Tamberlo {

void ActiveBuffUIItem::SetInfo(std::shared_ptr<CharacterController::BuffInfo> info) {
  _info = std::move(info);
  // Forgetting the shown asset makes ShowIcon write the sprite of a new buff even when it has the
  // same asset as the last one.
  _shownAsset = nullptr;
  ShowIcon();
}

void ActiveBuffUIItem::ShowIcon() {
  const SlotItemAsset* asset = _info ? _info->asset.get() : nullptr;
  if (asset == _shownAsset) return;
  _shownAsset = asset;
  if (Engine::Image* picture = icon.Get()) picture->sprite = asset ? asset->icon.Get() : nullptr;
}

void ActiveBuffUIItem::OnUpdate() {
  if (!_info || !_info->asset) return;
  ShowIcon();
  // An instant buff (no duration) is never listed; should one be, it shows full rather than dividing by 0.
  const float duration = _info->asset->buffStats.duration;
  // With a duration of 8 and 2 already run, the fill is 0.75.
  if (Engine::Image* fill = imageFill.Get())
    fill->SetFillAmount(duration > 0 ? 1 - _info->currentDuration / duration : 1);
  Engine::Text* count = numText.Get();
  if (!count) return;
  const int stacks = _info->NumStacks();
  count->Object()->SetActive(stacks >= 2);
  if (stacks >= 2 && stacks != _shownStacks) count->text = Engine::FormatNumber(stacks);
  _shownStacks = stacks;
}

}  // namespace Quorvel::Tamberlo
