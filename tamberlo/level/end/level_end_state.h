#pragma once
// What the two end states of a level share: on entry the coin popups go; a frame after entry the run is
// closed (the level clock slowed, the win or loss bonus paid, the totals shown, added to the player's
// progress and saved, the finish reported), and the continue button returns to the menu once the totals are
// saved.
#include "engine/core/routine.h"
#include "engine/core/with_refs.h"
#include "engine/ui/text.h"
#include "ossikern/state/state_controller_base.h"
#include "ossikern/ui/ui_element.h"
#include "tamberlo/level/level_controller_base.h"

namespace Quorvel::Tamberlo {

struct LevelEndStateRefs {
  Engine::Ref<Ossikern::UiElement> continueButton;
  Engine::Ref<Engine::Text> daysText;   // the stage reached
  Engine::Ref<Engine::Text> coinsText;  // the run's coins, bonus included
  Engine::Ref<Engine::Text> gemsText;
};

class LevelEndState : public Engine::WithRefs<Ossikern::StateControllerBase, LevelEndStateRefs> {
 public:
  static constexpr float kEndTimeScale = 0.3f;

  void Enter(Ossikern::IStateMachine& stateMachine) override;
  void Exit(Ossikern::IStateMachine& stateMachine) override;
  void UpdateState(Ossikern::IStateMachine&) override {}

  // Set once this entry's totals are in the player file; the continue button waits for it.
  bool TotalsSaved() const { return _totalsSaved; }

 protected:
  virtual bool Won() const = 0;
  LevelControllerBase* Level() const { return LevelControllerBase::Current(); }
  // Before the end routine starts, and when its frame has passed.
  virtual void OnEndStarted() {}
  virtual void OnEndShown() {}

 private:
  Engine::Routine EndRoutine();
  void CloseRun();
  void ContinuePressed(Ossikern::UiElement* button);

  bool _totalsSaved = false;
};

}  // namespace Quorvel::Tamberlo
