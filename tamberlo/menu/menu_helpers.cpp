/*
 * Swaps the hero model a view shows, toggles a widget's object and plays a sound picked by a
 * pointer to a settings member.
 */
#include "tamberlo/menu/menu_helpers.h"

#include "tamberlo/assets/hero_asset.h"
#include "tamberlo/assets/sound_entry.h"

namespace Quorvel::Tamberlo {

void ReplaceHeroCopy(Engine::Ref<CharacterController>& shown, const GameData::HeroPtr& hero,
                     Engine::Transform* container) {
  if (shown) Engine::Destroy(shown->Object());
  // Cleared before the template check, so a null hero or one without a template leaves the
  // reference empty and not naming the destroyed copy.
  shown = nullptr;
  const CharacterController* fighter = hero ? hero->heroTemplate.Get() : nullptr;
  if (!fighter) return;
  CharacterController* copy = Engine::Instantiate(*fighter, container);
  copy->GetTransform()->SetLocalPosition({0, 0, 0});
  copy->Object()->SetActive(true);
  shown = copy;
}

void SetShown(const Engine::Ref<Ossikern::UiElement>& widget, bool shown) {
  if (widget) widget->Object()->SetActive(shown);
}

void PlayMenuSound(TemplateRef<Ossikern::SoundController> GameSettings::SoundSettings::*entry) {
  if (const GameSettings* settings = GameSettings::Instance()) PlaySoundEntry(settings->soundSettings.*entry);
}

}  // namespace Quorvel::Tamberlo
