#pragma once
// The chest's reveal screen: one entry per reward bounces into its slot, one after another, then the
// continue button shows and the reveal ends at its press. The view stays shown, and its entries stay, until
// the next reveal.
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/with_refs.h"
#include "engine/ui/rect_transform.h"
#include "ossikern/ui/ui_element.h"
#include "tamberlo/level/copy_reserve.h"
#include "tamberlo/level/stages/reward_ui_item.h"

namespace Quorvel::Tamberlo {

// Scene wiring: the entry template, the entries' places, the continue button and, optionally, where the
// entries fly in from.
struct RewardViewParts {
  Engine::Ref<RewardUiItem> itemTemplate;
  std::vector<Engine::Ref<Engine::RectTransform>> slots;
  Engine::Ref<Ossikern::UiElement> continueButton;
  Engine::Ref<Engine::RectTransform> spawnPoint{};
  std::vector<Engine::Ref<RewardUiItem>> items{};  // the entries of the last reveal: the view's own
  CopyReserve copies{};
  Engine::Ref<Engine::Transform> copyHolder{};  // inactive; the entries made ahead wait under it
};

class RewardView : public Engine::WithParts<Engine::Component, RewardViewParts> {
 public:
  using Reward = RewardUiItem::Reward;

  static constexpr float kEntryInterval = 0.6f;  // from one entry to the next, and to the continue button

  // The reveal routine; the caller starts it and may wait for its end. Only as many rewards as there are
  // slots are shown.
  Engine::Routine ShowViewRoutine(std::vector<Reward> rewards);
  // Entries made while the level loads for `reveals` reveals, each filling the row of slots.
  void PrepareEntries(int reveals);
  // Ends a reveal whose continue button is shown; ignored before.
  void ContinuePressed(Ossikern::UiElement* button);

  // The entries of the last reveal.
  const std::vector<Engine::Ref<RewardUiItem>>& Items() const { return items; }
  bool ReadyComplete() const { return _readyComplete; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowContinueButton(bool show);
  void ShowEntry(int slot, const Reward& reward);

  bool _readyComplete = false;
  bool _completed = false;
};

}  // namespace Quorvel::Tamberlo
