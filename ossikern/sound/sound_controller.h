#pragma once
// A sound player: a sound source with its settings, played through the sound manager.
#include "engine/audio/audio.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/with_refs.h"

namespace Quorvel::Ossikern {

enum class SoundType { SFX = 0, Music = 1 };
enum class StopActions { None = 0, Disable = 1, Destroy = 2 };

struct SoundControllerRefs {
  Engine::Ref<Engine::AudioSource> source;
};

class SoundController : public Engine::WithRefs<Engine::Component, SoundControllerRefs> {
 public:
  bool playOnEnable = false;
  bool fadeIn = false;
  float volume = 1;
  SoundType soundType = SoundType::SFX;
  bool useRandomPitch = false;
  Engine::Vector2 randomPitch;
  StopActions stopAction = StopActions::None;
  float startTime = 0;

  // The object's sound source, looked up on first use and again once it was destroyed.
  Engine::AudioSource* Source();
  void Play();
  // Stops the source and applies the stop action.
  void Stop();

 protected:
  void OnEnable() override;
  void OnLateUpdate() override;

 private:
  friend class SoundManager;
  // Set while the manager activates this player to play it, so its own enable step does not play it again.
  bool _activatingForPlay = false;
};

}  // namespace Quorvel::Ossikern
