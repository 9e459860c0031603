/*
 * Mirrors a widget's selected flag onto two lists of objects, once on enable and again on each
 * selection event until disabled.
 */
#include "ossikern/ui/ui_element_selection.h"

namespace Quorvel::Ossikern {

void UiElementSelection::OnEnable() {
  // Catches up with a flag that changed while this component was disabled and not listening.
  Apply();
  if (targetElement) targetElement->onSelectionChanged += {this, &UiElementSelection::OnSelectionChanged};
}

void UiElementSelection::OnDisable() {
  if (targetElement) targetElement->onSelectionChanged -= {this, &UiElementSelection::OnSelectionChanged};
}

void UiElementSelection::Apply() {
  if (!targetElement) return;
  const bool selected = targetElement->IsSelected();
  for (auto& object : enableOnSelected)
    if (object) object->SetActive(selected);
  // Runs second, so an object in both lists ends up hidden while selected.
  for (auto& object : disableOnSelected)
    if (object) object->SetActive(!selected);
}

void UiElementSelection::OnSelectionChanged(UiElement*, bool) {
  Apply();
}

}  // namespace Quorvel::Ossikern
