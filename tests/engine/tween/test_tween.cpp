/*
 * Checks how tweens and sequences advance, loop, complete, restart and die, seen through their
 * handles and callbacks. Time moves only when the harness steps, 0.02 s a frame, so an expected
 * value is the frame count times 0.02 over the duration, put through the ease. The callbacks write
 * to locals by reference, so a tween has to finish or be killed before those locals go out of
 * scope. A sequence counts as one in the active count, and the pieces it drives are not counted
 * beside it.
 */
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "tween_test.h"

namespace Engine {
namespace {

// Finished tweens and sequences are used again for later ones; a handle kept on a finished one must never
// reach its successor, nor hand it the old settings or callbacks.
TEST_F(TweenTest, KeptHandleOfAFinishedTweenNeverReachesALaterOne) {
  int oldCalls = 0;
  Sequence old = Tweens::NewSequence();
  old.Append(Tweens::Float(0, 1, 0.02f, [&](float) { ++oldCalls; }))
      .AppendCallback([&] { ++oldCalls; })
      .SetLoops(3)
      .SetEase(Curve::Linear(0, 1, 1, 0));
  // Dropped ones with settings of their own, finished, leave their states free.
  for (int i = 0; i < 3; ++i)
    Tweens::Float(0, 1, 0.02f, [&](float) { ++oldCalls; })
        .SetLoops(2, LoopType::Yoyo)
        .SetDelay(0.02f)
        .SetEase(Curve::Linear(0, 1, 1, 0))
        .OnComplete([&] { ++oldCalls; });
  // Five frames are 0.1 s. The sequence needs three loops of 0.02 s, and each dropped tween a
  // delay of 0.02 s plus two loops of 0.02 s, so 0.06 s is enough for both.
  h.Step(5);
  ASSERT_FALSE(old.IsActive());
  ASSERT_EQ(Tweens::ActiveCount(), 0);
  const int oldSeen = oldCalls;
  float value = -1;
  bool done = false;
  Transform* t = NewTransform();
  std::vector<Tween> later;
  // The sequence, its piece and the three dropped tweens make five finished ones. Five new tweens
  // follow, these four and the one below, so a reused state is likely to be among those checked.
  for (int i = 0; i < 4; ++i) later.push_back(Tweens::MoveX(t, 2, 1));
  Tween fresh = Tweens::Float(0, 1, 1, [&](float v) { value = v; }).SetEase(Ease::Linear).OnComplete([&] {
    done = true;
  });
  // The old handle still exists but must act on nothing. If it reached a new tween, the kill would
  // end it early or the pause would stop it, and the checks after 25 frames would fail.
  old.Kill(true);
  old.Restart();
  old.Pause();
  h.Step(25);
  EXPECT_EQ(oldCalls, oldSeen);
  EXPECT_TRUE(fresh.IsPlaying());
  EXPECT_NEAR(value, 0.5f, 1e-4f);  // linear, no loops, no curve of the old one
  EXPECT_NEAR(fresh.Duration(), 1, 1e-6f);
  h.Step(25);
  EXPECT_TRUE(done);
  EXPECT_EQ(t->Position().x, 2);
}

// After 25 of 50 frames the value is 0.1 + 0.6 * 0.5 = 0.4. The end is compared with EXPECT_EQ,
// because the last write has to be the end value itself and not an interpolation that rounds close
// to it. The extra five frames show that a finished tween does not complete twice.
TEST_F(TweenTest, LinearFloatRunsOnFrameTimeAndLandsExactlyOnItsEnd) {
  float value = -1;
  int completions = 0;
  Tween t = Tweens::Float(0.1f, 0.7f, 1, [&](float v) { value = v; }).SetEase(Ease::Linear).OnComplete([&] {
    ++completions;
  });
  EXPECT_FLOAT_EQ(t.Duration(), 1);
  h.Step(25);
  EXPECT_NEAR(value, 0.4f, 1e-5f);
  EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-5f);
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_EQ(completions, 0);

