/*
 * Each look is made by switching lists of marks on or off and tinting the icon: white for owned
 * and equipped, grey for unlocked, black for locked. SetAsset hides all the marks, so a look is
 * chosen after it. The equipped and selected marks are layered on top: the three base looks leave
 * them as they are.
 */
#include "tamberlo/charm/item_button.h"

#include "tamberlo/charm/unlockable.h"

namespace Quorvel::Tamberlo::Charm {

namespace {

void Show(const ItemButton::Marks& marks, bool active) {
  for (const auto& mark : marks)
    if (mark) mark->Object()->SetActive(active);
}

}  // namespace

void ItemButton::Tint(Engine::Color color) {
  if (Engine::Image* picture = icon.Get()) picture->color = color;
}

void ItemButton::SetAsset(std::shared_ptr<const ItemAsset> asset) {
  _asset = std::move(asset);
  if (Engine::Image* picture = icon.Get()) picture->sprite = _asset ? _asset->icon.Get() : nullptr;
  Tint(kWhite);
  for (const Marks* marks :
       {&showWhenLocked, &showWhenUnlocked, &showWhenOwned, &showWhenEquipped, &showWhenSelected})
    Show(*marks, false);
}

void ItemButton::SetOwned() {
  Show(showWhenLocked, false);
  Show(showWhenUnlocked, false);
  Show(showWhenOwned, true);
  Tint(kWhite);
}

void ItemButton::SetUnlocked() {
  Show(showWhenLocked, false);
  Show(showWhenUnlocked, true);
  Tint(kGrey);
}

void ItemButton::SetLocked() {
  Show(showWhenLocked, true);
  Show(showWhenUnlocked, false);
  Tint(kBlack);
  Engine::Text* text = unlockText.Get();
  if (!text) return;
  // Hidden first, so an asset without unlock requirements, or no asset at all, does not keep
  // showing the text of an earlier one; dynamic_cast of a null pointer gives null.
  text->Object()->SetActive(false);
  if (const auto* unlockable = dynamic_cast<const IUnlockable*>(_asset.get())) {
    text->text = "Reach\nLVL " + Engine::FormatNumber(unlockable->UnlockLevel()) + "\nDay " +
                 Engine::FormatNumber(unlockable->UnlockDay());
    text->Object()->SetActive(true);
  }
}

void ItemButton::SetEquipped(bool value) {
  if (value) {
    SetOwned();
    Show(showWhenEquipped, true);
    Tint(kWhite);
  } else {
    Show(showWhenEquipped, false);
  }
}

void ItemButton::SetSelected(bool value) {
  Show(showWhenSelected, value);
  UiElement::SetSelected(value);
}

}  // namespace Quorvel::Tamberlo::Charm
