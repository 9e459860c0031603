/*
 * Plays the reveal as one routine that hides the button, drops the old entries, shows the needed
 * slots and adds an entry per interval. It then waits on _completed, which ContinuePressed sets
 * only after _readyComplete. The button's handler is attached while the view is enabled.
 */
#include "tamberlo/level/stages/reward_view.h"

#include <algorithm>

#include "engine/tween/transform_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "ossikern/utils.h"
#include "tamberlo/assets/game_settings.h"
#include "tamberlo/assets/sound_entry.h"

namespace Quorvel::Tamberlo {

// The rewards are taken by value because the routine goes on reading them after its waits.
Engine::Routine RewardView::ShowViewRoutine(std::vector<Reward> rewards) {
  ShowContinueButton(false);
  _readyComplete = false;
  _completed = false;
  Object()->SetActive(true);

  for (const Engine::Ref<RewardUiItem>& item : items)
    if (RewardUiItem* entry = item.Get()) Engine::Destroy(entry->Object());
  items.clear();

  // A list longer than the row of slots shows what fits; the chest has paid every reward already.
  const int shown = std::min(static_cast<int>(rewards.size()), static_cast<int>(slots.size()));
  for (const Engine::Ref<Engine::RectTransform>& slot : slots)
    if (Engine::RectTransform* s = slot.Get()) s->Object()->SetActive(false);
  // With 5 rewards and 3 slots, three slots show and the last two rewards get no entry.
  for (int i = 0; i < shown; ++i)
    if (Engine::RectTransform* s = slots[i].Get()) s->Object()->SetActive(true);

  if (const GameSettings* settings = GameSettings::Instance())
    PlaySoundEntry(settings->soundSettings.chestOpen);

  // The reveal runs as the opener's routine, not the view's: a view destroyed meanwhile ends it.
  const Engine::Ref<RewardView> self(this);
  for (int i = 0; i < shown; ++i) {
    ShowEntry(i, rewards[i]);
    co_await Engine::WaitForSeconds{kEntryInterval};
    if (!self) co_return;
  }

  ShowContinueButton(true);
  _readyComplete = true;
  Engine::WaitUntil pressed{[self] { return !self || self->_completed; }};
  co_await pressed;
}

// The slot must be a valid index into slots. An unwired slot stays empty, yet the caller still
// waits its interval.
void RewardView::ShowEntry(int slot, const Reward& reward) {
  Engine::RectTransform* parent = slots[slot].Get();
  const RewardUiItem* original = itemTemplate.Get();
  if (!parent || !original) return;
  RewardUiItem* entry = copies.Take(*original->Object(), parent)->GetComponent<RewardUiItem>();
  entry->Set(reward, Engine::FormatNumber(reward.count));
  items.emplace_back(entry);

  auto* rect = static_cast<Engine::RectTransform*>(entry->GetTransform());
  if (const Engine::RectTransform* from = spawnPoint.Get())
    rect->SetPosition(from->Position());
  else
    rect->anchoredPosition = {0, -200};
  // Anchored zero is the entry's place in its slot. The move lasts as long as kEntryInterval, so
  // an entry lands about when the next one starts.
  Engine::Tweens::MoveAnchored(rect, {0, 0}, 0.6f).SetEase(Engine::Ease::OutBounce);
  auto* group = Ossikern::Utils::RequireComponent<Engine::CanvasGroup>(entry->Object());
  group->alpha = 0;
  Engine::Tweens::Fade(group, 1, 0.3f);
  rect->SetLocalScale({0.5f, 0.5f, 0.5f});
  Engine::Tweens::Scale(rect, Engine::Vector3{1, 1, 1}, 0.3f).SetEase(Engine::Ease::OutBounce);
  // Activated last, so the entry is first seen at its start position, transparent and at half
  // size.
  entry->Object()->SetActive(true);
}

void RewardView::PrepareEntries(int reveals) {
  RewardUiItem* original = itemTemplate.Get();
  if (!original) return;
  // Two reveals with 4 slots ask for 8 copies; ShowEntry takes its entries from this reserve.
  copies.Prepare(*original->Object(), reveals * static_cast<int>(slots.size()),
                 CopyReserve::Holder(copyHolder, *GetTransform(), "EntriesMadeAhead"));
}

void RewardView::ContinuePressed(Ossikern::UiElement*) {
  if (_readyComplete) _completed = true;
}

void RewardView::OnEnable() {
  if (Ossikern::UiElement* button = continueButton.Get())
    button->onPress += {this, &RewardView::ContinuePressed};
  ShowContinueButton(false);
}

// Matches OnEnable, so showing the view again does not leave the handler attached twice.
void RewardView::OnDisable() {
  if (Ossikern::UiElement* button = continueButton.Get())
    button->onPress -= {this, &RewardView::ContinuePressed};
}

void RewardView::ShowContinueButton(bool show) {
  if (Ossikern::UiElement* button = continueButton.Get()) button->Object()->SetActive(show);
}

}  // namespace Quorvel::Tamberlo
