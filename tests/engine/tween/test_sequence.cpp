/*
 * Checks that a sequence runs its tweens and callbacks at their places on one timeline. Each test
 * builds a sequence, steps the harness by whole frames and compares the animated values and a log
 * of callbacks with what the elapsed time demands. The cases cover overlapping pieces, loops in
 * both styles, boundaries that fall exactly on a frame, and a single step that passes over
 * everything.
 */
#include "engine/tween/sequence.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/tween/transform_tweens.h"
#include "tween_test.h"

namespace Engine {
namespace {

TEST_F(TweenTest, SequencePlacesPiecesAndStartsEachWhenReached) {
  Transform* t = NewTransform();
  std::vector<std::string> log;
  // The text is captured by value because the callback runs long after note has returned; the log
  // is captured by reference and must outlive the sequence.
  auto note = [&log](std::string what) { return [&log, what] { log.push_back(what); }; };
  Sequence s = Tweens::NewSequence();
  // Placed first but played last: it reads x = 1, and the earlier piece on x must not write over it.
  s.Insert(0.3f, Tweens::MoveX(t, 3, 0.1f).SetEase(Ease::Linear))
      .Insert(0, Tweens::MoveX(t, 1, 0.1f).SetEase(Ease::Linear).OnComplete(note("x1")))
      .Join(Tweens::MoveY(t, 2, 0.2f).SetEase(Ease::Linear))
      .Insert(0.05f, Tweens::MoveZ(t, 5, 0.1f).SetEase(Ease::Linear))
      .InsertCallback(0, note("at 0"))
      .AppendInterval(0.1f)
      .AppendCallback(note("at 0.5"));
  s.OnComplete(note("done"));
  // The piece inserted at 0.3 ends at 0.4, and the interval appended after it brings the end to
  // 0.5.
  EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
  // Pieces handed to a sequence no longer count as active tweens of their own.
  EXPECT_EQ(Tweens::ActiveCount(), 1);

  h.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"at 0"}));
  EXPECT_NEAR(t->Position().x, 0.2f, 1e-4f);
  EXPECT_EQ(t->Position().z, 0);
  h.Step(6);  // 0.14 s
  EXPECT_EQ(t->Position().x, 1);
  EXPECT_NEAR(t->Position().y, 1.4f, 1e-4f);
  // Z started at 0.05, so at 0.14 it has run 0.09 of its 0.1 seconds: 5 * 0.9 = 4.5.
  EXPECT_NEAR(t->Position().z, 4.5f, 1e-4f);
  EXPECT_EQ(log, (std::vector<std::string>{"at 0", "x1"}));
  h.Step(11);  // 0.36 s
  // The late piece starts from the 1 it finds at 0.3, so at 0.36 it is 60% of the way to 3: 1 + 2
  // * 0.6 = 2.2.
  EXPECT_NEAR(t->Position().x, 2.2f, 1e-4f);
  EXPECT_EQ(t->Position().y, 2);
  EXPECT_EQ(t->Position().z, 5);
  h.Step(4);  // the interval
  EXPECT_EQ(t->Position().x, 3);
  EXPECT_EQ(log, (std::vector<std::string>{"at 0", "x1"}));
  h.Step(3);
  EXPECT_EQ(log, (std::vector<std::string>{"at 0", "x1", "at 0.5", "done"}));
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, SequenceLoopsRewindOrPlayBackwards) {
  struct Case {
    LoopType type;
    float xAfter11Frames;
    float xAtEnd;
    int callbacks;
  };
  // One pass lasts 10 frames, so frame 11 is one frame into the second. Restart is back at 0 and
  // has climbed to 0.2; Yoyo has come down from 2 to 1.8. The backward pass does not fire the
  // callback again, hence the single call.
  for (Case c : {Case{LoopType::Restart, 0.2f, 2, 2}, Case{LoopType::Yoyo, 1.8f, 0, 1}}) {
    Transform* t = NewTransform();
    int callbacks = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::MoveX(t, 1, 0.1f).SetEase(Ease::Linear))
        .Append(Tweens::MoveX(t, 2, 0.1f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++callbacks; });
    s.SetLoops(2, c.type);
    h.Step(11);
    EXPECT_NEAR(t->Position().x, c.xAfter11Frames, 1e-4f) << static_cast<int>(c.type);
    h.Step(9);
    EXPECT_EQ(t->Position().x, c.xAtEnd) << static_cast<int>(c.type);
    EXPECT_EQ(callbacks, c.callbacks) << static_cast<int>(c.type);
    EXPECT_FALSE(s.IsActive());
  }
}

