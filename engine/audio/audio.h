#pragma once
// Sound clips and the sources that play them, over SDL2_mixer (or a silent stand-in for tests).
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace Engine {

// Decoded sound: float samples, interleaved when there is more than one channel. Shared by the sources
// that play it (std::shared_ptr), immutable once made.
class AudioClip {
 public:
  // Any WAV that SDL reads; none (and an error line naming the file) when it cannot be read.
  static std::shared_ptr<AudioClip> FromWav(const std::string& path);
  // Synthesized sound; `samples` holds frames × channels values in -1..1.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples, int sampleRate,
                                                int channels = 1);

  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return _name; }
  int SampleRate() const { return _sampleRate; }
  int Channels() const { return _channels; }
  int FrameCount() const { return static_cast<int>(_samples.size()) / _channels; }
  float Length() const { return static_cast<float>(FrameCount()) / static_cast<float>(_sampleRate); }
  std::span<const float> Samples() const { return _samples; }

 private:
  friend class AudioSource;
  struct Rendered;  // the clip resampled for the open device at one pitch
  AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels);
  Rendered& RenderedAt(float pitch) const;

  std::string _name;
  std::vector<float> _samples;
  int _sampleRate = 1;
  int _channels = 1;
  mutable std::map<int, std::unique_ptr<Rendered>> _byPitch;  // keyed by pitch in thousandths
};

enum class AudioBackend {
  Device,  // SDL2_mixer on the sound card, or on SDL's dummy driver when there is none
  Silent,  // plays nothing; a sound lasts its length / pitch of game time
};

namespace Audio {

// Chosen at the first sound: Silent when the app's switch AUDIO is "silent" (PREFIX_AUDIO, see AppSettings),
// else the device (falling back to Silent when not even the dummy driver opens).
AudioBackend Backend();
// Switching stops every sound that is playing.
void UseBackend(AudioBackend backend);
inline void UseSilentBackend() {
  UseBackend(AudioBackend::Silent);
}

}  // namespace Audio

// Plays one clip at a time on a mixer channel of its own; many sources play at once.
class AudioSource : public Component {
 public:
  static constexpr float kMinPitch = 0.1f;
  static constexpr float kMaxPitch = 10.0f;

  std::shared_ptr<AudioClip> clip;
  bool loop = false;

  AudioSource() = default;
  // A copy starts silent: it never shares the original's channel.
  AudioSource(const AudioSource& o);
  ~AudioSource() override;

  float Volume() const { return _volume; }
  void SetVolume(float volume);  // 0..1, applies at once to a playing sound
  float Pitch() const { return _pitch; }
  // Playback speed (and so length and tone), clamped to kMinPitch..kMaxPitch; applies from the next Play().
  void SetPitch(float pitch);

  // Starts the clip from its beginning; ignored while the source is disabled or inactive, or has no clip.
  void Play();
  void Stop();
  bool IsPlaying() const;

 protected:
  void OnDisable() override { Stop(); }

 private:
  bool OnOwnChannel() const;

  float _volume = 1;
  float _pitch = 1;
  int _channel = -1;       // mixer channel of the last Play on the device
  double _silentEnd = -1;  // game time at which the last Play on the silent backend ends
  int _backendEpoch = -1;  // which choice of backend the last Play went to
};

}  // namespace Engine
