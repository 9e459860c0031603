/*
 * Drives the rest stop as two routines with a button press between them. Enter hides the panel and
 * scenery and starts InitRoutine, which places the camp, walks the hero in, then shows the panel
 * and the rest camera. OnUiPress applies the chosen bonus, stops the walk-in and starts MoveOut,
 * which ends by advancing the level.
 */
#include "tamberlo/level/stages/level_rest_state.h"

#include "tamberlo/level/stages/stage_walk.h"

namespace Quorvel::Tamberlo {

namespace {

constexpr float kSettleDelay = 0.5f;  // after the arrival, and again after the panel shows

void SetShown(Engine::SceneObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void LevelRestState::Enter(Ossikern::IStateMachine&) {
  Ossikern::UiElement::OnPress += {this, &LevelRestState::OnUiPress};
  SetShown(mainView.Get(), false);
  // Hidden until InitRoutine has moved it ahead of the hero, so the camp is not seen at its old
  // place.
  if (Engine::Transform* scenery = mainTransforms.Get()) scenery->Object()->SetActive(false);
  SetCamOn(false);
  const LevelControllerBase* host = Level();
  CharacterController* hero = host ? host->PlayerHero() : nullptr;
  if (Engine::CameraRig* rig = cam.Get()) rig->follow = hero ? hero->GetTransform() : nullptr;
  // The share is shown as a percentage: a healPercentage of 0.25 puts 25 between the plus sign and
  // the percent sign.
  if (Engine::Text* t = textBtn1.Get()) t->text = "+" + Engine::FormatNumber(healPercentage * 100) + "% HP";
  if (Engine::Text* t = textBtn2.Get())
    t->text = "+" + Engine::FormatNumber(maxHealthMultiplier * 100) + "% MaxHP";
  _walkIn = Engine::StartRoutine(InitRoutine(), Object());
}

void LevelRestState::Exit(Ossikern::IStateMachine&) {
  if (LevelControllerBase* host = Level()) host->SetNight(false);
  // The rig lies outside the state's object: leaving must not hand the next stage the rest framing.
  SetCamOn(false);
  Ossikern::UiElement::OnPress -= {this, &LevelRestState::OnUiPress};
}

void LevelRestState::OnUiPress(Ossikern::UiElement* source) {
  // The null test matters: a button that is not wired also reads as null and would match a null
  // source.
  if (!source || (source != button1.Get() && source != button2.Get())) return;
  // One choice per stop: two presses in one frame must not give both bonuses and advance twice.
  Ossikern::UiElement::OnPress -= {this, &LevelRestState::OnUiPress};
  LevelControllerBase* host = Level();
  CharacterController* hero = host ? host->PlayerHero() : nullptr;
  if (hero && source == button1.Get()) {
    // The share is of the maximum, not of the current health: 40 of 100 with 0.25 asks for 65. The
    // sum is not capped here.
    hero->SetHealth(hero->Health() + hero->MaxHealth() * healPercentage);
  } else if (hero) {
    Ossikern::CharacterStats bonus;
    bonus.maxHealth = maxHealthMultiplier;
    hero->AddStatsMultiplier(bonus);
  }
  // A choice made while the walk-in still waits to turn the rest camera on ends the walk-in here.
  _walkIn.Stop();
  // Runs without a hero too: the bonus is then skipped, but the level still advances.
  Engine::StartRoutine(MoveOut(), Object());
}

Engine::Routine LevelRestState::InitRoutine() {
  co_await Engine::NextFrame{};
  LevelControllerBase* host = Level();
  const Engine::Ref<CharacterController> hero = host ? host->PlayerHero() : nullptr;
  if (host) host->SetNight(true);
  if (hero && mainTransforms) {
    PlaceStageAhead(*mainTransforms, *hero);
    mainTransforms->Object()->SetActive(true);
  }
  if (hero && playerPoint) {
    const Engine::Vector3 target = playerPoint->Position();
    hero->MoveTo({target.x, target.y});
    Engine::WaitUntil arrived = HeroArrived(hero);
    co_await arrived;
    // The hero may have gone during the wait, so it is fetched again.
    if (CharacterController* h = hero.Get(); h && playerPoint) StopHeroAt(*h, *playerPoint);
  }
  co_await Engine::WaitForSeconds{kSettleDelay};
  SetShown(mainView.Get(), true);
  co_await Engine::WaitForSeconds{kSettleDelay};
  SetCamOn(true);
}

Engine::Routine LevelRestState::MoveOut() {
  SetShown(mainView.Get(), false);
  // The hook is awaited to its end while the rest camera is still on; only then does the hero walk
  // off.
  if (LevelControllerBase* host = Level(); host && host->playerRest) co_await host->playerRest->Invoke();
  SetCamOn(false);
  LevelControllerBase* host = Level();
  const Engine::Ref<CharacterController> hero = host ? host->PlayerHero() : nullptr;
  if (hero && playerPoint) {
    const Engine::Vector3 from = playerPoint->Position();
    // A rest point at x 40 gives a target of 55. Unlike the walk-in, the hero is not set exactly
    // on it.
    hero->MoveTo({from.x + kWalkOutDistance, from.y});
    Engine::WaitUntil arrived = HeroArrived(hero);
    co_await arrived;
  }
  if (LevelControllerBase* h = Level()) h->Next();
}

void LevelRestState::SetCamOn(bool on) const {
  if (Engine::CameraRig* rig = cam.Get()) rig->Object()->SetActive(on);
}

}  // namespace Quorvel::Tamberlo
