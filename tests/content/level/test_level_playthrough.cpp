#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/boot.h"
#include "content/content_fixture.h"
#include "engine/core/files.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "harness/harness.h"
#include "tamberlo/drop_ball_button.h"
#include "tamberlo/game_data.h"
#include "tamberlo/game_manager.h"
#include "tamberlo/level/level_chest_state.h"
#include "tamberlo/level/level_completed_state.h"
#include "tamberlo/level/level_controller.h"
#include "tamberlo/level/level_failed_state.h"
#include "tamberlo/level/level_rest_state.h"
#include "tamberlo/select_item_controller.h"
#include "tamberlo/veskel_slot.h"

using namespace Quorvel::Tamberlo;

namespace {

// The whole game from the boot scene: the menu opens by itself, then the menu's start loads the first level,
// which a scripted player plays as a finger would, through the screen.
class LevelPlaythroughTest : public ::testing::Test {
 protected:
  LevelPlaythroughTest() {
    EXPECT_EQ(Content::Boot(ContentDataFolder()), 0) << "the content set loads without a fault";
    EXPECT_FALSE(h.Log().Contains(Engine::LogLevel::Warning, "nothing moves on from such a stage"))
        << "no level of the content set can get stuck in a stage";
    EXPECT_TRUE(StepUntil([] { return Engine::Scenes::GetByName("Menu") && !Manager()->IsChangingScene(); }));
  }
  ~LevelPlaythroughTest() override { Engine::Renderer::Close(); }

  static GameManager* Manager() { return GameManager::Instance(); }
  static LevelController* Level() { return dynamic_cast<LevelController*>(LevelControllerBase::Current()); }

  bool StepUntil(const std::function<bool()>& done, float seconds = 10) {
    for (float t = 0; t < seconds; t += h.Delta()) {
      if (done()) return true;
      h.Step();
    }
    return done();
  }
  // Overlay canvases measure in screen pixels, so a widget's position is where the finger goes.
  void Press(const Engine::Component* widget) {
    const Engine::Vector3 p = widget->GetTransform()->Position();
    h.Click({p.x, p.y});
  }
  bool Shown(const Engine::Component* c) const { return c && c->Object()->ActiveInHierarchy(); }
  bool IsCurrent(const Engine::Ref<Quorvel::Ossikern::StateControllerBase>& state) const {
    return Level()->stateMachine->currentState.AsComponent() == state.Get();
  }

  // One move of the player, if one is due: an offer dragged onto a slot, the chest opened and its rewards
  // taken, a rest choice, or a ball dropped whenever a drop is ready or the run's coins buy one.
  void Play(bool dropBalls) {
    LevelController* level = Level();
    SelectItemController* choice = level->SelectItemController();
    if (Shown(choice) && !choice->buttons.empty() && Shown(choice->buttons[0].Get())) {
      const VeskelController* board = level->veskel.Get();
      const VeskelSlot* slot = board->slots[placed++ % board->slots.size()].Get();
      std::array<Engine::Vector3, 4> c;
      choice->buttons[0]->LayoutRect()->GetWorldCorners(c);
      const Engine::Vector3 p = slot->GetTransform()->Position();
      const Engine::Vector3 finger = Engine::Camera::Main()->WorldToScreenPoint({p.x, p.y - 2, 0});
      h.Drag({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2}, {finger.x, finger.y}, 8);
      return;
    }
    if (IsCurrent(level->chestState)) {
      auto* chest = static_cast<LevelChestState*>(level->chestState.Get());
      if (Shown(chest->openChestButton.Get())) return Press(chest->openChestButton.Get());
      if (chest->rewardView && chest->rewardView->ReadyComplete()) {
        std::vector<Quorvel::Ossikern::UiElement*> buttons;
        chest->rewardView->Object()->GetComponentsInChildren(buttons);
        for (auto* b : buttons)
          if (b->Object()->Name() == "ContinueButton") return Press(b);
      }
      return;
    }
    if (IsCurrent(level->restState)) {
      auto* rest = static_cast<LevelRestState*>(level->restState.Get());
      if (Shown(rest->button1.Get())) Press(rest->button1.Get());
      return;
    }
    VeskelController* board = level->veskel.Get();
    if (!dropBalls || !board->PlayerCanDrop()) return;
    if (board->NumDrops() > 0)
      Press(board->dropButton.Get());
    else if (board->BuyDropReady())
      Press(board->buyDropButton.Get());
  }

