/*
 * Plays clips through SDL_mixer, or on the silent backend only works out when each sound would end
 * in game time. One shared AudioState holds the chosen backend, the device's format and the source
 * that last played on each mixer channel. Play has the backend chosen if need be, picks a channel,
 * gets the clip's samples rendered for its pitch and the device, and records itself as the
 * channel's owner. Later calls touch a channel only while that owner and the backend's epoch still
 * match, so a source cannot change a sound that has replaced its own.
 */
#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace Engine {
namespace {

// Game-time sums of float frame deltas land a hair short of the exact end.
constexpr double kSilentEndTolerance = 1e-6;

// `chosen` is cleared by a world reset, but the two device flags last for the whole run: a device
// is opened once at most, and a failed opening is not tried again.
struct AudioState {
  bool chosen = false;
  bool deviceOpen = false;
  bool deviceFailed = false;
  AudioBackend backend = AudioBackend::Silent;
  int epoch = 0;  // bumped at every choice of backend, so sounds started before it read as stopped
  // Defaults until the device opens; then OpenDevice stores what the device really uses, and clips
  // are rendered to that.
  int frequency = MIX_DEFAULT_FREQUENCY;
  int channels = MIX_DEFAULT_CHANNELS;
  std::vector<HandleId> owners;  // per mixer channel: the source that played on it last

  ~AudioState() {
    // With no open device there is nothing to undo. Otherwise the channels stop before the mixer
    // closes, and the subsystem goes last, in the reverse order of opening.
    if (!deviceOpen) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
};

// Built at the first call, so code that runs during static initialization can use it whatever the
// order of the source files.
AudioState& S() {
  static AudioState s;
  return s;
}
// The backend is chosen afresh at the next sound; an open device stays open.
[[maybe_unused]] const bool kReset = World::OnReset([] { S().chosen = false; });

bool TryOpenMixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, AUDIO_S16SYS, MIX_DEFAULT_CHANNELS, 1024) == 0) return true;
  // Gives the subsystem back when only the mixer failed, so that the next try initializes it
  // afresh and can pick another driver.
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

bool OpenDevice(AudioState& s) {
  bool ok = TryOpenMixer();
  if (!ok) {
    // No sound card: SDL picked ALSA and it failed. The dummy driver still runs the mixer in real time.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    ok = TryOpenMixer();
  }
  if (!ok) {
    Log::Warning("No audio device could be opened; sounds are silent", SDL_GetError());
    return false;
  }
  Uint16 format = 0;
  // The device may not run at the rate and channel count asked for, so both are read back.
  // Allocating -1 channels changes nothing and returns the current number, which sizes `owners` to
  // match.
  Mix_QuerySpec(&s.frequency, &format, &s.channels);
  s.owners.assign(static_cast<size_t>(Mix_AllocateChannels(-1)), HandleId{});
  return true;
}

// Returns a channel with nothing playing, or grows the mixer when all are busy: with 8 in use it
// goes to 16 and returns 8, the first new one. `owners` must grow along with it, since it is
// indexed by channel.
int FreeChannel(AudioState& s) {
  const int count = static_cast<int>(s.owners.size());
  for (int ch = 0; ch < count; ++ch)
    if (!Mix_Playing(ch)) return ch;
  const int grown = std::max(8, count * 2);
  Mix_AllocateChannels(grown);
  s.owners.resize(static_cast<size_t>(grown));
  return count;
}

// Maps 0..1 to the mixer's whole steps: 0.5 gives 64 of 128.
int MixVolume(float volume) {
  return static_cast<int>(std::lround(Clamp01(volume) * MIX_MAX_VOLUME));
}

}  // namespace

// ---- clips ----

struct AudioClip::Rendered {
  // The chunk points into these samples and holds no copy, so the vector must not change size once
  // the chunk is made and has to outlive it.
  std::vector<Sint16> pcm;
  Mix_Chunk* chunk = nullptr;
  // Freeing the chunk first halts any channel still reading the samples.
  ~Rendered() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels)
    : _name(std::move(name)), _samples(std::move(samples)), _sampleRate(sampleRate), _channels(channels) {
  // Drops an incomplete last frame, so that reading by frame never runs past the end: 7 samples in
  // 2 channels become 6. The channel count is above 0 here because FromSamples has checked it.
  _samples.resize(_samples.size() - _samples.size() % static_cast<size_t>(_channels));
}

