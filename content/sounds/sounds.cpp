#include "content/sounds/sounds.h"

#include <array>
#include <atomic>
#include <cmath>
#include <exception>
#include <future>
#include <map>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "content/sounds/synth.h"
#include "engine/core/log.h"
#include "ossikern/sound/sound_controller.h"
#include "tamberlo/assets/template_registry.h"

namespace Quorvel::Tamberlo::Content {

namespace {

using namespace Synth;

// Equal temperament from MIDI note numbers (69 = A4).
float Note(int midi) {
  return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12);
}

Tone Pluck(Wave wave, float frequency, float decay, float length, float level) {
  return {.wave = wave,
          .from = frequency,
          .to = frequency,
          .envelope = {.decay = decay},
          .length = length,
          .level = level};
}

Tone Sweep(Wave wave, float from, float to, float glide, float decay, float length, float level) {
  return {.wave = wave,
          .from = from,
          .to = to,
          .glide = glide,
          .envelope = {.decay = decay},
          .length = length,
          .level = level};
}

NoiseBurst Burst(uint32_t seed, float fromHz, float toHz, float q, Envelope envelope, float length,
                 float level) {
  return {.seed = seed,
          .fromHz = fromHz,
          .toHz = toHz,
          .q = q,
          .envelope = envelope,
          .length = length,
          .level = level};
}

// ---- effects ----

// A soft click: a short bright tick over a small body.
Buffer Click() {
  Buffer b(0.05f);
  AddTone(b, 0, Sweep(Wave::Sine, 1900, 1300, 0.02f, 0.008f, 0.05f, 1));
  AddTone(b, 0, Sweep(Wave::Sine, 620, 480, 0.03f, 0.012f, 0.05f, 0.6f));
  AddNoise(b, 0, Burst(11, 4200, 3000, 0.8f, {.attack = 0.0005f, .decay = 0.003f}, 0.02f, 0.8f));
  return b;
}

// A soft swoosh, then two rising notes.
Buffer Equip() {
  Buffer b(0.3f);
  AddNoise(b, 0, Burst(23, 500, 3000, 1.5f, {.attack = 0.05f, .decay = 0.04f}, 0.14f, 0.9f));
  AddTone(b, 0.08f, Pluck(Wave::Triangle, Note(76), 0.05f, 0.12f, 0.55f));
  AddTone(b, 0.16f, Pluck(Wave::Triangle, Note(81), 0.07f, 0.14f, 0.6f));
  return b;
}

// A coin: a quick high note leaping a fourth up into a ringing one.
Buffer Buy() {
  Buffer b(0.45f);
  AddTone(b, 0, Pluck(Wave::Square, Note(83), 0.05f, 0.08f, 0.45f));
  AddTone(b, 0.07f, Pluck(Wave::Square, Note(88), 0.12f, 0.38f, 0.45f));
  AddBell(b, 0.07f, Note(100), 0.3f, 0.15f);
  return b;
}

// A rising major arpeggio with a short echo.
Buffer Upgrade() {
  Buffer b(0.7f);
  constexpr int kNotes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    const bool last = i == 3;
    const float start = 0.07f * static_cast<float>(i);
    AddTone(b, start,
            Pluck(Wave::Triangle, Note(kNotes[i]), last ? 0.15f : 0.06f, last ? 0.4f : 0.15f, 0.5f));
    AddTone(b, start,
            Pluck(Wave::Sine, Note(kNotes[i] + 12), last ? 0.1f : 0.04f, last ? 0.3f : 0.12f, 0.15f));
  }
  Echo(b, 0.09f, 0.3f, 2);
  return b;
}

// A creaking lid (ticks of a sticking hinge, closer and closer), the latch, then a sparkle.
Buffer ChestOpen() {
  Buffer b(0.65f);
  float t = 0;
  for (int i = 0; i < 18; ++i) {
    AddNoise(b, t, Burst(31 + i, 900, 700, 4, {.attack = 0.0005f, .decay = 0.004f}, 0.02f, 0.9f));
    t += 0.022f - 0.0006f * static_cast<float>(i);
  }
  AddTone(b, t, Sweep(Wave::Sine, 170, 90, 0.04f, 0.04f, 0.12f, 0.8f));
  Noise pick(7);
  constexpr int kSparkle[] = {96, 98, 100, 103, 105, 108};
  for (int i = 0; i < 7; ++i) {
    const int note = kSparkle[static_cast<int>(pick.Range(0, 5.99f))];
    AddBell(b, t + 0.02f + 0.035f * static_cast<float>(i), Note(note), 0.22f, 0.18f);
  }
  return b;
}

