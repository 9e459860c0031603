#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/boot.h"
#include "content/script/scripted_player.h"
#include "engine/core/files.h"
#include "engine/render/render.h"
#include "harness/harness.h"
#include "tamberlo/assets/slot_item_asset.h"
#include "tamberlo/assets/template_registry.h"
#include "tamberlo/board/tokens/item_controller.h"
#include "tamberlo/flow/game_manager.h"
#include "tamberlo/hud/coin_popup_item.h"
#include "tamberlo/level/end/level_completed_state.h"
#include "tamberlo/level/end/level_failed_state.h"
#include "tamberlo/level/level_controller.h"
#include "tamberlo/progress/game_data.h"

using namespace Quorvel::Tamberlo;

namespace {

// The whole game from the boot scene: the menu opens by itself, then the menu's start loads the first level,
// which a scripted player plays as a finger would, through the screen.
class LevelPlaythroughTest : public ::testing::Test {
 protected:
  LevelPlaythroughTest() {
    EXPECT_EQ(Content::Boot(Testing::ContentDataFolder()), 0) << "the content set loads without a fault";
    EXPECT_FALSE(h.Log().Contains(Engine::LogLevel::Warning, "nothing moves on from such a stage"))
        << "no level of the content set can get stuck in a stage";
    EXPECT_TRUE(
        player.StepUntil([] { return Engine::Scenes::GetByName("Menu") && !Manager()->IsChangingScene(); }));
  }
  ~LevelPlaythroughTest() override { Engine::Renderer::Close(); }

  static GameManager* Manager() { return GameManager::Instance(); }
  static LevelController* Level() { return Testing::ScriptedPlayer::Level(); }

  std::vector<nlohmann::json> AnalyticsEvents() const {
    std::vector<nlohmann::json> events;
    std::ifstream in(Engine::Files::Combine({h.DataFolder(), "analytics.jsonl"}));
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
    return events;
  }
  // The events since the level began: its stages, then its finish.
  void ExpectLevelEvents(int stages, bool success, int score) const {
    std::vector<std::string> seen;
    for (const nlohmann::json& e : AnalyticsEvents()) {
      if (e["event"] == "stage_start")
        seen.push_back(e["level"].get<std::string>() + " " + e["stage"].get<std::string>() + " [" +
                       e["extra"].get<std::string>() + "]");
      if (e["event"] == "finish")
        seen.push_back("finish " + e["level"].get<std::string>() +
                       (e["success"].get<bool>() ? " won " : " lost ") +
                       std::to_string(e["score"].get<int>()));
    }
    std::vector<std::string> expected;
    for (int i = 0; i < stages; ++i) expected.push_back("meadow Stage_" + std::to_string(i) + " []");
    expected.push_back("finish meadow" + std::string(success ? " won " : " lost ") + std::to_string(score));
    EXPECT_EQ(seen, expected);
  }

  // The coin popups over the battle finish or go once an end screen opens: none is left beside its panel.
  // The coin popups over the battle go once an end screen opens, and no new one comes: none is left beside
  // its panel while balls still roll on the slowed board.
  void ExpectNoPopupUnderTheEndScreen() {
    for (int frame = 0; frame < 100; ++frame) {
      for (const CoinPopupItem* popup : Engine::FindObjectsOfType<CoinPopupItem>())
        ADD_FAILURE() << "a coin popup shows at " << popup->GetTransform()->Position().ToString()
                      << ", frame " << frame;
      h.Step();
    }
  }

  Testing::Harness h;
  Testing::ScriptedPlayer player{h};
};

TEST_F(LevelPlaythroughTest, TheFirstLevelIsPlayedFromTheMenusStartToTheVictoryScreenAndBack) {
  ASSERT_EQ(GameData::LevelsCompleted(), 0);
  Manager()->LoadLevel();  // what the menu's Start does
  ASSERT_TRUE(player.StepUntil([] { return !Manager()->IsChangingScene(); }));
  LevelController* level = Level();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->Asset()->name, "meadow");
  const int stages = static_cast<int>(level->Asset()->levelSettings.stages.size());
  auto* won = static_cast<LevelCompletedState*>(level->levelCompletedState.Get());

