/*
 * Tests the states that open and close a level, and the background row that follows the camera.
 * The end-state tests set the run's coins, gems and stage, enter a state through the level's state
 * machine, step one frame and then compare the labels, GameData, the saved file and the journal.
 * That frame matters, because payment and saving happen after it and not on entry. The background
 * tests move the camera, step, and read the right edges of the tiles, from which additions,
 * removals and gaps can be worked out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <utility>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "level_fixture.h"
#include "tamberlo/backdrop/bg_controller.h"
#include "tamberlo/flow/game_manager.h"
#include "tamberlo/level/end/level_completed_state.h"
#include "tamberlo/level/end/level_failed_state.h"
#include "tamberlo/level/stages/level_start_state.h"

using namespace TamberloTesting;

namespace {

// ---- end states ----

class EndStateTest : public LevelTest {
 protected:
  EndStateTest() {
    manager =
        Engine::SceneObject::Create("GameManager")->AddComponentWith<GameManager>([this](GameManager& m) {
          m.gameSettingsAsset = asset;
          m.data = data;
        });
    // The two bonuses differ so that a total tells which one was paid: a run with 40 coins ends at
    // 290 when won and at 165 when lost.
    Settings().levelWinDefaultExtraCoins = 250;
    Settings().levelFailedDefaultExtraCoins = 125;
    completed = Screen<LevelCompletedState>("Won");
    completed->view = Engine::SceneObject::Create("View", completed->GetTransform());
    failed = Screen<LevelFailedState>("Lost");
    level->levelCompletedState = completed;
    level->levelFailedState = failed;
  }

  // Builds an end screen under the state machine's object, switched off until its state is
  // entered, with the button and three labels that both kinds share. Parts that only one kind has,
  // such as the win screen's view, are added by the constructor.
  template <class T>
  T* Screen(const char* name) {
    Engine::SceneObject* object = Engine::SceneObject::Create(name, level->stateMachine->GetTransform());
    object->SetActive(false);
    return object->AddComponentWith<T>([object](T& s) {
      s.continueButton = Engine::SceneObject::Create("Continue", object->GetTransform())
                             ->AddComponent<Quorvel::Ossikern::UiElement>();
      auto label = [object](const char* n) {
        return Engine::SceneObject::Create(n, object->GetTransform())->AddComponent<Engine::Text>();
      };
      s.daysText = label("Days");
      s.coinsText = label("Coins");
      s.gemsText = label("Gems");
    });
  }
  // Raises the button's own event directly, so a test can press at moments when the screen should
  // not respond, such as after its state was left.
  void PressContinue(LevelEndState* state) {
    state->continueButton->onPress.Invoke(state->continueButton.Get());
  }

  GameManager* manager = nullptr;
  LevelCompletedState* completed = nullptr;
  LevelFailedState* failed = nullptr;
};

TEST_F(EndStateTest, TheEndScreensPayTheBonusShowTheTotalsAndSaveThemWithTheFinish) {
  // The days label is the stage index plus one: 4 shows "5" and -1 shows "0". The coins label is
  // the run's 40 plus the bonus, and the completed count rises only for a win.
  struct Row {
    bool won;
    int stageIndex;
    const char* days;
    const char* coins;
    int gems;
    int levelsCompleted;
    const char* finish;
    const char* log;
  } rows[] = {
      {true, 4, "5", "290", 3, 1, "finish meadow won 290", "Level Completed"},
      {false, 2, "3", "165", 0, 0, "finish meadow lost 165", "Level Failed"},
      {false, -1, "0", "165", 0, 0, "finish meadow lost 165", "Level Failed"},  // died before the first stage
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.finish);
    Play({Stage::Encounter, Stage::Chest, Stage::Encounter, Stage::Rest, Stage::Encounter});
    // The player starts with 7 coins and 1 gem, so the account differs from what the screen shows:
    // after the win it holds 7 + 290 = 297, after a loss 7 + 165 = 172.
    GameData::SetCoins(7);
    GameData::SetGems(1);
    GameData::SetLevelsCompleted(0);
    // The end state slows time to 0.3, so each row sets it back before entering.
    level->SetTimeScale(1);
    level->SetCoins(40);
    level->SetGems(row.gems);
    level->SetCurrentStageIndex(row.stageIndex);
    LevelEndState* state = row.won ? static_cast<LevelEndState*>(completed) : failed;
    // Cleared after the setup, since the journal is compared as a whole below and may hold the
    // finish entry only.
    gJournal.clear();
    h.Log().Clear();
    level->stateMachine->SetState(state);
    EXPECT_TRUE(h.Log().Contains(Engine::LogLevel::Info, row.log));
    if (row.won) {
      EXPECT_FALSE(completed->view->ActiveSelf()) << "the win screen waits a frame";
    }
    EXPECT_EQ(level->Coins(), 40) << "nothing is paid before the frame has passed";

    h.Step();
    if (row.won) {
      EXPECT_TRUE(completed->view->ActiveSelf());
    }
    EXPECT_EQ(state->daysText->text, row.days);
    EXPECT_EQ(state->coinsText->text, row.coins);
    EXPECT_EQ(state->gemsText->text, std::to_string(row.gems));
    EXPECT_FLOAT_EQ(level->TimeScale(), 0.3f);
    EXPECT_EQ(GameData::Coins(), 7 + std::stoi(row.coins));
    EXPECT_EQ(GameData::Gems(), 1 + row.gems);
    EXPECT_EQ(GameData::LevelsCompleted(), row.levelsCompleted);
    // Read back from disk, so the totals must have been written by the end of this same frame and
    // not just changed in memory.
    const std::string file = ReadFile(PlayerFile());
    EXPECT_NE(file.find("\"coins\": " + std::to_string(7 + std::stoi(row.coins))), std::string::npos) << file;
    EXPECT_NE(file.find("\"levelsCompleted\": " + std::to_string(row.levelsCompleted)), std::string::npos);
    EXPECT_EQ(gJournal, (std::vector<std::string>{row.finish}));
    // Leaves the state so that the next row enters it afresh; the second and third rows share the
    // failed screen.
    level->stateMachine->SetState(nullptr);
  }
}

// The file keeps 32-bit counts: a player at the top stays there, and the next start reads what was saved.
TEST_F(EndStateTest, CreditsStopAtTheLargestCountTheFileKeeps) {
  Play({Stage::Encounter});
  GameData::SetCoins(INT_MAX);
  GameData::SetGems(INT_MAX);
  GameData::SetLevelsCompleted(INT_MAX);
  level->SetCoins(INT_MAX - 100);  // the win's bonus of 250 goes past the top
  level->SetGems(3);
  level->stateMachine->SetState(completed);
  h.Step();
  // INT_MAX - 100 plus 250 would be 150 past the top, so the label must show the limit itself and
  // not a wrapped, negative number.
  EXPECT_EQ(completed->coinsText->text, "2147483647");
  EXPECT_EQ(GameData::Coins(), INT_MAX);
  EXPECT_EQ(GameData::Gems(), INT_MAX);
  EXPECT_EQ(GameData::LevelsCompleted(), INT_MAX);

  // The old manager goes and a new GameData takes over before the second manager starts. With the
  // old data object the checks below could pass on values still in memory.
  Engine::Destroy(manager->Object());
  h.Step();
  data = std::make_shared<GameData>();
  // Starts capturing before the manager is created, so a warning given while it loads the file is
  // caught.
  Engine::LogCapture log;
  Engine::SceneObject::Create("GameManager")->AddComponentWith<GameManager>([this](GameManager& m) {
    m.gameSettingsAsset = asset;
    m.data = data;
  });
  EXPECT_EQ(GameData::Coins(), INT_MAX);
  EXPECT_EQ(GameData::Gems(), INT_MAX);
  EXPECT_EQ(GameData::LevelsCompleted(), INT_MAX);
  EXPECT_FALSE(log.Contains(Engine::LogLevel::Warning, "player.txt")) << "the saved file is whole";
}

TEST_F(EndStateTest, ContinueWaitsForTheSavedTotalsAndIsDeafOnceTheStateIsLeft) {
  for (LevelEndState* state : {static_cast<LevelEndState*>(completed), static_cast<LevelEndState*>(failed)}) {
    SCOPED_TRACE(state->Object()->Name());
    Play({Stage::Encounter});
    // Each pass presses twice: once between entry and the frame that saves, and once after the
    // state was left with its totals already saved. Neither press may begin a scene change.
    level->stateMachine->SetState(state);
    PressContinue(state);
    EXPECT_FALSE(manager->IsChangingScene()) << "pressed before the run was saved";
    h.Step();
    level->stateMachine->SetState(nullptr);
    PressContinue(state);
    EXPECT_FALSE(manager->IsChangingScene()) << "the state was left";
  }
  level->stateMachine->SetState(failed);
  h.Step();
  // From the frame that saves the totals onward a press counts. This part comes last because it
  // does begin the change of scene.
  ASSERT_TRUE(failed->TotalsSaved());
  PressContinue(failed);
  EXPECT_TRUE(manager->IsChangingScene()) << "the change to the menu began";
}

TEST_F(EndStateTest, AShotThatKillsTheHeroAfterTheWinCreditsTheRunOnce) {
  CharacterController* hero = Fighter("Hero", true);
  Play({Stage::Encounter});
  level->SetCoins(40);
  // A level of one stage takes two calls: the first enters the stage, the second goes past it and
  // into the completed state.
  level->Next();
  level->Next();  // the last stage was won
  h.Step();
  ASSERT_EQ(GameData::Coins(), 290);
  // The death arrives while the win screen is up. Entering the failed state now would pay the 40
  // coins and a bonus a second time; the three steps give such a late change time to show.
  hero->SetHealth(0);
  CharacterController::OnDeath.Invoke(hero);
  h.Step(3);
  EXPECT_EQ(level->stateMachine->currentState.AsComponent(), completed);
  EXPECT_EQ(GameData::Coins(), 290);
  EXPECT_EQ(GameData::LevelsCompleted(), 1);
  EXPECT_EQ(std::count(gJournal.begin(), gJournal.end(), "finish meadow won 290"), 1);
  EXPECT_FALSE(h.Log().Contains(Engine::LogLevel::Info, "Level Failed"));
}

// ---- the opening shot ----

TEST_F(LevelTest, TheOpeningShotHoldsItsCameraThenMovesOnAndACutShotGivesTheCameraBack) {
  Engine::SceneObject* rig = Engine::SceneObject::Create("Rig");
  rig->AddComponent<Engine::CameraRig>();
  // Off at first, so the check after entry shows that the state itself turns the camera on.
  rig->SetActive(false);
  Engine::SceneObject* object = Engine::SceneObject::Create("Opening", level->stateMachine->GetTransform());
  auto* opening = object->AddComponentWith<LevelStartState>([rig, this](LevelStartState& s) {
    s.virtualCamera = rig->GetComponent<Engine::CameraRig>();
    s.nextState = level->encounterState;
  });
  level->stateMachine->SetState(opening);
  EXPECT_TRUE(rig->ActiveSelf());
  // The shot has two parts: the rig is on for about two seconds, then the state stays current for
  // about one more with the rig already off. The steps of 2.1 and 1 seconds end just after each
  // part.
  h.StepSeconds(2.1f);
  EXPECT_FALSE(rig->ActiveSelf());
  EXPECT_EQ(CurrentState(), "Opening");
  h.StepSeconds(1);
  EXPECT_EQ(CurrentState(), "Encounter");

  level->stateMachine->SetState(opening);
  h.StepSeconds(1);
  ASSERT_TRUE(rig->ActiveSelf());
  // Leaves one second in, while the rig is still on, so leaving the state has to switch it off.
  // The three seconds that follow outlast the whole shot; a routine still running would move the
  // level on to the encounter.
  level->stateMachine->SetState(level->chestState.Get());
  EXPECT_FALSE(rig->ActiveSelf()) << "cut short";
  h.StepSeconds(3);
  EXPECT_EQ(CurrentState(), "Chest") << "the opening's routine ended with it";

  // Without a next state the shot still plays to its end and leaves the machine with no state.
  opening->nextState = nullptr;
  level->stateMachine->SetState(opening);
  h.StepSeconds(3.1f);
  EXPECT_EQ(CurrentState(), "none");
}

// ---- background ----

class BackgroundTest : public ::testing::Test {
 protected:
  // The camera's size is half the view's height, so 5 gives a height of 10, and the square screen
  // makes the width 10 as well. With the camera at x 5 that is 0 to 10. Tiles are 20 wide, which
  // is the step between the edges expected below.
  BackgroundTest() {
    Engine::Screen::SetSize(1000, 1000);
    eye = Engine::SceneObject::Create("Camera");
    eye->GetTransform()->SetPosition({5, 0, -10});
    eye->AddComponentWith<Engine::Camera>([](Engine::Camera& c) {
      c.isMain = true;
      c.orthographicSize = 5;  // the view spans x 0 to 10
    });
    Engine::SceneObject* tile = Engine::SceneObject::Create("Tile");
    tile->AddComponent<BgLayer>()->rect = {0, 0, 20, 8};
    Engine::SceneObject* root = Engine::SceneObject::Create("Background");
    // Kept off until the template is set, because the row builds its tiles when it is enabled.
    root->SetActive(false);
    bg = root->AddComponentWith<BgController>(
        [tile](BgController& b) { b.templateLayer1 = tile->GetComponent<BgLayer>(); });
    root->SetActive(true);
  }
  std::vector<float> RightEdges() const {
    std::vector<float> edges;
    for (const auto& tile : bg->Layer1()) edges.push_back(tile->MaxX());
    return edges;
  }
  // Takes the view's left edge; the camera sits half a view width, 5, to the right of it.
  void MoveViewTo(float left) { eye->GetTransform()->SetPosition({left + 5, 0, -10}); }

  Testing::Harness h;
  Engine::SceneObject* eye = nullptr;
  BgController* bg = nullptr;
};

TEST_F(BackgroundTest, TheRowGrowsOneTileAFrameAheadOfTheViewAndDropsTilesFarBehind) {
  EXPECT_EQ(RightEdges(), (std::vector<float>{-4})) << "the first tile centred at -14";
  EXPECT_FALSE(bg->templateLayer1->Object()->ActiveSelf());
  // A tile is added while the last right edge lies short of the view's right edge plus 24, here
  // 34. So -4 and 16 each bring another tile in the next frame, and 36 stops the row.
  h.Step();
  EXPECT_EQ(RightEdges(), (std::vector<float>{-4, 16}));
  EXPECT_FLOAT_EQ(bg->Layer1()[1]->GetTransform()->Position().x, 6);
  h.Step();
  EXPECT_EQ(RightEdges(), (std::vector<float>{-4, 16, 36}));
  h.Step(3);
  EXPECT_EQ(RightEdges().size(), 3u) << "36 lies past the view's right edge plus 24";

  // The view is now 20 to 30, so the row must reach 54 and 36 is no longer enough. On the left a
  // tile goes once its right edge is below the view's left edge minus 24: 20 - 24 is exactly -4,
  // so the first one stays.
  MoveViewTo(20);
  h.Step();
  EXPECT_EQ(RightEdges(), (std::vector<float>{-4, 16, 36, 56}))
      << "the first is removed only once the view's left edge is past 20";
  MoveViewTo(100);  // a jump: one tile a frame until the row has caught up
  h.Step();
  // Removal also takes one tile a frame: 16, 36 and 56 already lie behind the limit of 76, yet
  // only -4 has gone.
  EXPECT_EQ(RightEdges(), (std::vector<float>{16, 36, 56, 76}));
  h.Step(10);
  const std::vector<float> caught = RightEdges();
  EXPECT_GE(caught.back(), 110 + 24);
  // One tile width of slack below the removal limit, so the check doesn't depend on exactly when
  // the last tile was dropped.
  EXPECT_GE(caught.front(), 100 - 24 - 20);

  MoveViewTo(-50);
  h.Step(5);
  EXPECT_EQ(RightEdges().front(), caught.front()) << "nothing is added on the left";
}

TEST_F(BackgroundTest, ALongWalkPlacesTheTrimmedTilesAgainInsteadOfNewCopies) {
  std::set<std::pair<std::uint32_t, std::uint32_t>> made;  // by handle: a new copy may reuse freed memory
  // The view moves 2 a frame and a tile is 20 wide, so one new tile every ten frames keeps up.
  // Adding one a frame is therefore enough for the whole walk.
  for (float left = 0; left < 2000; left += 2) {
    MoveViewTo(left);
    h.Step();
    for (const auto& tile : bg->Layer1()) {
      ASSERT_TRUE(tile);
      made.insert({tile->Id().index, tile->Id().generation});
    }
  }
  EXPECT_LE(made.size(), 6u) << "no more copies than one screenful and its margins needs";
  const std::vector<float> edges = RightEdges();
  // Even spacing shows that tiles placed again line up like new ones; an old position kept by
  // mistake would appear as a gap or an overlap.
  for (size_t i = 1; i < edges.size(); ++i) EXPECT_FLOAT_EQ(edges[i] - edges[i - 1], 20) << "tile " << i;
  EXPECT_GE(edges.back(), 2008 + 24);
}

// The copies the walk takes are made as the row is enabled, with its scene: a frame of play makes none.
TEST_F(BackgroundTest, TheCopiesARowTakesAreMadeAsItIsEnabled) {
  // Counts the node's children and not the tiles in the row, so copies made in advance but not yet
  // placed are included. The span is 10 + 24 + 24 = 58, which takes three tiles of 20, and one on
  // each end makes five.
  const size_t made = bg->GetTransform()->Children().size();
  EXPECT_EQ(made, 5u) << "a view 10 wide and margins of 24 on each side, in tiles of 20, and one on each end";
  // Walks 400, or twenty tile widths, so the row has to use its five copies many times over.
  for (float left = 0; left < 400; left += 2) {
    MoveViewTo(left);
    h.Step();
  }
  EXPECT_EQ(bg->GetTransform()->Children().size(), made);
}

TEST_F(BackgroundTest, ARowWhoseNodeMovesAlongXStaysGapless) {
  h.Step();
  // The tiles move with the node, so the edges -4 and 16 become 3.5 and 23.5. The next tile has to
  // start from the moved edge; placed from the old one it would overlap by 7.5.
  bg->GetTransform()->SetPosition({7.5f, 0, 0});  // a parallax layer carried along with the view
  MoveViewTo(30);
  h.Step(4);
  const std::vector<float> edges = RightEdges();
  ASSERT_GE(edges.size(), 3u);
  for (size_t i = 1; i < edges.size(); ++i) EXPECT_FLOAT_EQ(edges[i] - edges[i - 1], 20) << "tile " << i;
  // Whichever tile is in front by now, its edge must lie a whole number of tile widths from the
  // first tile's shifted edge, 3.5.
  EXPECT_FLOAT_EQ(std::fmod(edges.front() - (-4 + 7.5f), 20), 0) << "the tiles ride on the moved node";
}

}  // namespace