  h.Step(25);
  EXPECT_EQ(value, 0.7f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t.IsActive());
  h.Step(5);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
  float x = 0;
  int reads = 0;
  Tween t = Tweens::To<float>(
                [&] {
                  ++reads;
                  return x;
                },
                [&](float v) { x = v; }, 10.0f, 0.1f)
                .SetEase(Ease::Linear)
                .SetDelay(0.1f);
  // The delay of 0.1 s is five frames, so after four the getter must not have been called.
  h.Step(4);
  EXPECT_EQ(reads, 0);
  EXPECT_EQ(x, 0);
  x = 4;  // moved during the delay: the tween starts from here
  // The fifth frame uses up the delay exactly. The start is read, but no time has passed in the
  // tween yet, so x stays at 4.
  h.Step(1);
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(x, 4);
  // Three of the five frames of the tween have run: 4 + (10 - 4) * 0.6 = 7.6.
  h.Step(3);
  EXPECT_NEAR(x, 7.6f, 1e-4f);
  h.Step(2);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(reads, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, UnnamedEaseIsOutQuadAndACurveEaseFollowsTheCurve) {
  float plain = 0, curved = 0;
  Tween defaulted = Tweens::Float(0, 1, 1, [&](float v) { plain = v; });
  // The middle key rises to 1.5, so the value has to overshoot to 15 on its way to 10. An ease
  // that clamped the curve to 1 would stop at 10.
  Curve curve({{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}});
  // The handle is dropped at once, and the tween still runs to its end.
  Tweens::Float(0, 10, 1, [&](float v) { curved = v; }).SetEase(curve);
  h.Step(25);
  // Out-quad at half time is 1 - (1 - 0.5)^2 = 0.75, where a linear ease would give 0.5.
  EXPECT_NEAR(plain, 0.75f, 1e-5f);
  EXPECT_NEAR(curved, 15, 1e-4f);
  h.Step(5);
  EXPECT_NEAR(curved, 10 * curve(0.6f), 1e-3f);
  h.Step(20);
  EXPECT_EQ(plain, 1);
  EXPECT_EQ(curved, 10);
}

TEST_F(TweenTest, LoopsRestartOrRunBackAndForth) {
  struct Case {
    LoopType type;
    std::vector<float> values;  // after each frame
  };
  // One pass is five frames. The fifth frame shows the end of the first pass, 1, and not the start
  // of the next. The sixth then gives 0.2 when restarting and 0.8 when running back, so a yoyo of
  // two loops ends at its start value, 0.
  for (const Case& c : {Case{LoopType::Restart, {0.2f, 0.4f, 0.6f, 0.8f, 1, 0.2f, 0.4f, 0.6f, 0.8f, 1}},
                        Case{LoopType::Yoyo, {0.2f, 0.4f, 0.6f, 0.8f, 1, 0.8f, 0.6f, 0.4f, 0.2f, 0}}}) {
    float value = -1;
    int completions = 0;
    Tween t = Tweens::Float(0, 1, 0.1f, [&](float v) { value = v; })
                  .SetEase(Ease::Linear)
                  .SetLoops(2, c.type)
                  .OnComplete([&] { ++completions; });
    EXPECT_FLOAT_EQ(t.Duration(), 0.2f);
    for (size_t i = 0; i < c.values.size(); ++i) {
      h.Step();
      EXPECT_NEAR(value, c.values[i], 1e-4f) << static_cast<int>(c.type) << " frame " << i + 1;
    }
    EXPECT_EQ(value, c.values.back());
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
  }

  float value = 0;
  int completions = 0;
  Tween endless = Tweens::Float(0, 1, 0.1f, [&](float v) { value = v; })
                      .SetEase(Ease::Linear)
                      .SetLoops(-1, LoopType::Yoyo)
                      .OnComplete([&] { ++completions; });
  h.Step(12);  // third pass, forwards
  EXPECT_TRUE(endless.IsPlaying());
  // With -1 loops there is no total length, so the duration is infinite while the tween plays.
  EXPECT_EQ(endless.Duration(), std::numeric_limits<float>::infinity());
  // Twelve frames are 0.24 s: two whole passes of 0.1 s and 0.04 s of the third, which runs
  // forwards to 0.4. Completing here therefore lands on 1; a backward pass would end at 0.
  EXPECT_NEAR(value, 0.4f, 1e-4f);
  endless.Complete();  // ends with its current pass
  EXPECT_EQ(value, 1);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(endless.IsActive());
}

TEST_F(TweenTest, KillByHandleOrTargetStopsWithoutCompleting) {
  Transform* a = NewTransform();
  Transform* b = NewTransform();
  int completions = 0;
  auto count = [&] { ++completions; };
  Tween onA = Tweens::MoveX(a, 1, 1).OnComplete(count);
  Tweens::MoveY(b, 1, 1).OnComplete(count);
  Tweens::Scale(b, 2, 1).OnComplete(count);
  Sequence onB = Tweens::NewSequence();
  // The same counter serves as a callback inside the sequence and as a completion notice, so
  // either one firing after the kill would show.
  onB.AppendInterval(1).AppendCallback(count);
  onB.SetTarget(b).OnComplete(count);
  Tween untargeted = Tweens::Float(0, 1, 0.5f, [](float) {});
  h.Step(5);
  const Vector3 aAt = a->Position(), bAt = b->Position(), bScale = b->LocalScale();

  onA.Kill();
  EXPECT_FALSE(onA.IsActive());
  // The move, the scale and the sequence have b as their target, which makes three. The second
  // call finds none left, and the tween without a target is not touched.
  EXPECT_EQ(Tweens::Kill(b), 3);
  EXPECT_EQ(Tweens::Kill(b), 0);
  EXPECT_FALSE(onB.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 1);
  EXPECT_TRUE(untargeted.IsActive());
  // Long enough for the killed one-second tweens to have ended, had they gone on. The untargeted
  // one runs out in this time, which brings the count to 0.
  h.Step(60);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(a->Position(), aAt);
  EXPECT_EQ(b->Position(), bAt);
  EXPECT_EQ(b->LocalScale(), bScale);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndFirst) {
  Transform* t = NewTransform();
  std::vector<std::string> log;
  Tween move = Tweens::MoveX(t, 4, 1).OnComplete([&] { log.push_back("move"); });
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::MoveY(t, 2, 1)).AppendCallback([&] { log.push_back("callback"); });
  s.SetTarget(t).OnComplete([&] { log.push_back("sequence"); });
  h.Step(3);

