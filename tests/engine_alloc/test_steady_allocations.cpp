// Steady play takes nothing from the heap. The program counts allocations with an operator new of its own,
// which is why these tests live apart from the engine's suite.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/render/render.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "harness/harness.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

// Heap allocations made while `run` runs.
template <class F>
long Allocations(F&& run) {
  allocations = 0;
  counting = true;
  run();
  counting = false;
  return allocations;
}
}  // namespace

// Every plain form of new and delete is replaced, so that each block goes back the way it came, sanitizers
// or not; the compiler cannot see that malloc's blocks freed by delete match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size) {
  if (void* p = operator new(size, std::nothrow)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return operator new(size, std::nothrow);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}

namespace Engine {
namespace {

// A punch per hit and a popup sequence per coin, each played to its end, cost the frames nothing more than
// the same frames without them, once the first few have run.
TEST(SteadyAllocations, TweensAndSequencesMadeAndFinishedAgainAndAgain) {
  Testing::Harness h;
  Transform* t = SceneObject::Create("target")->GetTransform();
  const Curve pop = Curve::EaseInOut(0, 0, 1, 1);
  int done = 0, called = 0;
  auto play = [&] {
    Tweens::PunchScale(t, Vector3::One() * 0.2f, 0.1f).OnComplete([&done] { ++done; });
    Tweens::NewSequence()
        .Append(Tweens::Scale(t, 1.2f, 0.04f))
        .Join(Tweens::MoveLocalY(t, 1, 0.04f).SetEase(pop))
        .AppendCallback([&called] { ++called; })
        .OnComplete([&done, t] {
          ++done;
          t->SetLocalPosition({});
        })
        .SetTarget(t);
    h.Step(6);
  };
  for (int i = 0; i < 10; ++i) play();
  const long tweening = Allocations([&] {
    for (int i = 0; i < 1000; ++i) play();
  });
  const long idle = Allocations([&] {
    for (int i = 0; i < 1000; ++i) h.Step(6);
  });
  EXPECT_EQ(tweening, idle);
  EXPECT_EQ(done, 2 * 1010);
  EXPECT_EQ(called, 1010);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// A sound effect played again and again, on whichever backend the machine gives.
TEST(SteadyAllocations, PlayingASoundTakesNothing) {
  Testing::Harness h;
  std::vector<float> samples(2000, 0.25f);
  AudioSource* source = SceneObject::Create("sound")->AddComponentWith<AudioSource>(
      [&](AudioSource& s) { s.clip = AudioClip::FromSamples("tick", std::move(samples), 22050); });
  AudioSource* other = Instantiate(*source->Object())->GetComponent<AudioSource>();
  for (float pitch : {1.0f, 1.2f}) {  // each pitch renders the clip once
    source->SetPitch(pitch);
    source->Play();
  }
  other->Play();
  h.Step();
  EXPECT_EQ(Allocations([&] {
              for (int i = 0; i < 1000; ++i) {
                source->SetPitch(i % 2 ? 1.0f : 1.2f);
                source->Play();
                other->Play();
                other->Stop();
              }
            }),
            0);
  EXPECT_TRUE(source->IsPlaying());
}

Routine Flash() {
  co_await NextFrame{};
}
Routine Hit(int* ended) {
  co_await WaitForSeconds{0.05f};
  co_await Flash();
  ++*ended;
}

// A routine per hit, with a wait and a child of its own, started and ended again and again.
TEST(SteadyAllocations, RoutinesStartedAndEndedAgainAndAgain) {
  Testing::Harness h;
  SceneObject* owner = SceneObject::Create("slot");
  int ended = 0;
  auto hits = [&](int n) {
    for (int i = 0; i < n; ++i) {
      StartRoutine(Hit(&ended), owner);
      StartRoutine(Hit(&ended), owner);
      h.Step(6);
    }
  };
  hits(10);
  EXPECT_EQ(Allocations([&] { hits(200); }), 0);
  EXPECT_EQ(ended, 2 * 210);
}

// A HUD number that changes every frame is laid out and drawn again into the room its last one had.
TEST(SteadyAllocations, ALabelWhoseNumberChangesEveryFrameDrawsWithoutTakingMore) {
  Testing::Harness h;
  ASSERT_TRUE(Renderer::OpenOffscreen(200, 100));
  SceneObject* canvas = SceneObject::Create<RectTransform>("canvas");
  canvas->AddComponent<Canvas>();
  SceneObject* o = SceneObject::Create<RectTransform>("coins", canvas->GetTransform());
  static_cast<RectTransform*>(o->GetTransform())->sizeDelta = {200, 60};
  Text* label = o->AddComponentWith<Text>([](Text& t) {
    t.fontSize = 30;
    t.outlineWidth = 2;
    t.alignment = TextAnchor::MiddleRight;
  });
  int coins = 900;
  auto frame = [&] {
    label->text = FormatNumber(coins += 7);  // from 3 to 4 digits and on: the picture changes size
    h.Step();
  };
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_EQ(Allocations([&] {
              for (int i = 0; i < 200; ++i) frame();
            }),
            0);
  Renderer::Close();
}

}  // namespace
}  // namespace Engine