  int peakCoins = 0;
  bool pastFirstChoice = false;
  for (float t = 0; t < 900 && !(player.IsCurrent(level->levelCompletedState) && won->TotalsSaved());
       t += h.Delta()) {
    ASSERT_TRUE(level->playerHero) << "the hero survives the level, at " << t << " s";
    ASSERT_FALSE(player.IsCurrent(level->levelFailedState));
    player.Play(true);
    h.Step();
    peakCoins = std::max(peakCoins, level->Coins());
    pastFirstChoice = pastFirstChoice || GameData::DidShowPlaceItemTutorial();
  }
  ASSERT_TRUE(player.IsCurrent(level->levelCompletedState)) << "stage " << level->CurrentStageIndex();
  EXPECT_TRUE(pastFirstChoice);
  int filled = 0;
  for (const auto& slot : level->veskel->slots) filled += slot && slot->slotItem;
  EXPECT_EQ(filled, 3) << "one item placed in each of the three encounters";
  EXPECT_GT(peakCoins, 0);
  EXPECT_EQ(level->CurrentStageIndex(), stages - 1);

  const int coins = level->Coins();
  const int gems = level->Gems();
  EXPECT_GT(gems, 0) << "the chest's gems";
  EXPECT_TRUE(won->view->ActiveSelf());
  EXPECT_EQ(won->daysText->text, std::to_string(stages));
  EXPECT_EQ(won->coinsText->text, std::to_string(coins));
  EXPECT_EQ(won->gemsText->text, std::to_string(gems));
  const nlohmann::json saved = player.PlayerFile();
  EXPECT_EQ(saved["coins"], coins);
  EXPECT_EQ(saved["gems"], gems);
  EXPECT_EQ(saved["levelsCompleted"], 1);
  ExpectLevelEvents(stages, true, coins);
  ExpectNoPopupUnderTheEndScreen();

  player.Press(won->continueButton.Get());
  EXPECT_TRUE(
      player.StepUntil([] { return !Manager()->IsChangingScene() && !LevelControllerBase::Current(); }));
  EXPECT_EQ(Manager()->GetNextLevelAsset()->name, "caves");
  EXPECT_FALSE(h.Log().Contains(Engine::LogLevel::Error, ""));
}

TEST_F(LevelPlaythroughTest, AHeroThatFallsInTheFirstEncounterEndsOnTheDefeatScreenWithTheRunStillPaid) {
  Manager()->LoadLevel();
  ASSERT_TRUE(player.StepUntil([] { return !Manager()->IsChangingScene(); }));
  LevelController* level = Level();
  auto* lost = static_cast<LevelFailedState*>(level->levelFailedState.Get());
  bool weakened = false;
  for (float t = 0; t < 300 && !(player.IsCurrent(level->levelFailedState) && lost->TotalsSaved());
       t += h.Delta()) {
    ASSERT_FALSE(player.IsCurrent(level->levelCompletedState));
    player.Play(true);
    h.Step();
    // Once the monsters are out, the next blow fells the hero.
    if (!weakened && level->playerHero && level->AllCharacters().Count() > 1) {
      level->playerHero->SetHealth(1);
      weakened = true;
    }
  }
  ASSERT_TRUE(player.IsCurrent(level->levelFailedState));
  EXPECT_EQ(level->CurrentStageIndex(), 0);
  const int coins = level->Coins();
  EXPECT_EQ(coins, level->Coins());
  EXPECT_EQ(lost->daysText->text, "1");
  EXPECT_EQ(lost->coinsText->text, std::to_string(coins));
  const nlohmann::json saved = player.PlayerFile();
  EXPECT_EQ(saved["coins"], coins);
  EXPECT_EQ(saved["gems"], 0);
  EXPECT_EQ(saved["levelsCompleted"], 0);
  ExpectLevelEvents(1, false, coins);
  ExpectNoPopupUnderTheEndScreen();

  player.Press(lost->continueButton.Get());
  EXPECT_TRUE(
      player.StepUntil([] { return !Manager()->IsChangingScene() && !LevelControllerBase::Current(); }));
  EXPECT_EQ(Manager()->GetNextLevelAsset()->name, "meadow") << "the lost level comes again";
}

