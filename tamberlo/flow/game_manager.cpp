/*
 * On creation publishes the settings and the player data, then loads the player file, which is
 * saved again on destruction and on quit. LoadMenu and LoadLevel claim the busy flag and hand over
 * to ChangeScene, which shows the loading view, empties the old scenes through UnloadAll, loads
 * the new one and, for a level, gives its host the asset and starts it. These steps wait across
 * frames, so a guard releases the flag instead of the last step.
 */
#include "tamberlo/flow/game_manager.h"

#include <algorithm>
#include <exception>

#include "engine/core/analytics.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "tamberlo/level/level_controller_base.h"
#include "tamberlo/shop/shop.h"

namespace Quorvel::Tamberlo {

namespace {

template <class T>
void SortByUnlock(std::vector<std::shared_ptr<const T>>& list) {
  // Level first, then day: (3,1), (1,5), (1,2) become (1,2), (1,5), (3,1). The sort is stable, so
  // entries equal in both keep the order of the asset's list.
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    if (a->unlockLevel != b->unlockLevel) return a->unlockLevel < b->unlockLevel;
    return a->unlockDay < b->unlockDay;
  });
}

}  // namespace

GameManager::ChangeGuard::~ChangeGuard() {
  if (GameManager* m = manager.Get()) m->_changingScene = false;
}

void GameManager::OnCreate() {
  _instance = this;
  if (!gameSettingsAsset) {
    Engine::Log::Error("The game manager has no settings asset");
    gameSettingsAsset = std::make_shared<GameSettingsAsset>();
  }
  GameSettings::SetInstance(gameSettingsAsset->settings);
  SortByUnlock(gameSettingsAsset->settings->heroes);
  SortByUnlock(gameSettingsAsset->settings->charms);
  Engine::Time::SetTargetFrameRate(60);
  if (!data) data = std::make_shared<GameData>();
  data->MakeInstance();
  Load();
}

void GameManager::OnStart() {
  Engine::Analytics::Service().Initialize();
  if (autostart)
    LoadMenu();
  else
    SetLoadingViewActive(false);
}

void GameManager::OnDestroy() {
  // Saved first, while the settings are still published.
  Save();
  GameSettings::Clear();
}

void GameManager::OnQuit() {
  Save();
}

void GameManager::SetLoadingViewActive(bool active) {
  if (Engine::SceneObject* view = loadingView.Get()) view->SetActive(active);
}

std::shared_ptr<const LevelAsset> GameManager::GetNextLevelAsset() const {
  const GameSettings* settings = GameSettings::Instance();
  if (!settings || settings->levels.empty()) return nullptr;
  const int last = static_cast<int>(settings->levels.size()) - 1;
  // The count of completed levels is the index of the next: with 10 levels, 3 completed give index
  // 3, the fourth level, and 10 or more give index 9.
  return settings->levels[std::clamp(GameData::LevelsCompleted(), 0, last)];
}

Engine::Task<> GameManager::LoadMenu() {
  // Tested and set with no wait between, so a second call in the same frame is already refused.
  // The refused caller gets a finished task and does not wait for the running change.
  if (_changingScene) {
    Engine::Log::Info("A scene change is running; the menu is not loaded again");
    return Engine::Task<>::FromResult();
  }
  _changingScene = true;
  return ChangeScene("Menu", nullptr);
}

Engine::Task<> GameManager::LoadLevel() {
  // Chosen before the change starts, so progress made while scenes load cannot switch the level.
  std::shared_ptr<const LevelAsset> next = GetNextLevelAsset();
  if (!next) {
    Engine::Log::Error("Did not find level " + std::to_string(GameData::LevelsCompleted()) + "!");
    return Engine::Task<>::FromResult();
  }
  if (_changingScene) {
    Engine::Log::Info("A scene change is running; the level is not loaded again");
    return Engine::Task<>::FromResult();
  }
  _changingScene = true;
  return ChangeScene("Level", std::move(next));
}

// The manager may be destroyed while a change waits (its scene unloaded, the app quitting): after every wait
// it is reached through a handle and the change ends once it is gone.
Engine::Task<> GameManager::ChangeScene(std::string sceneName, std::shared_ptr<const LevelAsset> level) {
  const Engine::Ref<GameManager> self = this;
  ChangeGuard guard{self};
  // Taken before the unloading, whose time counts towards the minimum: if it uses 1.5 of the 2
  // seconds, about half a second is left to wait.
  const double start = Engine::Time::GameTimeAsDouble();
  SetLoadingViewActive(true);
  co_await UnloadAll();
  if (!self) co_return;
  Engine::SceneOperationPtr load = Engine::Scenes::LoadAsync(sceneName);
  if (!load) co_return;
  Engine::WaitUntil longEnough{
      [start] { return Engine::Time::GameTimeAsDouble() - start > kMinSceneChangeSeconds; }};
  co_await longEnough;
  co_await load;
  Engine::Ref<Engine::Scene> scene = Engine::Scenes::GetByName(sceneName);
  Engine::WaitUntil loaded{[scene] { return scene && scene->IsLoaded(); }};
  co_await loaded;
  if (!self) co_return;
  // Remembered so that the next UnloadAll finds it.
  self->additionalScenes.push_back(scene);
  Engine::Scenes::SetActive(scene.Get());
  if (level) {
    LevelControllerBase* host = LevelControllerBase::Current();
    if (!host) {
      Engine::Log::Error("The scene '" + sceneName + "' has no level host");
    } else {
      // The asset goes in before the start routine is made.
      host->SetAsset(level);
      // Started once: a start routine that ends in its first step must not be started again. It belongs
      // to the host's object, so it ends with the level instead of running on in a freed host.
      Engine::StartRoutine(host->StartLevel(), host->Object());
    }
  }
  self->SetLoadingViewActive(false);
}

Engine::Task<> GameManager::UnloadAll() {
  const Engine::Ref<GameManager> self = this;
  // Walks a copy, since the member list may change or vanish with the manager during a wait.
  for (const Engine::Ref<Engine::Scene>& scene : std::vector(additionalScenes)) {
    if (!scene || !scene->IsLoaded()) continue;
    co_await Engine::Scenes::UnloadAsync(scene.Get());
  }
  // Catches a menu or level scene that is open without being in the list. An exception from the
  // lookup or from starting the unload is logged, and the next name still gets its turn.
  for (const char* name : {"Menu", "Level"}) {
    Engine::SceneOperationPtr unload;
    try {
      Engine::Scene* scene = Engine::Scenes::GetByName(name);
      if (scene && scene->IsLoaded()) unload = Engine::Scenes::UnloadAsync(scene);
    } catch (const std::exception& e) {
      Engine::Log::Warning(e.what());
    }
    if (unload) co_await unload;
  }
  if (!self) co_return;
  self->additionalScenes.clear();
  co_await Engine::EndOfFrame{};
}

Engine::Task<> GameManager::CheckUnlocks() {
  Shop::CheckUnlocks();
  return Engine::Task<>::FromResult();
}

bool GameManager::BuyHero(const GameData::HeroPtr& asset) {
  return Shop::BuyHero(asset, _playerFile);
}

bool GameManager::BuyCharm(const GameData::CharmPtr& asset) {
  return Shop::BuyCharm(asset, _playerFile);
}

bool GameManager::UpgradeHero(const GameData::HeroPtr& asset) {
  return Shop::UpgradeHero(asset, _playerFile);
}

}  // namespace Quorvel::Tamberlo
