#include "tamberlo/flow/game_manager.h"

#include <algorithm>
#include <exception>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/analytics.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "ossikern/files/read_write_helper.h"
#include "tamberlo/level/level_controller_base.h"
#include "tamberlo/progress/save_data.h"

namespace Quorvel::Tamberlo {

namespace {

using Ossikern::ReadWriteHelper;

ReadWriteHelper::Paths PlayerFilePaths() {
  return {Engine::Files::PrivateDataFolder(), GameManager::kPlayerFile};
}

// A save lists each hero and charm once: an id listed again says the file was changed, and is reported once.
void ReportRepeatedIds(const char* key, const std::vector<std::string>& ids,
                       std::vector<std::string>& faults) {
  std::unordered_map<std::string_view, int> seen;
  for (const std::string& id : ids)
    if (!id.empty() && ++seen[id] == 2)
      faults.push_back(std::string(key) + ": '" + id + "' is listed more than once");
}

// The first asset of the list for each id, so that looking ids up stays linear in the file's size.
template <class T>
std::unordered_map<std::string, std::shared_ptr<const T>> ById(
    const std::vector<std::shared_ptr<const T>>& list) {
  std::unordered_map<std::string, std::shared_ptr<const T>> byId;
  for (const auto& asset : list)
    if (asset) byId.emplace(asset->id, asset);
  return byId;
}

template <class T>
std::shared_ptr<const T> Find(const std::unordered_map<std::string, std::shared_ptr<const T>>& byId,
                              const std::string& id) {
  auto it = byId.find(id);
  return it == byId.end() ? nullptr : it->second;
}

template <class T>
void SortByUnlock(std::vector<std::shared_ptr<const T>>& list) {
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    if (a->unlockLevel != b->unlockLevel) return a->unlockLevel < b->unlockLevel;
    return a->unlockDay < b->unlockDay;
  });
}

}  // namespace

GameManager::ChangeGuard::~ChangeGuard() {
  if (GameManager* m = manager.Get()) m->_changingScene = false;
}

void GameManager::VisitRefs(Engine::RefVisitor& v) {
  v(coinSpawner);
  v(gemSpawner);
  v(loadingView);
  v(loadingElement);
  v(loadingFillImage);
  v(_additionalScenes);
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
  return settings->levels[std::clamp(GameData::LevelsCompleted(), 0, last)];
}

Engine::Task<> GameManager::LoadMenu() {
  if (_changingScene) {
    Engine::Log::Info("A scene change is running; the menu is not loaded again");
    return Engine::Task<>::FromResult();
  }
  _changingScene = true;
  return ChangeScene("Menu", nullptr);
}

