/*
 * Steps a scene by fixed frame deltas and checks what animation clips do to the objects they are
 * played on. The fixture builds one-second clips in which x is ten times the clip time, so a
 * position read after some steps tells how far playback has got. Tests start playback through an
 * Animation component, step the harness and read back poses, playback state or the log. The last
 * test makes a harness per frame rate, as rounding is its subject and the fixture's delta has
 * none.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/animation.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/core/transform.h"
#include "harness/harness.h"

using namespace Engine;

namespace {

// Frames of 1/8 s keep the clip times exact.
class AnimationTest : public ::testing::Test {
 protected:
  Testing::Harness h{0.125f};

  // x runs 0 -> 10 over one second.
  static std::shared_ptr<AnimationClip> Slide(std::string name, bool loop, std::string path = "") {
    // The length is passed as 0 and grows to the last key once the curve is set, so these clips
    // report a length of 1.
    auto clip = std::make_shared<AnimationClip>(std::move(name), 0.0f, loop);
    clip->SetCurve(std::move(path), AnimatedProperty::LocalPositionX, Curve::Linear(0, 0, 1, 10));
    return clip;
  }
  static Animation* Player(SceneObject* o, std::initializer_list<std::shared_ptr<AnimationClip>> clips) {
    auto* a = o->AddComponent<Animation>();
    for (const auto& c : clips) a->AddClip(c);
    return a;
  }
  static float X(SceneObject* o) { return o->GetTransform()->LocalPosition().x; }
};

}  // namespace

TEST_F(AnimationTest, NonLoopingClipEndsAtOneAndLeavesTheObjectAlone) {
  auto* o = SceneObject::Create("o");
  Animation* a = Player(o, {Slide("slide", false)});
  AnimationState* s = a->Play("slide");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Length(), 1);
  h.Step(4);
  EXPECT_FLOAT_EQ(s->NormalizedTime(), 0.5f);
  EXPECT_FLOAT_EQ(X(o), 5);
  EXPECT_TRUE(a->IsPlaying("slide"));

  // Frame eight brings the clip to 1 s. The state stops but keeps its time at the end instead of
  // rewinding to 0.
  h.Step(4);
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_GE(s->NormalizedTime(), 1);
  EXPECT_FLOAT_EQ(X(o), 10);  // the last pose lands

  // Moving the object by hand shows that an ended clip writes nothing more: another write of the
  // last pose would return x to 10.
  o->GetTransform()->SetLocalPosition({-3, 0, 0});
  h.Step(3);
  EXPECT_GE(s->NormalizedTime(), 1);
  EXPECT_FLOAT_EQ(X(o), -3);
}

TEST_F(AnimationTest, LoopingClipWrapsAndKeepsPlaying) {
  auto* o = SceneObject::Create("o");
  Animation* a = Player(o, {Slide("loop", true)});
  AnimationState* s = a->Play("loop");
  h.Step(10);  // 1.25 s
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_FLOAT_EQ(s->NormalizedTime(), 0.25f);
  EXPECT_FLOAT_EQ(X(o), 2.5f);
}

TEST_F(AnimationTest, TracksReachChildrenByPath) {
  auto* root = SceneObject::Create("root");
  auto* arm = SceneObject::Create("Arm", root->GetTransform());
  auto* hand = SceneObject::Create("Hand", arm->GetTransform());
  // Shares its name with the animated hand but sits directly under the root, so a lookup by name
  // alone would show up here.
  auto* otherHand = SceneObject::Create("Hand", root->GetTransform());

  auto clip = std::make_shared<AnimationClip>("wave", 1.0f);
  clip->SetCurve("Arm/Hand", AnimatedProperty::LocalPositionY, Curve::Linear(0, 0, 1, 4));
  clip->SetCurve("Arm", AnimatedProperty::LocalRotationZ, Curve::Linear(0, 0, 1, 80));
  clip->SetCurve("", AnimatedProperty::LocalScaleX, Curve::Linear(0, 1, 1, 3));
  // No child matches this path. The track is skipped without disturbing the others; falling back
  // on the root would leave its x at 0.5 after four frames.
  clip->SetCurve("Arm/Missing", AnimatedProperty::LocalPositionX, Curve::Linear(0, 0, 1, 1));
  Animation* a = Player(root, {clip});
  a->Play("wave");
  h.Step(4);

  EXPECT_FLOAT_EQ(hand->GetTransform()->LocalPosition().y, 2);
  EXPECT_NEAR(arm->GetTransform()->LocalEulerAngles().z, 40, 1e-3f);
  EXPECT_FLOAT_EQ(root->GetTransform()->LocalScale().x, 2);
  EXPECT_EQ(otherHand->GetTransform()->LocalPosition(), Vector3::Zero());
  EXPECT_EQ(root->GetTransform()->LocalPosition(), Vector3::Zero());
}

TEST_F(AnimationTest, TintsAndSwapsTheSpriteOfARenderer) {
  auto* root = SceneObject::Create("root");
  auto* body = SceneObject::Create("Body", root->GetTransform());
  auto* renderer = body->AddComponent<SpriteRenderer>();
  renderer->color = Color(1, 0.5f, 0.25f, 1);
  auto open = std::make_shared<Sprite>();
  auto shut = std::make_shared<Sprite>();

  auto clip = std::make_shared<AnimationClip>("blink");
  clip->SetCurve("Body", AnimatedProperty::ColorA, Curve::Linear(0, 1, 1, 0));
  clip->SetSprites("Body", {{0.5f, shut}, {0, open}});  // out of order on purpose
  // The colour curve ends at 1 s and the last sprite key at 0.5 s: the longer track sets the
  // length.
  EXPECT_EQ(clip->length, 1);
  Animation* a = Player(root, {clip});
  a->Play("blink");
  // Play applies the pose at time 0 itself, before any step.
  EXPECT_EQ(renderer->sprite, open);
  h.Step(3);
  EXPECT_EQ(renderer->sprite, open);
  EXPECT_FLOAT_EQ(renderer->color.a, 0.625f);
  // The fourth frame falls exactly on the key at 0.5 s, and a key counts from its own time on. At
  // 0.375 s the first sprite still shows.
  h.Step(1);
  EXPECT_EQ(renderer->sprite, shut);
  EXPECT_EQ(renderer->color, Color(1, 0.5f, 0.25f, 0.5f));  // the other channels stay
}

TEST_F(AnimationTest, SpeedOfPlayerAndStateMultiply) {
  struct Case {
    float playerSpeed, stateSpeed, normalizedAfterTwoFrames;
  };
  // Two frames are 0.25 s, scaled by the product of both speeds: 2 x 0.5 gives 0.25 again, and a
  // state speed of 0 holds the clip at its start.
  for (Case c : {Case{1, 1, 0.25f}, Case{2, 1, 0.5f}, Case{2, 0.5f, 0.25f}, Case{1, 0, 0}}) {
    auto* o = SceneObject::Create("o");
    Animation* a = Player(o, {Slide("slide", false)});
    a->speed = c.playerSpeed;
    AnimationState* s = a->Play("slide");
    s->speed = c.stateSpeed;
    h.Step(2);
    EXPECT_FLOAT_EQ(s->NormalizedTime(), c.normalizedAfterTwoFrames)
        << c.playerSpeed << " x " << c.stateSpeed;
  }
}

TEST_F(AnimationTest, PlayRestartsAndStopsTheOthers) {
  auto* o = SceneObject::Create("o");
  Animation* a = Player(o, {Slide("walk", true), Slide("attack", false)});
  a->Play("walk");
  // Three frames put x at 3.75, so the 0 read after the switch has to come from the first pose of
  // attack.
  h.Step(3);
  AnimationState* attack = a->Play("attack");
  EXPECT_FALSE(a->IsPlaying("walk"));
  EXPECT_EQ(a->State("walk")->Time(), 0);
  EXPECT_FLOAT_EQ(X(o), 0);  // posed at once
  h.Step(2);
  // Playing a clip that is already running hands back the same state, rewound from 0.25 to 0.
  EXPECT_EQ(a->Play("attack"), attack);
  EXPECT_EQ(attack->NormalizedTime(), 0);

  a->Stop("attack");
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_EQ(&a->AddClip(Slide("attack", true)), attack);  // a held state survives its clip's replacement
  EXPECT_TRUE(attack->Clip()->loop);
  EXPECT_EQ(a->Play("run"), nullptr);
  EXPECT_TRUE(h.Log().Contains(LogLevel::Warning, "No animation clip named run"));

  // Setting the speed of every state, as the level's time scale does.
  for (const auto& s : a->States()) s->speed = 0;
  // Play rewinds the time but leaves the speed alone, so walk stays at 0.
  a->Play("walk");
  h.Step(2);
  EXPECT_EQ(a->State("walk")->Time(), 0);
}

TEST_F(AnimationTest, PlayedDuringAFrameCountsFromTheNext) {
  // The tests' own calls sit between frames; a component's call sits inside one.
  class Starter : public Component {
   public:
    AnimationState* state = nullptr;

   protected:
    void OnUpdate() override {
      // The guard makes this a single call; playing again each frame would keep rewinding the
      // state to 0.
      if (!state) state = GetComponent<Animation>()->Play("slide");
    }
  };
  auto* o = SceneObject::Create("o");
  auto* starter = o->AddComponent<Starter>();
  Player(o, {Slide("slide", false)});
  h.Step();
  ASSERT_NE(starter->state, nullptr);
  EXPECT_EQ(starter->state->Time(), 0);
  h.Step();
  EXPECT_EQ(starter->state->Time(), 0.125f);
}

TEST_F(AnimationTest, CopiesShareClipsButAnimateTheirOwnChildren) {
  auto* root = SceneObject::Create("root");
  auto* child = SceneObject::Create("Child", root->GetTransform());
  Animation* a = Player(root, {Slide("slide", true, "Child")});
  a->Play("slide");
  h.Step(2);

  auto* copy = Instantiate(*a);
  Transform* copyChild = copy->GetTransform()->GetChild(0);
  EXPECT_EQ(copy->State("slide")->Clip(), a->State("slide")->Clip());
  EXPECT_TRUE(copy->IsPlaying("slide"));
  // Both reach x = 5 because the copy takes over the 0.25 s already played; started afresh, it
  // would be at 2.5.
  h.Step(2);
  EXPECT_FLOAT_EQ(child->GetTransform()->LocalPosition().x, 5);
  EXPECT_FLOAT_EQ(copyChild->LocalPosition().x, 5);

  // Stopping leaves the copied child where it was while the original runs on to 0.75 s: the clip
  // is shared, the playback is not.
  copy->Stop();
  h.Step(2);
  EXPECT_FLOAT_EQ(child->GetTransform()->LocalPosition().x, 7.5f);
  EXPECT_FLOAT_EQ(copyChild->LocalPosition().x, 5);
}

TEST_F(AnimationTest, PlaysAutomaticallyOnEachEnable) {
  auto* o = SceneObject::Create("o");
  // Flag and clip are set in the callback because playback is expected as soon as this call
  // returns, without a step.
  auto* a = o->AddComponentWith<Animation>([](Animation& p) {
    p.playAutomatically = true;
    p.AddClip(Slide("flash", false));
  });
  EXPECT_TRUE(a->IsPlaying("flash"));
  h.Step(10);
  EXPECT_FALSE(a->IsPlaying());
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_TRUE(a->IsPlaying("flash"));
}

// Float frame deltas sum to a little under the clip's length; the clip still ends on the frame it falls on.
TEST(AnimationClipTime, OneSecondEndsOnTheFrameOneSecondFallsOn) {
  for (float delta : {1.0f / 60, 0.02f}) {
    Testing::Harness h(delta);
    // Gives 60 and 50 frames; a plain cast would lose one if the quotient came out just below the
    // whole number.
    const int frames = static_cast<int>(std::lround(1 / delta));
    auto* o = SceneObject::Create("o");
    auto* a = o->AddComponent<Animation>();
    for (bool loop : {false, true}) {
      auto clip = std::make_shared<AnimationClip>(loop ? "loop" : "once", 0.0f, loop);
      clip->SetCurve("", AnimatedProperty::LocalPositionX, Curve::Linear(0, 0, 1, 10));
      a->AddClip(clip);
    }
    AnimationState* once = a->Play("once");
    // One frame short of the end the clip must still run, so any tolerance at the end has to stay
    // smaller than a frame.
    h.Step(frames - 1);
    EXPECT_TRUE(once->IsPlaying()) << delta;
    h.Step();
    EXPECT_FALSE(once->IsPlaying()) << delta;
    EXPECT_EQ(once->NormalizedTime(), 1) << delta;
    EXPECT_EQ(o->GetTransform()->LocalPosition().x, 10) << delta;

    AnimationState* loop = a->Play("loop");
    h.Step(frames);
    EXPECT_TRUE(loop->IsPlaying()) << delta;
    EXPECT_LT(loop->NormalizedTime(), 1e-5f) << delta;  // round again, not a hair before the end
  }
}
