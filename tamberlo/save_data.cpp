/*
 * Converts SaveData to and from JSON through the to_json and from_json overloads that the JSON
 * library finds by argument type. Reading goes member by member through ReadMember and ReadList,
 * so a bad value costs only itself and its key is added to the record's unreadable list. A hero
 * entry is taken whole or not at all, because its from_json lets errors out to ReadList.
 */
#include "tamberlo/save_data.h"

#include <stdexcept>

namespace Quorvel::Tamberlo {

using Json = Ossikern::ReadWriteHelper::Json;
namespace JsonMember = Ossikern::JsonMember;

namespace {
// One member, left at its default (and named as unreadable) when its value is of the wrong kind.
template <class T>
void ReadMember(const Json& json, const char* name, T& field, std::vector<std::string>& unreadable) {
  try {
    JsonMember::Read(json, name, field);
  } catch (const Json::exception&) {
    unreadable.push_back(name);
  }
}

// A list member read entry by entry, so one bad entry loses only itself; null reads as an empty list.
template <class T>
void ReadList(const Json& json, const char* name, std::vector<T>& field,
              std::vector<std::string>& unreadable) {
  // A missing key leaves the field as it was and is not named as unreadable.
  auto it = json.find(name);
  if (it == json.end()) return;
  if (!it->is_array()) {
    unreadable.push_back(name);
    return;
  }
  // Emptied only once the value is known to be an array, so the entries read replace the old ones
  // instead of following them.
  field.clear();
  for (size_t i = 0; i < it->size(); ++i) {
    // The catch is wider than the one in ReadMember because a hero entry that is no object throws
    // std::invalid_argument, which is not a Json::exception.
    try {
      field.push_back((*it)[i].template get<T>());
    } catch (const std::exception&) {
      // The index is the place in the stored array, not in the list built: ownedCharms holding
      // "a", 5, "b" yields "a" and "b" and names "ownedCharms[1]".
      unreadable.push_back(std::string(name) + "[" + std::to_string(i) + "]");
    }
  }
}
}  // namespace

void to_json(Json& json, const SaveData::HeroData& hero) {
  JsonMember::Write(json, "id", hero.id);
  JsonMember::Write(json, "owned", hero.owned);
  JsonMember::Write(json, "level", hero.level);
}

void from_json(const Json& json, SaveData::HeroData& hero) {
  if (!json.is_object()) throw std::invalid_argument("a hero entry must be an object");
  JsonMember::Read(json, "id", hero.id);
  JsonMember::Read(json, "owned", hero.owned);
  JsonMember::Read(json, "level", hero.level);
}

void to_json(Json& json, const SaveData& save) {
  JsonMember::Write(json, "coins", save.coins);
  JsonMember::Write(json, "gems", save.gems);
  JsonMember::Write(json, "didShowPlaceItemTutorial", save.didShowPlaceItemTutorial);
  JsonMember::Write(json, "didShowDropTutorial", save.didShowDropTutorial);
  JsonMember::Write(json, "levelsCompleted", save.levelsCompleted);
  JsonMember::Write(json, "levelMaxDay", save.levelMaxDay);
  // Created before the loop so that a player without heroes still gets the key with an empty
  // array; push_back alone would then never run.
  json["unlockedHeroes"] = Json::array();
  for (const auto& hero : save.unlockedHeroes) json["unlockedHeroes"].push_back(hero);
  JsonMember::Write(json, "activeHero", save.activeHero);
  JsonMember::Write(json, "unlockedCharms", save.unlockedCharms);
  JsonMember::Write(json, "ownedCharms", save.ownedCharms);
  JsonMember::Write(json, "activeCharm", save.activeCharm);
}

void from_json(const Json& json, SaveData& save) {
  // Nothing can be looked up by key here, so every other member keeps the value it came with.
  if (!json.is_object()) {
    save.unreadable.push_back("(the whole record)");
    return;
  }
  auto& bad = save.unreadable;
  ReadMember(json, "coins", save.coins, bad);
  ReadMember(json, "gems", save.gems, bad);
  ReadMember(json, "didShowPlaceItemTutorial", save.didShowPlaceItemTutorial, bad);
  ReadMember(json, "didShowDropTutorial", save.didShowDropTutorial, bad);
  ReadMember(json, "levelsCompleted", save.levelsCompleted, bad);
  ReadMember(json, "levelMaxDay", save.levelMaxDay, bad);
  ReadList(json, "unlockedHeroes", save.unlockedHeroes, bad);
  ReadMember(json, "activeHero", save.activeHero, bad);
  ReadList(json, "unlockedCharms", save.unlockedCharms, bad);
  ReadList(json, "ownedCharms", save.ownedCharms, bad);
  ReadMember(json, "activeCharm", save.activeCharm, bad);
}

}  // namespace Quorvel::Tamberlo
