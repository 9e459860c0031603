/*
 * Opens a default tab on enable, then listens to the press event shared by all widgets and passes
 * the tab that lists the pressed one to SelectTab.
 */
#include "ossikern/ui/tab_controller.h"

#include <algorithm>

#include "engine/core/log.h"

namespace Quorvel::Ossikern {

void TabController::OnEnable() {
  if (tabs.empty()) {
    Engine::Log::Warning("TabController has no tabs to show", Name());
  } else {
    const int last = static_cast<int>(tabs.size()) - 1;
    // With three tabs, a defaultTab of 5 opens tab 2 and one of -1 opens tab 0.
    SelectTab(tabs[defaultTab < 0 ? 0 : std::min(defaultTab, last)]);
  }
  UiElement::OnPress += {this, &TabController::OnElementPressed};
}

void TabController::OnDisable() {
  UiElement::OnPress -= {this, &TabController::OnElementPressed};
}

void TabController::SelectTab(const TabData& tabData) {
  if (!tabData.view) {
    Engine::Log::Warning("TabController cannot select a tab without a view", Name());
    return;
  }
  Engine::Log::Info("Tab selected: " + tabData.view->Name());
  for (TabData& tab : tabs) {
    // Tabs are told apart by address, so passing a copy of an entry would hide every view and
    // deselect every button.
    const bool chosen = &tab == &tabData;
    if (tab.view) tab.view->SetActive(chosen);
    for (auto& button : tab.tabButtons)
      if (button) button->SetSelected(chosen);
  }
}

void TabController::OnElementPressed(UiElement* element) {
  Engine::Log::Info("Pressed " + element->Object()->Name());
  for (const TabData& tab : tabs) {
    for (const auto& button : tab.tabButtons) {
      if (button == element) {
        SelectTab(tab);
        return;
      }
    }
  }
}

}  // namespace Quorvel::Ossikern
