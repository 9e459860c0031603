/*
 * Decides for each play request whether a player starts, fades in or is stopped at once, and
 * tracks the current music. PlaySound hands music to PlayMusic, which runs the fade-out of the old
 * player beside the fade-in of the new one; effects pass the repeat guard first. Fades are
 * routines on the manager's object that recheck their handles each frame, since a player may be
 * destroyed meanwhile.
 */
#include "ossikern/sound/sound_manager.h"

#include "engine/core/math.h"
#include "engine/core/time.h"

namespace Quorvel::Ossikern {
void SoundManager::ActivateForPlay(SoundController* sound) {
  // The flag has to be up while SetActive runs, because the player's OnEnable reads it there.
  sound->_activatingForPlay = true;
  sound->Object()->SetActive(true);
  sound->_activatingForPlay = false;
}

SoundManager* SoundManager::Instance() {
  if (!_instance) _instance = Engine::FindObjectOfType<SoundManager>();
  if (!_instance) _instance = Engine::SceneObject::Create("SoundManager")->AddComponent<SoundManager>();
  return _instance.Get();
}

SoundController* SoundManager::GetSound(const SoundController* soundTemplate) {
  if (!poolManager || !soundTemplate) return nullptr;
  return poolManager->Get<SoundController>(soundTemplate->Object(), false, nullptr);
}

bool SoundManager::GetSound(const SoundController* soundTemplate, SoundController*& sound) {
  // Overwrites the caller's pointer even on failure, when it becomes null.
  sound = GetSound(soundTemplate);
  return sound != nullptr;
}

void SoundManager::PlaySound(SoundController* sound, bool fade, float pitch) {
  if (!sound) return;
  // A switched-off kind still hands the taken player back, as the repeat guard does, so pools don't grow.
  if (sound->soundType == SoundType::Music) {
    if (musicEnabled) PlayMusic(sound, sound->volume);
    else sound->Stop();
    return;
  }
  if (!sfxEnabled) {
    sound->Stop();
    return;
  }
  Engine::AudioSource* source = sound->Source();
  const float now = Engine::Time::GameTime();
  if (source && source->clip) {
    auto last = _lastPlayedTimes.find(source->clip);
    // A clip started at 2.00 refuses a request at 2.03 and accepts one at 2.06. A refused request
    // leaves the stored time unchanged, so steady repeats still get through.
    if (last != _lastPlayedTimes.end() && last->second > 0 && now - last->second < kRepeatGuardSeconds) {
      sound->Stop();
      return;
    }
    _lastPlayedTimes[source->clip] = now;
  }
  if (fade) {
    Run(FadeIn(sound, sound->volume));
    return;
  }
  ActivateForPlay(sound);
  if (!source) return;
  source->SetVolume(sound->volume);
  source->SetPitch(pitch);
  source->Play();
}

void SoundManager::PlayMusic(SoundController* sound, float volume) {
  if (music) Run(FadeOut(music));
  // Replaced before the fade-out ends, because that routine compares its player with this handle
  // to decide whether to stop it.
  music = sound;
  Run(FadeIn(sound, volume));
}

void SoundManager::Run(Engine::Routine routine) { Engine::StartRoutine(std::move(routine), Object()); }

Engine::Routine SoundManager::FadeIn(Engine::Ref<SoundController> sound, float volume) {
  if (!sound) co_return;
  if (!sound->Object()->ActiveSelf()) ActivateForPlay(sound.Get());
  Engine::AudioSource* source = sound->Source();
  if (!source) co_return;
  source->SetVolume(0);
  source->Play();
  float t = 0;
  while (true) {
    if (!sound || !sound->Source()) co_return;
    // Adding plain seconds makes the fade last about one second: after 0.25 seconds a target
    // volume of 0.8 stands at 0.2.
    t = Engine::Clamp01(t + Engine::Time::DeltaTime());
    sound->Source()->SetVolume(t * volume);
    co_await Engine::NextFrame{};
    if (t >= 1) co_return;
  }
}

Engine::Routine SoundManager::FadeOut(Engine::Ref<SoundController> sound) {
  if (!sound || !sound->Source()) co_return;
  const float start = sound->Source()->Volume();
  float t = 0;
  while (true) {
    if (!sound || !sound->Source()) co_return;
    t = Engine::Clamp01(t + Engine::Time::DeltaTime());
    sound->Source()->SetVolume(start * (1 - t));
    co_await Engine::NextFrame{};
    if (t >= 1) break;
  }
  // A replaced music that would loop on in silence gives its source back.
  if (sound && sound != music) sound->Stop();
}

void SoundManager::StopAll(SoundType type) {
  for (SoundController* s : Engine::FindObjectsOfType<SoundController>())
    if (s->soundType == type) s->Stop();
}
void SoundManager::StopMusic() { StopAll(SoundType::Music); }
void SoundManager::StopSfx() { StopAll(SoundType::SFX); }

void SoundManager::SetMusicEnabled(bool value) {
  musicEnabled = value;
  // Switching off acts on players at once; switching on only admits later requests.
  if (!value) StopMusic();
}
void SoundManager::SetSfxEnabled(bool value) {
  sfxEnabled = value;
  if (!value) StopSfx();
}

}  // namespace Quorvel::Ossikern