// A two-note chime.
Buffer DropReady() {
  Buffer b(0.45f);
  AddBell(b, 0, Note(79), 0.3f, 0.6f);
  AddBell(b, 0.11f, Note(86), 0.34f, 0.6f);
  return b;
}

// A plop: a bubble's upward sweep.
Buffer Drop() {
  Buffer b(0.11f);
  AddTone(b, 0, Sweep(Wave::Sine, 280, 900, 0.05f, 0.03f, 0.11f, 1));
  return b;
}

// A thunk: a dropping low tone with a dull knock on top.
Buffer DropItem() {
  Buffer b(0.16f);
  AddTone(b, 0, Sweep(Wave::Sine, 180, 80, 0.06f, 0.05f, 0.16f, 1));
  AddTone(b, 0, Sweep(Wave::Triangle, 320, 160, 0.03f, 0.02f, 0.08f, 0.3f));
  AddNoise(b, 0, Burst(41, 1200, 400, 0.7f, {.attack = 0.0005f, .decay = 0.01f}, 0.04f, 0.5f));
  return b;
}

// A high tick; its template varies the pitch a little from hit to hit.
Buffer PinHit() {
  Buffer b(0.06f);
  AddTone(b, 0, Pluck(Wave::Sine, 3200, 0.012f, 0.06f, 1));
  AddTone(b, 0, Pluck(Wave::Sine, 4900, 0.006f, 0.04f, 0.4f));
  AddNoise(b, 0, Burst(53, 5800, 5800, 2, {.attack = 0.0003f, .decay = 0.002f}, 0.01f, 0.3f));
  return b;
}

// A small bell.
Buffer SlotHit() {
  Buffer b(0.4f);
  AddBell(b, 0, Note(84), 0.4f, 1);
  AddBell(b, 0, Note(91), 0.3f, 0.3f);
  return b;
}

// A thud.
Buffer Hit() {
  Buffer b(0.12f);
  AddTone(b, 0, Sweep(Wave::Sine, 150, 55, 0.05f, 0.04f, 0.12f, 1));
  // The knock that small speakers still carry.
  AddTone(b, 0, Sweep(Wave::Triangle, 300, 150, 0.04f, 0.025f, 0.1f, 0.3f));
  AddNoise(b, 0, Burst(61, 900, 300, 0.6f, {.attack = 0.0005f, .decay = 0.012f}, 0.05f, 0.7f));
  return b;
}

// A whoosh with the faint twang of the string.
Buffer BowShot() {
  Buffer b(0.2f);
  AddNoise(b, 0, Burst(71, 500, 3500, 2, {.attack = 0.06f, .decay = 0.06f}, 0.2f, 1));
  AddTone(b, 0, Sweep(Wave::Triangle, 330, 300, 0.03f, 0.03f, 0.08f, 0.25f));
  return b;
}

// A heavier thud with grit, a sharp crack and a short ring.
Buffer CriticalHit() {
  Buffer b(0.3f);
  AddTone(b, 0, Sweep(Wave::Sine, 120, 38, 0.09f, 0.08f, 0.3f, 1));
  AddTone(b, 0, Sweep(Wave::Square, 90, 45, 0.08f, 0.05f, 0.2f, 0.35f));
  AddTone(b, 0, Sweep(Wave::Triangle, 240, 110, 0.06f, 0.04f, 0.15f, 0.4f));
  AddNoise(b, 0, Burst(83, 3500, 2500, 0.8f, {.attack = 0.0003f, .decay = 0.006f}, 0.04f, 0.7f));
  AddTone(b, 0.005f, Pluck(Wave::Sine, 1500, 0.05f, 0.2f, 0.15f));
  return b;
}

// ---- music ----

// Eight bars over one progression: pads, a plucked arpeggio with an echo and a soft bass; the level's loop
// adds a shaker and a kick. Every part is written into a loop buffer, so the tails of the last bar ring on
// over the first.
constexpr int kBars = 8;

struct Chord {
  int root;  // MIDI, octave 4
  bool minor;
};
constexpr Chord kProgression[kBars] = {{60, false}, {67, false}, {69, true},  {65, false},
                                       {60, false}, {67, false}, {65, false}, {67, false}};

// The chord's tones from its root upwards: root, third, fifth, octave, the third above.
int ChordTone(const Chord& c, int index) {
  const int third = c.minor ? 3 : 4;
  constexpr int kFifth = 7;
  const int steps[] = {0, third, kFifth, 12, 12 + third};
  return c.root + steps[index];
}

struct MusicStyle {
  float bpm;
  int arpSteps;  // notes of the arpeggio per bar: 8 eighths, or 4 quarters for a calmer line
  bool drums;
};

