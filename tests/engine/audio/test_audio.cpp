/*
 * Exercises audio sources and clips in three groups: timing and state rules on the silent backend,
 * channel use on the device backend, and clips built from a WAV file or from raw samples. The
 * silent tests step the harness in frames of 0.02 s and count them, so a sound's length shows as a
 * whole number of frames. Each fixture picks its backend in SetUp, after its Harness member has
 * been constructed. Sources come from MakeSource with their clip already set, and the test itself
 * starts them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/files.h"
#include "engine/core/transform.h"
#include "harness/harness.h"

using namespace Engine;

namespace {

// A clip of `seconds` at 1 kHz: 0.02 s frames divide it exactly.
std::shared_ptr<AudioClip> Tone(float seconds, std::string name = "tone") {
  // Adding 0.5 before the cast rounds to the nearest count, so a product just below a whole number
  // does not lose a sample. 0.4 s gives 400 samples, which is 20 frames of 20 samples.
  std::vector<float> samples(static_cast<size_t>(seconds * 1000 + 0.5f));
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i % 20 < 10) ? 0.5f : -0.5f;
  return AudioClip::FromSamples(std::move(name), std::move(samples), 1000);
}

// The clip and loop flag are filled in through the setup callback, and the source is returned
// without being started. A null clip is accepted, which the test for playing without a clip uses.
AudioSource* MakeSource(std::shared_ptr<AudioClip> clip, bool loop = false) {
  return SceneObject::Create("sound")->AddComponentWith<AudioSource>([&](AudioSource& s) {
    s.clip = std::move(clip);
    s.loop = loop;
  });
}

// Frames of 0.02 s the source keeps playing for.
int FramesPlaying(Testing::Harness& h, AudioSource* s, int limit = 500) {
  // A source that is not playing gives 0. The limit keeps a looping source from hanging the test:
  // the result is then the limit itself, which fails the expected count.
  int frames = 0;
  while (s->IsPlaying() && frames < limit) {
    h.Step();
    ++frames;
  }
  return frames;
}

class AudioSilent : public ::testing::Test {
 protected:
  void SetUp() override { Audio::UseSilentBackend(); }
  Testing::Harness h;
};

}  // namespace

TEST_F(AudioSilent, PlaysForTheClipLengthOverPitch) {
  struct Case {
    float pitch;
    int frames;
  };
  // The expected time is length over pitch: 0.4 s at pitch 2 is 0.2 s, or 10 frames, and at pitch
  // 0.5 it is 0.8 s, or 40 frames.
  for (Case c : {Case{1, 20}, Case{2, 10}, Case{0.5f, 40}}) {
    AudioSource* s = MakeSource(Tone(0.4f));
    s->SetPitch(c.pitch);
    EXPECT_FALSE(s->IsPlaying());
    s->Play();
    EXPECT_EQ(FramesPlaying(h, s), c.frames) << "pitch " << c.pitch;
  }
}

TEST_F(AudioSilent, PitchIsClampedAndAppliesFromTheNextPlay) {
  AudioSource* s = MakeSource(Tone(0.4f));
  s->Play();
  // The sound is already running at pitch 1, so it keeps its 20 frames; only the second Play picks
  // up pitch 2 and ends after 10.
  s->SetPitch(2);
  EXPECT_EQ(FramesPlaying(h, s), 20);
  s->Play();
  EXPECT_EQ(FramesPlaying(h, s), 10);

  // Values outside the range are stored as the nearest bound. A pitch of 0 would leave length over
  // pitch without a finite value.
  s->SetPitch(0);
  EXPECT_EQ(s->Pitch(), AudioSource::kMinPitch);
  s->SetPitch(1000);
  EXPECT_EQ(s->Pitch(), AudioSource::kMaxPitch);
}

TEST_F(AudioSilent, LoopPlaysUntilStoppedAndPlayRestarts) {
  AudioSource* looping = MakeSource(Tone(0.1f), true);
  looping->Play();
  // 100 frames are 2 s, twenty times the length of the clip.
  h.Step(100);
  EXPECT_TRUE(looping->IsPlaying());
  looping->Stop();
  EXPECT_FALSE(looping->IsPlaying());

  AudioSource* once = MakeSource(Tone(0.4f));
  once->Play();
  // 15 of the 20 frames are used up here, so a Play that merely carried on would leave 5 instead
  // of the full 20.
  h.Step(15);
  once->Play();  // from the start again
  EXPECT_EQ(FramesPlaying(h, once), 20);
}

TEST_F(AudioSilent, SeveralSourcesPlayAtOnceAndEndOnTheirOwn) {
  AudioSource* shortOne = MakeSource(Tone(0.1f));
  AudioSource* longOne = MakeSource(Tone(0.3f));
  AudioSource* looping = MakeSource(Tone(0.1f), true);
  for (AudioSource* s : {shortOne, longOne, looping}) s->Play();
  // Five frames are 0.1 s, exactly the short clip's length; the ten after that bring the total to
  // 0.3 s, where the long one ends.
  h.Step(5);
  EXPECT_FALSE(shortOne->IsPlaying());
  EXPECT_TRUE(longOne->IsPlaying());
  h.Step(10);
  EXPECT_FALSE(longOne->IsPlaying());
  EXPECT_TRUE(looping->IsPlaying());
}

TEST_F(AudioSilent, DisablingStopsAndADisabledSourceDoesNotStart) {
  AudioSource* s = MakeSource(Tone(1), true);
  s->Play();
  s->Object()->SetActive(false);
  EXPECT_FALSE(s->IsPlaying());
  s->Play();
  EXPECT_FALSE(s->IsPlaying());
  // Only the second Play came while the object was inactive, so the warning is expected once.
  EXPECT_EQ(h.Log().Count(LogLevel::Warning, "Cannot play a disabled audio source"), 1);

  s->Object()->SetActive(true);
  // The object is active again but the component is off, which is enough to refuse Play.
  s->SetEnabled(false);
  s->Play();
  EXPECT_FALSE(s->IsPlaying());

  AudioSource* noClip = MakeSource(nullptr);
  noClip->Play();
  EXPECT_FALSE(noClip->IsPlaying());
}

TEST_F(AudioSilent, ACopyStartsSilent) {
  AudioSource* s = MakeSource(Tone(1));
  s->SetVolume(0.25f);
  s->SetPitch(2);
  s->Play();
  // Instantiate carries over the volume, the pitch and the same clip pointer, but not the playing
  // state, and it leaves the original running.
  auto* copy = Instantiate(*s);
  EXPECT_FALSE(copy->IsPlaying());
  EXPECT_EQ(copy->clip, s->clip);
  EXPECT_EQ(copy->Volume(), 0.25f);
  EXPECT_EQ(copy->Pitch(), 2);
  EXPECT_TRUE(s->IsPlaying());
}

// The dummy driver runs the real mixer without a sound card.
class AudioDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    Audio::UseBackend(AudioBackend::Device);
    // The backend in use may differ from the one asked for, so it is read back. Skipping in SetUp
    // also skips the test body.
    if (Audio::Backend() != AudioBackend::Device)
      GTEST_SKIP() << "no audio device, not even the dummy driver";
  }
  Testing::Harness h;
};

TEST_F(AudioDevice, ManySourcesEachOnTheirOwnChannel) {
  auto clip = Tone(2);
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 12; ++i) {  // more than the mixer's first channels
    sources.push_back(MakeSource(clip, true));
    // Pitches cycle through 1.0, 1.1 and 1.2, so sources sharing one clip run at different speeds.
    sources.back()->SetPitch(1 + 0.1f * static_cast<float>(i % 3));
    sources.back()->Play();
  }
  for (AudioSource* s : sources) EXPECT_TRUE(s->IsPlaying());

  sources[3]->Stop();
  EXPECT_FALSE(sources[3]->IsPlaying());
  for (int i = 0; i < 12; ++i) {
    if (i == 3) continue;
    EXPECT_TRUE(sources[static_cast<size_t>(i)]->IsPlaying()) << i;
  }

  // The copy gets a channel of its own: stopping it leaves the original playing.
  auto* copy = Instantiate(*sources[0]);
  EXPECT_FALSE(copy->IsPlaying());
  copy->Play();
  copy->SetVolume(0.5f);
  EXPECT_TRUE(copy->IsPlaying());
  copy->Stop();
  EXPECT_TRUE(sources[0]->IsPlaying());

  // A stopped source's channel goes to the next sound; the stopped source must not claim it back.
  sources[3]->Object()->SetActive(false);
  AudioSource* newcomer = MakeSource(clip, true);
  newcomer->Play();
  sources[3]->Stop();
  EXPECT_TRUE(newcomer->IsPlaying());

  Destroy(sources[1]->Object());
  // A frame runs after the destroy so that any deferred teardown has happened before the
  // neighbouring source is checked.
  h.Step();
  EXPECT_TRUE(sources[2]->IsPlaying());
}

TEST_F(AudioDevice, SwitchingBackendStopsPlayingSounds) {
  AudioSource* s = MakeSource(Tone(2), true);
  s->Play();
  EXPECT_TRUE(s->IsPlaying());
  Audio::UseSilentBackend();
  EXPECT_FALSE(s->IsPlaying());
}

namespace {
// Writes the low byte first, as WAV expects: 8000 is 0x1F40, so four bytes of it come out as 40 1F
// 00 00.
void Put(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
}  // namespace

TEST(AudioClip, ReadsAWavAsFloatSamples) {
  Testing::Harness h;
  // 16-bit stereo at 8 kHz, three frames.
  const std::vector<std::int16_t> pcm = {0, 16384, -16384, 32767, -32768, 8192};
  std::vector<std::uint8_t> wav;
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
  for (char c : std::string("RIFF")) wav.push_back(static_cast<std::uint8_t>(c));
  // The RIFF size leaves out its own first 8 bytes: a 44-byte header plus 12 bytes of samples is
  // 56, so 48 is written.
  Put(wav, 36 + dataBytes, 4);
  for (char c : std::string("WAVEfmt ")) wav.push_back(static_cast<std::uint8_t>(c));
  Put(wav, 16, 4);
  Put(wav, 1, 2);     // PCM
  Put(wav, 2, 2);     // channels
  Put(wav, 8000, 4);  // rate
  // Bytes per second: each frame is two channels of two bytes, hence the factor 4 here and the
  // frame size of 4 in the next field.
  Put(wav, 8000 * 4, 4);
  Put(wav, 4, 2);
  Put(wav, 16, 2);
  for (char c : std::string("data")) wav.push_back(static_cast<std::uint8_t>(c));
  Put(wav, dataBytes, 4);
  for (std::int16_t v : pcm) Put(wav, static_cast<std::uint16_t>(v), 2);
  const std::string path = Files::Combine({h.DataFolder(), "blip.wav"});
  Files::WriteAllBytes(path, wav);

  auto clip = AudioClip::FromWav(path);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Name(), "blip");
  EXPECT_EQ(clip->Channels(), 2);
  EXPECT_EQ(clip->SampleRate(), 8000);
  EXPECT_EQ(clip->FrameCount(), 3);
  EXPECT_FLOAT_EQ(clip->Length(), 3.0f / 8000);
  // Samples are scaled by about 1/32768, so 16384 reads as 0.5. The tolerance is needed for 32767,
  // which may come out near 0.99997 rather than 1.
  const std::vector<float> expected = {0, 0.5f, -0.5f, 1, -1, 0.25f};
  ASSERT_EQ(clip->Samples().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(clip->Samples()[i], expected[i], 1e-4f) << i;

  // A missing file is reported by a null clip and an error line naming it, not by an exception.
  EXPECT_EQ(AudioClip::FromWav(Files::Combine({h.DataFolder(), "missing.wav"})), nullptr);
  EXPECT_TRUE(h.Log().Contains(LogLevel::Error, "missing.wav"));
}

TEST(AudioClip, SynthesizedClipDropsAPartialFrameAndRejectsBadRates) {
  // Five values in two channels make two whole frames and the fifth value is dropped; two frames
  // at 100 per second last 0.02 s.
  auto clip = AudioClip::FromSamples("pair", std::vector<float>(5, 0.1f), 100, 2);
  EXPECT_EQ(clip->FrameCount(), 2);
  EXPECT_FLOAT_EQ(clip->Length(), 0.02f);
  EXPECT_THROW(AudioClip::FromSamples("bad", {0.1f}, 0), std::invalid_argument);
  EXPECT_THROW(AudioClip::FromSamples("bad", {0.1f}, 100, 0), std::invalid_argument);
}
