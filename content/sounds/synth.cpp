/*
 * Mixes synthesized tones, bells and noise into a Buffer of mono samples and levels the result.
 * The Add functions sum their notes onto whatever the buffer holds from a start time in seconds,
 * while Echo and LowPass rework the whole buffer and so reach only what was added before them.
 * FinishEffect or FinishLoop comes last: it takes the buffer by value and returns the samples
 * without DC offset and scaled. Oscillator phase, filter memory and noise state live within one
 * call, so notes share nothing but the buffer.
 */
#include "content/sounds/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quorvel::Tamberlo::Content::Synth {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr float kFadeIn = 0.002f;
constexpr float kFadeOut = 0.008f;
constexpr float kLoudnessWindow = 0.03f;

// The floor turns silence into -180 dB instead of minus infinity, so gains worked out from it stay
// finite.
float Db(float linear) {
  return 20 * std::log10(std::max(linear, 1e-9f));
}
float Linear(float db) {
  return std::pow(10.0f, db / 20);
}

float Peak(const std::vector<float>& s) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::abs(v));
  return peak;
}

// Lowers the gain where the loudest sample would pass the ceiling: a peak of 0.5 with gain 3 would
// reach 1.5, so the gain becomes 0.9 / 0.5 = 1.8. A silent buffer has peak 0, fails the test and
// never reaches the division.
std::vector<float> Scaled(std::vector<float> s, float gain) {
  const float peak = Peak(s);
  if (peak * gain > kPeakCeiling) gain = kPeakCeiling / peak;
  for (float& v : s) v *= gain;
  return s;
}

class OnePole {
 public:
  // For a positive cutoff the coefficient lies between 0 and 1, so the output moves towards the
  // input without overshooting; 1000 Hz gives about 0.133.
  explicit OnePole(float cutoffHz) : _a(1 - std::exp(static_cast<float>(-kTwoPi) * cutoffHz / kSampleRate)) {}
  float Process(float x) { return _low += _a * (x - _low); }

 private:
  float _a;
  float _low = 0;
};

// A band pass whose centre may move from sample to sample (sweeps): Chamberlin's state-variable filter,
// stable while the centre stays well under a sixth of the rate.
class BandPass {
 public:
  explicit BandPass(float q) : _damp(1 / q) {}
  float Process(float x, float centreHz) {
    // The 6000 Hz cap holds f at about 0.83 however high a sweep goes, which keeps the filter
    // stable.
    const float f = 2 * std::sin(std::numbers::pi_v<float> * std::min(centreHz, 6000.0f) / kSampleRate);
    _low += f * _band;
    const float high = x - _low - _damp * _band;
    // The order of the three updates matters: the high part uses the new low and the old band, and
    // the band then takes in that high part.
    _band += f * high;
    return _band * _damp;  // unity gain at the centre
  }

 private:
  float _damp;
  float _low = 0;
  float _band = 0;
};

// Exponential glide from `from` to `to` over `glide` seconds.
float Glide(float from, float to, float glide, float t) {
  // A zero glide means the target pitch from the first sample, and returning here also avoids
  // dividing by it. Both pitches must be above 0, as the ratio is raised to a power: 400 to 100 Hz
  // over 0.2 s passes 200 Hz at 0.1 s.
  if (glide <= 0 || t >= glide) return to;
  return from * std::pow(to / from, t / glide);
}

}  // namespace

// Rounds to the nearest frame instead of cutting off: 0.002 s is 88.2 frames and gives 88, 0.008 s
// is 352.8 and gives 353.
int Frames(float seconds) {
  return static_cast<int>(std::lround(static_cast<double>(seconds) * kSampleRate));
}

Buffer::Buffer(float seconds, bool loop) : _samples(static_cast<size_t>(Frames(seconds))), _loop(loop) {}

void Buffer::Add(int frame, float value) {
  const int n = Size();
  // The remainder of a negative number is negative in C++, hence the second step: frame -1 of 100
  // becomes -1, then 99.
  if (_loop)
    frame = ((frame % n) + n) % n;
  else if (frame < 0 || frame >= n)
    return;
  _samples[static_cast<size_t>(frame)] += value;
}