Buffer Music(const MusicStyle& style) {
  const float beatLength = 60.0f / style.bpm;
  const float barLength = 4 * beatLength;
  const float stepLength = barLength / static_cast<float>(style.arpSteps);
  const float length = barLength * kBars;
  Buffer pad(length, true), arp(length, true), bass(length, true), beat(length, true);
  constexpr int kArpFirst[] = {0, 1, 2, 3, 2, 1, 2, 1};
  constexpr int kArpSecond[] = {0, 2, 3, 4, 3, 2, 1, 2};
  const int stride = 8 / style.arpSteps;
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = kProgression[bar];
    const float start = barLength * static_cast<float>(bar);
    // Pads held across the bar, closest voicing below G4 so the chords move by small steps.
    for (int i = 0; i < 3; ++i) {
      int note = ChordTone(chord, i);
      if (note > 67) note -= 12;
      AddTone(pad, start,
              {.wave = Wave::Triangle,
               .from = Note(note),
               .to = Note(note),
               .envelope = {.attack = 0.35f, .decay = 0.8f, .sustain = 0.6f, .release = 0.5f},
               .length = barLength + 0.4f,
               .level = 0.16f});
    }
    const int* pattern = bar < 4 ? kArpFirst : kArpSecond;
    for (int step = 0; step < style.arpSteps; ++step) {
      const int note = ChordTone(chord, pattern[step * stride]) + 12;
      const float at = start + stepLength * static_cast<float>(step);
      const float level = step % 2 == 0 ? 0.26f : 0.19f;
      AddTone(arp, at,
              Pluck(Wave::Sine, Note(note), 0.14f * static_cast<float>(stride),
                    0.4f * static_cast<float>(stride), level));
      AddTone(arp, at, Pluck(Wave::Triangle, Note(note + 12), 0.05f, 0.15f, level * 0.2f));
    }
    // Bass on one and three with a pickup on the last offbeat.
    const int root = chord.root - 24;
    const float bassAt[] = {0, 2 * beatLength, 3.5f * beatLength};
    const int bassNote[] = {root, root, root + 7};
    for (int i = 0; i < 3; ++i)
      AddTone(bass, start + bassAt[i],
              {.wave = Wave::Saw,
               .from = Note(bassNote[i]),
               .to = Note(bassNote[i]),
               .envelope = {.attack = 0.006f, .decay = 0.25f, .sustain = 0.3f, .release = 0.06f},
               .length = i == 2 ? 0.4f * beatLength : 1.6f * beatLength,
               .level = 0.5f});
    if (!style.drums) continue;
    for (int step = 0; step < 8; ++step) {
      const float at = start + beatLength * 0.5f * static_cast<float>(step);
      const auto seed = static_cast<uint32_t>(101 + bar * 8 + step);
      AddNoise(beat, at,
               Burst(seed, 6000, 5000, 1, {.attack = 0.002f, .decay = 0.02f}, 0.06f,
                     step % 2 == 1 ? 0.16f : 0.07f));
    }
    for (int half = 0; half < 2; ++half)
      AddTone(beat, start + 2 * beatLength * static_cast<float>(half),
              Sweep(Wave::Sine, 110, 45, 0.05f, 0.08f, 0.25f, half == 0 ? 0.3f : 0.2f));
  }
  LowPass(pad, 1500);
  LowPass(bass, 700);
  Echo(arp, 3 * beatLength / 2, 0.3f, 3);
  for (int i = 0; i < pad.Size(); ++i) pad[i] += arp[i] + bass[i] + beat[i];
  return pad;
}

// The level's loop: 128 beats a minute (15 s) with a beat under it.
Buffer LevelMusic() {
  return Music({.bpm = 128, .arpSteps = 8, .drums = true});
}

// The menu's: slower, quarter-note arpeggio, no drums.
Buffer MenuMusic() {
  return Music({.bpm = 96, .arpSteps = 4, .drums = false});
}

// ---- the table ----

struct Sound {
  std::string_view id;
  Buffer (*make)();
  float level;  // dBFS of the loudest 30 ms, or of the whole loop's RMS for music
  float pitchLow = 1, pitchHigh = 1;
};

// Frequent sounds sit lower; the hits that carry the fight sit higher.
constexpr Sound kSounds[] = {
    {"sound_click", Click, -21},
    {"sound_equip", Equip, -20},
    {"sound_buy", Buy, -19},
    {"sound_upgrade", Upgrade, -19},
    {"sound_chest_open", ChestOpen, -19},
    {"sound_drop_ready", DropReady, -20},
    {"sound_drop", Drop, -21},
    {"sound_drop_item", DropItem, -19},
    {"sound_pin_hit", PinHit, -25, 0.9f, 1.12f},
    {"sound_slot_hit", SlotHit, -21},
    {"sound_hit", Hit, -18, 0.94f, 1.06f},
    {"sound_bow_shot", BowShot, -20},
    {"sound_critical_hit", CriticalHit, -16},
    {kMenuMusic, MenuMusic, -31},
    {kMusicLoop, LevelMusic, -31},
};

