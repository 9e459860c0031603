/*
 * Drives the board frame by frame and through its press and trigger handlers, then checks drops,
 * coins, locks, balls and poses. A typical test makes a board, steps once so that it starts with
 * drops forbidden, allows them and steps again; the button locks follow new counts and coins only
 * in the next frame, so a step belongs between a change and the press that depends on it. Tests of
 * spending and locking use a fill speed of 0 to keep the refill out of the numbers. Balls and
 * tokens are handed to the exit's handler directly, without waiting for them to fall.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_fixture.h"
#include "engine/core/random.h"
#include "harness/expect.h"

namespace {

using namespace BoardTesting;

// Punched answers by killing the tweens it finds, so it also resets the question: a second call
// reports only a punch started since the first.
class VeskelControllerTest : public BoardTest {
 protected:
  // The drop button's punch is the only tween on its transform.
  bool Punched(Ossikern::UiElement* button) { return Engine::Tweens::Kill(button->GetTransform()) > 0; }
};

// ---- refill ----

TEST_F(VeskelControllerTest, RefillTable) {
  struct Row {
    const char* what;
    float fillSpeed;  // per second; a frame is 0.02 s of level time
    int startDrops;
    float startProgress;
    int frames;
    int drops;
    float progress;
  };
  // A frame adds fillSpeed times 0.02 and pays at most one drop. At 125 that is 2.5 per frame:
  // frame 1 pays one and keeps 1.5, frame 2 reaches 4, pays one and keeps 3, frame 3 reaches 5.5,
  // pays the third and keeps 4.5. In frame 4 the count is at its maximum of 3, so the surplus is
  // cut to 1.
  const Row rows[] = {
      {"half a drop per frame: one drop in two frames", 25, 0, 0, 2, 1, 0},
      {"at the maximum progress stops at 1", 25, 3, 0, 5, 3, 1},
      {"a frame gaining 2.5 adds one drop, the rest follows frame by frame", 125, 0, 0, 1, 1, 1.5f},
      {"... one more per frame while below the maximum", 125, 0, 0, 2, 2, 3},
      {"... and the surplus caps at the maximum", 125, 0, 0, 4, 3, 1},
      {"slow refill keeps its progress", 5, 1, 0.5f, 3, 1, 0.8f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    VeskelController* b = MakeBoard(3, r.fillSpeed);
    h.Step();  // the board starts: drops forbidden
    // Set after the starting frame and while drops are still forbidden, so no refill touches these
    // numbers before the counted frames begin.
    b->numDrops = r.startDrops;
    b->fillProgress = r.startProgress;
    b->SetPlayerCanDrop(true);
    h.Step(r.frames);
    EXPECT_EQ(b->NumDrops(), r.drops);
    EXPECT_NEAR(b->fillProgress, r.progress, 1e-4f);
    // The bar is full at 1, while the progress behind it may be higher: 1.5 and 3 both show as 1.
    EXPECT_NEAR(b->dropProgressImage->FillAmount(), std::min(r.progress, 1.0f), 1e-4f);
    // The rows share one scene, so the old board is destroyed and a frame run before the next one
    // is made.
    Engine::Destroy(b->Object());
    h.Step();
  }
}

TEST_F(VeskelControllerTest, RefillOnlyWhileDropsAllowedAndRestartsAfterSpendingAtTheMaximum) {
  // A speed of 10 gives 0.2 per frame, so ten frames would add up to 2 if the refill ran while
  // drops are forbidden.
  VeskelController* b = MakeBoard(2, 10);
  h.Step(10);
  EXPECT_EQ(b->fillProgress, 0) << "no refill while drops are forbidden";
  b->numDrops = 2;
  b->SetPlayerCanDrop(true);
  h.Step(10);
  EXPECT_EQ(b->fillProgress, 1);
  b->DropPressed(b->dropButton.Get());
  EXPECT_EQ(b->NumDrops(), 1);
  // The bar was left full at 1, so this frame brings it to 1.2, pays one drop and keeps 0.2.
  h.Step();
  EXPECT_EQ(b->NumDrops(), 2) << "the full bar pays a drop in the next frame";
  EXPECT_NEAR(b->fillProgress, 0.2f, 1e-4f);
}

TEST_F(VeskelControllerTest, NumDropsIsClampedAndShown) {
  VeskelController* b = MakeBoard(3);
  // No frame has run yet, so the clamped count and its text have to change in the setter itself:
  // -1 is stored as 0, and 7 as 3, shown as "3/3".
  for (auto [set, stored] : {std::pair{-1, 0}, {2, 2}, {7, 3}}) {
    b->SetNumDrops(set);
    EXPECT_EQ(b->NumDrops(), stored);
    EXPECT_EQ(b->numDropsText->text, std::to_string(stored) + "/3");
  }
}

// ---- bought drops ----

TEST_F(VeskelControllerTest, BoughtDropCostRoundsHalvesToEven) {
  // Each bought drop adds half the base cost. With base 5 the halves matter: 7.5 becomes 8, 12.5
  // becomes 12 and 17.5 becomes 18, always the even neighbour. Plain rounding up would give 13 for
  // the second of these.
  const std::vector<int> base10{10, 15, 20, 25};
  const std::vector<int> base5{5, 8, 10, 12, 15, 18, 20};
  for (int n = 0; n < static_cast<int>(base10.size()); ++n)
    EXPECT_EQ(VeskelController::BuyDropCostFor(10, n), base10[n]) << n;
  for (int n = 0; n < static_cast<int>(base5.size()); ++n)
    EXPECT_EQ(VeskelController::BuyDropCostFor(5, n), base5[n]) << n;
  VeskelController* b = MakeBoard(3, 1, 5);
  h.Step();
  EXPECT_EQ(b->BuyDropCost(), 5);
  // Three bought drops cost 5 + 3 * 2.5 = 12.5, shown as 12.
  b->SetNumDropBought(3);
  EXPECT_EQ(b->buyDropCostText->text, "12");
}

TEST_F(VeskelControllerTest, BuyingSpendsCoinsDropsABallAndRaisesTheCost) {
  VeskelController* b = MakeBoard(3, 0, 10);
  int presses = 0;
  // The event belongs to the class, not to one board. It counts announced presses, which the
  // checks below keep apart from drops that were really bought.
  VeskelController::OnDropBallPressed +=
      Engine::Delegate<VeskelController*>::Bind([&](VeskelController*) { ++presses; });
  h.Step();
  // Chosen for the edge: the first drop costs 10 and leaves 15, exactly the price of the second,
  // so having just enough coins must keep the button unlocked.
  host->SetCoins(25);
  b->SetPlayerCanDrop(true);
  h.Step();
  ASSERT_FALSE(b->buyDropButton->IsLocked());
  b->BuyDropPressed(b->buyDropButton.Get());
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(host->Coins(), 15);
  EXPECT_EQ(b->NumDropBought(), 1);
  EXPECT_EQ(b->BuyDropCost(), 15);
  EXPECT_EQ(Engine::FindObjectsOfType<Ball>().size(), 1u);

  h.Step();
  EXPECT_FALSE(b->buyDropButton->IsLocked()) << "15 coins pay the second drop";
  b->SetPlayerCanDrop(false);
  b->BuyDropPressed(b->buyDropButton.Get());
  EXPECT_EQ(presses, 2) << "a press that passes the lock is announced";
  EXPECT_EQ(host->Coins(), 15) << "but buys nothing while drops are forbidden";
  h.Step();
  EXPECT_FALSE(b->buyDropButton->IsLocked());
  // One coin short of 15. The step lets the button lock, and the press is then turned away before
  // the event is raised.
  host->SetCoins(14);
  h.Step();
  b->BuyDropPressed(b->buyDropButton.Get());
  EXPECT_EQ(presses, 2) << "a locked button raises nothing";
}

// ---- lock and punch edges ----

TEST_F(VeskelControllerTest, DropButtonPunchesOnlyWhenItBecomesReady) {
  VeskelController* b = MakeBoard(3, 0);
  h.Step();
  b->SetPlayerCanDrop(true);
  h.Step();
  EXPECT_TRUE(b->dropButton->IsLocked());
  EXPECT_FALSE(Punched(b->dropButton.Get()));
  // Goes from none to two, so the next frame turns the lock from closed to open; that change
  // starts the punch.
  b->SetNumDrops(2);
  h.Step();
  EXPECT_FALSE(b->dropButton->IsLocked());
  EXPECT_TRUE(Punched(b->dropButton.Get()));
  // The check above killed the running punch, so a tween found after this frame would be a new
  // one.
  h.Step();
  EXPECT_FALSE(Punched(b->dropButton.Get())) << "staying ready does not punch again";
  b->SetPlayerCanDrop(false);
  h.Step();
  EXPECT_TRUE(b->dropButton->IsLocked()) << "forbidden drops lock the button";
}

TEST_F(VeskelControllerTest, BuyButtonUnlocksWithAPunchOnceNoDropIsReadyAndCoinsReachTheCost) {
  VeskelController* b = MakeBoard(3, 0, 10);
  h.Step();
  host->SetCoins(100);
  b->SetNumDrops(1);
  b->SetPlayerCanDrop(true);
  h.Step();
  EXPECT_TRUE(b->buyDropButton->IsLocked()) << "locked while a free drop is ready, whatever the coins";
  // Spends the last free drop; with none left, the coins alone decide in the next frame.
  b->DropPressed(b->dropButton.Get());
  h.Step();
  EXPECT_FALSE(b->buyDropButton->IsLocked());
  EXPECT_TRUE(Punched(b->buyDropButton.Get()));
  h.Step();
  EXPECT_FALSE(Punched(b->buyDropButton.Get()));
  // One below the cost of 10 locks the button, and exactly 10 further down unlocks it, so the cost
  // itself is enough.
  host->SetCoins(9);
  h.Step();
  EXPECT_TRUE(b->buyDropButton->IsLocked());
  b->SetPlayerCanDrop(false);
  host->SetCoins(10);
  h.Step();
  EXPECT_FALSE(b->buyDropButton->Object()->ActiveSelf()) << "hidden while drops are forbidden";
  EXPECT_FALSE(b->buyDropButton->IsLocked()) << "yet its lock follows the same rule";
}

// Uses the button alone, without a board or a frame: SetLocked has to switch both views and raise
// its event before it returns.
TEST_F(VeskelControllerTest, DropButtonLockSwapsItsViews) {
  auto* button = Button<DropBallButton>("Drop");
  Engine::SceneObject* ready = Engine::SceneObject::Create("Ready");
  Engine::SceneObject* waiting = Engine::SceneObject::Create("Waiting");
  button->SetParts({.hideWhenLocked = {ready}, .showWhenLocked = {waiting}});
  bool seen = false;
  button->onLockedChanged +=
      Engine::Delegate<Ossikern::UiElement*, bool>::Bind([&](auto*, bool v) { seen = v; });
  button->SetLocked(true);
  EXPECT_TRUE(seen);
  EXPECT_FALSE(ready->ActiveSelf());
  EXPECT_TRUE(waiting->ActiveSelf());
  button->SetLocked(false);
  EXPECT_TRUE(ready->ActiveSelf());
  EXPECT_FALSE(waiting->ActiveSelf());
}

// ---- dropping ----

TEST_F(VeskelControllerTest, DropTakesAPooledBallAtTheDropPointWithTheDrawsInOrder) {
  VeskelController* b = MakeBoard(3, 0);
  h.Step();
  b->SetNumDrops(1);
  b->SetPlayerCanDrop(true);
  h.Step();
  // Makes the draws here first, then sets the generator back to the same seed so that DropBall
  // repeats them. It must therefore draw the side, the sideways speed and the downward speed in
  // this order; an extra or swapped draw changes the expected velocity.
  for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    Engine::Random::InitState(seed);
    const int side = Engine::Random::Range(-1, 1);
    const float sideways = Engine::Random::Range(0.1f, 0.4f);
    const float down = Engine::Random::Range(-2.0f, -3.0f);
    Engine::Random::InitState(seed);
    // The count does not limit DropBall itself: one drop was set, yet each of the four calls must
    // return a ball. Only DropPressed checks the lock and spends a drop.
    Ball* ball = b->DropBall();
    ASSERT_NE(ball, nullptr);
    Testing::ExpectNear(ball->GetTransform()->Position(), {0, 5, 0}, 1e-5f);
    Testing::ExpectNear(ball->rb->Velocity(), {side == -1 ? -sideways : sideways, down}, 1e-5f);
    EXPECT_GE(std::abs(ball->rb->Velocity().x), 0.1f);
    EXPECT_LE(std::abs(ball->rb->Velocity().x), 0.4f);
  }
}

TEST_F(VeskelControllerTest, DropPressSpendsADropOnlyWhenUnlocked) {
  VeskelController* b = MakeBoard(3, 0);
  int presses = 0;
  VeskelController::OnDropBallPressed +=
      Engine::Delegate<VeskelController*>::Bind([&](VeskelController*) { ++presses; });
  h.Step();
  b->SetPlayerCanDrop(true);
  h.Step();
  // Drops are allowed but none is there, so the button is locked and the press must not be
  // announced.
  b->DropPressed(b->dropButton.Get());
  EXPECT_EQ(presses, 0);
  b->SetNumDrops(2);
  h.Step();
  b->DropPressed(b->dropButton.Get());
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(b->NumDrops(), 1);
  EXPECT_EQ(Engine::FindObjectsOfType<Ball>().size(), 1u);
}

// ---- the ball ----

TEST_F(VeskelControllerTest, BallKicksSidewaysOnlyWithoutSidewaysRelativeSpeed) {
  Ball* ball = Engine::Instantiate(*BallTemplate());
  // The template is inactive, so its copy has to be switched on by hand.
  ball->Object()->SetActive(true);
  int raised = 0;
  Ball::OnCollision += Engine::Delegate<Ball*, const Engine::Collision2D&>::Bind([&](Ball* b, auto&) {
    EXPECT_EQ(b, ball);
    ++raised;
  });
  struct Row {
    float relativeX;
    bool kicked;
  };
  // The comparison with zero is exact: -0.0 equals 0 and kicks, while 1e-6 is already sideways
  // speed and leaves the ball alone.
  for (const Row& r : {Row{0, true}, Row{-0.0f, true}, Row{1e-6f, false}, Row{-2, false}}) {
    SCOPED_TRACE(r.relativeX);
    // Reset for each row, or the kick of the row before would carry over.
    ball->rb->SetVelocity({0.2f, -1.5f});
    Engine::Collision2D contact;
    contact.relativeVelocity = {r.relativeX, 3};
    ball->OnCollisionEnter2D(contact);
    const Engine::Vector2 v = ball->rb->Velocity();
    // Only the size of the kick is checked, since it may go either way. It replaces the old 0.2
    // and does not add to it, and the fall speed of -1.5 stays.
    if (r.kicked)
      EXPECT_EQ(std::abs(v.x), 0.5f);
    else
      EXPECT_EQ(v.x, 0.2f);
    EXPECT_EQ(v.y, -1.5f);
  }
  EXPECT_EQ(raised, 4);
}

// ---- the exit ----

TEST_F(VeskelControllerTest, ExitPoolsBallsAndFliesTokensUpTheTubeToWhereTheHeroStood) {
  VeskelController* b = MakeBoard();
  CharacterController* hero = MakeHero({-2, 8});
  Engine::SceneObject* tokenTemplate = TokenTemplate();
  h.Step();
  Ball* ball = b->DropBall();
  b->OnTriggerEntered(ball->GetComponent<Engine::Collider2D>());
  EXPECT_FALSE(ball->Object()->ActiveSelf()) << "a ball leaves play at the exit";
  EXPECT_TRUE(ball->GetComponent<Quorvel::Ossikern::PoolItem>()->released) << "back in its pool at once";
  EXPECT_EQ(b->DropBall(), ball) << "and dropped again";

  // Taken inactive so that it can be placed first; it starts low at x = 3, well away from the
  // tube, so the two legs of the flight can be told apart.
  auto* token = host->PoolManager()->Get<ItemController>(tokenTemplate, false);
  token->GetTransform()->SetPosition({3, -2, 0});
  token->Object()->SetActive(true);
  b->OnTriggerEntered(token->GetComponent<Engine::Collider2D>());
  // Physics has to let go of the body, or it would work against the tweens that now move the
  // token.
  EXPECT_FALSE(token->GetComponent<Engine::Rigidbody2D>()->Simulated());
  h.StepSeconds(0.5f);
  EXPECT_NEAR(token->GetTransform()->Position().x, 3, 1e-4f) << "first straight up to the tube's height";
  // The hero moves while the token is under way, yet the token must end at (-2, 10), two units
  // above where he stood when it entered. The target is therefore not read again during the
  // flight.
  hero->GetTransform()->SetPosition({5, 8, 0});
  // Now 1.02 s in, the token is near the tube's start at (-4, 6). The next step brings it to 1.48
  // s, where it must still be active, and the last to 1.54 s, just past the full 1.5 s.
  h.StepSeconds(0.52f);
  Testing::ExpectNear(token->GetTransform()->Position(), {-4, 6, 0}, 0.2f);
  h.StepSeconds(0.46f);
  EXPECT_TRUE(token->Object()->ActiveSelf());
  h.StepSeconds(0.06f);
  EXPECT_FALSE(token->Object()->ActiveSelf()) << "1.5 s in all, then back to the pool";
  Testing::ExpectNear(token->GetTransform()->Position(), {-2, 10, 0}, 1e-3f);
}

TEST_F(VeskelControllerTest, WithoutAHeroTheExitSendsTokensBackAtOnce) {
  VeskelController* b = MakeBoard();
  Engine::SceneObject* tokenTemplate = TokenTemplate();
  h.Step();
  auto* token = host->PoolManager()->Get<ItemController>(tokenTemplate, true);
  b->OnTriggerEntered(token->GetComponent<Engine::Collider2D>());
  EXPECT_FALSE(token->Object()->ActiveSelf());
  // A sequence still running would go on moving a token that the pool may already have handed out
  // again.
  EXPECT_FALSE(token->currentSequence.IsActive());
}

// ---- poses ----

TEST_F(VeskelControllerTest, PosesTable) {
  VeskelController* b = MakeBoard();
  h.Step();
  struct Row {
    const char* what;
    Engine::Sequence (VeskelController::*pose)();
    float seconds, scale;
    Engine::Vector3 board, tube;
    bool dropPointShown;
  };
  // The rows run in this order on one board, so each pose starts from where the one before left
  // off, as when the board goes from focused back to normal.
  const Row rows[] = {
      {"focused", &VeskelController::SetFocused, 0.8f, 1.2f, {0, -1.0f, 0}, {0, -16, 0}, false},
      {"normal", &VeskelController::SetNormal, 0.8f, 1, {0, 0, 0}, {0, 0, 0}, true},
      {"unfocused", &VeskelController::SetUnfocused, 0.5f, 0.8f, {0, 1, 0}, {0, 2, 0}, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // The focused pose hides this button, so it is shown again first; otherwise the check could
    // pass on an earlier state.
    b->dropButton->Object()->SetActive(true);
    Engine::Sequence s = (b->*r.pose)();
    EXPECT_TRUE(s.IsPlaying());
    // One frame more than the pose lasts, after which the sequence must have ended by itself.
    h.StepSeconds(r.seconds + 0.02f);
    EXPECT_FALSE(s.IsActive());
    Testing::ExpectNear(b->boardMain->LocalScale(), {r.scale, r.scale, 1}, 1e-5f);
    Testing::ExpectNear(b->boardMain->LocalPosition(), r.board, 1e-5f);
    Testing::ExpectNear(b->tubeMain->LocalPosition(), r.tube, 1e-5f);
    // For the focused pose the drop button must be hidden; the other two are checked by the drop
    // point, shown in normal and hidden in unfocused.
    if (r.pose == &VeskelController::SetFocused)
      EXPECT_FALSE(b->dropButton->Object()->ActiveSelf());
    else
      EXPECT_EQ(b->dropPoint->Object()->ActiveSelf(), r.dropPointShown);
  }
}

}  // namespace
