#pragma once
// The chest's reveal screen: one entry per reward bounces into its slot, one after another, then the
// continue button shows and the reveal ends at its press. The view stays shown, and its entries stay, until
// the next reveal.
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/rect_transform.h"
#include "ossikern/ui/ui_element.h"
#include "tamberlo/level/stages/reward_ui_item.h"

namespace Quorvel::Tamberlo {

class RewardView : public Engine::Component {
 public:
  using Reward = RewardUiItem::Reward;

  static constexpr float kEntryInterval = 0.6f;  // from one entry to the next, and to the continue button

  // The reveal routine; the caller starts it and may wait for its end. Only as many rewards as there are
  // slots are shown.
  Engine::Routine ShowViewRoutine(std::vector<Reward> rewards);
  // Ends a reveal whose continue button is shown; ignored before.
  void ContinuePressed(Ossikern::UiElement* button);

  // The entries of the last reveal.
  const std::vector<Engine::Ref<RewardUiItem>>& Items() const { return _items; }
  bool ReadyComplete() const { return _readyComplete; }

  // Scene wiring: the entry template, the entries' places, the continue button and, optionally, where the
  // entries fly in from.
  void SetParts(RewardUiItem* itemTemplate, std::vector<Engine::Ref<Engine::RectTransform>> slots,
                Ossikern::UiElement* continueButton, Engine::RectTransform* spawnPoint = nullptr);

  void VisitRefs(Engine::RefVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowContinueButton(bool show);
  void ShowEntry(int slot, const Reward& reward);

  Engine::Ref<RewardUiItem> _itemTemplate;
  std::vector<Engine::Ref<Engine::RectTransform>> _slots;
  Engine::Ref<Ossikern::UiElement> _continueButton;
  Engine::Ref<Engine::RectTransform> _spawnPoint;
  std::vector<Engine::Ref<RewardUiItem>> _items;
  bool _readyComplete = false;
  bool _completed = false;
};

}  // namespace Quorvel::Tamberlo