Engine::Task<> GameManager::LoadLevel() {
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
  self->_additionalScenes.push_back(scene);
  Engine::Scenes::SetActive(scene.Get());
  if (level) {
    LevelControllerBase* host = LevelControllerBase::Current();
    if (!host) {
      Engine::Log::Error("The scene '" + sceneName + "' has no level host");
    } else {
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
  for (const Engine::Ref<Engine::Scene>& scene : std::vector(_additionalScenes)) {
    if (!scene || !scene->IsLoaded()) continue;
    co_await Engine::Scenes::UnloadAsync(scene.Get());
  }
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
  self->_additionalScenes.clear();
  co_await Engine::EndOfFrame{};
}

Engine::Task<> GameManager::CheckUnlocks() {
  const GameSettings* settings = GameSettings::Instance();
  if (!settings) return Engine::Task<>::FromResult();
  const int l = GameData::LevelsCompleted();
  const int d = GameData::LevelDaysCompleted();
  // In the wide type: a stored count may be the largest int.
  auto due = [l, d](const Charm::IUnlockable& item) {
    return item.UnlockLevel() < l || (item.UnlockLevel() <= l + 1LL && item.UnlockDay() <= d + 1LL);
  };
  for (const auto& hero : settings->heroes)
    if (!GameData::IsHeroUnlocked(hero) && due(*hero)) GameData::UnlockHero(hero);
  for (const auto& charm : settings->charms)
    if (!GameData::IsCharmUnlocked(charm) && due(*charm)) GameData::UnlockCharm(charm);
  return Engine::Task<>::FromResult();
}

bool GameManager::BuyHero(const GameData::HeroPtr& asset) {
  if (!asset || GameData::Gems() < asset->gemsCost) return false;
  if (!GameData::OwnHero(asset)) return false;
  GameData::SetGems(GameData::Gems() - asset->gemsCost);
  Save();
  return true;
}

bool GameManager::BuyCharm(const GameData::CharmPtr& asset) {
  if (!asset || GameData::Coins() < asset->coinsCost) return false;
  if (!GameData::OwnCharm(asset)) return false;
  GameData::SetCoins(GameData::Coins() - asset->coinsCost);
  Save();
  return true;
}

bool GameManager::UpgradeHero(const GameData::HeroPtr& asset) {
  if (!GameData::UpgradeHero(asset)) return false;
  Save();
  GameData::HeroDataPtr record;
  if (GameData::GetHeroData(asset, record))
    Engine::Analytics::Service().Upgrade("hero", "upgrade_" + asset->id, record->level);
  return true;
}

void GameManager::Load() {
  const std::string folder = Engine::Files::PrivateDataFolder();
  const std::string path = Engine::Files::Combine({folder, kPlayerFile});
  // Saves killed half-way, and the copies of damaged files that older versions made, leave them behind.
  Engine::Files::RemoveStaleTempFiles(folder);
  std::vector<std::string> faults;
  const Ossikern::JsonReader::Report report = [&faults](std::string_view field, std::string_view message) {
    faults.push_back(field.empty() ? std::string(message) : std::string(field) + ": " + std::string(message));
  };
  SaveData save;
  if (Engine::Files::DirectoryExists(path)) {
    // Nothing to keep aside, and every save fails until the folder is gone.
    Engine::Log::Warning("The player file " + path + " is a folder; started a new player");
  } else if (Engine::Files::Exists(path)) {
    try {
      // Every save writes every key, so a key missing, unknown or repeated is damage too.
      if (std::optional<SaveData> read = ReadWriteHelper::ReadSync<SaveData>(
              PlayerFilePaths(), report, Ossikern::JsonReader::Keys::Exact)) {
        save = std::move(*read);
        std::vector<std::string> heroIds;
        for (const SaveData::HeroData& hero : save.unlockedHeroes) heroIds.push_back(hero.id);
        ReportRepeatedIds("unlockedHeroes", heroIds, faults);
        ReportRepeatedIds("unlockedCharms", save.unlockedCharms, faults);
        ReportRepeatedIds("ownedCharms", save.ownedCharms, faults);
      } else {
        faults.push_back("holds no record (the file is empty, blank or null)");
      }
    } catch (const Engine::FileError& e) {
      faults.push_back(std::string("cannot be read (") + e.what() + ")");
    } catch (const Ossikern::JsonFault& e) {
      faults.push_back(e.what());
    } catch (const std::exception& e) {
      faults.push_back(std::string("not valid JSON (") + e.what() + ")");
    }
  }
  if (!faults.empty()) ReportDamage(faults);

  static const GameSettings none;
  const GameSettings& settings = GameSettings::Instance() ? *GameSettings::Instance() : none;
  const auto heroes = ById(settings.heroes);
  const auto charms = ById(settings.charms);
  GameData::SetCoins(save.coins);
  GameData::SetGems(save.gems);
  GameData::SetDidShowPlaceItemTutorial(save.didShowPlaceItemTutorial);
  GameData::SetDidShowDropTutorial(save.didShowDropTutorial);
  GameData::SetLevelsCompleted(save.levelsCompleted);
  GameData::SetLevelDaysCompleted(save.levelMaxDay);

  _unmatched = {};
  for (const SaveData::HeroData& entry : save.unlockedHeroes) {
    if (entry.id.empty()) continue;  // reported: nothing could ever match it
    if (GameData::HeroPtr hero = Find(heroes, entry.id))
      GameData::HeroDatas().push_back(
          std::make_shared<GameData::HeroData>(GameData::HeroData{hero, entry.owned, entry.level}));
    else
      _unmatched.unlockedHeroes.push_back(entry);
  }

  // Stored choices that no loaded asset matches (a broken or missing asset file) are written back until the
  // player chooses again, so fixing the content brings them back.
  GameData::HeroPtr activeHero = save.activeHero ? Find(heroes, *save.activeHero) : nullptr;
  if (save.activeHero && !activeHero) _unmatched.activeHero = save.activeHero;
  GameData::SetActiveHero(activeHero);
  GameData::CharmPtr activeCharm = save.activeCharm ? Find(charms, *save.activeCharm) : nullptr;
  if (save.activeCharm && !activeCharm) _unmatched.activeCharm = save.activeCharm;
  GameData::SetActiveCharm(activeCharm);

  const std::unordered_set<std::string> owned(save.ownedCharms.begin(), save.ownedCharms.end());
  const std::unordered_set<std::string> unlocked(save.unlockedCharms.begin(), save.unlockedCharms.end());
  for (const std::string& id : save.ownedCharms)
    if (!Find(charms, id)) _unmatched.ownedCharms.push_back(id);
  for (const std::string& id : save.unlockedCharms)
    if (!Find(charms, id)) _unmatched.unlockedCharms.push_back(id);
  for (const auto& charm : settings.charms)
    if (charm && owned.contains(charm->id)) GameData::OwnCharm(charm);
  for (const auto& charm : settings.charms)
    if (charm && unlocked.contains(charm->id)) GameData::UnlockCharm(charm);
  GameData::OwnHero(settings.heroes.empty() ? nullptr : settings.heroes.front());
  _fallbackHero = nullptr;
  if (!GameData::ActiveHero()) {
    _fallbackHero = settings.heroes.empty() ? nullptr : settings.heroes.front();
    GameData::SetActiveHero(_fallbackHero);
  }
  // What could be read takes the damaged file's place at once: a game killed before its first save must
  // not start the player over.
  if (_damagedFileInPlace) Save();
}

void GameManager::ReportDamage(const std::vector<std::string>& faults) {
  for (const std::string& fault : faults) Engine::Log::Warning(std::string(kPlayerFile) + ": " + fault);
  _damagedFileInPlace = true;
}

// A rename needs no space and no read of the file, and it never replaces an earlier damaged file.
void GameManager::SetDamagedFileAside() {
  const std::string folder = Engine::Files::PrivateDataFolder();
  const std::string path = Engine::Files::Combine({folder, kPlayerFile});
  for (int n = 1;; ++n) {
    const std::string kept = Engine::Files::Combine({folder, "player.damaged-" + std::to_string(n) + ".txt"});
    if (Engine::Files::RenameNoReplace(path, kept)) {
      _damagedFileInPlace = false;
      Engine::Log::Warning("The player file is damaged; kept it as " + kept +
                           " and started from what could be read");
      return;
    }
  }
}

void GameManager::Save() {
  SaveData save;
  save.coins = GameData::Coins();
  save.gems = GameData::Gems();
  save.didShowPlaceItemTutorial = GameData::DidShowPlaceItemTutorial();
  save.didShowDropTutorial = GameData::DidShowDropTutorial();
  save.levelsCompleted = GameData::LevelsCompleted();
  save.levelMaxDay = GameData::LevelDaysCompleted();
  const GameData::HeroPtr hero = GameData::ActiveHero();
  if (hero) save.activeHero = hero->id;
  if (_unmatched.activeHero && (!hero || hero == _fallbackHero)) save.activeHero = _unmatched.activeHero;

  // Two records of one hero make one entry with the later record's values.
  std::unordered_map<std::string, std::size_t> entryOf;
  for (const GameData::HeroDataPtr& record : GameData::HeroDatas()) {
    const std::string& id = record->asset->id;
    auto [it, added] = entryOf.emplace(id, save.unlockedHeroes.size());
    if (added) save.unlockedHeroes.emplace_back();
    save.unlockedHeroes[it->second] = {id, record->owned, record->level};
  }
  if (GameData::CharmPtr charm = GameData::ActiveCharm())
    save.activeCharm = charm->id;
  else
    save.activeCharm = _unmatched.activeCharm;
  std::unordered_set<std::string> owned, listed;
  for (const auto& charm : GameData::OwnedCharms())
    if (charm && owned.insert(charm->id).second) save.ownedCharms.push_back(charm->id);
  for (const auto& charm : GameData::UnlockedCharms())
    if (charm) save.unlockedCharms.push_back(charm->id);
  // Entries the content does not know (a broken or missing asset file) are kept as they were, so fixing the
  // content brings the player's heroes and charms back.
  for (const SaveData::HeroData& entry : _unmatched.unlockedHeroes)
    if (entryOf.emplace(entry.id, save.unlockedHeroes.size()).second) save.unlockedHeroes.push_back(entry);
  for (const std::string& id : _unmatched.ownedCharms)
    if (owned.insert(id).second) save.ownedCharms.push_back(id);
  listed.insert(save.unlockedCharms.begin(), save.unlockedCharms.end());
  for (const std::string& id : _unmatched.unlockedCharms)
    if (!owned.contains(id) && listed.insert(id).second) save.unlockedCharms.push_back(id);
  try {
    // The damaged file is never replaced before it is kept: while it cannot be set aside, saves fail.
    if (_damagedFileInPlace) SetDamagedFileAside();
    ReadWriteHelper::WriteSync(save, Ossikern::Formatting::Indented, PlayerFilePaths());
    _saveFailure.clear();
  } catch (const std::exception& e) {
    // Quitting saves twice (quit, then the manager's end): one failure is reported once.
    if (_saveFailure != e.what())
      Engine::Log::Error(std::string("The player file could not be saved: ") + e.what());
    _saveFailure = e.what();
  }
}

}  // namespace Quorvel::Tamberlo
