/*
 * Turns the drop economy's numbers into what the player sees and does: each update feeds level
 * time into the refill and passes the results to the buttons, labels and progress image, while
 * presses spend a free drop or coins and send a ball down. Whatever enters the exit sensor goes
 * through one callback, which retires balls and puts item tokens on a tween flight. The poses
 * share one builder that tweens the board and the tube side by side.
 */
#include "tamberlo/board/veskel_controller.h"

#include <array>
#include <string>

#include "engine/core/random.h"
#include "ossikern/pool/pool_manager.h"
#include "tamberlo/assets/game_settings.h"
#include "tamberlo/assets/sound_entry.h"
#include "tamberlo/board/ball.h"
#include "tamberlo/board/drop_ball_button.h"
#include "tamberlo/board/tokens/item_controller.h"
#include "tamberlo/board/veskel_slot.h"
#include "tamberlo/charm/charm_controller.h"
#include "tamberlo/level/level_controller_base.h"

namespace Quorvel::Tamberlo {

namespace {
constexpr float kTubeRideSeconds = 1;
constexpr float kToHeroSeconds = 0.5f;
constexpr Engine::Vector3 kAboveHero{0, 2, 0};

void SetObjectActive(const Engine::Component* c, bool active) {
  if (c) c->Object()->SetActive(active);
}

const GameSettings::SoundSettings* Sounds() {
  const GameSettings* settings = GameSettings::Instance();
  return settings ? &settings->soundSettings : nullptr;
}
}  // namespace

void VeskelController::SetPlayerCanDrop(bool value) {
  StorePlayerCanDrop(value);
  SetObjectActive(dropButton.Get(), value);
  SetObjectActive(buyDropButton.Get(), value);
}

void VeskelController::SetNumDrops(int value) {
  StoreNumDrops(value);
  // Built from numDrops, not from `value`, so the label shows the count as it was stored after
  // clamping.
  if (Engine::Text* label = numDropsText.Get())
    label->text = std::to_string(numDrops) + "/" + std::to_string(maxDrops);
}

void VeskelController::SetDropReady(bool value) {
  DropBallButton* button = dropButton.Get();
  // OnUpdate calls this every frame; the store's result keeps the sound and the punch to the
  // change.
  if (StoreDropReady(value)) {
    if (const auto* sounds = Sounds()) PlaySoundEntry(sounds->dropReady);
    if (button) Punch(button->GetTransform());
  }
  if (button) button->SetLocked(!value);
}

void VeskelController::SetBuyDropReady(bool value) {
  Ossikern::UiElement* button = buyDropButton.Get();
  // Read before the lock is set again, so that the punch below marks the step from locked to
  // unlocked and is not repeated on later frames.
  const bool wasLocked = button && button->IsLocked();
  StoreBuyDropReady(value);
  if (!button) return;
  const LevelControllerBase* host = LevelControllerBase::Current();
  // Without a level the price is tested against 0 coins.
  button->SetLocked(BuyDropLocked(host ? host->Coins() : 0));
  if (wasLocked && !button->IsLocked()) Punch(button->GetTransform());
}

void VeskelController::SetNumDropBought(int value) {
  StoreNumDropBought(value);
  if (Engine::Text* label = buyDropCostText.Get()) label->text = std::to_string(BuyDropCost());
}

void VeskelController::DropPressed(Ossikern::UiElement*) {
  if (DropBallButton* button = dropButton.Get(); !button || button->IsLocked()) return;
  OnDropBallPressed.Invoke(this);
  SetNumDrops(numDrops - 1);
  // Asked after the event, so a listener that has just ended dropping also stops this ball.
  if (PlayerCanDrop()) DropBall();
}

void VeskelController::BuyDropPressed(Ossikern::UiElement*) {
  if (Ossikern::UiElement* button = buyDropButton.Get(); !button || button->IsLocked()) return;
  OnDropBallPressed.Invoke(this);
  LevelControllerBase* host = LevelControllerBase::Current();
  // The coins are tested after the event, because a listener may have changed them.
  if (!host || !CanBuyDrop(host->Coins())) return;
  // The price is read before the bought count goes up; afterwards BuyDropCost would give the price
  // of the next drop.
  host->SetCoins(host->Coins() - BuyDropCost());
  DropBall();
  SetNumDropBought(NumDropBought() + 1);
}

Ball* VeskelController::DropBall(Ball* ballTemplate) {
  if (!ballTemplate) ballTemplate = defaultBall.Get();
  LevelControllerBase* host = LevelControllerBase::Current();
  Ossikern::PoolManager* pool = host ? host->PoolManager() : nullptr;
  if (!ballTemplate || !pool) return nullptr;
  Ball* ball = pool->Get<Ball>(ballTemplate->Object(), false);
  if (!ball) return nullptr;
  // Placed before it is switched on, so whatever runs on enabling already finds the ball at the
  // drop point.
  if (const Engine::Transform* point = dropPoint.Get()) ball->GetTransform()->SetPosition(point->Position());
  ball->Object()->SetActive(true);
  // A draw of -1 sends the ball to the left, anything else to the right. With side -1, sideways
  // 0.3 and down -2.5 the velocity is (-0.3, -2.5). The three draws are made even for a ball
  // without a body, so the random sequence advances the same way.
  const int side = Engine::Random::Range(-1, 1);
  const float sideways = Engine::Random::Range(0.1f, 0.4f);
  const float down = Engine::Random::Range(-2.0f, -3.0f);
  if (Engine::Rigidbody2D* body = ball->rb.Get())
    body->SetVelocity({side == -1 ? -sideways : sideways, down});
  if (const auto* sounds = Sounds()) PlaySoundEntry(sounds->drop);
  return ball;
}

void VeskelController::OnTriggerEntered(Engine::Collider2D* source) {
  if (!source) return;
  if (Ball* ball = source->GetComponentInParent<Ball>()) {
    Ossikern::PoolItem::Retire(ball->Object(), Ossikern::PoolItem::Otherwise::Destroy);
    return;
  }
  ItemController* token = source->GetComponentInParent<ItemController>();
  if (!token) return;
  // The tween moves the token from here on and physics must not pull it as well. ItemController's
  // OnEnable switches the body on again for the next use.
  if (auto* body = token->GetComponent<Engine::Rigidbody2D>()) body->SetSimulated(false);
  const LevelControllerBase* host = LevelControllerBase::Current();
  const CharacterController* hero = host ? host->PlayerHero() : nullptr;
  const Engine::Transform* tubeFoot = exitStart.Get();
  if (!hero || !tubeFoot) {
    // Nobody to carry it to: the token leaves the board at once instead of lying in the sensor.
    Ossikern::PoolItem::Retire(token->Object(), Ossikern::PoolItem::Otherwise::Deactivate);
    return;
  }
  const Engine::Vector3 p = source->GetTransform()->Position();
  const Engine::Vector3 e = tubeFoot->Position();
  Engine::Transform* t = token->GetTransform();
  Engine::Sequence flight = Engine::Tweens::NewSequence();
  // First straight to the height of the tube's foot, then across to it: from (3, -5) with the foot
  // at (0, -6) the path runs over (3, -6) to (0, -6).
  flight.Append(Engine::Tweens::Path(t, std::array{Engine::Vector3{p.x, e.y, p.z}, e}, kTubeRideSeconds)
                    .SetEase(Engine::Ease::InCubic));
  // The hero's position is read once, now; the token flies to that point even if the hero walks on
  // during the 1.5 seconds of the whole flight.
  flight.Append(
      Engine::Tweens::Path(t, std::array{hero->GetTransform()->Position() + kAboveHero}, kToHeroSeconds)
          .SetEase(Engine::Ease::InCubic));
  flight.SetTarget(token);
  // The callback keeps a Ref instead of the raw pointer, so a token destroyed during the ride is
  // found missing and left alone.
  Engine::Ref<ItemController> carried = token;
  flight.OnComplete([carried] {
    if (ItemController* item = carried.Get())
      Ossikern::PoolItem::Retire(item->Object(), Ossikern::PoolItem::Otherwise::Deactivate);
  });
  // Kept on the token so that its OnDisable can kill the flight; otherwise a token switched off
  // early would still be moved while it waits in the pool.
  token->currentSequence = flight;
}

Engine::Sequence VeskelController::SetFocused() {
  // SetNormal does not bring the button back; SetPlayerCanDrop(true) does.
  SetObjectActive(dropButton.Get(), false);
  // Zoomed in with the slot row lifted clear of the screen's bottom edge, where a thumb reaches it, and the
  // board's top still under the offers.
  return PlayPose({1.2f, 0.8f, {0, -1.0f, 0}, {0, -16, 0}, 0.8f, Engine::Ease::OutCubic});
}

Engine::Sequence VeskelController::SetNormal() {
  // Undoes the hiding done by SetUnfocused.
  if (Engine::Transform* point = dropPoint.Get()) point->Object()->SetActive(true);
  Engine::Sequence pose = PlayPose({1, 0.5f, {0, 0, 0}, {0, 0, 0}, 0.8f, Engine::Ease::InOutCubic});
  if (auto* charm = Engine::FindObjectOfType<Charm::CharmController>()) charm->Shake();
  return pose;
}

Engine::Sequence VeskelController::SetUnfocused() {
  if (Engine::Transform* point = dropPoint.Get()) point->Object()->SetActive(false);
  return PlayPose({0.8f, 0.5f, {0, 1, 0}, {0, 2, 0}, 0.5f, Engine::Ease::InOutCubic});
}

Engine::Sequence VeskelController::PlayPose(const Pose& pose) {
  // The board's scale and move and the tube's move run together, so the sequence lasts as long as
  // the longest of them: 0.8 seconds for SetNormal, whose board is done after 0.5. A missing board
  // or tube is left out, and with neither the sequence is empty.
  Engine::Sequence sequence = Engine::Tweens::NewSequence();
  if (Engine::Transform* board = boardMain.Get()) {
    // The poses scale x and y; the depth scale stays as the scene has it.
    const float z = board->LocalScale().z;
    sequence.Append(Engine::Tweens::Scale(board, {pose.boardScale, pose.boardScale, z}, pose.boardDuration)
                        .SetEase(Engine::Ease::InOutCubic));
    sequence.Join(Engine::Tweens::MoveLocal(board, pose.boardPosition, pose.boardDuration)
                      .SetEase(Engine::Ease::InOutCubic));
  }
  if (Engine::Transform* tube = tubeMain.Get())
    sequence.Join(
        Engine::Tweens::MoveLocal(tube, pose.tubePosition, pose.tubeDuration).SetEase(pose.tubeEase));
  return sequence;
}

void VeskelController::Punch(Engine::Transform* t) {
  // A punch that starts during another would take the swollen size as its resting size, so the
  // scale goes back to 1 first. This requires buttons whose normal scale is 1.
  t->SetLocalScale({1, 1, 1});
  Engine::Tweens::PunchScale(t, {0.2f, 0.2f, 0.2f}, 0.3f, 10, 1);
}

void VeskelController::OnEnable() {
  if (DropBallButton* button = dropButton.Get()) {
    button->onPress += {this, &VeskelController::DropPressed};
    // Stays hidden until SetPlayerCanDrop(true) shows it.
    button->Object()->SetActive(false);
  }
  if (Ossikern::UiElement* button = buyDropButton.Get())
    button->onPress += {this, &VeskelController::BuyDropPressed};
  if (Ossikern::TriggerController2D* sensor = trigger.Get())
    sensor->onTriggerEnter += {this, &VeskelController::OnTriggerEntered};
}

void VeskelController::OnDisable() {
  // Each handler added in OnEnable is taken off here; one left behind would run twice for a press
  // after the next enable.
  if (DropBallButton* button = dropButton.Get()) button->onPress -= {this, &VeskelController::DropPressed};
  if (Ossikern::UiElement* button = buyDropButton.Get())
    button->onPress -= {this, &VeskelController::BuyDropPressed};
  if (Ossikern::TriggerController2D* sensor = trigger.Get())
    sensor->onTriggerEnter -= {this, &VeskelController::OnTriggerEntered};
}

void VeskelController::OnStart() {
  SetPlayerCanDrop(false);
  slots.clear();
  std::vector<VeskelSlot*> found;
  // Without a boardMain the search for slots starts at the controller's own object.
  const Engine::Transform* board = boardMain.Get();
  (board ? board->Object() : Object())->GetComponentsInChildren(found);
  for (VeskelSlot* slot : found) slots.push_back(slot);
  SetUnfocused();
  // Also writes the first price into the label, which would otherwise keep the scene's text.
  SetNumDropBought(0);
}

void VeskelController::OnUpdate() {
  const LevelControllerBase* host = LevelControllerBase::Current();
  const Ossikern::TimeController* clock = host ? host->TimeController() : nullptr;
  // The order of these steps matters: a drop refilled now counts in FreeDropDue, and its result
  // decides the buy button, so the buy button locks in the same frame. Without a level clock no
  // time is fed in.
  if (Refill(clock ? clock->deltaTime() : 0)) SetNumDrops(numDrops + 1);
  if (Engine::Image* image = dropProgressImage.Get()) image->SetFillAmount(fillProgress);
  SetDropReady(FreeDropDue());
  SetBuyDropReady(PlayerCanDrop() && !DropReady());
}

}  // namespace Quorvel::Tamberlo
