#pragma once
// Small building blocks for the game's synthesized sounds: oscillators, seeded noise, envelopes, one-pole and
// state-variable filters, an echo, and the finishing pass that makes a clip clean and levelled. Everything is
// mono float at kSampleRate. A buffer is either a clip (writes past its end are dropped) or a loop (writes
// wrap around to its start, so tails fold into the beginning and the end joins the start).
#include <cstdint>
#include <span>
#include <vector>

namespace Quorvel::Tamberlo::Content::Synth {

// The device's default rate: clips play without resampling.
inline constexpr int kSampleRate = 44100;

int Frames(float seconds);

class Buffer {
 public:
  explicit Buffer(float seconds, bool loop = false);

  int Size() const { return static_cast<int>(_samples.size()); }
  bool Loops() const { return _loop; }
  void Add(int frame, float value);
  float& operator[](int frame) { return _samples[static_cast<size_t>(frame)]; }
  std::vector<float>& Samples() { return _samples; }

 private:
  std::vector<float> _samples;
  bool _loop;
};

enum class Wave { Sine, Triangle, Square, Saw };

// One cycle per unit of phase. Square and saw are softened (saturated sine, a few partials) so they stay
// free of aliasing at the pitches used here.
float Oscillator(Wave wave, double phase);

// Deterministic white noise in -1..1.
class Noise {
 public:
  explicit Noise(uint32_t seed) : _state(seed ? seed : 1) {}
  float Next();
  float Range(float lo, float hi) { return lo + (hi - lo) * (Next() * 0.5f + 0.5f); }

 private:
  uint32_t _state;
};

// A linear attack, an exponential decay (time constant `decay` seconds) towards `sustain`, and a linear
// release over the last `release` seconds of the note, so every note ends at exactly 0.
struct Envelope {
  float attack = 0.002f;
  float decay = 0.1f;
  float sustain = 0;
  float release = 0.005f;

  float At(float t, float length) const;
};

// A voice's pitch runs exponentially from `from` to `to` Hz over `glide` seconds, then holds.
struct Tone {
  Wave wave = Wave::Sine;
  float from = 440;
  float to = 440;
  float glide = 0;
  Envelope envelope;
  float length = 0.3f;
  float level = 1;
};
void AddTone(Buffer& out, float start, const Tone& tone);

// A struck bar: a few inharmonic partials that die faster the higher they are.
void AddBell(Buffer& out, float start, float frequency, float length, float level);

// Filtered noise with a pluck envelope; the band's centre sweeps exponentially from `fromHz` to `toHz`.
struct NoiseBurst {
  uint32_t seed = 1;
  float fromHz = 1000;
  float toHz = 1000;
  float q = 1;
  Envelope envelope;
  float length = 0.1f;
  float level = 1;
};
void AddNoise(Buffer& out, float start, const NoiseBurst& burst);

// Repeats of the sound every `delay` seconds, each `feedback` times the last.
void Echo(Buffer& buffer, float delay, float feedback, int repeats);
void LowPass(Buffer& buffer, float cutoffHz);

// Loudness in dBFS: the highest RMS over 30 ms windows, so short and long sounds compare by their body.
float Loudness(std::span<const float> samples);

// An effect: a few milliseconds of fade at both ends (down to exactly 0), no DC offset, scaled to
// `loudnessDb` and kept below kPeakCeiling.
inline constexpr float kPeakCeiling = 0.9f;
std::vector<float> FinishEffect(Buffer buffer, float loudnessDb);
// A loop: no DC offset, its RMS scaled to `rmsDb`, kept below kPeakCeiling.
std::vector<float> FinishLoop(Buffer buffer, float rmsDb);

}  // namespace Quorvel::Tamberlo::Content::Synth
