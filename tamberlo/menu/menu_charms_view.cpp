#include "tamberlo/menu/menu_charms_view.h"

#include "engine/tween/transform_tweens.h"
#include "ossikern/utils.h"
#include "tamberlo/assets/game_settings.h"
#include "tamberlo/flow/game_manager.h"
#include "tamberlo/menu/menu_helpers.h"

namespace Quorvel::Tamberlo {

namespace {

using Ossikern::Utils;

const std::vector<GameData::CharmPtr>& Charms() {
  static const std::vector<GameData::CharmPtr> none;
  const GameSettings* settings = GameSettings::Instance();
  return settings ? settings->charms : none;
}

GameData::CharmPtr FirstCharm() {
  return Charms().empty() ? nullptr : Charms().front();
}

}  // namespace

void MenuCharmsView::VisitRefs(Engine::RefVisitor& v) {
  v(charmsContainer);
  v(itemTemplate);
  v(preview);
  v(label);
  v(description);
  v(buttons);
  v(equipButton);
  v(buyButton);
  v(coinsText);
  v(bounceTransform);
  v(coinSpawner);
}

void MenuCharmsView::OnEnable() {
  for (const auto& button : buttons)
    if (button) Engine::Destroy(button->Object());
  buttons.clear();
  if (const Charm::ItemButton* templ = itemTemplate.Get()) {
    for (const GameData::CharmPtr& charm : Charms()) {
      Charm::ItemButton* button = Engine::Instantiate(*templ, charmsContainer.Get());
      button->Object()->SetActive(true);
      button->SetAsset(charm);
      buttons.push_back(button);
    }
  }
  UpdateButtons();
  Ossikern::UiElement::OnClick += {this, &MenuCharmsView::OnUiClicked};
  Select(FirstCharm());
}

void MenuCharmsView::OnDisable() {
  Ossikern::UiElement::OnClick -= {this, &MenuCharmsView::OnUiClicked};
  _lock.Set(false);
}

void MenuCharmsView::UpdateButtons() {
  for (const auto& button : buttons) {
    if (!button) continue;
    const auto charm = std::dynamic_pointer_cast<const Charm::CharmAsset>(button->Asset());
    button->SetAsset(charm);
    if (charm && charm == GameData::ActiveCharm())
      button->SetEquipped(true);
    else if (Utils::FindIndex(GameData::OwnedCharms(), charm) >= 0)
      button->SetOwned();
    else if (Utils::FindIndex(GameData::UnlockedCharms(), charm) >= 0)
      button->SetUnlocked();
    else
      button->SetLocked();
  }
}

void MenuCharmsView::SelectAgain() {
  Select(_selected ? _selected : FirstCharm());
}

void MenuCharmsView::Select(const GameData::CharmPtr& asset) {
  _selected = asset;
  for (const auto& button : buttons)
    if (button) button->SetSelected(asset && button->Asset() == asset);
  SetShown(equipButton, false);
  SetShown(buyButton, false);
  if (!asset) return;

  const bool known = GameData::IsCharmUnlocked(asset);
  if (Engine::Image* image = preview.Get()) {
    image->sprite = asset->icon.Get();
    image->color = known ? Charm::ItemButton::kWhite : Charm::ItemButton::kBlack;
  }
  if (label) label->text = known ? asset->label : "?";
  if (description) description->text = known ? asset->description : "?";

  if (Engine::RectTransform* panel = bounceTransform.Get()) {
    panel->SetLocalScale({1, 1, 1});
    bounce.Kill();
    bounce = Engine::Tweens::PunchScale(panel, {0, 0.2f, 0}, 0.3f, 10, 1);
  }

  if (Utils::FindIndex(GameData::OwnedCharms(), asset) >= 0) {
    SetShown(equipButton, asset != GameData::ActiveCharm());
  } else if (known) {
    SetShown(buyButton, true);
    if (coinsText) coinsText->text = Engine::FormatNumber(asset->coinsCost);
  }
}

void MenuCharmsView::OnUiClicked(Ossikern::UiElement* source) {
  GameManager* manager = GameManager::Instance();
  if (GameData::UILocked() || !source || !manager) return;
  if (auto* item = dynamic_cast<Charm::ItemButton*>(source)) {
    Select(std::dynamic_pointer_cast<const Charm::CharmAsset>(item->Asset()));
    PlayMenuSound(&GameSettings::SoundSettings::clickSound);
  } else if (source == buyButton.Get()) {
    if (!manager->BuyCharm(_selected)) return;
    Engine::StartRoutine(Buy(), Object());
    PlayMenuSound(&GameSettings::SoundSettings::buySound);
  } else if (source == equipButton.Get()) {
    GameData::SetActiveCharm(_selected);
    PlayMenuSound(&GameSettings::SoundSettings::equipSound);
    UpdateButtons();
  }
}

Engine::Routine MenuCharmsView::Buy() {
  _lock.Set(true);
  if (Ossikern::UIParticleSpawner* spawner = coinSpawner.Get()) spawner->Spawn(spawnData);
  co_await Engine::WaitForSeconds{kBuySeconds};
  SetShown(buyButton, false);
  UpdateButtons();
  SelectAgain();
  _lock.Set(false);
}

}  // namespace Quorvel::Tamberlo
