/*
 * Closes a run for both outcomes. Enter connects the button and starts EndRoutine, which waits a
 * frame, calls the subclass hook and then lets CloseRun pay the bonus and credit the player.
 * CloseRun sets _totalsSaved at its end, and ContinuePressed ignores presses until then. Each
 * entry credits the run again, so a caller must not enter an end state twice for one run.
 */
#include "tamberlo/level/end/level_end_state.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "tamberlo/assets/game_settings.h"
#include "tamberlo/flow/game_manager.h"
#include "tamberlo/level/level_analytics.h"
#include "tamberlo/progress/game_data.h"

namespace Quorvel::Tamberlo {

void LevelEndState::Enter(Ossikern::IStateMachine&) {
  _totalsSaved = false;
  if (continueButton) continueButton->onPress += {this, &LevelEndState::ContinuePressed};
  // Popups left over the battle would hang faint beside the panel.
  if (LevelControllerBase* level = Level()) level->EndCoinPopups();
  OnEndStarted();
  Engine::Log::Info(Won() ? "Level Completed" : "Level Failed");
  Engine::StartRoutine(EndRoutine(), Object());
}

void LevelEndState::Exit(Ossikern::IStateMachine&) {
  if (continueButton) continueButton->onPress -= {this, &LevelEndState::ContinuePressed};
}

Engine::Routine LevelEndState::EndRoutine() {
  co_await Engine::NextFrame{};
  OnEndShown();
  CloseRun();
}

void LevelEndState::CloseRun() {
  LevelControllerBase* level = Level();
  if (!level) return;
  const GameSettings* settings = GameSettings::Instance();
  level->SetTimeScale(kEndTimeScale);
  const int bonus =
      settings ? (Won() ? settings->levelWinDefaultExtraCoins : settings->levelFailedDefaultExtraCoins) : 0;
  // The bonus joins the run's coins before they are read back, so label, progress and report
  // agree: 120 coins and a bonus of 50 give 170 in each.
  level->SetCoins(Engine::AddSaturated(level->Coins(), bonus));
  const int coins = level->Coins();
  const int gems = level->Gems();
  // The index counts from 0, so index 4 shows as 5.
  if (daysText) daysText->text = std::to_string(level->CurrentStageIndex() + 1);
  if (coinsText) coinsText->text = std::to_string(coins);
  if (gemsText) gemsText->text = std::to_string(gems);
  GameData::SetCoins(Engine::AddSaturated(GameData::Coins(), coins));
  GameData::SetGems(Engine::AddSaturated(GameData::Gems(), gems));
  if (Won()) GameData::SetLevelsCompleted(Engine::AddSaturated(GameData::LevelsCompleted(), 1));
  if (GameManager* manager = GameManager::Instance()) manager->Save();
  // Set after the save, because a press from here on may load the menu.
  _totalsSaved = true;
  if (std::shared_ptr<const LevelAsset> asset = level->Asset())
    LevelAnalytics::Finished(*asset, Won(), coins);
}

// A press before the totals are saved would unload the level with the run never credited.
void LevelEndState::ContinuePressed(Ossikern::UiElement*) {
  if (!_totalsSaved) return;
  if (GameManager* manager = GameManager::Instance()) manager->LoadMenu();
}

}  // namespace Quorvel::Tamberlo