constexpr auto kIds = [] {
  std::array<std::string_view, std::size(kSounds)> ids{};
  for (size_t i = 0; i < ids.size(); ++i) ids[i] = kSounds[i].id;
  return ids;
}();

const Sound* Find(std::string_view id) {
  for (const Sound& s : kSounds)
    if (s.id == id) return &s;
  return nullptr;
}

// The clips made so far, and the samples that the worker thread makes ahead of first use: each entry's
// future is made on the main thread before the worker starts and is taken once, so the two threads share
// nothing else. A program that ends early waits only for the sound in hand.
struct Clips {
  std::map<std::string, std::shared_ptr<Engine::AudioClip>, std::less<>> made;
  std::map<std::string_view, std::future<std::vector<float>>> ahead;
  std::thread worker;
  std::atomic<bool> stop{false};
  ~Clips() {
    stop = true;
    if (worker.joinable()) worker.join();
  }
};

Clips& TheClips() {
  static Clips clips;
  return clips;
}

}  // namespace

bool IsMusic(std::string_view id) {
  return id == kMusicLoop || id == kMenuMusic;
}

std::span<const std::string_view> SoundIds() {
  return kIds;
}

std::vector<float> SynthesizeSound(std::string_view id) {
  const Sound* sound = Find(id);
  if (!sound) return {};
  Buffer b = sound->make();
  return b.Loops() ? FinishLoop(std::move(b), sound->level) : FinishEffect(std::move(b), sound->level);
}

void SynthesizeAhead() {
  Clips& clips = TheClips();
  if (clips.worker.joinable()) return;
  // The music loops take longest and are wanted first, the menu's as the game starts.
  std::vector<std::string_view> order{kMenuMusic, kMusicLoop};
  for (std::string_view id : kIds)
    if (!IsMusic(id)) order.push_back(id);
  std::vector<std::pair<std::string_view, std::promise<std::vector<float>>>> work;
  for (std::string_view id : order) {
    if (clips.made.contains(id)) continue;
    work.emplace_back(id, std::promise<std::vector<float>>());
    clips.ahead.emplace(id, work.back().second.get_future());
  }
  try {
    clips.worker = std::thread([work = std::move(work), &stop = clips.stop]() mutable {
      for (auto& [id, samples] : work) {
        if (stop) return;
        try {
          samples.set_value(SynthesizeSound(id));
        } catch (...) {
          samples.set_exception(std::current_exception());
        }
      }
    });
  } catch (const std::system_error& e) {
    // Without a thread each sound is made at its first use, as it is needed.
    clips.ahead.clear();
    Engine::Log::Warning("No worker thread for the sounds: each is synthesized when first played", e.what());
  }
}

std::shared_ptr<Engine::AudioClip> SoundClip(std::string_view id) {
  Clips& clips = TheClips();
  if (auto it = clips.made.find(id); it != clips.made.end()) return it->second;
  if (!Find(id)) return nullptr;
  std::vector<float> samples;
  if (auto it = clips.ahead.find(id); it != clips.ahead.end()) {
    std::future<std::vector<float>> ahead = std::move(it->second);
    clips.ahead.erase(it);
    samples = ahead.get();  // waits only while the worker has not got this far
  } else {
    samples = SynthesizeSound(id);
  }
  auto clip = Engine::AudioClip::FromSamples(std::string(id), std::move(samples), kSampleRate);
  clips.made.emplace(std::string(id), clip);
  return clip;
}

void RegisterSoundTemplates() {
  for (const Sound& sound : kSounds) {
    const std::string_view id = sound.id;
    const bool music = IsMusic(id);
    const Engine::Vector2 pitch{sound.pitchLow, sound.pitchHigh};
    TemplateRegistry::Register(std::string(id), [id, music, pitch](Engine::SceneObject& root) {
      root.AddComponentWith<Engine::AudioSource>([&](Engine::AudioSource& a) {
        a.clip = SoundClip(id);
        a.loop = music;
      });
      root.AddComponentWith<Ossikern::SoundController>([&](Ossikern::SoundController& s) {
        s.soundType = music ? Ossikern::SoundType::Music : Ossikern::SoundType::SFX;
        // A finished copy goes back to its pool: an effect when it ends, a music once another replaced it and
        // its fade-out stopped it.
        s.stopAction = Ossikern::StopActions::Disable;
        s.useRandomPitch = pitch.x != pitch.y;
        s.randomPitch = pitch;
      });
    });
  }
}

}  // namespace Quorvel::Tamberlo::Content
