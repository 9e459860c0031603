/*
 * Closes a finished run: entering ends the coin popups and starts a routine that waits a frame,
 * calls the shown hook and then settles the totals. Settling adds the bonus for a win or a loss,
 * fills the labels and saves the player's data. The continue button loads the menu only once that
 * is done.
 */
#include "tamberlo/level/level_end_state.h"

#include <string>

#include "engine/core/log.h"
#include "tamberlo/game_data.h"
#include "tamberlo/game_manager.h"
#include "tamberlo/game_settings.h"
#include "tamberlo/level/level_analytics.h"

namespace Quorvel::Tamberlo {

void LevelEndState::Enter(Ossikern::IStateMachine&) {
  _totalsSaved = false;
  if (continueButton) continueButton->onPress += {this, &LevelEndState::ContinuePressed};
  // Popups left over the battle would hang faint beside the panel.
  if (LevelControllerBase* level = Level()) level->EndCoinPopups();
  OnEndStarted();
  Engine::Log::Info(_success ? "Level Completed" : "Level Failed");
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

// Must run once per entry, since a second pass would add the bonus and credit the run again.
void LevelEndState::CloseRun() {
  LevelControllerBase* level = Level();
  if (!level) return;
  const GameSettings* settings = GameSettings::Instance();
  level->SetTimeScale(kEndTimeScale);
  const int bonus =
      settings ? (_success ? settings->levelWinDefaultExtraCoins : settings->levelFailedDefaultExtraCoins)
               : 0;
  // The bonus joins the run's coins before they are read back, so label, saved total and analytics
  // agree: 120 coins with a bonus of 50 show and credit 170.
  level->SetCoins(level->Coins() + bonus);
  const int coins = level->Coins();
  const int gems = level->Gems();
  // The stage index counts from 0, so index 4 reads as 5.
  if (daysText) daysText->text = std::to_string(level->CurrentStageIndex() + 1);
  if (coinsText) coinsText->text = std::to_string(coins);
  if (gemsText) gemsText->text = std::to_string(gems);
  GameData::SetCoins(GameData::Coins() + coins);
  GameData::SetGems(GameData::Gems() + gems);
  if (_success) GameData::SetLevelsCompleted(GameData::LevelsCompleted() + 1);
  if (GameManager* manager = GameManager::Instance()) manager->Save();
  _totalsSaved = true;
  if (std::shared_ptr<const LevelAsset> asset = level->Asset())
    LevelAnalytics::Finished(*asset, _success, coins);
}

// A press before the totals are saved would unload the level with the run never credited.
void LevelEndState::ContinuePressed(Ossikern::UiElement*) {
  if (!_totalsSaved) return;
  if (GameManager* manager = GameManager::Instance()) manager->LoadMenu();
}

void LevelEndState::VisitRefs(Engine::RefVisitor& v) {
  StateControllerBase::VisitRefs(v);
  v(continueButton);
  v(daysText);
  v(coinsText);
  v(gemsText);
}

}  // namespace Quorvel::Tamberlo
