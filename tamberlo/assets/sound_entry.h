#pragma once
// Plays a sound entry of the settings through the sound manager; nothing plays when no player is handed out.
#include "ossikern/sound/sound_controller.h"
#include "tamberlo/assets/template_registry.h"

namespace Quorvel::Tamberlo {

void PlaySoundEntry(const TemplateRef<Ossikern::SoundController>& entry);

}  // namespace Quorvel::Tamberlo
