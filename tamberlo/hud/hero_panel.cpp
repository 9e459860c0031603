/*
 * Copies the hero's current numbers into the labels and the bar, and matches buffs to icons by
 * index, adding icons when the list outgrows them. Scene references that are not set are skipped.
 */
#include "tamberlo/hud/hero_panel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "ossikern/utils.h"

namespace Quorvel::Tamberlo {

namespace {
// Seven significant digits without trailing zeros: 120.0 gives "120", while ten million gives
// "1e+07".
std::string FloatText(float value) {
  return fmt::format("{:.7g}", value);
}
}  // namespace

void HeroPanel::ShowStats(const CharacterController& hero) {
  using Ossikern::Utils;
  const float fraction = hero.Health() / hero.MaxHealth();
  if (playerAttackText) playerAttackText->text = FloatText(Utils::RoundTo(hero.Damage(), 0));
  // Rounded up, so a hero with 1 of 300 health left reads 1% and not 0%.
  if (playerHealthPercentageText)
    playerHealthPercentageText->text = fmt::format("{}%", static_cast<int>(std::ceil(fraction * 100.0f)));
  if (playerHealthText)
    playerHealthText->text =
        FloatText(Utils::RoundTo(hero.Health(), 0)) + "/" + FloatText(Utils::RoundTo(hero.MaxHealth(), 0));
  if (playerHealthBar) playerHealthBar->Set(fraction);
  if (playerDefenseText) playerDefenseText->text = FloatText(Utils::RoundTo(hero.Defense(), 0));
}

void HeroPanel::ShowBuffs(const CharacterController& hero) {
  const int numBuffs = static_cast<int>(hero.buffs.size());
  if (_activeBuffUIItems.Count() < numBuffs) PrepareBuffIcons(numBuffs);
  for (int i = 0; i < _activeBuffUIItems.Count(); ++i) {
    ActiveBuffUIItem* icon = _activeBuffUIItems.GetAt(i).Get();
    if (!icon) continue;
    icon->Object()->SetActive(i < numBuffs);
    // A hidden icon lets go of its buff.
    icon->SetInfo(i < numBuffs ? hero.buffs[i] : nullptr);
  }
}

// Counts the icons already made, so a repeated call adds just the shortfall; buffs past the
// capacity get no icon.
void HeroPanel::PrepareBuffIcons(int count) {
  while (activeBuffUIItemTemplate && _activeBuffUIItems.Count() < std::min(count, kBuffIconCapacity))
    _activeBuffUIItems.Add(Engine::Instantiate(*activeBuffUIItemTemplate, playerBuffsUIItemContainer.Get()));
}

}  // namespace Quorvel::Tamberlo
