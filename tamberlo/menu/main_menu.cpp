/*
 * Switches menu views and keeps the coin and gem labels current while the menu is enabled. A press
 * on any widget is looked up in viewInfos, and the record that lists the button becomes the shown
 * one. The name, button and press paths all end in the ShowView that takes a record.
 */
#include "tamberlo/menu/main_menu.h"

#include <algorithm>

#include "tamberlo/assets/game_settings.h"
#include "tamberlo/flow/game_manager.h"
#include "tamberlo/menu/menu_helpers.h"
#include "tamberlo/progress/game_data.h"

namespace Quorvel::Tamberlo {

void MainMenu::OnEnable() {
  Ossikern::UiElement::OnPress += {this, &MainMenu::OnUiElementPressed};
  ShowView(kOpeningView);
  // The labels are filled once by hand, as the events only report later changes.
  OnCoinsChanged(GameData::Coins());
  OnGemsChanged(GameData::Gems());
  GameData::OnCoinsChanged += {this, &MainMenu::OnCoinsChanged};
  GameData::OnGemsChanged += {this, &MainMenu::OnGemsChanged};
  if (GameManager* manager = GameManager::Instance()) manager->CheckUnlocks();
}

void MainMenu::OnDisable() {
  GameData::OnCoinsChanged -= {this, &MainMenu::OnCoinsChanged};
  GameData::OnGemsChanged -= {this, &MainMenu::OnGemsChanged};
  Ossikern::UiElement::OnPress -= {this, &MainMenu::OnUiElementPressed};
}

// An unknown name passes null on, which hides the listed views and deselects their buttons.
void MainMenu::ShowView(std::string_view name) {
  auto it = std::ranges::find_if(viewInfos, [name](const ViewInfo& info) { return info.name == name; });
  ShowView(it == viewInfos.end() ? nullptr : &*it);
}

void MainMenu::ShowView(const ViewInfo* viewInfo) {
  for (const ViewInfo& record : viewInfos) {
    // Compared by address, so the argument must point into viewInfos; a copy of a record would
    // match nothing.
    const bool shown = &record == viewInfo;
    for (const auto& view : record.views)
      if (view) view->SetActive(shown);
    for (const auto& button : record.buttons)
      if (button) button->SetSelected(shown);
  }
}

// A button that no record lists leaves the current view as it is.
void MainMenu::ShowView(Ossikern::UiElement* button) {
  if (const ViewInfo* record = FindByButton(button)) ShowView(record);
}

const MainMenu::ViewInfo* MainMenu::FindByButton(const Ossikern::UiElement* button) const {
  // Without this, a null button would match an unwired entry.
  if (!button) return nullptr;
  for (const ViewInfo& record : viewInfos)
    if (std::ranges::any_of(record.buttons, [button](const auto& b) { return b.Get() == button; }))
      return &record;
  return nullptr;
}

void MainMenu::OnUiElementPressed(Ossikern::UiElement* source) {
  const ViewInfo* record = FindByButton(source);
  if (!record) return;
  PlayMenuSound(&GameSettings::SoundSettings::clickSound);
  ShowView(record);
}

void MainMenu::OnCoinsChanged(int value) {
  if (Engine::Text* text = coinsText.Get()) text->text = Engine::FormatNumber(value);
}

void MainMenu::OnGemsChanged(int value) {
  if (Engine::Text* text = gemsText.Get()) text->text = Engine::FormatNumber(value);
}

}  // namespace Quorvel::Tamberlo
