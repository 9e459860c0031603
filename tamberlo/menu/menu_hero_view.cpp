/*
 * Draws the selected hero from its progress record and runs the purchase and upgrade effects.
 * Opening starts the grid on the active hero; each later change comes back through Select, which
 * rebuilds the model, texts and buttons from scratch. Whether a record exists tells locked from
 * unlocked, and its owned flag decides between the buy button and the upgrade and equip buttons.
 */
#include "tamberlo/menu/menu_hero_view.h"

#include "engine/tween/transform_tweens.h"
#include "ossikern/utils.h"
#include "tamberlo/assets/game_settings.h"
#include "tamberlo/assets/hero_asset.h"
#include "tamberlo/flow/game_manager.h"
#include "tamberlo/menu/menu_helpers.h"

namespace Quorvel::Tamberlo {

namespace {

using Engine::FormatNumber;
using Ossikern::Utils;

void Write(const Engine::Ref<Engine::Text>& label, std::string text) {
  if (label) label->text = std::move(text);
}

// A level-0 line shows the base value as it is; later levels show the rounded total and its gain.
std::string StatLine(float base, float stats, int level, bool percent) {
  // Chances are stored as fractions: a critical of 0.05 is scaled to 5 before the percent sign is
  // added.
  const float scale = percent ? 100.0f : 1.0f;
  const std::string unit = percent ? "%" : "";
  if (level == 0)
    return (percent ? FormatNumber(Utils::RoundTo(base * scale, 1)) : FormatNumber(base)) + unit;
  std::string line = FormatNumber(Utils::RoundTo(stats * scale, 1)) + unit;
  const float gain = stats - base;
  // With a base of 100 and a total of 120 the line reads 120 followed by a green +20; an equal or
  // smaller total gets no green part.
  if (gain > 0) line += " <color=green>+" + FormatNumber(Utils::RoundTo(gain * scale, 1)) + unit + "</color>";
  return line;
}

}  // namespace

HeroStatLines HeroStatLines::Of(const GameData::HeroData& record) {
  const CharacterController* fighter = record.asset ? record.asset->heroTemplate.Get() : nullptr;
  // A record without an asset or fighter template compares against default stats.
  const Ossikern::CharacterStats base = fighter ? fighter->baseStats : Ossikern::CharacterStats{};
  const Ossikern::CharacterStats stats = record.Stats();
  const int level = record.level;
  return {
      StatLine(base.maxHealth, stats.maxHealth, level, false),
      StatLine(base.damage, stats.damage, level, false), StatLine(base.defense, stats.defense, level, false),
      StatLine(base.critical, stats.critical, level, true), StatLine(base.dodge, stats.dodge, level, true)};
}

void MenuHeroView::OnEnable() {
  Open(itemContainer.Get(), GameData::ActiveHero());
}

void MenuHeroView::UpdateButtons() {
  ShowLooks(GameData::ActiveHero(), GameData::OwnedHeroes(), GameData::UnlockedHeroes());
  // Selecting again redraws the action buttons too, so a hero just equipped loses its equip
  // button.
  SelectAgain();
}

void MenuHeroView::Select(const GameData::HeroPtr& asset) {
  MarkSelected(asset);
  for (const auto* widget : {&equipButton, &buyButton, &upgradeButton}) SetShown(*widget, false);
  if (heroLvlText) heroLvlText->Object()->SetActive(false);
  for (const auto* line : {&label, &healthText, &attackText, &defenseText, &criticalText, &dodgeText})
    Write(*line, "?");

  // A locked hero is passed as null, which removes the previous model and puts none in its place.
  ReplaceHeroCopy(hero, GameData::IsHeroUnlocked(asset) ? asset : nullptr, heroContainer.Get());
  if (hero) Engine::Tweens::PunchScale(hero->GetTransform(), {0, 0.3f, 0}, 0.3f, 10, 1);

  GameData::HeroDataPtr record;
  // A locked hero has no record and stops here, keeping the question marks and hidden buttons set
  // above.
  if (!GameData::GetHeroData(asset, record)) return;
  if (heroLvlText) {
    // Levels are stored from 0 but shown from 1, so a new hero reads LVL 1.
    heroLvlText->text = "LVL " + FormatNumber(record->level + 1);
    heroLvlText->Object()->SetActive(true);
  }
  Write(label, asset->heroName);
  const HeroStatLines lines = HeroStatLines::Of(*record);
  Write(healthText, lines.health);
  Write(attackText, lines.attack);
  Write(defenseText, lines.defense);
  Write(criticalText, lines.critical);
  Write(dodgeText, lines.dodge);

  if (record->owned) {
    SetShown(equipButton, asset != GameData::ActiveHero());
    SetShown(upgradeButton, true);
    Write(upgradeCoinsText, FormatNumber(record->UpgradeCost()));
  } else {
    SetShown(buyButton, true);
    Write(gemsText, FormatNumber(asset->gemsCost));
  }
}

void MenuHeroView::OnOtherClicked(GameManager& manager, Ossikern::UiElement* source) {
  // The source is tested first, so a click on some other widget never reaches the call that
  // upgrades the hero.
  if (source != upgradeButton.Get() || !manager.UpgradeHero(_selected)) return;
  Engine::StartRoutine(Upgrade(), Object());
  PlayMenuSound(&GameSettings::SoundSettings::upgradeSound);
}

Engine::Routine MenuHeroView::Buy() {
  _lock.Set(true);
  SetShown(buyButton, false);
  if (confetti) confetti->Play();
  UpdateButtons();
  SelectAgain();
  _lock.Set(false);
  // Nothing in this body waits, so co_return is what makes it a coroutine; the lock is set and
  // released in one go.
  co_return;
}

Engine::Routine MenuHeroView::Upgrade() {
  _lock.Set(true);
  SetShown(upgradeButton, false);
  SetShown(equipButton, false);
  if (confetti) confetti->Play();
  if (Engine::RectTransform* stats = statsContainer.Get()) {
    stats->SetLocalScale({1, 1, 1});
    Engine::Tweens::PunchScale(stats, {0.2f, 0.2f, 0.2f}, 0.3f, 10, 1);
  }
  // Both action buttons stay hidden during this wait; selecting again then brings them back with
  // the new level's stats and price.
  co_await Engine::WaitForSeconds{0.2f};
  UpdateButtons();
  SelectAgain();
  _lock.Set(false);
}

}  // namespace Quorvel::Tamberlo
