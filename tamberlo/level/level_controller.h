#pragma once
// The level host used in play: starts the level, walks its stages through the stage state machine, feeds the
// fighter roster and the hero panel from the fighters' events, pays run coins for the hero's hits, pin
// contacts and kills, spawns the monsters (from copies made while the level loaded), switches the light
// between day and night, and fails the level when the hero dies.
#include <memory>

#include "engine/core/math.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/light2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ossikern/state/state_controller_base.h"
#include "ossikern/state/state_machine_controller.h"
#include "ossikern/ui/over_head_ui.h"
#include "tamberlo/backdrop/bg_controller.h"
#include "tamberlo/board/veskel_controller.h"
#include "tamberlo/hud/hero_panel.h"
#include "tamberlo/hud/stage_strip/stage_ui.h"
#include "tamberlo/level/choice/select_item_controller.h"
#include "tamberlo/level/copy_reserve.h"
#include "tamberlo/level/fighter_roster.h"
#include "tamberlo/level/level_controller_base.h"

namespace Quorvel::Tamberlo {

class Ball;

// Scene values.
struct LevelControllerRefs {
  Engine::Ref<VeskelController> veskel;            // not read
  Engine::Ref<Engine::CameraRig> mainVirtualCam;   // follows the hero from level start
  Engine::Ref<Engine::Transform> environmentMain;  // parent of the environment copy
  Engine::Ref<Engine::Transform> playerTargetPos;  // not read
  Engine::Ref<Engine::Light2D> mainLight;
  Engine::Ref<Ossikern::StateMachineController> stateMachine;
  Engine::Ref<Ossikern::StateControllerBase> encounterState;
  Engine::Ref<Ossikern::StateControllerBase> chestState;
  Engine::Ref<Ossikern::StateControllerBase> restState;
  Engine::Ref<Ossikern::StateControllerBase> spinningWheelState;
  Engine::Ref<Ossikern::StateControllerBase> levelCompletedState;
  Engine::Ref<Ossikern::StateControllerBase> levelFailedState;
  Engine::Ref<StageUi> stageUi;            // not read
  Engine::Ref<BgController> bgController;  // not read
  // Run-time: the copies of the current level; a scene value is destroyed at level start.
  Engine::Ref<Engine::SceneObject> environment;
  Engine::Ref<CharacterController> playerHero;
};

// Scene wiring, through the setters; then the fighter roster and the main camera, the host's own.
struct LevelControllerParts {
  Engine::Ref<Ossikern::TimeController> timeController;
  Engine::Ref<Tamberlo::SelectItemController> selectItemController;
  Engine::Ref<Engine::Text> coinsText;
  FighterRoster roster{};
  Engine::Ref<Engine::Camera> mainCamera{};
  CopyReserve enemies{};
  Engine::Ref<Engine::Transform> enemyHolder{};  // inactive; the monsters' copies made ahead wait under it
};

// The hero panel's scene values are the host's own, so the scene wires them on the host and copies walk them
// with the host's.
class LevelController
    : public Engine::WithParts<
          Engine::WithRefs<Engine::WithRefs<LevelControllerBase, HeroPanel>, LevelControllerRefs>,
          LevelControllerParts> {
 public:
  using CharacterInfo = FighterRoster::CharacterInfo;

  static constexpr int kCharacterCapacity = FighterRoster::kCharacterCapacity;
  static constexpr int kBarCapacity = FighterRoster::kBarCapacity;

  // Scene wiring.
  void SetAssetInScene(std::shared_ptr<const LevelAsset> asset) { _asset = std::move(asset); }
  void SetClockAndPool(Ossikern::TimeController* clock, Ossikern::PoolManager* pool);
  void SetSelectItemController(Tamberlo::SelectItemController* choice);
  void SetBuffView(Engine::SceneObject* view) { buffView = view; }
  void SetLightColors(Engine::Color day, Engine::Color night);
  void SetOverHeadUI(Engine::RectTransform* container, Ossikern::OverHeadUI* barTemplate) {
    roster.SetParts({container, barTemplate});
  }
  void SetCoinsText(Engine::Text* text) { coinsText = text; }

  CharacterController* PlayerHero() const override { return playerHero.Get(); }
  Ossikern::TimeController* TimeController() const override { return timeController.Get(); }
  int Coins() const override { return _coins; }
  // Also refreshes the coin label and the summon gauge.
  void SetCoins(int coins) override;
  int SummonCost() const override { return _summonCost; }
  void SetSummonCost(int cost) override { _summonCost = cost; }
  std::shared_ptr<const LevelAsset> Asset() const override { return _asset; }
  void SetAsset(std::shared_ptr<const LevelAsset> asset) override { _asset = std::move(asset); }
  int CurrentStageIndex() const override { return _currentStageIndex; }
  void SetCurrentStageIndex(int index) override { _currentStageIndex = index; }
  Ossikern::PoolManager* PoolManager() const override { return poolManager.Get(); }
  Tamberlo::SelectItemController* SelectItemController() const override;
  Engine::SceneObject* BuffView() const override { return buffView.Get(); }
  bool PlayerCanDropBall() const override { return Coins() >= SummonCost(); }
  Characters& AllCharacters() override { return roster.AllCharacters(); }
  void SetAllCharacters(Characters characters) override { roster.SetAllCharacters(std::move(characters)); }
  float SummonFillSpeed() const { return _summonFillSpeed; }

  // Deactivates the balls and item tokens, then enters the next stage's state, or the completed state after
  // the last stage.
  void Next() override;
  Engine::Routine StartLevel() override;
  // Fades the light to the night or the day colour over 1 s.
  void SetNight(bool night) override;
  // A monster of random size, speed and row, aimed at the hero.
  CharacterController* SpawnEnemy(const TemplateRef<CharacterController>& characterTemplate,
                                  Engine::Vector2 position, float multiplier) override;
  // Copies of the monster made ahead, for its next `count` spawns (the level's loading asks).
  void PrepareEnemies(const TemplateRef<CharacterController>& characterTemplate, int count);
  // The fighter's bar record, or none; valid until the next fighter is enabled or disabled.
  const CharacterInfo* GetOverHeadUI(const CharacterController* character) const {
    return roster.Find(character);
  }
  // Nothing calls it.
  void LevelCompleted();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnFixedUpdate() override;

 private:
  void CharacterEnabled(CharacterController* character);
  void CharacterDisabled(CharacterController* character);
  void CharacterHit(CharacterController* target, const CharacterController::HitData& hit);
  void CharacterDeath(CharacterController* character);
  void CharacterHealthChanged(CharacterController* character);
  void CharacterArmorChanged(CharacterController* character);
  void CharacterBuffsChanged(CharacterController* character);
  void CharacterStatsChanged(CharacterController* character);
  void BallCollision(Ball* ball, const Engine::Collision2D& collision);
  void UpdatePlayerStatsUi();
  void Subscribe(bool add);
  bool EndStateIsCurrent() const;

  std::shared_ptr<const LevelAsset> _asset;
  Engine::Color _mainLightColorDay = Engine::Color::White();
  Engine::Color _mainLightColorNight = Engine::Color::White();
  int _currentStageIndex = 0;
  int _summonCost = 30;
  float _summonFillSpeed = 0;
  int _coins = 0;
};

}  // namespace Quorvel::Tamberlo
