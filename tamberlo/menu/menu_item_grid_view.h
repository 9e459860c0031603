#pragma once
// What the hero and charm tabs share: a grid of item buttons over the settings' list of one kind of asset,
// the selection, each button's look, the buy and equip actions and the input lock of a purchase.
#include <memory>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/with_refs.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ossikern/ui/ui_element.h"
#include "tamberlo/charm/item_button.h"
#include "tamberlo/progress/game_data.h"

namespace Quorvel::Tamberlo {

class GameManager;

struct MenuItemGridViewRefs {
  Engine::Ref<Charm::ItemButton> itemTemplate;
  Engine::Ref<Engine::Text> label;
  Engine::Ref<Engine::Text> description;
  std::vector<Engine::Ref<Charm::ItemButton>> buttons;
  Engine::Ref<Ossikern::UiElement> equipButton;
  Engine::Ref<Ossikern::UiElement> buyButton;
};

template <class TAsset>
class MenuItemGridView : public Engine::WithRefs<Engine::Component, MenuItemGridViewRefs> {
 public:
  using AssetPtr = std::shared_ptr<const TAsset>;

  virtual void UpdateButtons() = 0;
  virtual void Select(const AssetPtr& asset) = 0;
  virtual Engine::Routine Buy() = 0;
  // A grid button selects its asset; buy and equip act on the selection. Every click is ignored while the
  // menus' input lock is set.
  void OnUiClicked(Ossikern::UiElement* source);

  const AssetPtr& Selected() const { return _selected; }

 protected:
  // Every asset of this kind, in the settings' order; none before the settings are published.
  const std::vector<AssetPtr>& Assets() const;
  // A click on a widget of the derived view's own.
  virtual void OnOtherClicked(GameManager&, Ossikern::UiElement*) {}

  // Builds the grid afresh under the container, gives the buttons their looks, listens to clicks and
  // selects `first`.
  void Open(Engine::RectTransform* container, const AssetPtr& first);
  // Also lets go of the input lock of a purchase cut short, or every menu click would be ignored.
  void OnDisable() override;
  // Each button gets its asset again (which resets its look) and exactly one look.
  void ShowLooks(const AssetPtr& active, const std::vector<AssetPtr>& owned,
                 const std::vector<AssetPtr>& unlocked);
  // The selection and the buttons' selection marks.
  void MarkSelected(const AssetPtr& asset);
  // The selection again, or the first asset when there is none.
  void SelectAgain();

  AssetPtr _selected;
  GameData::UILockHold _lock;
};

}  // namespace Quorvel::Tamberlo
