#pragma once
// Sound lookup and playback: pooled effect players, cross-faded music and a repeat guard per clip.
#include <map>
#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "engine/core/with_refs.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "ossikern/pool/pool_manager.h"
#include "ossikern/sound/sound_controller.h"

namespace Quorvel::Ossikern {

struct SoundManagerRefs {
  Engine::Ref<PoolManager> poolManager;
};

// The music playing now.
struct SoundManagerParts {
  Engine::Ref<SoundController> music;
};

class SoundManager
    : public Engine::WithParts<Engine::WithRefs<Engine::Component, SoundManagerRefs>, SoundManagerParts> {
 public:
  bool musicEnabled = true;
  bool sfxEnabled = true;

  // The stored manager; else the first one among the active objects of the open scenes; else a new object
  // "SoundManager" carrying one.
  static SoundManager* Instance();
  PoolManager* GetPoolManager() const { return poolManager.Get(); }

  // An inactive pooled copy of the template's object, or none without a pool manager.
  SoundController* GetSound(const SoundController* soundTemplate);
  bool GetSound(const SoundController* soundTemplate, SoundController*& sound);

  void PlaySound(SoundController* sound, bool fade, float pitch);
  void PlayMusic(SoundController* sound, float volume);
  Engine::Routine FadeIn(Engine::Ref<SoundController> sound, float volume);
  Engine::Routine FadeOut(Engine::Ref<SoundController> sound);
  void StopMusic();
  void StopSfx();
  void SetMusicEnabled(bool value);
  void SetSfxEnabled(bool value);

 private:
  static constexpr float kRepeatGuardSeconds = 0.05f;
  void StopAll(SoundType type);
  // Activates a player without letting its own enable step start it a second time.
  static void ActivateForPlay(SoundController* sound);
  void Run(Engine::Routine routine);

  static inline Engine::Ref<SoundManager> _instance;
  static inline const bool _reset = Engine::World::OnReset([] { _instance = nullptr; });
  std::map<std::shared_ptr<Engine::AudioClip>, float> _lastPlayedTimes;
};

}  // namespace Quorvel::Ossikern
