#pragma once
// Plays a sound entry of the settings through the sound manager; nothing plays when no player is handed out.
#include "ossikern/sound_controller.h"
#include "tamberlo/template_registry.h"

namespace Quorvel::Tamberlo {

void PlaySoundEntry(const TemplateRef<Ossikern::SoundController>& entry);

}  // namespace Quorvel::Tamberlo
