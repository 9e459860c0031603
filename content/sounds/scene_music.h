#pragma once
// Starts the scene's music from the settings' sound table once the scene runs; the sound manager fades out
// the music that played before, so the menu and a level hand their loops over without a gap.
#include "engine/core/object.h"
#include "tamberlo/assets/game_settings.h"

namespace Quorvel::Tamberlo::Content {

class SceneMusic : public Engine::Component {
 public:
  using Entry = TemplateRef<Ossikern::SoundController> GameSettings::SoundSettings::*;

  Entry entry = nullptr;  // which sound entry this scene plays; none plays nothing

 protected:
  void OnStart() override;
};

}  // namespace Quorvel::Tamberlo::Content
