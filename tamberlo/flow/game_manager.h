#pragma once
// The run-long component of the boot scene: publishes the settings and the player data, moves between the
// menu and the level scenes behind the loading view, and hands purchases to the shop and saves to the player
// file.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/with_refs.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "ossikern/ui/particles/ui_particle_spawner.h"
#include "tamberlo/assets/game_settings_asset.h"
#include "tamberlo/level/data/level_asset.h"
#include "tamberlo/progress/game_data.h"
#include "tamberlo/progress/player_file.h"

namespace Quorvel::Tamberlo {

struct GameManagerRefs {
  Engine::Ref<Ossikern::UIParticleSpawner> coinSpawner;
  Engine::Ref<Ossikern::UIParticleSpawner> gemSpawner;
  Engine::Ref<Engine::SceneObject> loadingView;  // shown during every scene change; blocks input
  Engine::Ref<Engine::SceneObject> loadingElement;
  Engine::Ref<Engine::Image> loadingFillImage;
};

struct GameManagerParts {
  std::vector<Engine::Ref<Engine::Scene>> additionalScenes;  // loaded by a change, unloaded by the next
};

class GameManager
    : public Engine::WithParts<Engine::WithRefs<Engine::Component, GameManagerRefs>, GameManagerParts> {
 public:
  static constexpr const char* kPlayerFile = PlayerFile::kName;
  static constexpr double kMinSceneChangeSeconds = 2.0;

  std::shared_ptr<GameSettingsAsset> gameSettingsAsset;
  bool autostart = false;          // open the menu at start-up; else a level host in the scene starts itself
  std::shared_ptr<GameData> data;  // made empty when not set
  std::shared_ptr<Ossikern::UIParticleSpawner::SpawnData> coinSpawnData;
  std::shared_ptr<Ossikern::UIParticleSpawner::SpawnData> gemSpawnData;

  static GameManager* Instance() { return _instance.Get(); }

  // Scene changes; a change asked for while another runs is ignored.
  Engine::Task<> LoadMenu();
  // Logs and changes nothing when there is no level to play.
  Engine::Task<> LoadLevel();
  bool IsChangingScene() const { return _changingScene; }

  // The level after the completed ones; the last one again once all are done; none without levels.
  std::shared_ptr<const LevelAsset> GetNextLevelAsset() const;
  // Unlocks every hero and charm whose requirement the progress meets; complete when it returns.
  Engine::Task<> CheckUnlocks();
  bool BuyHero(const GameData::HeroPtr& asset);
  bool BuyCharm(const GameData::CharmPtr& asset);
  bool UpgradeHero(const GameData::HeroPtr& asset);
  void SpawnCoins(Engine::Transform*, Engine::Transform*, int) {}
  void SpawnGems(Engine::Transform*, Engine::Transform*, int) {}

  void Load() { _playerFile.Load(); }
  void Save() { _playerFile.Save(); }

  int ExecutionOrder() const override { return -1000; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnQuit() override;

 private:
  // Clears the busy flag however the change ends, also when the task is dropped half-way.
  struct ChangeGuard {
    Engine::Ref<GameManager> manager;
    ~ChangeGuard();
  };

  Engine::Task<> ChangeScene(std::string sceneName, std::shared_ptr<const LevelAsset> level);
  Engine::Task<> UnloadAll();
  void SetLoadingViewActive(bool active);

  static inline Engine::Ref<GameManager> _instance;
  static inline const bool _reset = Engine::World::OnReset([] { _instance = nullptr; });
  bool _changingScene = false;
  PlayerFile _playerFile;
};

}  // namespace Quorvel::Tamberlo
