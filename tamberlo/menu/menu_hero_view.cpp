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
  const float scale = percent ? 100.0f : 1.0f;
  const std::string unit = percent ? "%" : "";
  if (level == 0)
    return (percent ? FormatNumber(Utils::RoundTo(base * scale, 1)) : FormatNumber(base)) + unit;
  std::string line = FormatNumber(Utils::RoundTo(stats * scale, 1)) + unit;
  const float gain = stats - base;
  if (gain > 0) line += " <color=green>+" + FormatNumber(Utils::RoundTo(gain * scale, 1)) + unit + "</color>";
  return line;
}

const std::vector<GameData::HeroPtr>& Heroes() {
  static const std::vector<GameData::HeroPtr> none;
  const GameSettings* settings = GameSettings::Instance();
  return settings ? settings->heroes : none;
}

}  // namespace

HeroStatLines HeroStatLines::Of(const GameData::HeroData& record) {
  const CharacterController* fighter = record.asset ? record.asset->heroTemplate.Get() : nullptr;
  const Ossikern::CharacterStats base = fighter ? fighter->baseStats : Ossikern::CharacterStats{};
  const Ossikern::CharacterStats stats = record.Stats();
  const int level = record.level;
  return {
      StatLine(base.maxHealth, stats.maxHealth, level, false),
      StatLine(base.damage, stats.damage, level, false), StatLine(base.defense, stats.defense, level, false),
      StatLine(base.critical, stats.critical, level, true), StatLine(base.dodge, stats.dodge, level, true)};
}

void MenuHeroView::VisitRefs(Engine::RefVisitor& v) {
  v(itemContainer);
  v(itemTemplate);
  v(label);
  v(description);
  v(buttons);
  v(equipButton);
  v(buyButton);
  v(upgradeButton);
  v(upgradeCoinsText);
  v(gemsText);
  v(heroLvlText);
  v(heroContainer);
  v(statsContainer);
  v(healthText);
  v(attackText);
  v(defenseText);
  v(criticalText);
  v(dodgeText);
  v(_hero);
  v(_confetti);
}

void MenuHeroView::OnEnable() {
  for (const auto& button : buttons)
    if (button) Engine::Destroy(button->Object());
  buttons.clear();
  if (const Charm::ItemButton* templ = itemTemplate.Get()) {
    for (const GameData::HeroPtr& hero : Heroes()) {
      Charm::ItemButton* button = Engine::Instantiate(*templ, itemContainer.Get());
      button->Object()->SetActive(true);
      button->SetAsset(hero);
      buttons.push_back(button);
    }
  }
  UpdateButtons();
  Ossikern::UiElement::OnClick += {this, &MenuHeroView::OnUiClicked};
  Select(GameData::ActiveHero());
}

void MenuHeroView::OnDisable() {
  Ossikern::UiElement::OnClick -= {this, &MenuHeroView::OnUiClicked};
  _lock.Set(false);
}

void MenuHeroView::UpdateButtons() {
  const std::vector<GameData::HeroPtr> owned = GameData::OwnedHeroes();
  const std::vector<GameData::HeroPtr> unlocked = GameData::UnlockedHeroes();
  for (const auto& button : buttons) {
    if (!button) continue;
    const auto hero = std::dynamic_pointer_cast<const HeroAsset>(button->Asset());
    button->SetAsset(hero);
    if (hero && hero == GameData::ActiveHero())
      button->SetEquipped(true);
    else if (Utils::FindIndex(owned, hero) >= 0)
      button->SetOwned();
    else if (Utils::FindIndex(unlocked, hero) >= 0)
      button->SetUnlocked();
    else
      button->SetLocked();
  }
  SelectAgain();
}

void MenuHeroView::SelectAgain() {
  const auto& heroes = Heroes();
  Select(_selected ? _selected : (heroes.empty() ? nullptr : heroes.front()));
}

void MenuHeroView::Select(const GameData::HeroPtr& asset) {
  _selected = asset;
  for (const auto& button : buttons)
    if (button) button->SetSelected(asset && button->Asset() == asset);
  for (const auto* widget : {&equipButton, &buyButton, &upgradeButton}) SetShown(*widget, false);
  if (heroLvlText) heroLvlText->Object()->SetActive(false);
  for (const auto* line : {&label, &healthText, &attackText, &defenseText, &criticalText, &dodgeText})
    Write(*line, "?");

  ReplaceHeroCopy(_hero, GameData::IsHeroUnlocked(asset) ? asset : nullptr, heroContainer.Get());
  if (_hero) Engine::Tweens::PunchScale(_hero->GetTransform(), {0, 0.3f, 0}, 0.3f, 10, 1);

  GameData::HeroDataPtr record;
  if (!GameData::GetHeroData(asset, record)) return;
  if (heroLvlText) {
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

void MenuHeroView::OnUiClicked(Ossikern::UiElement* source) {
  GameManager* manager = GameManager::Instance();
  if (GameData::UILocked() || !source || !manager) return;
  if (auto* item = dynamic_cast<Charm::ItemButton*>(source)) {
    Select(std::dynamic_pointer_cast<const HeroAsset>(item->Asset()));
    PlayMenuSound(&GameSettings::SoundSettings::clickSound);
  } else if (source == buyButton.Get()) {
    if (!manager->BuyHero(_selected)) return;
    Engine::StartRoutine(Buy(), Object());
    PlayMenuSound(&GameSettings::SoundSettings::buySound);
  } else if (source == upgradeButton.Get()) {
    if (!manager->UpgradeHero(_selected)) return;
    Engine::StartRoutine(Upgrade(), Object());
    PlayMenuSound(&GameSettings::SoundSettings::upgradeSound);
  } else if (source == equipButton.Get()) {
    GameData::SetActiveHero(_selected);
    PlayMenuSound(&GameSettings::SoundSettings::equipSound);
    UpdateButtons();
  }
}

Engine::Routine MenuHeroView::Buy() {
  _lock.Set(true);
  SetShown(buyButton, false);
  if (_confetti) _confetti->Play();
  UpdateButtons();
  SelectAgain();
  _lock.Set(false);
  co_return;
}

Engine::Routine MenuHeroView::Upgrade() {
  _lock.Set(true);
  SetShown(upgradeButton, false);
  SetShown(equipButton, false);
  if (_confetti) _confetti->Play();
  if (Engine::RectTransform* stats = statsContainer.Get()) {
    stats->SetLocalScale({1, 1, 1});
    Engine::Tweens::PunchScale(stats, {0.2f, 0.2f, 0.2f}, 0.3f, 10, 1);
  }
  co_await Engine::WaitForSeconds{0.2f};
  UpdateButtons();
  SelectAgain();
  _lock.Set(false);
}

}  // namespace Quorvel::Tamberlo