float Oscillator(Wave wave, double phase) {
  // The whole cycles are dropped while the phase is still a double, so a long note loses no
  // precision in the float.
  const auto x = static_cast<float>(kTwoPi * (phase - std::floor(phase)));
  // Every wave starts at 0 and rises, so a note's first sample never jumps.
  switch (wave) {
    case Wave::Sine:
      return std::sin(x);
    case Wave::Triangle: {
      // The quarter-cycle shift makes the wave start at 0: phase 0 gives 0, 0.25 gives 1 and 0.75
      // gives -1.
      const double q = phase + 0.25;
      return static_cast<float>(1 - 4 * std::abs(q - std::floor(q) - 0.5));
    }
    case Wave::Square: {
      constexpr float kDrive = 3;
      // Dividing by tanh(kDrive) brings the flattened tops back to exactly 1.
      return std::tanh(kDrive * std::sin(x)) / std::tanh(kDrive);
    }
    case Wave::Saw: {
      // Six partials, each sin(kx) from the two before it.
      const float twoCos = 2 * std::cos(x);
      // Uses sin(kx) = 2cos(x)sin((k-1)x) - sin((k-2)x), which needs one sine and one cosine for
      // all six partials. Their sum peaks near 1.62, so the final factor leaves about 0.89.
      float before = 0, last = std::sin(x), sum = last;
      for (int k = 2; k <= 6; ++k) {
        const float next = twoCos * last - before;
        before = last;
        last = next;
        sum += next / static_cast<float>(k);
      }
      return sum * 0.55f;
    }
  }
  return 0;
}

float Noise::Next() {
  // This xorshift never leads from a nonzero state to 0, but would stay at 0 forever, which is why
  // the constructor replaces a seed of 0.
  _state ^= _state << 13;
  _state ^= _state >> 17;
  _state ^= _state << 5;
  return static_cast<float>(_state) / 2147483648.0f - 1;
}

// The three parts multiply, so a note shorter than its attack and release together still starts
// and ends at 0, just with a lower top. The decay counts from the end of the attack. Zero attack
// or release skips that ramp and its division, but `decay` is always divided by and must be above
// 0.
float Envelope::At(float t, float length) const {
  if (t < 0 || t >= length) return 0;
  const float rise = attack > 0 ? std::min(t / attack, 1.0f) : 1;
  const float body = sustain + (1 - sustain) * std::exp(-std::max(t - attack, 0.0f) / decay);
  const float fall = release > 0 ? std::min((length - t) / release, 1.0f) : 1;
  return rise * body * fall;
}

void AddTone(Buffer& out, float start, const Tone& tone) {
  const int first = Frames(start);
  const int frames = Frames(tone.length);
  double phase = 0;
  for (int i = 0; i < frames; ++i) {
    // A clip has no room past its end, so the rest of the note need not be computed; on a loop it
    // runs on and wraps to the start.
    if (!out.Loops() && first + i >= out.Size()) break;
    const float t = static_cast<float>(i) / kSampleRate;
    out.Add(first + i, Oscillator(tone.wave, phase) * tone.envelope.At(t, tone.length) * tone.level);
    // The phase adds up the current pitch sample by sample. Computing it as pitch times time would
    // make the wave jump while the pitch glides.
    phase += Glide(tone.from, tone.to, tone.glide, t) / kSampleRate;
  }
}

void AddBell(Buffer& out, float start, float frequency, float length, float level) {
  struct Partial {
    float ratio, level;
  };
  constexpr Partial kPartials[] = {{1, 1}, {2, 0.3f}, {2.76f, 0.45f}, {5.4f, 0.2f}, {8.93f, 0.08f}};
  // Partials near the top of the band would fold back as stray tones.
  constexpr float kHighest = 0.36f * kSampleRate;
  for (const Partial& p : kPartials) {
    // Stopping at the first partial that is too high works only while the ratios ascend. The limit
    // is 15876 Hz: a 2000 Hz bell keeps 5.4 (10800 Hz) and loses 8.93 (17860 Hz).
    if (frequency * p.ratio > kHighest) break;
    Tone tone;
    tone.from = tone.to = frequency * p.ratio;
    // The decay shortens with the root of the ratio: in a 1 s bell the fundamental decays over 0.3
    // s and the 5.4 partial over about 0.13 s.
    tone.envelope = {.attack = 0.001f, .decay = length * 0.3f / std::sqrt(p.ratio), .release = 0.01f};
    tone.length = length;
    tone.level = level * p.level;
    AddTone(out, start, tone);
  }
}

void AddNoise(Buffer& out, float start, const NoiseBurst& burst) {
  // A generator of its own makes each burst depend on its seed alone, not on the bursts added
  // before it.
  Noise noise(burst.seed);
  // Two in a row, so the band's skirts fall fast and the hiss above it stays out.
  BandPass lower(burst.q), upper(burst.q);
  const int first = Frames(start);
  const int frames = Frames(burst.length);
  for (int i = 0; i < frames; ++i) {
    if (!out.Loops() && first + i >= out.Size()) break;
    const float t = static_cast<float>(i) / kSampleRate;
    const float centre = Glide(burst.fromHz, burst.toHz, burst.length, t);
    const float band = upper.Process(lower.Process(noise.Next(), centre), centre);
    out.Add(first + i, band * burst.envelope.At(t, burst.length) * burst.level);
  }
}

