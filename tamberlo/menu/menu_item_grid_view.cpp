/*
 * Builds one button per asset of a kind and turns clicks into selecting, buying and equipping. A
 * derived view calls Open when it is enabled, and OnDisable ends the click subscription that Open
 * began. Clicks arrive through one static event of the widget class, so the handler sorts them by
 * source: a grid item, the buy button, the equip button, or a widget left to the derived view.
 */
#include "tamberlo/menu/menu_item_grid_view.h"

#include "ossikern/utils.h"
#include "tamberlo/assets/game_settings.h"
#include "tamberlo/assets/hero_asset.h"
#include "tamberlo/charm/charm_asset.h"
#include "tamberlo/flow/game_manager.h"
#include "tamberlo/menu/menu_helpers.h"

namespace Quorvel::Tamberlo {

namespace {

// Where each kind's list, purchase and equipping live.
template <class TAsset>
struct Kind;
// Pointers to members let the template below reach the right list and calls without branching on
// the kind; a new kind needs its own specialization.
template <>
struct Kind<HeroAsset> {
  static constexpr auto list = &GameSettings::heroes;
  static constexpr auto buy = &GameManager::BuyHero;
  static constexpr auto equip = &GameData::SetActiveHero;
};
template <>
struct Kind<Charm::CharmAsset> {
  static constexpr auto list = &GameSettings::charms;
  static constexpr auto buy = &GameManager::BuyCharm;
  static constexpr auto equip = &GameData::SetActiveCharm;
};

}  // namespace

template <class TAsset>
const std::vector<std::shared_ptr<const TAsset>>& MenuItemGridView<TAsset>::Assets() const {
  // The result is returned by reference, so the empty fallback has to outlive the call.
  static const std::vector<AssetPtr> none;
  const GameSettings* settings = GameSettings::Instance();
  return settings ? settings->*Kind<TAsset>::list : none;
}

template <class TAsset>
void MenuItemGridView<TAsset>::Open(Engine::RectTransform* container, const AssetPtr& first) {
  // The old buttons go first, or each enable would add another full set to the container.
  for (const auto& button : buttons)
    if (button) Engine::Destroy(button->Object());
  buttons.clear();
  if (const Charm::ItemButton* templ = itemTemplate.Get()) {
    for (const AssetPtr& asset : Assets()) {
      Charm::ItemButton* button = Engine::Instantiate(*templ, container);
      button->Object()->SetActive(true);
      button->SetAsset(asset);
      buttons.push_back(button);
    }
  }
  UpdateButtons();
  Ossikern::UiElement::OnClick += {this, &MenuItemGridView::OnUiClicked};
  Select(first);
}

template <class TAsset>
void MenuItemGridView<TAsset>::OnDisable() {
  Ossikern::UiElement::OnClick -= {this, &MenuItemGridView::OnUiClicked};
  _lock.Set(false);
}

template <class TAsset>
void MenuItemGridView<TAsset>::ShowLooks(const AssetPtr& active, const std::vector<AssetPtr>& owned,
                                         const std::vector<AssetPtr>& unlocked) {
  for (const auto& button : buttons) {
    if (!button) continue;
    const auto asset = std::dynamic_pointer_cast<const TAsset>(button->Asset());
    button->SetAsset(asset);
    // The first match wins, so the order matters: the active hero is also owned, and an owned hero
    // is also in the unlocked list. Testing unlocked first would show both as merely unlocked.
    if (asset && asset == active)
      button->SetEquipped(true);
    else if (Ossikern::Utils::FindIndex(owned, asset) >= 0)
      button->SetOwned();
    else if (Ossikern::Utils::FindIndex(unlocked, asset) >= 0)
      button->SetUnlocked();
    else
      button->SetLocked();
  }
}

template <class TAsset>
void MenuItemGridView<TAsset>::MarkSelected(const AssetPtr& asset) {
  _selected = asset;
  // The null test keeps a button without an asset from being marked when nothing is selected.
  for (const auto& button : buttons)
    if (button) button->SetSelected(asset && button->Asset() == asset);
}

template <class TAsset>
void MenuItemGridView<TAsset>::SelectAgain() {
  const std::vector<AssetPtr>& assets = Assets();
  Select(_selected ? _selected : (assets.empty() ? nullptr : assets.front()));
}

template <class TAsset>
void MenuItemGridView<TAsset>::OnUiClicked(Ossikern::UiElement* source) {
  GameManager* manager = GameManager::Instance();
  if (GameData::UILocked() || !source || !manager) return;
  if (auto* item = dynamic_cast<Charm::ItemButton*>(source)) {
    Select(std::dynamic_pointer_cast<const TAsset>(item->Asset()));
    PlayMenuSound(&GameSettings::SoundSettings::clickSound);
  } else if (source == buyButton.Get()) {
    // The effect and sound follow only a purchase that went through; a refused one changes nothing
    // on screen here.
    if (!(manager->*Kind<TAsset>::buy)(_selected)) return;
    Engine::StartRoutine(Buy(), Object());
    PlayMenuSound(&GameSettings::SoundSettings::buySound);
  } else if (source == equipButton.Get()) {
    Kind<TAsset>::equip(_selected);
    PlayMenuSound(&GameSettings::SoundSettings::equipSound);
    UpdateButtons();
  } else {
    OnOtherClicked(*manager, source);
  }
}

// The member definitions live in this source file, so each kind in use must be instantiated here
// or its view will not link.
template class MenuItemGridView<HeroAsset>;
template class MenuItemGridView<Charm::CharmAsset>;

}  // namespace Quorvel::Tamberlo