AudioClip::~AudioClip() = default;

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples,
                                                  int sampleRate, int channels) {
  if (sampleRate <= 0 || channels <= 0)
    throw std::invalid_argument("AudioClip '" + name +
                                "': the sample rate and channel count must be positive");
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(samples), sampleRate, channels));
}

std::shared_ptr<AudioClip> AudioClip::FromWav(const std::string& path) {
  SDL_AudioSpec wav;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &wav, &buffer, &length)) {
    Log::Error("Cannot read the sound file " + path, SDL_GetError());
    return nullptr;
  }
  SDL_AudioCVT cvt;
  // Only the sample format changes, to float; rate and channels stay the file's own, as RenderedAt
  // adapts them to the device.
  if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, wav.channels, wav.freq) < 0) {
    SDL_FreeWAV(buffer);
    Log::Error("Cannot convert the sound file " + path, SDL_GetError());
    return nullptr;
  }
  // SDL converts in place, so the buffer needs room for the largest stage; 16-bit samples, for
  // one, double in size as floats.
  std::vector<Uint8> bytes(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
  std::memcpy(bytes.data(), buffer, length);
  SDL_FreeWAV(buffer);
  cvt.buf = bytes.data();
  cvt.len = static_cast<int>(length);
  size_t converted = length;
  // A file that already holds floats needs no conversion, and its bytes are taken as they are.
  if (cvt.needed) {
    if (SDL_ConvertAudio(&cvt) != 0) {
      Log::Error("Cannot convert the sound file " + path, SDL_GetError());
      return nullptr;
    }
    converted = static_cast<size_t>(cvt.len_cvt);
  }
  std::vector<float> samples(converted / sizeof(float));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
  return FromSamples(std::filesystem::path(path).stem().string(), std::move(samples), wav.freq, wav.channels);
}

AudioClip::Rendered& AudioClip::RenderedAt(float pitch) const {
  // Pitches are rounded to thousandths to share renderings: 1.0 and 1.0004 both give key 1000. The
  // step below is worked out from the key, so the result doesn't depend on which of them came
  // first.
  const int key = static_cast<int>(std::lround(pitch * 1000.0f));
  std::unique_ptr<Rendered>& slot = _byPitch[key];
  if (slot) return *slot;

  // Linear resampling straight to the device's rate and channel count; a faster pitch reads further per
  // frame.
  const AudioState& s = S();
  // Source frames per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz device gives 0.5, so
  // 100 frames become 200.
  const double step = static_cast<double>(_sampleRate) * (key / 1000.0) / s.frequency;
  const int frames = FrameCount();
  const auto outFrames = static_cast<size_t>(std::ceil(frames / step));
  // A mono clip goes to every device channel, a mono device gets the average of the clip's
  // channels, and otherwise the clip's channels repeat in turn if the device has more.
  auto value = [&](int frame, int outChannel) {
    const float* f = &_samples[static_cast<size_t>(frame) * _channels];
    if (_channels == 1) return f[0];
    if (s.channels == 1) {
      float sum = 0;
      for (int c = 0; c < _channels; ++c) sum += f[c];
      return sum / static_cast<float>(_channels);
    }
    return f[outChannel % _channels];
  };
  slot = std::make_unique<Rendered>();
  slot->pcm.resize(outFrames * static_cast<size_t>(s.channels));
  for (size_t i = 0; i < outFrames; ++i) {
    const double pos = static_cast<double>(i) * step;
    // Both neighbours are held at the last frame: in a clip of 100 frames, position 99.5 blends
    // frame 99 with itself instead of reading past the end.
    const int i0 = std::min(static_cast<int>(pos), frames - 1);
    const int i1 = std::min(i0 + 1, frames - 1);
    const auto t = static_cast<float>(pos - i0);
    for (int c = 0; c < s.channels; ++c) {
      // Clamped before the conversion, as a value above 1 would not fit 16 bits: 1.2 would give
      // 39320.
      const float v = Clamp(LerpUnclamped(value(i0, c), value(i1, c), t), -1.0f, 1.0f);
      slot->pcm[i * static_cast<size_t>(s.channels) + static_cast<size_t>(c)] =
          static_cast<Sint16>(std::lround(v * 32767.0f));
    }
  }
  slot->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(slot->pcm.data()),
                                  static_cast<Uint32>(slot->pcm.size() * sizeof(Sint16)));
  return *slot;
}

// ---- backend ----

