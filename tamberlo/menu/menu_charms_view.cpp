/*
 * Opens the shared grid on the first charm of the settings' list and draws the detail panel for
 * the selected charm. A locked charm shows a black icon and question marks with no action, an
 * unlocked one offers buying at its coin price, and an owned one offers equipping unless it is
 * already active.
 */
#include "tamberlo/menu/menu_charms_view.h"

#include "engine/tween/transform_tweens.h"
#include "ossikern/utils.h"
#include "tamberlo/assets/game_settings.h"
#include "tamberlo/menu/menu_helpers.h"

namespace Quorvel::Tamberlo {

void MenuCharmsView::OnEnable() {
  Open(charmsContainer.Get(), Assets().empty() ? nullptr : Assets().front());
}

void MenuCharmsView::UpdateButtons() {
  ShowLooks(GameData::ActiveCharm(), GameData::OwnedCharms(), GameData::UnlockedCharms());
}

void MenuCharmsView::Select(const GameData::CharmPtr& asset) {
  MarkSelected(asset);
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
    // Back to full size first, so that quick selections in a row do not punch from a
    // half-stretched panel.
    panel->SetLocalScale({1, 1, 1});
    bounce.Kill();
    bounce = Engine::Tweens::PunchScale(panel, {0, 0.2f, 0}, 0.3f, 10, 1);
  }

  if (Ossikern::Utils::FindIndex(GameData::OwnedCharms(), asset) >= 0) {
    SetShown(equipButton, asset != GameData::ActiveCharm());
  } else if (known) {
    SetShown(buyButton, true);
    if (coinsText) coinsText->text = Engine::FormatNumber(asset->coinsCost);
  }
}

Engine::Routine MenuCharmsView::Buy() {
  // Held across the wait until the panel is redrawn, so no second click lands while the coins fly.
  _lock.Set(true);
  if (Ossikern::UIParticleSpawner* spawner = coinSpawner.Get()) spawner->Spawn(spawnData);
  co_await Engine::WaitForSeconds{kBuySeconds};
  SetShown(buyButton, false);
  UpdateButtons();
  SelectAgain();
  _lock.Set(false);
}

}  // namespace Quorvel::Tamberlo