  move.Kill(true);
  EXPECT_EQ(t->Position().x, 4);
  EXPECT_EQ(log, (std::vector<std::string>{"move"}));
  // The sequence alone is counted: the first move is already gone, and the MoveY inside belongs to
  // its sequence although it moves the same transform. Completing the sequence takes its piece to
  // the end, runs the callback appended after it and reports its own completion last.
  EXPECT_EQ(Tweens::Kill(t, true), 1);
  EXPECT_EQ(t->Position().y, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"move", "callback", "sequence"}));
  h.Step(60);
  EXPECT_EQ(log.size(), 3u);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, WithoutAutoKillACompleteTweenStaysAndRestartReplaysIt) {
  Transform* t = NewTransform();
  int completions = 0;
  Tween move =
      Tweens::MoveX(t, 1, 0.1f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] { ++completions; });
  // The tween needs five frames and gets ten, so it has been complete for a while. It stays active
  // and counted but no longer plays, and it does not complete again on the idle frames.
  h.Step(10);
  EXPECT_EQ(t->Position().x, 1);
  EXPECT_TRUE(move.IsActive());
  EXPECT_TRUE(move.IsComplete());
  EXPECT_FALSE(move.IsPlaying());
  EXPECT_EQ(Tweens::ActiveCount(), 1);
  EXPECT_EQ(completions, 1);

  move.Restart();  // from the start value read the first time, not from where it stands now
  // The start value is written back by Restart itself, before another frame runs.
  EXPECT_EQ(t->Position().x, 0);
  EXPECT_TRUE(move.IsPlaying());
  h.Step(2);
  EXPECT_NEAR(t->Position().x, 0.4f, 1e-4f);
  h.Step(4);
  EXPECT_EQ(t->Position().x, 1);
  EXPECT_EQ(completions, 2);
  // With auto-kill off nothing else ends the tween, so it has to be killed by hand.
  move.Kill();
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, TweensOnADestroyedTargetEndQuietly) {
  SceneObject* doomed = SceneObject::Create("Doomed");
  Transform* t = doomed->GetTransform();
  int writes = 0, reads = 0, completions = 0;
  auto count = [&] { ++completions; };
  Tween move = Tweens::Move(t, {5, 5, 0}, 1).OnComplete(count);
  // A helper of another layer: raw captures are safe behind SetTarget.
  Tween custom = Tweens::To<float>([t] { return t->LocalScale().x; },
                                   [t, &writes](float v) {
                                     ++writes;
                                     t->SetLocalScale({v, v, v});
                                   },
                                   3.0f, 1)
                     .SetTarget(t)
                     .OnComplete(count);
  // The delay of 0.5 s ends long after the target is destroyed, so a getter called at that point
  // would show in reads.
  Tween delayed = Tweens::To<float>(
                      [&reads] {
                        ++reads;
                        return 0.0f;
                      },
                      [&writes](float) { ++writes; }, 1.0f, 1)
                      .SetDelay(0.5f)
                      .SetTarget(t)
                      .OnComplete(count);
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::MoveLocalZ(t, 3, 1).OnComplete(count)).AppendCallback(count);
  // Targets the object itself and not its transform; destroying the object has to end both kinds.
  s.SetTarget(doomed).OnComplete(count);
  h.Step(3);
  const int writesBefore = writes;
  const int activeBefore = Tweens::ActiveCount();
  // The move, the custom tween, the delayed one and the sequence; the piece inside the sequence
  // does not count.
  EXPECT_EQ(activeBefore, 4);

  Destroy(doomed);
  h.Step(60);
  EXPECT_EQ(writes, writesBefore);
  EXPECT_EQ(reads, 0);
  EXPECT_EQ(completions, 0);
  // The sequence is converted to a plain tween handle, since a braced list in a range loop needs a
  // single element type.
  for (const Tween& each : {move, custom, delayed, Tween(s)}) EXPECT_FALSE(each.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, InertHandlesAndMisusedSequencesDoNothing) {
  // A default-constructed handle refers to no tween. Its setters still return a handle, so a chain
  // on it runs through without effect.
  Tween none;
  none.SetEase(Ease::InBack)
      .SetLoops(3)
      .SetDelay(1)
      .SetTarget(nullptr)
      .OnComplete([] { FAIL(); })
      .Pause()
      .Play();
  none.Kill(true);
  none.Complete();
  none.Restart();
  EXPECT_FALSE(none.IsActive());
  EXPECT_FALSE(none.IsComplete());
  EXPECT_EQ(none.Duration(), 0);
  EXPECT_FALSE(Tweens::Move(nullptr, {1, 1, 0}, 1).IsActive());
  Sequence noSequence;
  noSequence.Append(none).AppendCallback([] { FAIL(); });
  EXPECT_EQ(Tweens::ActiveCount(), 0);

  Tween piece = Tweens::Float(0, 1, 0.5f, [](float) {});
  Sequence first = Tweens::NewSequence();
  first.Append(piece);
  Sequence second = Tweens::NewSequence();
  // A piece belongs to the first sequence that took it. The second append is refused with a
  // warning and adds no length, so the duration of the second stays 0.
  second.Append(piece);  // already taken
  EXPECT_TRUE(h.Log().Contains(LogLevel::Warning, "only one sequence"));
  EXPECT_EQ(second.Duration(), 0);
  piece.Kill();  // driven by its sequence alone
  EXPECT_TRUE(piece.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 2);
  // One frame starts the first sequence. After that its contents are fixed, so the interval is
  // refused and the duration stays at 0.5.
  h.Step();
  first.AppendInterval(1);
  EXPECT_TRUE(h.Log().Contains(LogLevel::Warning, "before it starts"));
  EXPECT_FLOAT_EQ(first.Duration(), 0.5f);

  World::Reset();  // a new world drops every tween
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  EXPECT_FALSE(first.IsActive());
  EXPECT_FALSE(piece.IsActive());
}

