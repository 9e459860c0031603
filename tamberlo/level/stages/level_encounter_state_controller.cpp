/*
 * Runs one fight from walk-in to victory. Enter resets the counters, copies the wave into
 * spawnQueue and starts InitRoutine, which walks the hero in, waits out the item choice and sets
 * _ready as its last step. From then on UpdateState advances waveTime and takes spawns off the
 * queue, while death and disable events lead to CheckWin. That check moves the level on when the
 * queue is empty and no other monster lives. Exit removes the handlers that Enter added and stops
 * the routines on this object.
 */
#include "tamberlo/level/stages/level_encounter_state_controller.h"

#include "engine/core/log.h"
#include "engine/tween/sequence.h"
#include "ossikern/ui/overlay/mask_overlay.h"
#include "tamberlo/board/drop_ball_button.h"
#include "tamberlo/level/choice/select_item_controller.h"
#include "tamberlo/level/stages/stage_walk.h"
#include "tamberlo/progress/game_data.h"

namespace Quorvel::Tamberlo {

namespace {

constexpr Engine::Vector2 kTutorialPadding{5, 5};
// Seconds between the board's return to its normal pose and the moment the player may drop.
constexpr float kBoardBackPause = 0.2f;

// Keeps the board's pose until it ends, so its end can be waited for; a pose whose target went away counts
// as ended.
Engine::WaitUntil PoseEnded(Engine::Sequence& pose) {
  // With auto-kill off the pose outlives its end, so whoever waits on it must kill it afterwards,
  // as InitRoutine does after both of its waits.
  pose.SetAutoKill(false);
  return Engine::WaitUntil{[pose] { return !pose.IsActive() || pose.IsComplete(); }};
}

}  // namespace

// Looked up from the host's current stage on each call, so the answer follows a stage change; null
// without a host or a stage.
const LevelSettings::EncounterSettings* LevelEncounterStateController::Settings() const {
  const LevelControllerBase* host = LevelController();
  const LevelSettings::StageSettings* stage = host ? host->StageSettings() : nullptr;
  return stage ? &stage->encounter : nullptr;
}

const Tamberlo::WaveSettings* LevelEncounterStateController::WaveSettings() const {
  const LevelSettings::EncounterSettings* settings = Settings();
  return settings ? &settings->wave : nullptr;
}

// Clears what an earlier visit left behind, so the same controller can be entered again. The queue
// is filled here, but nothing spawns until InitRoutine sets _ready.
void LevelEncounterStateController::Enter(Ossikern::IStateMachine&) {
  Engine::Log::Info("Encounter start");
  _isCurrent = true;
  CharacterController::OnDeath += {this, &LevelEncounterStateController::CharacterDeath};
  CharacterController::OnDisabled += {this, &LevelEncounterStateController::CharacterDisabled};
  waveTime = 0;
  _numPressed = 0;
  spawnQueue = {};
  if (const Tamberlo::WaveSettings* wave = WaveSettings())
    for (const Tamberlo::WaveSettings::SpawnInfo& spawn : wave->spawns) spawnQueue.push(spawn);
  _ready = false;
  _spawningCompleted = false;
  _tutorialStarted = false;
  Engine::StartRoutine(InitRoutine(), Object());
  VeskelController::OnDropBallPressed += {this, &LevelEncounterStateController::DropBallPressed};
}

// Each wait may outlast the objects involved, so the host, the board and the hero are looked up or
// tested again after it. Missing wiring skips its step instead of holding up the stage.
Engine::Routine LevelEncounterStateController::InitRoutine() {
  LevelControllerBase* host = LevelController();
  Engine::Ref<CharacterController> hero = host ? host->PlayerHero() : nullptr;
  // Moved before the stage's point is read below, as the walk target must come from the scenery's
  // new place.
  if (Engine::Transform* main = mainTransforms.Get(); main && hero) PlaceStageAhead(*main, *hero);
  co_await Engine::NextFrame{};

  if (Engine::Transform* point = playerPoint.Get(); point && hero) {
    const Engine::Vector3 target = point->Position();
    hero->MoveTo({target.x, target.y});
    Engine::WaitUntil arrived = HeroArrived(hero);
    co_await arrived;
    if (hero && playerPoint) StopHeroAt(*hero, *playerPoint);
  }

  host = LevelController();
  Engine::Ref<SelectItemController> choice = host ? host->SelectItemController() : nullptr;
  if (choice) choice->Object()->SetActive(true);
  if (VeskelController* board = veskelController.Get()) {
    Engine::Sequence focus = board->SetFocused();
    Engine::WaitUntil focused = PoseEnded(focus);
    co_await focused;
    focus.Kill();
  }
  // The choice ends when its object goes inactive; a missing or destroyed choice counts as made.
  Engine::WaitUntil chosen{[choice] { return !choice || !choice->Object()->ActiveInHierarchy(); }};
  co_await chosen;

  if (VeskelController* board = veskelController.Get()) {
    Engine::Sequence normal = board->SetNormal();
    Engine::WaitUntil back = PoseEnded(normal);
    co_await back;
    normal.Kill();
  }
  co_await Engine::WaitForSeconds{kBoardBackPause};

  host = LevelController();
  if (Engine::SceneObject* buffView = host ? host->BuffView() : nullptr) buffView->SetActive(true);
  if (VeskelController* board = veskelController.Get()) {
    board->SetPlayerCanDrop(true);
    // At least one drop is granted: a board with 0 drops gets 1, one with 3 keeps 3.
    board->SetNumDrops(board->NumDrops() < 1 ? 1 : board->NumDrops());
  }
  // Set last, because both the wave clock and CheckWin stand still until it is true.
  _ready = true;
}

void LevelEncounterStateController::UpdateState(Ossikern::IStateMachine&) {
  if (!_ready) return;
  LevelControllerBase* host = LevelController();
  if (!host) return;
  waveTime += host->DeltaTime();
  // Only a player who has not dropped yet gets the tutorial. _tutorialStarted keeps later frames
  // from starting it again while it waits for the press.
  if (!GameData::DidShowDropTutorial() && _numPressed == 0 && waveTime > kTutorialDelay &&
      !_tutorialStarted) {
    _tutorialStarted = true;
    Engine::StartRoutine(Tutorial(), Object());
  }
  if (_spawningCompleted) return;
  // Found empty one update after the last spawn was taken at the earliest. _spawningCompleted then
  // makes this check run once per visit.
  if (spawnQueue.empty()) {
    _spawningCompleted = true;
    // A wave without spawns, or one whose last monster left without dying, sees no death to end it.
    CheckWin(nullptr);
    return;
  }
  // Only the front entry is looked at, so the wave's list order rules: with times 1, 5 and 3, the
  // third monster waits behind the second and appears an update after it.
  if (spawnQueue.front().time > waveTime) return;
  // Copied before the pop, which destroys the queue's front element.
  const Tamberlo::WaveSettings::SpawnInfo spawn = spawnQueue.front();
  spawnQueue.pop();
  Engine::Vector3 at = spawnPoint ? spawnPoint->Position() : Engine::Vector3{};
  CharacterController* monster = host->SpawnEnemy(spawn.character, {at.x, at.y}, 0);
  // The entry has already left the queue, so a spawn that yields no monster is not tried again.
  if (!monster) return;
  const LevelSettings* level = host->LevelSettings();
  monster->AddStatsMultiplier(level ? level->enemyMultiplier : 0.0f);
  // Comes after the multiplier, so the monster starts with the full maximum that the multiplier
  // leaves it.
  monster->SetHealth(monster->MaxHealth());
}

Engine::Routine LevelEncounterStateController::Tutorial() {
  Engine::Ref<Ossikern::MaskOverlay> mask = Engine::FindObjectOfType<Ossikern::MaskOverlay>();
  VeskelController* board = veskelController.Get();
  DropBallButton* button = board ? board->dropButton.Get() : nullptr;
  if (mask) mask->ShowMask(button ? button->LayoutRect() : nullptr, kTutorialPadding, 0);
  // The count at the start is the mark to beat: with 0 presses here, the wait ends when
  // _numPressed reaches 1.
  const int pressed = _numPressed;
  ItemChoice::SetLevelTimeScale(0);
  Engine::WaitUntil droppedOne{[this, pressed] { return _numPressed > pressed; }};
  co_await droppedOne;
  if (mask) mask->HideMask();
  ItemChoice::SetLevelTimeScale(1);
  GameData::SetDidShowDropTutorial(true);
}

void LevelEncounterStateController::DropBallPressed(VeskelController*) {
  ++_numPressed;
}

void LevelEncounterStateController::CharacterDeath(CharacterController* fighter) {
  CheckWin(fighter);
}

void LevelEncounterStateController::CharacterDisabled(CharacterController* fighter) {
  CheckWin(fighter);
}

// Reached from deaths, from disabled fighters and, with null, from UpdateState. Since it tests the
// queue and not _spawningCompleted, killing the last monster right after its spawn can already
// win.
void LevelEncounterStateController::CheckWin(const CharacterController* leaving) {
  if (!_isCurrent || !_ready || !spawnQueue.empty()) return;
  // The hero's end is the host's to handle: it never wins the encounter.
  if (leaving && leaving->isPlayer) return;
  LevelControllerBase* host = LevelController();
  if (!host) return;
  for (const Engine::Ref<CharacterController>& c : host->AllCharacters().AsSpan()) {
    const CharacterController* fighter = c.Get();
    // The leaving fighter is passed over because it may still be listed, and a disabled one may
    // still have health.
    if (fighter && fighter != leaving && !fighter->isPlayer && fighter->Health() > 0) return;
  }
  // Cleared before Next, so further deaths or updates during the change cannot advance the level a
  // second time.
  _ready = false;
  host->Next();
}

void LevelEncounterStateController::Exit(Ossikern::IStateMachine&) {
  _isCurrent = false;
  LevelControllerBase* host = LevelController();
  if (Engine::SceneObject* buffView = host ? host->BuffView() : nullptr) buffView->SetActive(false);
  CharacterController::OnDeath -= {this, &LevelEncounterStateController::CharacterDeath};
  CharacterController::OnDisabled -= {this, &LevelEncounterStateController::CharacterDisabled};
  if (VeskelController* board = veskelController.Get()) {
    board->SetUnfocused();
    board->SetPlayerCanDrop(false);
  }
  // Ends a walk-in that is still waiting, which could otherwise allow drops and set _ready after
  // the stage was left.
  Engine::StopRoutines(Object());
  VeskelController::OnDropBallPressed -= {this, &LevelEncounterStateController::DropBallPressed};
}

}  // namespace Quorvel::Tamberlo
