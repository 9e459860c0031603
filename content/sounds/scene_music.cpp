/*
 * Resolves a member pointer against the shared settings and plays the sound it selects.
 */
#include "content/sounds/scene_music.h"

#include "tamberlo/assets/sound_entry.h"

namespace Quorvel::Tamberlo::Content {

// Missing settings, like a null entry, start nothing and log nothing here.
void SceneMusic::OnStart() {
  const GameSettings* settings = GameSettings::Instance();
  if (settings && entry) PlaySoundEntry(settings->soundSettings.*entry);
}

}  // namespace Quorvel::Tamberlo::Content
