#include "tamberlo/charm/item_button.h"

#include "tamberlo/charm/unlockable.h"

namespace Quorvel::Tamberlo::Charm {

namespace {

void Show(const ItemButton::Marks& marks, bool active) {
  for (const auto& mark : marks)
    if (mark) mark->Object()->SetActive(active);
}

}  // namespace

void ItemButton::Parts::VisitRefs(Engine::RefVisitor& v) {
  v(icon);
  v(showWhenSelected);
  v(showWhenLocked);
  v(showWhenUnlocked);
  v(showWhenOwned);
  v(showWhenEquipped);
  v(unlockText);
}

void ItemButton::VisitRefs(Engine::RefVisitor& v) {
  UiElement::VisitRefs(v);
  v(_parts);
}

void ItemButton::Tint(Engine::Color color) {
  if (Engine::Image* icon = _parts.icon.Get()) icon->color = color;
}

void ItemButton::SetAsset(std::shared_ptr<const ItemAsset> asset) {
  _asset = std::move(asset);
  if (Engine::Image* icon = _parts.icon.Get()) icon->sprite = _asset ? _asset->icon.Get() : nullptr;
  Tint(kWhite);
  for (const Marks* marks : {&_parts.showWhenLocked, &_parts.showWhenUnlocked, &_parts.showWhenOwned,
                             &_parts.showWhenEquipped, &_parts.showWhenSelected})
    Show(*marks, false);
}

void ItemButton::SetOwned() {
  Show(_parts.showWhenLocked, false);
  Show(_parts.showWhenUnlocked, false);
  Show(_parts.showWhenOwned, true);
  Tint(kWhite);
}

void ItemButton::SetUnlocked() {
  Show(_parts.showWhenLocked, false);
  Show(_parts.showWhenUnlocked, true);
  Tint(kGrey);
}

void ItemButton::SetLocked() {
  Show(_parts.showWhenLocked, true);
  Show(_parts.showWhenUnlocked, false);
  Tint(kBlack);
  Engine::Text* text = _parts.unlockText.Get();
  if (!text) return;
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
    Show(_parts.showWhenEquipped, true);
    Tint(kWhite);
  } else {
    Show(_parts.showWhenEquipped, false);
  }
}

void ItemButton::SetSelected(bool value) {
  Show(_parts.showWhenSelected, value);
  UiElement::SetSelected(value);
}

}  // namespace Quorvel::Tamberlo::Charm
