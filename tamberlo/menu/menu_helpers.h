#pragma once
// Pieces shared by the menu's views.
#include "engine/core/object.h"
#include "ossikern/sound/sound_controller.h"
#include "ossikern/ui/ui_element.h"
#include "tamberlo/assets/game_settings.h"
#include "tamberlo/character/character_controller.h"
#include "tamberlo/progress/game_data.h"

namespace Quorvel::Tamberlo {

// The hero models of the menus are copies of the fighter template in a scene without a level host, where a
// fighter stands idle and runs nothing else. Destroys the copy `shown` holds, then, for a hero with a fighter
// template, puts a new active copy at the container's origin into it.
void ReplaceHeroCopy(Engine::Ref<CharacterController>& shown, const GameData::HeroPtr& hero,
                     Engine::Transform* container);

// Shows or hides the widget's object; nothing without a widget.
void SetShown(const Engine::Ref<Ossikern::UiElement>& widget, bool shown);

// Plays one of the settings' sounds; nothing before the settings are published.
void PlayMenuSound(TemplateRef<Ossikern::SoundController> GameSettings::SoundSettings::*entry);

}  // namespace Quorvel::Tamberlo
