#pragma once
// Shows and hides lists of objects by one widget's selected flag.
#include <vector>

#include "engine/core/object.h"
#include "engine/core/with_refs.h"
#include "ossikern/ui/ui_element.h"

namespace Quorvel::Ossikern {

struct UiElementSelectionRefs {
  Engine::Ref<UiElement> targetElement;
  std::vector<Engine::Ref<Engine::SceneObject>> enableOnSelected;   // shown while selected
  std::vector<Engine::Ref<Engine::SceneObject>> disableOnSelected;  // hidden while selected
};

class UiElementSelection : public Engine::WithRefs<Engine::Component, UiElementSelectionRefs> {
 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Reads the widget's stored flag, not the value the change event carries.
  void Apply();
  void OnSelectionChanged(UiElement* element, bool selected);
};

}  // namespace Quorvel::Ossikern
