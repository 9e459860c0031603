/*
 * Plays a source through the sound manager and turns the end of playback into the stop action.
 * OnEnable can start it, and OnLateUpdate polls the source and calls Stop once it is silent or
 * gone.
 */
#include "ossikern/sound/sound_controller.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "ossikern/pool/pool_item.h"
#include "ossikern/sound/sound_manager.h"

namespace Quorvel::Ossikern {

Engine::AudioSource* SoundController::Source() {
  if (!source) source = GetComponent<Engine::AudioSource>();
  return source.Get();
}

void SoundController::Play() {
  const float pitch = useRandomPitch ? Engine::Random::Range(randomPitch.x, randomPitch.y) : 1.0f;
  SoundManager::Instance()->PlaySound(this, false, pitch);
  startTime = Engine::Time::GameTime();
}

void SoundController::Stop() {
  if (Engine::AudioSource* s = Source()) s->Stop();
  switch (stopAction) {
    case StopActions::Destroy:
      Engine::Destroy(Object());
      break;
    case StopActions::Disable:
      // A pooled player goes back to its pool; one without a pool item is merely deactivated.
      if (auto* item = GetComponent<PoolItem>()) item->Release();
      else Object()->SetActive(false);
      break;
    case StopActions::None:
      break;
  }
}

void SoundController::OnEnable() {
  if (!playOnEnable || _activatingForPlay) return;
  if (!fadeIn) Play();
  else SoundManager::Instance()->PlaySound(this, true, 1);
}

void SoundController::OnLateUpdate() {
  Engine::AudioSource* s = Source();
  // None is left out, or an idle player would be stopped again every frame.
  if ((!s || !s->IsPlaying()) && stopAction != StopActions::None) Stop();
}

}  // namespace Quorvel::Ossikern