namespace Audio {

// Chooses on the first call, and again on the first one after a world reset; any AUDIO value but
// "silent" asks for the device.
AudioBackend Backend() {
  AudioState& s = S();
  if (!s.chosen) {
    UseBackend(App::Switch("AUDIO") == "silent" ? AudioBackend::Silent : AudioBackend::Device);
  }
  return s.backend;
}

void UseBackend(AudioBackend backend) {
  AudioState& s = S();
  // The device stays open once opened: clips keep their samples rendered for its format.
  if (s.deviceOpen) Mix_HaltChannel(-1);
  // Opens the device at most once. If that fails, the next statement falls back to the silent
  // backend, and so does every later request.
  if (backend == AudioBackend::Device && !s.deviceOpen && !s.deviceFailed) {
    s.deviceOpen = OpenDevice(s);
    s.deviceFailed = !s.deviceOpen;
  }
  s.backend = backend == AudioBackend::Device && s.deviceOpen ? AudioBackend::Device : AudioBackend::Silent;
  s.chosen = true;
  // Marks all sounds started before as stopped. This has to happen even when the backend stays the
  // same, because their channels were halted above.
  ++s.epoch;
}

}  // namespace Audio

// ---- sources ----

AudioSource::AudioSource(const AudioSource& o)
    : Component(o), clip(o.clip), loop(o.loop), _volume(o._volume), _pitch(o._pitch) {}

AudioSource::~AudioSource() {
  // Ends the sound with its source; a loop would otherwise play on with nothing left to stop it.
  Stop();
}

// A later Play of another source may have taken the channel over.
bool AudioSource::OnOwnChannel() const {
  const AudioState& s = S();
  // The epoch is tested first: it matches only after a successful Play on this backend, so
  // `_channel` is a valid index by the time `owners` is read.
  return _backendEpoch == s.epoch && s.backend == AudioBackend::Device &&
         s.owners[static_cast<size_t>(_channel)] == Id();
}

void AudioSource::SetVolume(float volume) {
  _volume = Clamp01(volume);
  // Volume reaches a sound that is already playing.
  if (OnOwnChannel()) Mix_Volume(_channel, MixVolume(_volume));
}

void AudioSource::SetPitch(float pitch) {
  // Pitch is part of the rendered samples, so a change is heard only from the next Play on.
  _pitch = Clamp(pitch, kMinPitch, kMaxPitch);
}

void AudioSource::Play() {
  // Leaves without a warning and before anything changes, so a sound already playing goes on.
  if (!clip || clip->FrameCount() == 0) return;
  if (!Enabled() || !Object()->ActiveInHierarchy()) {
    Log::Warning("Cannot play a disabled audio source", Name());
    return;
  }
  // Must come before the channel and epoch are looked at, since choosing a backend halts the
  // channels and raises the epoch.
  const AudioBackend backend = Audio::Backend();
  AudioState& s = S();
  if (backend == AudioBackend::Silent) {
    // A faster pitch ends sooner: 3 s at pitch 1.5 ends after 2 s of game time. A loop never ends
    // by itself.
    _silentEnd =
        loop ? std::numeric_limits<double>::infinity() : Time::GameTimeAsDouble() + clip->Length() / _pitch;
  } else {
    // Playing again restarts the sound on the source's own channel, so one source never sounds
    // twice at once.
    const int channel = OnOwnChannel() ? _channel : FreeChannel(s);
    AudioClip::Rendered& sound = clip->RenderedAt(_pitch);
    // A channel keeps the volume of whatever played on it before, so it is set for every sound.
    Mix_Volume(channel, MixVolume(_volume));
    if (!sound.chunk || Mix_PlayChannel(channel, sound.chunk, loop ? -1 : 0) < 0) {
      Log::Warning("Cannot play the sound " + clip->Name(), Mix_GetError());
      // Epochs start at 0 and only go up, so -1 matches none and the source reads as stopped.
      _backendEpoch = -1;
      return;
    }
    s.owners[static_cast<size_t>(channel)] = Id();
    _channel = channel;
  }
  _backendEpoch = s.epoch;
}

void AudioSource::Stop() {
  // Game time is never below this, so the silent backend also reads the source as stopped.
  _silentEnd = -1;
  if (OnOwnChannel()) Mix_HaltChannel(_channel);
}

bool AudioSource::IsPlaying() const {
  const AudioState& s = S();
  if (_backendEpoch != s.epoch) return false;
  // With an end at 2.0, a time of 1.9999995 already counts as finished; without the tolerance the
  // sound could last one frame longer.
  if (s.backend == AudioBackend::Silent) return Time::GameTimeAsDouble() < _silentEnd - kSilentEndTolerance;
  return OnOwnChannel() && Mix_Playing(_channel);
}

}  // namespace Engine
