#pragma once
// The grid button of the hero and charm menus: one asset's icon in one of the looks locked, unlocked, owned
// or equipped, with its selection marks.
#include <memory>
#include <vector>

#include "engine/core/with_refs.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ossikern/ui/ui_element.h"
#include "tamberlo/assets/item_asset.h"

namespace Quorvel::Tamberlo::Charm {

using ItemButtonMarks = std::vector<Engine::Ref<Engine::RectTransform>>;

// Scene wiring of the button template.
struct ItemButtonParts {
  Engine::Ref<Engine::Image> icon;  // tinted by the look
  ItemButtonMarks showWhenSelected;
  ItemButtonMarks showWhenLocked;
  ItemButtonMarks showWhenUnlocked;
  ItemButtonMarks showWhenOwned;  // the equipped look shows them too
  ItemButtonMarks showWhenEquipped;
  Engine::Ref<Engine::Text> unlockText;  // the requirement of a locked asset
};

class ItemButton : public Engine::WithParts<Ossikern::UiElement, ItemButtonParts> {
 public:
  using Marks = ItemButtonMarks;

  static constexpr Engine::Color kWhite{1, 1, 1, 1};
  static constexpr Engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
  static constexpr Engine::Color kBlack{0, 0, 0, 1};

  const std::shared_ptr<const ItemAsset>& Asset() const { return _asset; }
  // Shows the asset's icon in white and hides every mark; the unlock text keeps its state.
  void SetAsset(std::shared_ptr<const ItemAsset> asset);
  void SetLocked();
  void SetUnlocked();
  void SetOwned();
  // Off hides only the equipped marks.
  void SetEquipped(bool value);
  void SetSelected(bool value) override;

  const Parts& GetParts() const { return *this; }

 private:
  void Tint(Engine::Color color);

  std::shared_ptr<const ItemAsset> _asset;
};

}  // namespace Quorvel::Tamberlo::Charm
