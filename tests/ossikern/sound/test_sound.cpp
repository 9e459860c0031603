/*
 * Plays pooled sounds on a silent backend and checks when a player is heard, fades, stops and
 * returns to its pool. The playing tests build an inactive template, ask the manager for a player
 * made from it and call Play, while harness frames of 0.02 s move game time on. Templates use the
 * Disable stop action, so a stopped player shows up as a released pool item. The manager depends
 * on the pool manager wired in during set-up and returns no player without it.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "harness/harness.h"
#include "ossikern/pool/pool_item.h"
#include "ossikern/pool/pool_manager.h"
#include "ossikern/sound/sound_manager.h"

using namespace Quorvel::Ossikern;
using namespace Engine;

namespace {
std::shared_ptr<AudioClip> Tone(float seconds) {
  // The sample count sets the length: 0.5 s at 8000 samples per second gives 4000 samples.
  return AudioClip::FromSamples("tone", std::vector<float>(static_cast<size_t>(8000 * seconds), 0.1f), 8000);
}

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Chosen before the manager and any source are created.
    Audio::UseSilentBackend();
    auto* poolObject = SceneObject::Create("Pools");
    pools = poolObject->AddComponent<PoolManager>();
    manager = SceneObject::Create("Sound")->AddComponentWith<SoundManager>([this](SoundManager& m) {
      m.poolManager = pools;
    });
    shortClip = Tone(0.5f);
  }

  SoundController* MakeTemplate(std::shared_ptr<AudioClip> clip, SoundType type, bool loop = false) {
    auto* t = SceneObject::Create("template");
    // Deactivated before the components are added, so the template itself stays silent and only
    // players taken from it are heard.
    t->SetActive(false);
    t->AddComponentWith<AudioSource>([&](AudioSource& s) {
      s.clip = clip;
      s.loop = loop;
    });
    return t->AddComponentWith<SoundController>([&](SoundController& c) {
      c.soundType = type;
      c.stopAction = StopActions::Disable;
      c.volume = 0.8f;
    });
  }

  Testing::Harness h;
  PoolManager* pools = nullptr;
  SoundManager* manager = nullptr;
  std::shared_ptr<AudioClip> shortClip;
};
}  // namespace

TEST_F(SoundTest, RepeatGuardBlocksTheSameClipWithinFiftyMilliseconds) {
  SoundController* effect = MakeTemplate(shortClip, SoundType::SFX);
  SoundController* other = MakeTemplate(shortClip, SoundType::SFX);
  // Moves game time off 0, because a guard entry made at time 0 would not count.
  h.Step();
  SoundController* first = manager->GetSound(effect);
  first->Play();
  EXPECT_TRUE(first->Source()->IsPlaying());
  h.Step();  // 0.02 s later: a second template with the same clip shares the guard
  SoundController* second = manager->GetSound(other);
  second->Play();
  EXPECT_FALSE(second->Source()->IsPlaying());
  EXPECT_TRUE(second->GetComponent<PoolItem>()->released) << "stopped with its stop action: back in its pool";
  h.Step(2);  // 0.06 s after the first
  // The third play comes 0.06 s after the first but only 0.04 s after the refused second. It is
  // heard, so a refused play does not restart the 50 ms window.
  SoundController* third = manager->GetSound(effect);
  third->Play();
  EXPECT_TRUE(third->Source()->IsPlaying());

  // Longer than the 0.5 s clip, so the first player ends by itself without a call to Stop.
  h.StepSeconds(0.6f);
  EXPECT_TRUE(first->GetComponent<PoolItem>()->released) << "a finished player applies its stop action";
}

TEST_F(SoundTest, MusicCrossFadesAndTheReplacedMusicGivesItsSourceBack) {
  // Ten-second looping clips cannot run out during the test, so a stop of the first music comes
  // from the cross-fade.
  SoundController* a = MakeTemplate(Tone(10), SoundType::Music, true);
  SoundController* b = MakeTemplate(Tone(10), SoundType::Music, true);
  SoundController* musicA = manager->GetSound(a);
  musicA->Play();
  h.StepSeconds(1.1f);
  EXPECT_NEAR(musicA->Source()->Volume(), 0.8f, 1e-4);
  SoundController* musicB = manager->GetSound(b);
  musicB->Play();
  // Half a second lands inside the fade: the old music is already below 0.8 and the new one is
  // above 0. The further 0.6 s below takes it past the end.
  h.StepSeconds(0.5f);
  EXPECT_LT(musicA->Source()->Volume(), 0.8f);
  EXPECT_GT(musicB->Source()->Volume(), 0.0f);
  h.StepSeconds(0.6f);
  EXPECT_NEAR(musicB->Source()->Volume(), 0.8f, 1e-4);
  EXPECT_FALSE(musicA->Source()->IsPlaying());
  EXPECT_TRUE(musicA->GetComponent<PoolItem>()->released);
}

TEST_F(SoundTest, PooledPlayOnEnablePlayerIsHeardOnce) {
  SoundController* effect = MakeTemplate(shortClip, SoundType::SFX);
  effect->playOnEnable = true;
  h.Step();  // the repeat guard ignores entries made at game time 0
  SoundController* player = manager->GetSound(effect);
  player->Play();
  EXPECT_TRUE(player->Object()->ActiveSelf());
  EXPECT_TRUE(player->Source()->IsPlaying()) << "its own enable step must not cancel the play";
  EXPECT_FALSE(player->GetComponent<PoolItem>()->released);
}

TEST_F(SoundTest, SwitchesPitchAndMissingPoolManager) {
  SoundController* effect = MakeTemplate(shortClip, SoundType::SFX);
  effect->useRandomPitch = true;
  effect->randomPitch = {0.9f, 1.1f};
  SoundController* p = manager->GetSound(effect);
  p->Play();
  EXPECT_GE(p->Source()->Pitch(), 0.9f);
  EXPECT_LE(p->Source()->Pitch(), 1.1f);

  manager->SetSfxEnabled(false);
  EXPECT_FALSE(p->Source()->IsPlaying());
  // Three frames are 0.06 s, past the repeat guard, so the refusal that follows is due to the
  // switch.
  h.Step(3);
  // A player is still handed out while effects are off; the refusal happens in Play.
  SoundController* q = manager->GetSound(effect);
  q->Play();
  EXPECT_FALSE(q->Object()->ActiveSelf()) << "a switched-off kind plays nothing";
  EXPECT_TRUE(q->GetComponent<PoolItem>()->released) << "and hands the taken player back to its pool";

  manager->poolManager = nullptr;
  EXPECT_EQ(manager->GetSound(effect), nullptr);

  auto* loose = SceneObject::Create("loose");
  loose->AddComponent<AudioSource>();
  auto* c = loose->AddComponentWith<SoundController>([](SoundController& s) { s.stopAction = StopActions::Disable; });
  c->Stop();
  EXPECT_FALSE(loose->ActiveSelf()) << "Disable without a pool item deactivates the object";
}

TEST_F(SoundTest, InstanceFindsOrMakesAManager) {
  EXPECT_EQ(SoundManager::Instance(), manager);
  Destroy(manager->Object());
  // Lets the destruction finish, so the next lookup finds no manager and has to make one.
  h.Step();
  SoundManager* made = SoundManager::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Object()->Name(), "SoundManager");
  EXPECT_EQ(SoundManager::Instance(), made);
}
