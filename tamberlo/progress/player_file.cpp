#include "tamberlo/progress/player_file.h"

#include <exception>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "ossikern/files/read_write_helper.h"
#include "tamberlo/assets/game_settings.h"

namespace Quorvel::Tamberlo {

namespace {

using Ossikern::ReadWriteHelper;

ReadWriteHelper::Paths PlayerFilePaths() {
  return {Engine::Files::PrivateDataFolder(), PlayerFile::kName};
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

}  // namespace

void PlayerFile::Load() {
  const std::string folder = Engine::Files::PrivateDataFolder();
  const std::string path = Engine::Files::Combine({folder, kName});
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

void PlayerFile::ReportDamage(const std::vector<std::string>& faults) {
  for (const std::string& fault : faults) Engine::Log::Warning(std::string(kName) + ": " + fault);
  _damagedFileInPlace = true;
}

// A rename needs no space and no read of the file, and it never replaces an earlier damaged file.
void PlayerFile::SetDamagedFileAside() {
  const std::string folder = Engine::Files::PrivateDataFolder();
  const std::string path = Engine::Files::Combine({folder, kName});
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

void PlayerFile::Save() {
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
