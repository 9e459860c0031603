#pragma once
// The fighting stage: walks the hero in, opens the item choice over the zoomed-in board, brings the board
// back and allows drops, then runs the wave clock and makes the wave's monsters at their times, one a frame
// at most. Shows the drop tutorial once, and advances the level when every spawn is out and no monster
// lives.
#include <queue>

#include "engine/core/routine.h"
#include "engine/core/with_refs.h"
#include "ossikern/state/state_controller_base.h"
#include "tamberlo/board/veskel_controller.h"
#include "tamberlo/level/level_controller_base.h"
#include "tamberlo/level/data/level_settings.h"

namespace Quorvel::Tamberlo {

struct LevelEncounterStateControllerRefs {
  Engine::Ref<VeskelController> veskelController;
};

// The stage's scenery root, where the hero stands and where the monsters appear.
struct LevelEncounterStateControllerParts {
  Engine::Ref<Engine::Transform> mainTransforms;
  Engine::Ref<Engine::Transform> playerPoint;
  Engine::Ref<Engine::Transform> spawnPoint;
};

class LevelEncounterStateController
    : public Engine::WithParts<
          Engine::WithRefs<Ossikern::StateControllerBase, LevelEncounterStateControllerRefs>,
          LevelEncounterStateControllerParts> {
 public:
  static constexpr float kTutorialDelay = 2;  // wave seconds before the drop tutorial

  float waveTime = 0;  // level seconds since the encounter became playable
  std::queue<Tamberlo::WaveSettings::SpawnInfo> spawnQueue;

  const LevelSettings::EncounterSettings* Settings() const;
  const Tamberlo::WaveSettings* WaveSettings() const;
  LevelControllerBase* LevelController() const { return LevelControllerBase::Current(); }

  void Enter(Ossikern::IStateMachine& stateMachine) override;
  void UpdateState(Ossikern::IStateMachine& stateMachine) override;
  void Exit(Ossikern::IStateMachine& stateMachine) override;

  Engine::Routine InitRoutine();
  Engine::Routine Tutorial();
  void DropBallPressed(VeskelController* board);
  void CharacterDeath(CharacterController* fighter);
  // A fighter that leaves without dying (left behind the hero) may have been the last monster.
  void CharacterDisabled(CharacterController* fighter);

  bool Ready() const { return _ready; }
  bool SpawningCompleted() const { return _spawningCompleted; }
  int NumPressed() const { return _numPressed; }

 private:
  // Advances the level once every spawn is out and no monster but `leaving` lives.
  void CheckWin(const CharacterController* leaving);

  bool _ready = false;
  bool _spawningCompleted = false;
  int _numPressed = 0;
  // Deaths raised while the level leaves this stage (a handler before ours changed the state) are not ours.
  bool _isCurrent = false;
  bool _tutorialStarted = false;
};

}  // namespace Quorvel::Tamberlo