// A callback that resets the world mid-pass: the tweens after it in the pass are killed, not run, and a
// tween made after the reset plays on.
TEST_F(TweenTest, AResetFromATweensCallbackEndsTheRestOfThePass) {
  int later = 0, made = 0;
  Tween kept;
  // Lasts a single frame, so its completion runs in the first pass, before the tween made after it
  // gets its turn.
  Tweens::Float(0, 1, 0.02f, [](float) {}).OnComplete([&] {
    World::Reset();
    kept = Tweens::Float(0, 1, 0.04f, [&made](float) { ++made; });
  });
  Tweens::Float(0, 1, 0.5f, [&later](float) { ++later; });
  h.Step();
  EXPECT_EQ(later, 0);
  // The tween from the callback is the one left. It lasts two frames, so the three below run it to
  // its end.
  EXPECT_EQ(Tweens::ActiveCount(), 1);
  h.Step(3);
  EXPECT_GT(made, 0);
  EXPECT_FALSE(kept.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, AStartValueIsWhatStoodWhenThePassBeganNotWhatARunningTweenWritesInIt) {
  for (float delay : {0.0f, 0.06f}) {
    float x = 0;
    auto set = [&x](float v) { x = v; };
    Tween running = Tweens::To<float>([&x] { return x; }, set, 10.0f, 1).SetEase(Ease::Linear);
    h.Step(3);
    // After three frames the first tween has written 0.6 and would write 0.8 on the next. It runs
    // ahead of the later one in the pass, so a start value read too late would be 0.8 and not the
    // 0 set here.
    x = 0;  // set by the code while the first runs
    // Negative means not read yet; x itself never goes below 0 here.
    float read = -1;
    Tween later = Tweens::To<float>(
                      [&] {
                        read = x;
                        return x;
                      },
                      set, 5.0f, 0.1f)
                      .SetDelay(delay);
    float before = x;
    // The start is read on the first frame or after the delay. Recording x just before each step
    // works for both, without relying on the exact frame on which the delay ends.
    for (int frame = 0; frame < 10 && read < 0; ++frame) {
      before = x;
      h.Step();
    }
    EXPECT_EQ(read, before) << delay;
    if (delay == 0) {
      EXPECT_EQ(read, 0);
    }
    // Both setters refer to x, which ends with this round, so neither tween may live into the
    // next.
    running.Kill();
    later.Kill();
  }
}

TEST_F(TweenTest, AnEndlessTweenCompletedAndRestartedLoopsWithoutEndAgain) {
  float value = 0;
  int completions = 0;
  Tween endless = Tweens::Float(0, 1, 0.1f, [&](float v) { value = v; })
                      .SetEase(Ease::Linear)
                      .SetLoops(-1)
                      .SetAutoKill(false)
                      .OnComplete([&] { ++completions; });
  h.Step(12);
  endless.Complete();  // ends with its third loop
  EXPECT_TRUE(endless.IsComplete());
  EXPECT_EQ(completions, 1);
  // Completing in the third loop gives the tween a finite length of 3 * 0.1 s. Restart has to drop
  // that length and go back to looping without end.
  EXPECT_FLOAT_EQ(endless.Duration(), 0.3f);

  endless.Restart();
  EXPECT_EQ(value, 0);
  EXPECT_EQ(endless.Duration(), std::numeric_limits<float>::infinity());
  h.Step(37);  // 0.74 s, far past where the completed run ended
  EXPECT_TRUE(endless.IsPlaying());
  // 0.74 s is seven whole loops and 0.04 s, so the value is 0.4. The loop type is not named:
  // running back and forth, the eighth pass would go backwards and give 0.6.
  EXPECT_NEAR(value, 0.4f, 1e-4f);
  EXPECT_EQ(completions, 1);
  endless.Kill();
}

}  // namespace
}  // namespace Engine