void Echo(Buffer& buffer, float delay, float feedback, int repeats) {
  // The repeats read from this copy; reading the buffer itself would echo the echoes already
  // added. Feedback 0.5 with three repeats adds the sound at 0.5, 0.25 and 0.125.
  const std::vector<float> dry = buffer.Samples();
  const int step = Frames(delay);
  float gain = 1;
  for (int r = 1; r <= repeats; ++r) {
    gain *= feedback;
    for (int i = 0; i < static_cast<int>(dry.size()); ++i)
      buffer.Add(i + r * step, dry[static_cast<size_t>(i)] * gain);
  }
}

void LowPass(Buffer& buffer, float cutoffHz) {
  OnePole filter(cutoffHz);
  // A loop runs through once to settle the filter as it stands at the loop's end, so the start joins it.
  if (buffer.Loops())
    for (float v : buffer.Samples()) filter.Process(v);
  for (float& v : buffer.Samples()) v = filter.Process(v);
}

float Loudness(std::span<const float> samples) {
  const size_t n = samples.size();
  if (n == 0) return Db(0);
  const size_t window = std::min(n, static_cast<size_t>(Frames(kLoudnessWindow)));
  double sum = 0;
  for (size_t i = 0; i < window; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  double best = sum;
  for (size_t i = window; i < n; ++i) {
    // Slides the window on by one sample, adding the newest square and removing the oldest, so the
    // cost doesn't grow with the window. Double keeps the rounding error of the running sum small.
    sum += static_cast<double>(samples[i]) * samples[i] -
           static_cast<double>(samples[i - window]) * samples[i - window];
    best = std::max(best, sum);
  }
  return Db(static_cast<float>(std::sqrt(std::max(best, 0.0) / static_cast<double>(window))));
}

std::vector<float> FinishEffect(Buffer buffer, float loudnessDb) {
  std::vector<float>& s = buffer.Samples();
  const int n = buffer.Size();
  const float in = static_cast<float>(Frames(kFadeIn));
  const float out = static_cast<float>(Frames(kFadeOut));
  // The fade window is 0 at both ends; taking the mean out in its shape keeps the ends at exactly 0.
  std::vector<float> window(static_cast<size_t>(n));
  double mean = 0;
  double weight = 0;
  for (int i = 0; i < n; ++i) {
    const float fromEnd = static_cast<float>(n - 1 - i);
    // Rises over 88 frames and falls over 353; the next line smooths the straight ramps so that
    // they meet the flat middle without a corner.
    float w = std::min({1.0f, static_cast<float>(i) / in, fromEnd / out});
    w = w * w * (3 - 2 * w);
    window[static_cast<size_t>(i)] = w;
    s[static_cast<size_t>(i)] *= w;
    mean += s[static_cast<size_t>(i)];
    weight += w;
  }
  const auto shift = static_cast<float>(mean / weight);
  // Takes away shift times the window's sum, which is just the sum of the faded samples, so the
  // mean becomes 0.
  for (int i = 0; i < n; ++i) s[static_cast<size_t>(i)] -= shift * window[static_cast<size_t>(i)];
  // Measured only now, since fading and the offset change the loudness. From -26 dB to a target of
  // -20 dB the gain is 6 dB, about 2; the peak ceiling may leave a spiky sound quieter than asked.
  const float gain = Linear(loudnessDb - Loudness(s));
  return Scaled(std::move(s), gain);
}

// There is no fade here, as it would be heard as a dip at every pass of the loop. The power is
// summed from samples already freed of the mean, so the offset doesn't count towards the RMS.
std::vector<float> FinishLoop(Buffer buffer, float rmsDb) {
  std::vector<float>& s = buffer.Samples();
  double sum = 0;
  for (float v : s) sum += v;
  const auto mean = static_cast<float>(sum / static_cast<double>(s.size()));
  double power = 0;
  for (float& v : s) {
    v -= mean;
    power += static_cast<double>(v) * v;
  }
  const auto rms = static_cast<float>(std::sqrt(power / static_cast<double>(s.size())));
  const float gain = Linear(rmsDb - Db(rms));
  return Scaled(std::move(s), gain);
}

}  // namespace Quorvel::Tamberlo::Content::Synth
