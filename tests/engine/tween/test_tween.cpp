#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "harness/harness.h"

namespace Engine {
namespace {

class TweenTest : public ::testing::Test {
 protected:
  Transform* NewTransform(Vector3 position = {}) {
    Transform* t = SceneObject::Create("Tweened")->GetTransform();
    t->SetPosition(position);
    return t;
  }

  Testing::Harness h;  // frames of 0.02 s
};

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
  h.Step(4);
  EXPECT_EQ(reads, 0);
  EXPECT_EQ(x, 0);
  x = 4;  // moved during the delay: the tween starts from here
  h.Step(1);
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(x, 4);
  h.Step(3);
  EXPECT_NEAR(x, 7.6f, 1e-4f);
  h.Step(2);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(reads, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST(TweenEase, EveryEaseRunsFromExactlyZeroToExactlyOneWithoutJumps) {
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    Ease e = static_cast<Ease>(i);
    EXPECT_EQ(ApplyEase(e, 0), 0) << i;
    EXPECT_EQ(ApplyEase(e, 1), 1) << i;
    EXPECT_NEAR(ApplyEase(e, 1e-6f), 0, 0.01f) << i;
    EXPECT_NEAR(ApplyEase(e, 1 - 1e-6f), 1, 0.01f) << i;
    // The halves of an InOut ease meet in the middle.
    if (i % 3 == 0 && i > 0) {
      EXPECT_NEAR(ApplyEase(e, 0.5f), 0.5f, 1e-5f) << i;
      EXPECT_NEAR(ApplyEase(e, 0.4999f), ApplyEase(e, 0.5001f), 0.05f) << i;
    }
    // Out mirrors In.
    if (i % 3 == 1) {
      for (float t : {0.1f, 0.3f, 0.7f})
        EXPECT_NEAR(ApplyEase(static_cast<Ease>(i + 1), t), 1 - ApplyEase(e, 1 - t), 1e-5f) << i;
    }
  }
  struct Known {
    Ease ease;
    float t, value;
  };
  for (Known k : std::vector<Known>{{Ease::Linear, 0.3f, 0.3f},
                                    {Ease::OutQuad, 0.5f, 0.75f},
                                    {Ease::InCubic, 0.5f, 0.125f},
                                    {Ease::InOutQuart, 0.25f, 0.03125f},
                                    {Ease::InQuint, 0.5f, 0.03125f},
                                    {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
                                    {Ease::InExpo, 0.5f, 0.03125f},
                                    {Ease::OutCirc, 0.6f, std::sqrt(0.84f)},
                                    {Ease::OutElastic, 0.5f, 1.015625f},
                                    {Ease::InBack, 0.5f, -0.0876975f},
                                    {Ease::OutBounce, 0.5f, 0.765625f}})
    EXPECT_NEAR(ApplyEase(k.ease, k.t), k.value, 1e-5f) << static_cast<int>(k.ease);
}

TEST_F(TweenTest, UnnamedEaseIsOutQuadAndACurveEaseFollowsTheCurve) {
  float plain = 0, curved = 0;
  Tween defaulted = Tweens::Float(0, 1, 1, [&](float v) { plain = v; });
  Curve curve({{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}});
  Tweens::Float(0, 10, 1, [&](float v) { curved = v; }).SetEase(curve);
  h.Step(25);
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
  EXPECT_EQ(endless.Duration(), std::numeric_limits<float>::infinity());
  EXPECT_NEAR(value, 0.4f, 1e-4f);
  endless.Complete();  // ends with its current pass
  EXPECT_EQ(value, 1);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(endless.IsActive());
}

TEST_F(TweenTest, SequencePlacesPiecesAndStartsEachWhenReached) {
  Transform* t = NewTransform();
  std::vector<std::string> log;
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
  EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
  EXPECT_EQ(Tweens::ActiveCount(), 1);

  h.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"at 0"}));
  EXPECT_NEAR(t->Position().x, 0.2f, 1e-4f);
  EXPECT_EQ(t->Position().z, 0);
  h.Step(6);  // 0.14 s
  EXPECT_EQ(t->Position().x, 1);
  EXPECT_NEAR(t->Position().y, 1.4f, 1e-4f);
  EXPECT_NEAR(t->Position().z, 4.5f, 1e-4f);
  EXPECT_EQ(log, (std::vector<std::string>{"at 0", "x1"}));
  h.Step(11);  // 0.36 s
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

TEST_F(TweenTest, KillByHandleOrTargetStopsWithoutCompleting) {
  Transform* a = NewTransform();
  Transform* b = NewTransform();
  int completions = 0;
  auto count = [&] { ++completions; };
  Tween onA = Tweens::MoveX(a, 1, 1).OnComplete(count);
  Tweens::MoveY(b, 1, 1).OnComplete(count);
  Tweens::Scale(b, 2, 1).OnComplete(count);
  Sequence onB = Tweens::NewSequence();
  onB.AppendInterval(1).AppendCallback(count);
  onB.SetTarget(b).OnComplete(count);
  Tween untargeted = Tweens::Float(0, 1, 0.5f, [](float) {});
  h.Step(5);
  const Vector3 aAt = a->Position(), bAt = b->Position(), bScale = b->LocalScale();

  onA.Kill();
  EXPECT_FALSE(onA.IsActive());
  EXPECT_EQ(Tweens::Kill(b), 3);
  EXPECT_EQ(Tweens::Kill(b), 0);
  EXPECT_FALSE(onB.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 1);
  EXPECT_TRUE(untargeted.IsActive());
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
  h.Step(10);
  EXPECT_EQ(t->Position().x, 1);
  EXPECT_TRUE(move.IsActive());
  EXPECT_TRUE(move.IsComplete());
  EXPECT_FALSE(move.IsPlaying());
  EXPECT_EQ(Tweens::ActiveCount(), 1);
  EXPECT_EQ(completions, 1);

  move.Restart();  // from the start value read the first time, not from where it stands now
  EXPECT_EQ(t->Position().x, 0);
  EXPECT_TRUE(move.IsPlaying());
  h.Step(2);
  EXPECT_NEAR(t->Position().x, 0.4f, 1e-4f);
  h.Step(4);
  EXPECT_EQ(t->Position().x, 1);
  EXPECT_EQ(completions, 2);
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
  s.SetTarget(doomed).OnComplete(count);
  h.Step(3);
  const int writesBefore = writes;
  const int activeBefore = Tweens::ActiveCount();
  EXPECT_EQ(activeBefore, 4);

  Destroy(doomed);
  h.Step(60);
  EXPECT_EQ(writes, writesBefore);
  EXPECT_EQ(reads, 0);
  EXPECT_EQ(completions, 0);
  for (const Tween& each : {move, custom, delayed, Tween(s)}) EXPECT_FALSE(each.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, PunchesAndShakesWobbleAndEndWhereTheyStarted) {
  struct Case {
    const char* name;
    std::function<Tween(Transform*)> make;
    std::function<Vector3(const Transform*)> read;
    Vector3 limit;    // largest offset on each axis
    Vector3 towards;  // the first swing's direction, when there is one
  };
  auto position = [](const Transform* t) { return t->LocalPosition(); };
  auto scale = [](const Transform* t) { return t->LocalScale(); };
  auto turned = [](const Transform* t) { return t->LocalRotation() * Vector3::Right(); };
  const std::vector<Case> cases{
      {"punch position",
       [](Transform* t) {
         return Tweens::PunchPosition(t, {0, -0.3f, 0}, 0.3f);
       },
       position,
       {0, 0.3f, 0},
       {0, -1, 0}},
      {"punch scale",
       [](Transform* t) {
         return Tweens::PunchScale(t, {0.3f, 0.3f, 0.3f}, 0.3f, 10, 1);
       },
       scale,
       {0.3f, 0.3f, 0.3f},
       {1, 1, 1}},
      {"shake position",
       [](Transform* t) {
         return Tweens::ShakePosition(t, 0.5f, {1, 0.5f, 0});
       },
       position,
       {1, 0.5f, 0},
       {}},
      {"shake scale",
       [](Transform* t) {
         return Tweens::ShakeScale(t, 0.5f, {0.2f, 0.2f, 0.2f});
       },
       scale,
       {0.2f, 0.2f, 0.2f},
       {}},
      {"shake rotation",
       [](Transform* t) {
         return Tweens::ShakeRotation(t, 2, {0, 0, 25}, 5, 45);
       },
       turned,
       {1, 1, 0},
       {}},
  };
  for (const Case& c : cases) {
    Transform* t = NewTransform({1, 2, 0});
    t->SetLocalScale({1, 1, 1});
    t->SetLocalEulerAngles({0, 0, 10});
    const Vector3 start = c.read(t);
    Tween tween = c.make(t);
    h.Step();
    if (c.towards != Vector3::Zero()) {
      EXPECT_GT(Vector3::Dot(c.read(t) - start, c.towards), 0) << c.name;
    }
    float moved = 0;
    for (int frame = 0; frame < 200 && tween.IsActive(); ++frame) {
      Vector3 offset = c.read(t) - start;
      moved = std::max(moved, offset.Magnitude());
      EXPECT_LE(std::fabs(offset.x), c.limit.x + 1e-5f) << c.name;
      EXPECT_LE(std::fabs(offset.y), c.limit.y + 1e-5f) << c.name;
      EXPECT_LE(std::fabs(offset.z), c.limit.z + 1e-5f) << c.name;
      h.Step();
    }
    EXPECT_FALSE(tween.IsActive()) << c.name;
    EXPECT_GT(moved, 0.05f) << c.name;
    EXPECT_EQ(c.read(t), start) << c.name;
  }
}

TEST_F(TweenTest, PathRunsThroughItsPointsAndEndsOnTheLast) {
  struct Case {
    PathType type;
    std::vector<Vector3> points;
    Vector2 middle;  // halfway along the second segment
  };
  const std::vector<Vector3> square{{1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  std::vector<Vector3> fromHere = square;
  fromHere.insert(fromHere.begin(), Vector3::Zero());  // the start again costs no time
  for (const Case& c :
       {Case{PathType::Linear, square, {1, 0.5f}}, Case{PathType::CatmullRom, square, {1.125f, 0.5f}},
        Case{PathType::CatmullRom, fromHere, {1.125f, 0.5f}}}) {
    Transform* t = NewTransform();
    Tween path = Tweens::Path(t, c.points, 0.6f, c.type).SetEase(Ease::Linear);
    auto at = [t] { return Vector2(t->Position()); };
    h.Step(10);
    EXPECT_NEAR(Vector2::Distance(at(), {1, 0}), 0, 1e-4f) << static_cast<int>(c.type);
    h.Step(5);
    EXPECT_NEAR(Vector2::Distance(at(), c.middle), 0, 1e-4f) << static_cast<int>(c.type);
    h.Step(5);
    EXPECT_NEAR(Vector2::Distance(at(), {1, 1}), 0, 1e-4f) << static_cast<int>(c.type);
    h.Step(10);
    EXPECT_EQ(t->Position(), Vector3(0, 1, 0));
    EXPECT_FALSE(path.IsActive());
  }
}

TEST_F(TweenTest, InertHandlesAndMisusedSequencesDoNothing) {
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
  second.Append(piece);  // already taken
  EXPECT_TRUE(h.Log().Contains(LogLevel::Warning, "only one sequence"));
  EXPECT_EQ(second.Duration(), 0);
  piece.Kill();  // driven by its sequence alone
  EXPECT_TRUE(piece.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 2);
  h.Step();
  first.AppendInterval(1);
  EXPECT_TRUE(h.Log().Contains(LogLevel::Warning, "before it starts"));
  EXPECT_FLOAT_EQ(first.Duration(), 0.5f);

  World::Reset();  // a new world drops every tween
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  EXPECT_FALSE(first.IsActive());
  EXPECT_FALSE(piece.IsActive());
}

}  // namespace
}  // namespace Engine
