/*
 * Checks the shipped sounds twice over: as the settings wire them to controllers and audio
 * sources, and as raw samples. The first test loads the content and follows its references to the
 * clips; the others fetch clips by id and measure them. Effects and music are held to different
 * rules throughout, since effects play once and need quiet ends, while music loops and has to join
 * its own start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "content/content_fixture.h"
#include "content/sounds/sounds.h"
#include "content/templates.h"
#include "harness/harness.h"
#include "tamberlo/assets/content_loader.h"
#include "tamberlo/assets/game_settings.h"

using namespace Quorvel::Tamberlo;

namespace {

using Entry = TemplateRef<Quorvel::Ossikern::SoundController> GameSettings::SoundSettings::*;
// Pointers to members let one loop visit the settings' fields. A new effect is covered by the
// first test only once it is listed here; the two music fields are added there, where membership
// in their own list tells them apart.
constexpr Entry kEntries[] = {
    &GameSettings::SoundSettings::clickSound,  &GameSettings::SoundSettings::equipSound,
    &GameSettings::SoundSettings::buySound,    &GameSettings::SoundSettings::upgradeSound,
    &GameSettings::SoundSettings::chestOpen,   &GameSettings::SoundSettings::dropReady,
    &GameSettings::SoundSettings::drop,        &GameSettings::SoundSettings::dropItemInSlot,
    &GameSettings::SoundSettings::pinHit,      &GameSettings::SoundSettings::slotHit,
    &GameSettings::SoundSettings::hit,         &GameSettings::SoundSettings::bowShot,
    &GameSettings::SoundSettings::criticalHit,
};

// The loudest 30 ms, in dB: short and long sounds compare by their body, not by their tails.
float Loudness(std::span<const float> s) {
  // 1323 samples are 30 ms at 44100 samples a second; a shorter sound is measured whole. The
  // window moves 64 samples at a time, close enough for a loudness and far cheaper than each
  // start.
  const size_t window = std::min<size_t>(s.size(), 1323);
  double best = 0;
  for (size_t start = 0; start + window <= s.size(); start += 64) {
    double sum = 0;
    for (size_t i = start; i < start + window; ++i) sum += static_cast<double>(s[i]) * s[i];
    best = std::max(best, sum / static_cast<double>(window));
  }
  // Ten times the logarithm, because best is a mean square and not an amplitude: 0.01 gives -20
  // dB. Silence gives minus infinity, which fails the floor set for effects.
  return static_cast<float>(10 * std::log10(best));
}

TEST(SoundsTest, EverySoundEntryOfTheShippedSettingsPlaysAClipAndTheMusicLoops) {
  Testing::Harness h;
  Content::RegisterTemplates();
  const ContentLibrary lib = ContentLoader::Load(ContentDataFolder());
  ASSERT_EQ(lib.errors, 0);
  const GameSettings::SoundSettings& sounds = lib.settings->settings->soundSettings;
  EXPECT_EQ(sounds.menuMusic.id, Content::kMenuMusic);
  EXPECT_EQ(sounds.levelMusic.id, Content::kMusicLoop);
  std::vector<Entry> musics{&GameSettings::SoundSettings::menuMusic,
                            &GameSettings::SoundSettings::levelMusic};
  std::vector<Entry> entries(std::begin(kEntries), std::end(kEntries));
  entries.insert(entries.end(), musics.begin(), musics.end());
  for (Entry entry : entries) {
    const bool isMusic = std::find(musics.begin(), musics.end(), entry) != musics.end();
    const auto& ref = sounds.*entry;
    SCOPED_TRACE(ref.id);
    const Quorvel::Ossikern::SoundController* player = ref.Get();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->soundType,
              isMusic ? Quorvel::Ossikern::SoundType::Music : Quorvel::Ossikern::SoundType::SFX);
    EXPECT_EQ(player->stopAction, Quorvel::Ossikern::StopActions::Disable)
        << "a finished copy, or a replaced music, returns to its pool";
    const auto* source = player->Object()->GetComponent<Engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->clip, nullptr);
    EXPECT_GT(source->clip->FrameCount(), 0);
    EXPECT_EQ(source->loop, isMusic);
    // The length limits below are for music alone.
    if (!isMusic) continue;
    EXPECT_GE(source->clip->Length(), 8);
    EXPECT_LE(source->clip->Length(), 24);
  }
}

TEST(SoundsTest, ClipsAreCleanLevelledAndTheSameEveryTime) {
  Content::SynthesizeAhead();  // as the game starts: the clips come from the worker thread's samples
  std::vector<float> effects, music;
  float pin = 0;
  for (std::string_view id : Content::SoundIds()) {
    SCOPED_TRACE(std::string(id));
    const auto clip = Content::SoundClip(id);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip, Content::SoundClip(id)) << "made once";
    const std::span<const float> s = clip->Samples();
    ASSERT_GT(s.size(), 1000u);
    // Compares the clip with a fresh synthesis sample by sample, without tolerance, so any
    // difference between two runs of the same sound fails.
    EXPECT_EQ(std::vector<float>(s.begin(), s.end()), Content::SynthesizeSound(id)) << "no unseeded noise";

    double sum = 0;
    float peak = 0;
    for (float v : s) {
      sum += v;
      peak = std::max(peak, std::abs(v));
    }
    EXPECT_LT(std::abs(sum / static_cast<double>(s.size())), 1e-4) << "DC offset";
    EXPECT_LT(peak, 0.95f) << "clipping";
    const float loudness = Loudness(s);
    // Music leaves before the checks on silent ends: a loop that faded out would dip at each
    // repeat. Its seam has a test of its own.
    if (Content::IsMusic(id)) {
      music.push_back(loudness);
      continue;
    }
    // Clean ends: silent first and last samples, and a fade rather than a cut just inside them.
    EXPECT_EQ(s.front(), 0);
    EXPECT_EQ(s.back(), 0);
    EXPECT_LT(std::abs(s[1]), 0.01f);
    EXPECT_LT(std::abs(s[s.size() - 2]), 0.01f);
    EXPECT_GT(loudness, -30);
    effects.push_back(loudness);
    // If no id matched, pin would keep its 0 dB, louder than clips that peak below 0.95, and the
    // comparison with the median would fail.
    if (id == "sound_pin_hit") pin = loudness;
  }
  ASSERT_EQ(music.size(), 2u);
  ASSERT_EQ(effects.size(), Content::SoundIds().size() - 2);
  std::sort(effects.begin(), effects.end());
  // The middle value, or the higher of the two middle ones for an even count. With a median of -14
  // dB, effects may lie from -20 to -8, the pin hit has to be below -16 and the music below -18.
  const float median = effects[effects.size() / 2];
  for (float l : effects) EXPECT_NEAR(l, median, 6) << "levelled against each other";
  EXPECT_LT(pin, median - 2) << "the most frequent sound sits lower";
  for (float l : music) EXPECT_LT(l, median - 4) << "the music sits under the effects";
}

TEST(SoundsTest, TheMusicLoopsJoinTheirStartWithoutAStep) {
  for (std::string_view id : {Content::kMenuMusic, Content::kMusicLoop}) {
    SCOPED_TRACE(std::string(id));
    const auto clip = Content::SoundClip(id);
    ASSERT_NE(clip, nullptr);
    const std::span<const float> s = clip->Samples();
    ASSERT_GT(s.size(), 3u);
    // The step across the seam is no larger than an ordinary step inside the loop, and the slope carries on.
    std::vector<float> steps;
    for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
    // Puts only the 90th percentile in its place, without a full sort: 1000 samples give 999
    // steps, and index 899 is read. A percentile rather than the maximum keeps one sharp attack in
    // the music from loosening the limit.
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 9 / 10, steps.end());
    const float ordinary = steps[steps.size() * 9 / 10];
    const size_t n = s.size();
    EXPECT_LE(std::abs(s[0] - s[n - 1]), ordinary);
    // The step just after the seam less the step just before it: a join can match in value and
    // still click if the wave turns sharply there.
    EXPECT_LE(std::abs((s[1] - s[0]) - (s[n - 1] - s[n - 2])), ordinary);
  }
}

}  // namespace