TEST_F(TweenTest, PieceBoundariesLandOnTheFrameTheyFallOn) {
  std::vector<std::string> log;
  // Starting at -1, a value no tween here produces, shows whether a setter has been called at all.
  float first = -1, second = -1;
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::Float(0, 1, 0.2f, [&](float v) { first = v; }).OnComplete([&] { log.push_back("piece"); }))
      .AppendCallback([&] { log.push_back("callback"); })
      .Append(Tweens::Float(0, 1, 0.3f, [&](float v) { second = v; }));
  s.OnComplete([&] { log.push_back("done"); });
  // A lone tween of the same length serves as the yardstick: the sequence's first piece must end
  // on the same frame, not one later through rounding.
  Tweens::Float(0, 1, 0.2f, [](float) {}).OnComplete([&] { log.push_back("alone"); });
  h.Step(9);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(second, -1);
  h.Step();  // frame 10: 0.2 s
  EXPECT_EQ(log, (std::vector<std::string>{"piece", "callback", "alone"}));
  EXPECT_EQ(first, 1);
  // The second piece has already written its starting value on the frame where the first one
  // ended.
  EXPECT_EQ(second, 0);
  h.Step(14);
  EXPECT_LT(second, 1);
  h.Step();  // frame 25: 0.5 s
  EXPECT_EQ(second, 1);
  EXPECT_EQ(log.back(), "done");
  EXPECT_FALSE(s.IsActive());
}

// Placed out of time order on purpose; what one step passes over must still happen in time order.
TEST(SequenceTimeOrder, WhatOneStepPassesOverHappensInTimeOrder) {
  struct Case {
    const char* name;
    // Each way of passing over the whole timeline at once must give the same order and the same
    // final value.
    std::function<void(Testing::Harness&, Sequence&)> pass;
  };
  for (const Case& c : std::vector<Case>{{"long frame", [](Testing::Harness&h, Sequence&) { h.Step(); }},
                                         {"complete", [](Testing::Harness&, Sequence&s) { s.Complete(); }},
                                         {"kill", [](Testing::Harness&, Sequence&s) { s.Kill(true); }}}) {
    Testing::Harness h(0.3f);  // one frame passes the whole sequence
    std::vector<std::string> log;
    auto note = [&log](std::string what) { return [&log, what] { log.push_back(what); }; };
    float x = 0;
    auto set = [&x](float v) { x = v; };
    Sequence s = Tweens::NewSequence();
    // Reads x when the timeline reaches 0.18, after the piece placed below has ended on 1.
    s.Insert(0.18f, Tweens::To<float>([&x] { return x; }, set, 3.0f, 0.03f))
        .InsertCallback(0.27f, note("0.27"))
        .Insert(0, Tweens::To<float>([&x] { return x; }, set, 1.0f, 0.15f).OnComplete(note("piece at 0.15")))
        .InsertCallback(0.03f, note("0.03"))
        .InsertCallback(0.21f, note("0.21"))
        .InsertCallback(0.03f, note("0.03 again"));
    s.OnComplete(note("done"));
    c.pass(h, s);
    // Callbacks sharing a time keep the order in which they were placed, as the two at 0.03 show.
    EXPECT_EQ(log, (std::vector<std::string>{"0.03", "0.03 again", "piece at 0.15", "0.21", "0.27", "done"}))
        << c.name;
    // Run in placement order, the piece ending on 1 would write last and leave x at 1.
    EXPECT_EQ(x, 3) << c.name;
    EXPECT_FALSE(s.IsActive()) << c.name;
  }
}

}  // namespace
}  // namespace Engine