// Every token that a slot item releases in meadow's first encounter rolls to the exit and rides the tube to
// the hero, but for those still rolling when the stage ends (the level takes them back then).
TEST_F(LevelPlaythroughTest, InTheFirstEncounterEveryTokenRidesTheTubeToTheHero) {
  Manager()->LoadLevel();
  ASSERT_TRUE(player.StepUntil([] { return !Manager()->IsChangingScene(); }));
  LevelController* level = Level();
  struct Ride {
    Engine::Ref<ItemController> token;
    float released = 0;
    bool flew = false;
    bool over = false;
  };
  std::vector<Ride> rides;
  float t = 0;
  for (; t < 300 && level->CurrentStageIndex() <= 0 && !player.IsCurrent(level->levelFailedState);
       t += h.Delta()) {
    player.Play(true);
    h.Step();
    for (Ride& r : rides) {
      if (r.over) continue;
      ItemController* token = r.token.Get();
      r.over = !token || !token->Object()->ActiveSelf();
      r.flew = r.flew || (!r.over && token->currentSequence.IsActive());
    }
    for (ItemController* token : Engine::FindObjectsOfType<ItemController>()) {
      const bool riding = std::any_of(rides.begin(), rides.end(),
                                      [token](const Ride& r) { return !r.over && r.token.Get() == token; });
      if (!riding) rides.push_back({token, t});
    }
  }
  ASSERT_EQ(level->CurrentStageIndex(), 1) << "the first encounter was won";
  constexpr float kRollSeconds = 3;  // from the slot next to the exit, with room to spare
  int counted = 0;
  for (const Ride& r : rides) {
    if (!r.flew && r.released > t - kRollSeconds) continue;  // still on its way
    ++counted;
    EXPECT_TRUE(r.flew) << "the token released at " << r.released << " s never reached the exit";
  }
  EXPECT_GE(counted, 2) << "the placed item released tokens";
}

// What the level's first frames would make on first use (its scenery, the strike its start puts into the
// pool, the offer cards, the monsters of its waves) is made while the loading view still hides the change.
TEST_F(LevelPlaythroughTest, TheLevelsSceneryCardsAndMonstersAreMadeBehindTheLoadingView) {
  const std::shared_ptr<const LevelAsset> next = Manager()->GetNextLevelAsset();
  const GameSettings* settings = GameSettings::Instance();
  std::vector<std::string> wanted{next->environmentTemplate.id, settings->lightningEffect.id};
  for (const auto& item : settings->allSlotItems) wanted.push_back(item->slotSelectItemButtonTemplate.id);
  for (const auto& stage : next->levelSettings.stages)
    for (const auto& spawn : stage.encounter.wave.spawns) wanted.push_back(spawn.character.id);
  // Templates are root objects, named by their ids, of the scene that outlives every load.
  const Engine::Scene* templates = TemplateRegistry::Get(GameData::ActiveHero()->heroTemplate.id)->GetScene();
  auto made = [templates] {
    std::vector<std::string> names;
    for (const Engine::SceneObject* root : templates->GetRootObjects()) names.push_back(root->Name());
    return names;
  };

  Manager()->LoadLevel();                  // what the menu's Start does
  std::vector<std::string> behindTheView;  // as the last frame with the loading view shown left them
  for (float t = 0; t < 10 && Manager()->loadingView->ActiveSelf(); t += h.Delta()) {
    behindTheView = made();
    h.Step();
  }
  ASSERT_FALSE(Manager()->loadingView->ActiveSelf());
  for (const std::string& id : wanted)
    EXPECT_NE(std::find(behindTheView.begin(), behindTheView.end(), id), behindTheView.end()) << id;
  EXPECT_FALSE(h.Log().Contains(Engine::LogLevel::Error, ""));
}

}  // namespace