  std::vector<nlohmann::json> AnalyticsEvents() const {
    std::vector<nlohmann::json> events;
    std::ifstream in(Engine::Files::Combine({h.DataFolder(), "analytics.jsonl"}));
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
    return events;
  }
  nlohmann::json PlayerFile() const {
    std::ifstream in(Engine::Files::Combine({h.DataFolder(), "player.txt"}));
    return nlohmann::json::parse(in);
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

  Testing::Harness h;
  size_t placed = 0;
};

TEST_F(LevelPlaythroughTest, TheFirstLevelIsPlayedFromTheMenusStartToTheVictoryScreenAndBack) {
  ASSERT_EQ(GameData::LevelsCompleted(), 0);
  Manager()->LoadLevel();  // what the menu's Start does
  ASSERT_TRUE(StepUntil([] { return !Manager()->IsChangingScene(); }));
  LevelController* level = Level();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->Asset()->name, "meadow");
  const int stages = static_cast<int>(level->Asset()->levelSettings.stages.size());
  auto* won = static_cast<LevelCompletedState*>(level->levelCompletedState.Get());

  int peakCoins = 0;
  bool pastFirstChoice = false;
  for (float t = 0; t < 900 && !(IsCurrent(level->levelCompletedState) && won->TotalsSaved());
       t += h.Delta()) {
    ASSERT_TRUE(level->playerHero) << "the hero survives the level, at " << t << " s";
    ASSERT_FALSE(IsCurrent(level->levelFailedState));
    Play(true);
    h.Step();
    peakCoins = std::max(peakCoins, level->Coins());
    pastFirstChoice = pastFirstChoice || GameData::DidShowPlaceItemTutorial();
  }
  ASSERT_TRUE(IsCurrent(level->levelCompletedState)) << "stage " << level->CurrentStageIndex();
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
  const nlohmann::json saved = PlayerFile();
  EXPECT_EQ(saved["coins"], coins);
  EXPECT_EQ(saved["gems"], gems);
  EXPECT_EQ(saved["levelsCompleted"], 1);
  ExpectLevelEvents(stages, true, coins);

  Press(won->continueButton.Get());
  EXPECT_TRUE(StepUntil([] { return !Manager()->IsChangingScene() && !LevelControllerBase::Current(); }));
  EXPECT_EQ(Manager()->GetNextLevelAsset()->name, "caves");
  EXPECT_FALSE(h.Log().Contains(Engine::LogLevel::Error, ""));
}

TEST_F(LevelPlaythroughTest, AHeroThatFallsInTheFirstEncounterEndsOnTheDefeatScreenWithTheRunStillPaid) {
  Manager()->LoadLevel();
  ASSERT_TRUE(StepUntil([] { return !Manager()->IsChangingScene(); }));
  LevelController* level = Level();
  auto* lost = static_cast<LevelFailedState*>(level->levelFailedState.Get());
  bool weakened = false;
  for (float t = 0; t < 300 && !(IsCurrent(level->levelFailedState) && lost->TotalsSaved()); t += h.Delta()) {
    ASSERT_FALSE(IsCurrent(level->levelCompletedState));
    Play(true);
    h.Step();
    // Once the monsters are out, the next blow fells the hero.
    if (!weakened && level->playerHero && level->AllCharacters().Count() > 1) {
      level->playerHero->SetHealth(1);
      weakened = true;
    }
  }
  ASSERT_TRUE(IsCurrent(level->levelFailedState));
  EXPECT_EQ(level->CurrentStageIndex(), 0);
  const int coins = level->Coins();
  EXPECT_EQ(coins, level->Coins());
  EXPECT_EQ(lost->daysText->text, "1");
  EXPECT_EQ(lost->coinsText->text, std::to_string(coins));
  const nlohmann::json saved = PlayerFile();
  EXPECT_EQ(saved["coins"], coins);
  EXPECT_EQ(saved["gems"], 0);
  EXPECT_EQ(saved["levelsCompleted"], 0);
  ExpectLevelEvents(1, false, coins);

  Press(lost->continueButton.Get());
  EXPECT_TRUE(StepUntil([] { return !Manager()->IsChangingScene() && !LevelControllerBase::Current(); }));
  EXPECT_EQ(Manager()->GetNextLevelAsset()->name, "meadow") << "the lost level comes again";
}

}  // namespace
