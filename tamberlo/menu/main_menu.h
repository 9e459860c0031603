#pragma once
// The root of the "Menu" scene: shows one tab's views at a time, keeps the coin and gem counters current
// and runs the unlock check each time the menu opens.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/with_refs.h"
#include "engine/ui/text.h"
#include "ossikern/ui/ui_element.h"
#include "tamberlo/menu/menu_tab_button.h"

namespace Quorvel::Tamberlo {

// One tab: the widgets that open it and the objects shown while it is open. A widget opens the first tab
// that lists it.
struct MenuViewInfo {
  std::string name;
  std::vector<Engine::Ref<Ossikern::UiElement>> buttons;
  std::vector<Engine::Ref<Engine::SceneObject>> views;
};

// Scene wiring.
struct MainMenuParts {
  std::vector<Engine::Ref<MenuTabButton>> tabButtons;  // kept for the scene; the tabs are in viewInfos
  std::vector<MenuViewInfo> viewInfos;
  Engine::Ref<Engine::Text> coinsText;
  Engine::Ref<Engine::Text> gemsText;
};

class MainMenu : public Engine::WithParts<Engine::Component, MainMenuParts> {
 public:
  using ViewInfo = MenuViewInfo;

  static constexpr const char* kOpeningView = "Adventure";

  // The first tab of that name; with none, every view is hidden and every tab deselected.
  void ShowView(std::string_view name);
  // `viewInfo` compares by identity with the records of the menu; an outside record hides every view.
  void ShowView(const ViewInfo* viewInfo);
  void ShowView(Ossikern::UiElement* button);
  void OnUiElementPressed(Ossikern::UiElement* source);
  void OnCoinsChanged(int value);
  void OnGemsChanged(int value);

  const std::vector<ViewInfo>& ViewInfos() const { return viewInfos; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  const ViewInfo* FindByButton(const Ossikern::UiElement* button) const;
};

}  // namespace Quorvel::Tamberlo
