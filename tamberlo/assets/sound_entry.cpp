/*
 * Resolves the entry to its template, asks the sound manager for a player and starts it; an entry
 * without a template ends early.
 */
#include "tamberlo/assets/sound_entry.h"

#include "ossikern/sound/sound_manager.h"

namespace Quorvel::Tamberlo {

void PlaySoundEntry(const TemplateRef<Ossikern::SoundController>& entry) {
  const Ossikern::SoundController* soundTemplate = entry.Get();
  if (!soundTemplate) return;
  Ossikern::SoundController* sound = nullptr;
  if (Ossikern::SoundManager::Instance()->GetSound(soundTemplate, sound) && sound) sound->Play();
}

}  // namespace Quorvel::Tamberlo
