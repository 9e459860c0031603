/*
 * Flies effect tokens to their targets and checks the path, the end point and what happens on
 * arrival, then checks how the item token rolls and drops its flight when disabled. An effect
 * token gets its amount and target through Set, which fixes the end point and draws the side of
 * the bend. The harness then steps frames until the token destroys itself. Because of that draw,
 * tests of the path seed the random generator right before Set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/random.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "harness/expect.h"
#include "tamberlo/board/tokens/armor_item_controller.h"
#include "tamberlo/board/tokens/freeze_item_controller.h"
#include "tamberlo/board/tokens/item_controller.h"
#include "tamberlo/board/tokens/vampire_item_controller.h"
#include "tamberlo/fighter_fixture.h"

namespace TamberloTesting {
namespace {

class TokensTest : public FighterTest {
 protected:
  // A still fighter that never attacks.
  CharacterController* MakeDummy(Engine::Vector2 at, bool hero = false) {
    FighterOptions o;
    // Without attacks, the healths read at the end are changed by the tokens alone.
    o.stats.attackSpeed = 0;
    return hero ? MakeHero(at, o) : MakeMonster(at, o);
  }
  // The flight eases out, so the last frame before arrival is this close to the end point.
  static constexpr float kArrivalTolerance = 0.05f;
  template <class TToken>
  TToken* MakeToken(Engine::Vector2 at) {
    Engine::SceneObject* o = Engine::SceneObject::Create("Token");
    o->GetTransform()->SetPosition({at.x, at.y, 0});
    return o->AddComponent<TToken>();
  }
  // The token's positions frame by frame, up to the frame before it arrived and was destroyed.
  std::vector<Engine::Vector3> Fly(EffectToken* token) {
    std::vector<Engine::Vector3> path;
    Engine::Ref<EffectToken> ref = token;
    // The limit of 60 frames ends the loop for a token that never arrives, and the check below
    // then reports it.
    for (int i = 0; i < 60 && ref; ++i) {
      h.Step();
      // Tested again after the step, because that step may have destroyed the token.
      if (ref) path.push_back(ref->GetTransform()->Position());
    }
    EXPECT_FALSE(ref) << "gone on arrival";
    return path;
  }
  // The side the next flight will bend to, read from the same seed.
  static int NextSide(std::uint32_t seed) {
    // Draws once to learn the side, then seeds again so that the token's own draw gives the same
    // value. Nothing may draw in between, or the prediction no longer fits.
    Engine::Random::InitState(seed);
    const int side = Engine::Random::Range(0, 2);
    Engine::Random::InitState(seed);
    return side;
  }
};

TEST_F(TokensTest, TheMiddleOfTheFlightBendsToTheDrawnSide) {
  struct Case {
    bool freeze;
    std::uint32_t seed;
  };
  // Counts how often each side was drawn, so that a choice of seeds covering one side alone fails
  // at the end.
  int sides[2][2] = {};  // [freeze][side]
  for (const Case& c :
       {Case{true, 1}, Case{true, 2}, Case{true, 3}, Case{false, 1}, Case{false, 2}, Case{false, 3}}) {
    SCOPED_TRACE(testing::Message() << (c.freeze ? "freeze" : "vampire") << " seed " << c.seed);
    // A freeze flies up and bends along x; a heal flies right and bends along y.
    CharacterController* target = MakeDummy(c.freeze ? Engine::Vector2{0, 3.5f} : Engine::Vector2{4, -0.5f});
    const int side = NextSide(c.seed);
    ++sides[c.freeze][side];
    EffectToken* token = c.freeze ? static_cast<EffectToken*>(MakeToken<FreezeItemController>({0, 0}))
                                  : MakeToken<VampireItemController>({0, 0});
    token->Set(1, target);
    const std::vector<Engine::Vector3> path = Fly(token);
    ASSERT_FALSE(path.empty());
    float furthest = 0;
    for (const Engine::Vector3& p : path) {
      const float off = c.freeze ? p.x : p.y;
      // Compares by size but keeps the sign, as the sign tells which side the path bent to.
      if (std::abs(off) > std::abs(furthest)) furthest = off;
    }
    // A freeze swings out 2 units and a heal 1, with a quarter of that as tolerance because frames
    // may step over the peak.
    const float bend = c.freeze ? 2 : 1;
    EXPECT_NEAR(furthest, side == 1 ? bend : -bend, 0.25f * bend);
    // Flights end 0.5 above the target's position. The targets at (0, 3.5) and (4, -0.5) thus give
    // end points (0, 4) and (4, 0), both on an axis through the start, so the offset measured
    // above is the bend alone.
    Testing::ExpectNear(path.back(), target->GetTransform()->Position() + Engine::Vector3{0, 0.5f, 0},
                        kArrivalTolerance);
    Engine::Destroy(target->Object());
    h.Step();
  }
  for (auto& kind : sides) EXPECT_TRUE(kind[0] > 0 && kind[1] > 0) << "the seeds draw both sides";
}

TEST_F(TokensTest, ArrivingTokensFreezeHealOrDoNothingToTheirTarget) {
  CharacterController* monster = MakeDummy({3, 0});
  CharacterController* hero = MakeDummy({0, 0}, true);
  h.Step();
  // Leaves room below the maximum, so the heal of 7 shows in full as 57.
  hero->SetHealth(50);

  FreezeItemController* freeze = MakeToken<FreezeItemController>({0, 2});
  freeze->Set(3, monster);
  EXPECT_EQ(freeze->duration, 3);
  Fly(freeze);
  auto* frozen = CurrentState<Character::FreezeState>(monster);
  ASSERT_NE(frozen, nullptr);
  EXPECT_EQ(frozen->duration, 3);

  VampireItemController* heal = MakeToken<VampireItemController>({3, 1});
  heal->Set(7, hero);
  Fly(heal);
  EXPECT_EQ(hero->Health(), 57);

  ArmorItemController* armor = MakeToken<ArmorItemController>({3, 1});
  armor->Set(4, hero);
  EXPECT_EQ(armor->armor, 4);
  Fly(armor);
  // The armor token keeps its amount in a field but gives nothing on arrival: armor stays 0 and
  // health stays where the heal left it.
  EXPECT_EQ(hero->Armor(), 0);
  EXPECT_EQ(hero->Health(), 57);
}

TEST_F(TokensTest, ATokenFliesToWhereItsTargetWasAndActsOnItThere) {
  CharacterController* monster = MakeDummy({3, 0});
  FreezeItemController* token = MakeToken<FreezeItemController>({0, 2});
  token->Set(3, monster);
  // Moved after Set. The flight still ends at (3, 0.5), above the old position, while the freeze
  // reaches the monster at (5, 1) through the token's reference to it.
  monster->GetTransform()->SetPosition({5, 1, 0});
  const std::vector<Engine::Vector3> path = Fly(token);
  ASSERT_FALSE(path.empty());
  Testing::ExpectNear(path.back(), {3, 0.5f, 0}, kArrivalTolerance);
  EXPECT_NE(CurrentState<Character::FreezeState>(monster), nullptr);
}

TEST_F(TokensTest, ATokenWhoseTargetIsGoneCompletesWithoutActing) {
  CharacterController* monster = MakeDummy({3, 0});
  CharacterController* hero = MakeDummy({0, 0}, true);
  FreezeItemController* freeze = MakeToken<FreezeItemController>({0, 2});
  freeze->Set(3, monster);
  VampireItemController* heal = MakeToken<VampireItemController>({3, 1});
  heal->Set(7, hero);
  // Both targets vanish with the tokens in the air. The tokens must finish the flight and go,
  // without touching a fighter that no longer exists.
  Engine::Destroy(monster->Object());
  Engine::Destroy(hero->Object());
  Engine::Ref<EffectToken> a = freeze, b = heal;
  h.StepSeconds(1);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
}

TEST_F(TokensTest, TheItemTokenRollsWithItsMotionAndStopsItsFlightWhenPutAway) {
  Engine::SceneObject* o = Engine::SceneObject::Create("Item");
  // Without gravity the item moves only where the test puts it, so the angle follows from those
  // moves.
  o->AddComponent<Engine::Rigidbody2D>()->SetGravityScale(0);
  auto* item = o->AddComponent<ItemController>();
  o->GetTransform()->SetPosition({1, 0, 0});
  h.Step();
  // One unit to the right turns it by -60 degrees, read back as 300. Half a unit to the left then
  // gives 30 back, hence 330.
  EXPECT_NEAR(o->GetTransform()->EulerAngles().z, 300, 1e-3f) << "60 degrees clockwise per unit to the right";
  o->GetTransform()->SetPosition({0.5f, 0, 0});
  h.Step();
  EXPECT_NEAR(o->GetTransform()->EulerAngles().z, 330, 1e-3f);

  bool arrived = false;
  item->currentSequence = Engine::Tweens::NewSequence();
  item->currentSequence.Append(Engine::Tweens::Move(o->GetTransform(), {0, 10, 0}, 1))
      .AppendCallback([&arrived] { arrived = true; });
  h.StepSeconds(0.2f);
  // Comes 0.2 s into a move of 1 s. Disabling must end the sequence, or its callback would run
  // within the second stepped below.
  o->SetActive(false);
  EXPECT_FALSE(item->currentSequence.IsActive());
  h.StepSeconds(1);
  EXPECT_FALSE(arrived);
}

}  // namespace
}  // namespace TamberloTesting
