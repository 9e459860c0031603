#pragma once
// The level's service point: the level clock, pool, run coins, the hero, the enabled fighters, the level
// asset and its current stage, the hooks of the level start and rest, and coin popups. Reached through
// Current.
#include <memory>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/with_refs.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "ossikern/containers/register.h"
#include "ossikern/pool/pool_manager.h"
#include "ossikern/routines/subscribable_item.h"
#include "ossikern/time/time_controller.h"
#include "ossikern/ui/canvas/canvas_helper.h"
#include "tamberlo/character/character_controller.h"
#include "tamberlo/level/data/level_asset.h"

namespace Quorvel::Tamberlo {

class SelectItemController;

struct LevelControllerBaseRefs {
  Engine::Ref<Engine::Camera> camera;  // places coin popups
  Engine::Ref<Engine::RectTransform> coinPopupContainer;
  Engine::Ref<Engine::SceneObject> coinPopupTemplate;
  Engine::Ref<Ossikern::CanvasHelper> coinPopupCanvas;
};

// Set by each kind of host: the level pool and the buff bar.
struct LevelControllerBaseParts {
  Engine::Ref<Ossikern::PoolManager> poolManager;
  Engine::Ref<Engine::SceneObject> buffView;
};

class LevelControllerBase
    : public Engine::WithParts<Engine::WithRefs<Engine::Component, LevelControllerBaseRefs>,
                               LevelControllerBaseParts> {
 public:
  using Characters = Ossikern::Register<Engine::Ref<CharacterController>>;

  Engine::Event<> OnStageStarted;    // raised by Next before the new stage's state is entered
  Engine::Event<> OnStageCompleted;  // nothing raises it
  // Hooks; made when the host is enabled unless the scene set them.
  std::shared_ptr<Ossikern::SubscribableItem> playerReady;  // run once at level start
  std::shared_ptr<Ossikern::SubscribableItem> playerConsumedFood;
  std::shared_ptr<Ossikern::SubscribableItem> playerRest;  // run by the rest stage

  // The open host: the cached one, else the first active one in the open scenes.
  static LevelControllerBase* Current();

  virtual CharacterController* PlayerHero() const = 0;
  virtual Ossikern::TimeController* TimeController() const = 0;
  float Time() const;
  float TimeScale() const;
  void SetTimeScale(float scale);
  float DeltaTime() const;
  void SetDeltaTime(float deltaTime);

  virtual int Coins() const { return _coins; }
  virtual void SetCoins(int coins) { _coins = coins; }
  virtual int Gems() const { return _gems; }
  virtual void SetGems(int gems) { _gems = gems; }
  virtual int SummonCost() const { return _summonCost; }
  virtual void SetSummonCost(int cost) { _summonCost = cost; }
  virtual std::shared_ptr<const LevelAsset> Asset() const = 0;
  virtual void SetAsset(std::shared_ptr<const LevelAsset> asset) = 0;
  const Tamberlo::LevelSettings* LevelSettings() const;
  // The current stage; the first while no stage has begun; none past the end or without stages.
  const Tamberlo::LevelSettings::StageSettings* StageSettings() const;
  virtual int CurrentStageIndex() const { return _currentStageIndex; }
  virtual void SetCurrentStageIndex(int index) { _currentStageIndex = index; }
  virtual Ossikern::PoolManager* PoolManager() const { return poolManager.Get(); }
  virtual Tamberlo::SelectItemController* SelectItemController() const { return nullptr; }
  virtual Engine::SceneObject* BuffView() const { return buffView.Get(); }
  int NumSummonsAvailable() const { return _numSummonsAvailable; }
  float SummonFill() const { return _summonFill; }
  virtual bool PlayerCanDropBall() const { return false; }
  virtual Characters& AllCharacters() { return _allCharacters; }
  virtual void SetAllCharacters(Characters characters) { _allCharacters = std::move(characters); }

  virtual void Next();
  // The level's start routine; the caller starts it.
  virtual Engine::Routine StartLevel() = 0;
  virtual void SetNight(bool) {}
  virtual CharacterController* SpawnEnemy(const TemplateRef<CharacterController>& characterTemplate,
                                          Engine::Vector2 position, float multiplier);
  // Takes a popup from the level pool and places it over the world point on the popup canvas; none once the
  // popups have ended.
  void SpawnCoinPopup(int value, Engine::Vector2 position);
  // The run is over: the popups on the screen go back to the pool, and no new one comes.
  void EndCoinPopups();
  // The end screen has opened: coins paid from now on would show but never reach the player.
  bool RunEnded() const { return _runEnded; }
  // An active instance of the template at the world point: from the open level's pool, or a copy of its own
  // when no level pool is open.
  static Engine::SceneObject* SpawnPooled(Engine::SceneObject& objectTemplate, Engine::Vector3 position);
  void StageStarted();

  int ExecutionOrder() const override { return -300; }

 protected:
  void OnEnable() override;

  int _numSummonsAvailable = 0;
  float _summonFill = 0;

 private:
  static inline Engine::Ref<LevelControllerBase> _current;
  static inline const bool _reset = Engine::World::OnReset([] { _current = nullptr; });
  int _coins = 0;
  int _gems = 0;
  int _summonCost = 0;
  int _currentStageIndex = -1;
  bool _runEnded = false;
  Characters _allCharacters{0};
};

}  // namespace Quorvel::Tamberlo
