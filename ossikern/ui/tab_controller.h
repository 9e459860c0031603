#pragma once
// A tab strip: shows one view at a time and marks the buttons of the shown tab as selected.
#include <vector>

#include "engine/core/object.h"
#include "engine/core/with_refs.h"
#include "ossikern/ui/ui_element.h"

namespace Quorvel::Ossikern {

struct TabData {
  std::vector<Engine::Ref<UiElement>> tabButtons;  // a tab may be opened by several buttons
  Engine::Ref<Engine::SceneObject> view;
};

struct TabControllerRefs {
  std::vector<TabData> tabs;
};

class TabController : public Engine::WithRefs<Engine::Component, TabControllerRefs> {
 public:
  int defaultTab = 0;  // clamped to the tabs there are

  // `tabData` is one of `tabs` itself. Selecting the shown tab again raises the buttons' selection events
  // again. A tab without a view is refused with a warning.
  void SelectTab(const TabData& tabData);

 protected:
  // Shows the default tab, then follows every widget press until disabled; a strip without tabs only
  // warns.
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The first tab (in order) listing the pressed widget opens.
  void OnElementPressed(UiElement* element);
};

}  // namespace Quorvel::Ossikern
