/*
 * Runs a chest stage: the hero walks to a point, the chest view appears, and a press on its button
 * pays the rewards, plays their reveal and asks the host for the next stage. Both the walk and the
 * opening are routines on this state's object, so leaving the state stops whichever is still
 * running. The host is looked up afresh at each step rather than stored.
 */
#include "tamberlo/level/stages/level_chest_state.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "tamberlo/assets/game_settings.h"
#include "tamberlo/assets/sound_entry.h"
#include "tamberlo/level/stages/stage_walk.h"

namespace Quorvel::Tamberlo {

namespace {

void SetShown(const Engine::Ref<Engine::SceneObject>& object, bool shown) {
  if (Engine::SceneObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

const LevelSettings::ChestSettings* LevelChestState::Settings() const {
  const LevelControllerBase* host = LevelControllerBase::Current();
  const LevelSettings::StageSettings* stage = host ? host->StageSettings() : nullptr;
  return stage ? &stage->chest : nullptr;
}

void LevelChestState::Enter(Ossikern::IStateMachine&) {
  if (Ossikern::UiElement* button = openChestButton.Get())
    button->onPress += {this, &LevelChestState::OpenChestClicked};
  SetShown(mainView, false);
  if (RewardView* view = rewardView.Get()) view->Object()->SetActive(false);
  SetShown(chest, true);
  const LevelControllerBase* host = LevelControllerBase::Current();
  CharacterController* hero = host ? host->PlayerHero() : nullptr;
  if (Engine::CameraRig* rig = cam.Get()) rig->follow = hero ? hero->GetTransform() : nullptr;
  // The same state object can be entered again for a later chest, so both flags start over before
  // the routine runs.
  _ready = false;
  _opened = false;
  Engine::StartRoutine(InitRoutine(), Object());
}

void LevelChestState::Exit(Ossikern::IStateMachine&) {
  if (Ossikern::UiElement* button = openChestButton.Get())
    button->onPress -= {this, &LevelChestState::OpenChestClicked};
  Engine::StopRoutines(Object());
}

Engine::Routine LevelChestState::InitRoutine() {
  const LevelControllerBase* host = LevelControllerBase::Current();
  const Engine::Ref<CharacterController> hero = host ? host->PlayerHero() : nullptr;
  Engine::Transform* point = playerPoint.Get();
  if (hero && point) {
    // The scenery is placed before the target is read, so a point that belongs to the scenery
    // gives its new position.
    if (Engine::Transform* scenery = mainTransforms.Get()) PlaceStageAhead(*scenery, *hero);
    const Engine::Vector3 target = point->Position();
    hero->MoveTo({target.x, target.y});
    Engine::WaitUntil arrived = HeroArrived(hero);
    co_await arrived;
    // Hero and point are tested again because either may have been destroyed during the walk.
    // Without them the stage still goes on to show its view.
    if (CharacterController* h = hero.Get(); h && playerPoint) StopHeroAt(*h, *playerPoint);
  }
  SetShown(mainView, true);
  co_await Engine::WaitForSeconds{kReadyDelay};
  _ready = true;
}

void LevelChestState::OpenChestClicked(Ossikern::UiElement*) {
  // The button hides with the chest view at once, but a press already on its way must not pay again.
  if (_opened) return;
  _opened = true;
  if (const GameSettings* settings = GameSettings::Instance())
    PlaySoundEntry(settings->soundSettings.clickSound);
  Engine::StartRoutine(OpenChest(), Object());
}

Engine::Routine LevelChestState::OpenChest() {
  SetShown(mainView, false);
  SetShown(chest, false);
  Engine::Log::Info("Opening chest");

  const LevelSettings::ChestSettings* chestSettings = Settings();
  const GameSettings* settings = GameSettings::Instance();
  std::vector<RewardView::Reward> rewards;
  // An override replaces the default list entirely, so an empty override pays nothing. The list is
  // copied, which keeps it independent of the settings during the reveal.
  if (chestSettings && chestSettings->overrideRewards)
    rewards = chestSettings->rewards;
  else if (settings)
    rewards = settings->defaultChestRewards;

  // Everything is paid before the reveal begins.
  if (LevelControllerBase* host = LevelControllerBase::Current()) {
    // Only the coin and gem items change the run's totals: with 100 coins, a coin reward of 50
    // gives 150. Other rewards are passed on to the reveal unpaid. A plain sum past the int range
    // would be undefined, hence the saturating add.
    for (const RewardView::Reward& reward : rewards) {
      if (!reward.element || !settings) continue;
      if (reward.element == settings->coinItem)
        host->SetCoins(Engine::AddSaturated(host->Coins(), reward.count));
      else if (reward.element == settings->gemItem)
        host->SetGems(Engine::AddSaturated(host->Gems(), reward.count));
    }
  }

  if (RewardView* view = rewardView.Get()) co_await view->ShowViewRoutine(std::move(rewards));
  // Kept last, because moving on can call Exit, which stops the routines of this object, this one
  // included.
  if (LevelControllerBase* host = LevelControllerBase::Current()) host->Next();
}

}  // namespace Quorvel::Tamberlo
