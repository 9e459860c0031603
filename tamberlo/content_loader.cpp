/*
 * Turns a folder of JSON files into the content library. Load reads one kind after another, each
 * from its own subfolder, and ends with the settings file; later kinds look up earlier ones by
 * name, so the order matters. A file is parsed whole, then read through a Reader, which checks the
 * type of a value, keeps the default where one is missing or wrong, and passes its complaints to a
 * shared fault counter. A fault costs a value, an entry or an asset but does not end the load, so
 * one run can report many.
 */
#include "tamberlo/content_loader.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace Quorvel::Tamberlo {

namespace {

using Json = nlohmann::ordered_json;

// Counts and logs the faults of one load.
class Faults {
 public:
  // The counter belongs to the caller and must outlive this object; Load passes the error count of
  // the library it is building.
  explicit Faults(int& count) : _count(count) {}
  void Report(std::string_view file, std::string_view field, std::string_view message) {
    ++_count;
    std::string line(file);
    if (!field.empty()) line += ": " + std::string(field);
    Engine::Log::Error(line + ": " + std::string(message));
  }

 private:
  int& _count;
};

template <class T>
using AssetMap = std::map<std::string, std::shared_ptr<T>>;

// Reads the fields of one JSON object of a file; every key it was not asked for is reported as unknown.
class Reader {
 public:
  // The JSON is held by reference, so the parsed document must outlive the reader and the nested
  // readers made from it. The path is the prefix put before field names in reports, empty at the
  // top of a file.
  Reader(Faults& faults, std::string file, const Json& json, std::string path = {})
      : _faults(faults), _file(std::move(file)), _json(json), _path(std::move(path)) {}
  // The destructor reports, so a copy would report the same unknown fields a second time.
  Reader(const Reader&) = delete;
  // Runs the check for unknown fields, so all reading has to be done before the reader goes out of
  // scope. A nested reader checks its own object in the same way when it ends.
  ~Reader() {
    for (auto it = _json.begin(); it != _json.end(); ++it)
      if (!_read.contains(it.key())) Fault(it.key(), "unknown field");
  }

  void Fault(std::string_view key, std::string_view message) { _faults.Report(_file, Field(key), message); }
  std::string Field(std::string_view key) const { return _path + std::string(key); }
  // Unlike the reading methods, this does not mark the key as asked for; a key that is only tested
  // here is still reported as unknown.
  bool Has(const char* key) const { return _json.contains(key); }

  // Each keeps `out` as it is when the key is missing or holds the wrong kind of value.
  void Int(const char* key, int& out, int min = INT_MIN) {
    const Json* v = Find(key);
    if (!v) return;
    // The range is tested in the value's own wide type before any narrowing: 3000000000 is stored
    // unsigned and exceeds INT_MAX, so it is refused instead of wrapping to a negative int. A
    // number written as 5.0 is parsed as floating point and is refused too.
    const bool fits =
        v->is_number_integer() &&
        (v->is_number_unsigned() ? v->get<unsigned long long>() <= INT_MAX : v->get<long long>() <= INT_MAX);
    // The lower bound is tested only once the upper one holds, so the conversion to long long
    // cannot overflow. With the default minimum this also refuses values below INT_MIN, such as
    // -3000000000.
    if (!fits || v->get<long long>() < min) {
      Fault(key, min == 0 ? "expected a non-negative integer" : "expected an integer");
      return;
    }
    out = v->get<int>();
  }
  void Float(const char* key, float& out) {
    const Json* v = Find(key);
    if (!v) return;
    // Whole numbers pass as well, so both 2 and 2.0 are accepted for a float field.
    if (!v->is_number()) return Fault(key, "expected a number");
    out = v->get<float>();
  }
  void Bool(const char* key, bool& out) {
    const Json* v = Find(key);
    if (!v) return;
    if (!v->is_boolean()) return Fault(key, "expected true or false");
    out = v->get<bool>();
  }
  void String(const char* key, std::string& out) {
    const Json* v = Find(key);
    if (!v) return;
    if (!v->is_string()) return Fault(key, "expected a text");
    out = v->get<std::string>();
  }
  void Vector2(const char* key, Engine::Vector2& out) {
    const Json* v = Find(key);
    if (!v) return;
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number())
      return Fault(key, "expected two numbers [x, y]");
    out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
  }
  // A file needs to list only the stats that differ: a field left out keeps the value already in
  // `out`.
  void Stats(const char* key, Ossikern::CharacterStats& out) {
    std::optional<Reader> r = Object(key);
    if (!r) return;
    r->Float("maxHealth", out.maxHealth);
    r->Float("damage", out.damage);
    r->Float("defense", out.defense);
    r->Float("critical", out.critical);
    r->Float("dodge", out.dodge);
    r->Float("luck", out.luck);
    r->Float("pierce", out.pierce);
    r->Float("health", out.health);
    r->Float("armor", out.armor);
    r->Float("attackSpeed", out.attackSpeed);
  }
  void Curve(const char* key, Engine::Curve& out) {
    // Keys are added in file order. A field missing from a key keeps the Keyframe's own default.
    ForEach(key, [&out](Reader& k) {
      Engine::Keyframe key;
      k.Float("time", key.time);
      k.Float("value", key.value);
      k.Float("inTangent", key.inTangent);
      k.Float("outTangent", key.outTangent);
      out.AddKey(key);
    });
  }
  template <class T>
  void Template(const char* key, TemplateRef<T>& out) {
    // An empty id is a valid answer and clears the reference; only a missing, mistyped or
    // unregistered id leaves `out` alone.
    if (std::optional<std::string> id = Id(key, "template", &TemplateRegistry::IsRegistered)) out.id = *id;
  }
  void Sprite(const char* key, SpriteRef& out) {
    if (std::optional<std::string> id = Id(key, "picture", &TemplateRegistry::IsSpriteRegistered))
      out.id = *id;
  }
  // A reference to an asset of the maps, by name; the first map that holds the name wins.
  template <class T>
  void Asset(const char* key, std::initializer_list<const AssetMap<T>*> maps, std::shared_ptr<const T>& out,
             std::string_view kind) {
    const Json* v = Find(key);
    if (!v) return;
    if (std::shared_ptr<const T> found = Resolve(key, *v, maps, kind)) out = found;
  }
  template <class T>
  void AssetList(const char* key, const AssetMap<T>& map, std::vector<std::shared_ptr<const T>>& out,
                 std::string_view kind) {
    const Json* v = Find(key);
    if (!v) return;
    if (!v->is_array()) return Fault(key, "expected a list of " + std::string(kind) + " names");
    // Cleared only once the value is known to be a list, so a valid list replaces the defaults and
    // a mistyped one keeps them. Names that do not resolve are left out: with "b" unknown, ["a",
    // "b", "c"] gives a and c, and the report names index [1].
    out.clear();
    for (size_t i = 0; i < v->size(); ++i)
      if (auto found = Resolve(std::string(key) + "[" + std::to_string(i) + "]", (*v)[i], {&map}, kind))
        out.push_back(found);
  }

  // A nested record; none when missing or not an object.
  std::optional<Reader> Object(const char* key) {
    const Json* v = Find(key);
    if (!v) return std::nullopt;
    if (!v->is_object()) {
      Fault(key, "expected an object");
      return std::nullopt;
    }
    // Built in place because a Reader can be neither copied nor moved. The longer prefix makes
    // nested reports readable, for example "encounter.wave." in front of "spawns".
    return std::optional<Reader>(std::in_place, _faults, _file, *v, Field(key) + ".");
  }
  // Each object of a list, with a reader that names its place in the list.
  void ForEach(const char* key, const std::function<void(Reader&)>& each) {
    const Json* v = Find(key);
    if (!v) return;
    if (!v->is_array()) return Fault(key, "expected a list");
    for (size_t i = 0; i < v->size(); ++i) {
      const std::string field = Field(key) + "[" + std::to_string(i) + "]";
      if (!(*v)[i].is_object()) {
        // Goes straight to the fault counter because `field` already carries the path; Fault would
        // put the prefix in front twice. The other elements are still read, and the index in a
        // report stays the position in the file.
        _faults.Report(_file, field, "expected an object");
        continue;
      }
      // Lives for one pass of the loop, so the unknown fields of an element are reported before
      // the next element is read.
      Reader element(_faults, _file, (*v)[i], field + ".");
      each(element);
    }
  }

 private:
  const Json* Find(const char* key) {
    // Marked before the lookup and whatever the value's type, so a key with a wrong value gets its
    // own report and not an "unknown field" on top.
    _read.insert(key);
    auto it = _json.find(key);
    // The pointer leads into the parsed document and stays valid because the readers never change
    // it.
    return it == _json.end() ? nullptr : &*it;
  }
  std::optional<std::string> Id(const char* key, std::string_view kind, bool (*known)(std::string_view)) {
    const Json* v = Find(key);
    if (!v) return std::nullopt;
    if (!v->is_string()) {
      Fault(key, "expected a " + std::string(kind) + " id");
      return std::nullopt;
    }
    std::string id = v->get<std::string>();
    // The empty id skips the registry check, which lets a file state explicitly that there is no
    // template or picture.
    if (!id.empty() && !known(id)) {
      Fault(key, "unknown " + std::string(kind) + " '" + id + "'");
      return std::nullopt;
    }
    return id;
  }
  template <class T>
  std::shared_ptr<const T> Resolve(std::string_view field, const Json& v,
                                   std::initializer_list<const AssetMap<T>*> maps, std::string_view kind) {
    if (!v.is_string()) {
      Fault(field, "expected a " + std::string(kind) + " name");
      return nullptr;
    }
    const std::string name = v.get<std::string>();
    // Maps are tried in the order given, and the fault is raised only after the last one has
    // missed.
    for (const AssetMap<T>* map : maps)
      if (auto it = map->find(name); it != map->end()) return it->second;
    Fault(field, "unknown " + std::string(kind) + " '" + name + "'");
    return nullptr;
  }

  Faults& _faults;
  std::string _file;
  // Refers to the caller's document, or to a part of it for a nested reader.
  const Json& _json;
  std::string _path;
  std::set<std::string, std::less<>> _read;
};

// The parsed object of a file, none (reported) when it cannot be read, is not JSON or not an object.
std::optional<Json> ReadObject(Faults& faults, const std::string& folder, const std::string& file) {
  try {
    // Reading and parsing share one try block: a file that cannot be opened and one that is
    // malformed are told apart by the exception type, and both end as a counted fault with no
    // value returned.
    Json json = Json::parse(Engine::Files::ReadAllText(Engine::Files::Combine({folder, file})));
    if (json.is_object()) return json;
    faults.Report(file, "", "expected a JSON object");
  } catch (const Engine::FileError& e) {
    faults.Report(file, "", std::string("cannot be read (") + e.what() + ")");
  } catch (const Json::exception& e) {
    faults.Report(file, "", std::string("not valid JSON (") + e.what() + ")");
  }
  return std::nullopt;
}

// "kind/name.json" of every JSON file of a subfolder, by name.
std::vector<std::string> FilesOf(const std::string& folder, const std::string& kind) {
  std::vector<std::string> files;
  std::error_code ec;
  // With the error code passed in, a subfolder that does not exist gives an empty range instead of
  // an exception, so a kind without a folder simply has no assets and no fault.
  for (const auto& entry : std::filesystem::directory_iterator(Engine::Files::Combine({folder, kind}), ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      files.push_back(kind + "/" + entry.path().filename().string());
  // Directory order is unspecified; sorting keeps the order of loading, and so of the logged
  // faults, the same from run to run.
  std::sort(files.begin(), files.end());
  return files;
}

// The file name without folder and extension is the asset's name, the one other files refer to:
// "charms/fox.json" gives "fox".
std::string NameOf(const std::string& file) {
  return std::filesystem::path(file).stem().string();
}

// Reads every file of a kind into its map; `read` returns false for an asset that cannot be used.
template <class T>
void LoadKind(Faults& faults, const std::string& folder, const std::string& kind, AssetMap<T>& into,
              const std::function<bool(Reader&, T&)>& read) {
  for (const std::string& file : FilesOf(folder, kind)) {
    std::optional<Json> json = ReadObject(faults, folder, file);
    // The fault has already been reported by ReadObject; the remaining files of the kind are still
    // loaded.
    if (!json) continue;
    auto asset = std::make_shared<T>();
    // Set before `read` runs, because ReadItem falls back on the name when the file gives no id.
    asset->name = NameOf(file);
    bool usable;
    {
      // The inner block ends the reader before the asset is stored, so its unknown fields are
      // reported even for an asset that is then dropped.
      Reader r(faults, file, *json);
      usable = read(r, *asset);
    }
    // A dropped asset never enters the map, so a later file that names it gets an "unknown" fault
    // of its own.
    if (usable) into[asset->name] = asset;
  }
}

void ReadItem(Reader& r, ItemAsset& item) {
  r.String("id", item.id);
  // Covers a missing id, a mistyped one and an empty text alike. The fallback ties the id to the
  // file name, so renaming a file without an explicit id changes the id too.
  if (item.id.empty()) item.id = item.name;
  r.Sprite("icon", item.icon);
}

// Shared by slot items and, through the slot item a charm's buff names, by charms. The integers
// have no lower bound here, so negative amounts are accepted.
void ReadBuffStats(Reader& r, CharacterController::BuffStats& b) {
  r.Float("duration", b.duration);
  r.Template("projectileTemplate", b.projectileTemplate);
  r.Int("addCoinsOnPinHit", b.addCoinsOnPinHit);
  r.Int("getCoinsOnHit", b.getCoinsOnHit);
  r.Float("addCoinsPerSecond", b.addCoinsPerSecond);
  r.Float("healPerSecond", b.healPerSecond);
  r.Int("addProjectilePierce", b.addProjectilePierce);
  r.Float("cooldownMultiplier", b.cooldownMultiplier);
  r.Float("lifeStealPercentage", b.lifeStealPercentage);
  r.Float("armor", b.armor);
  r.Float("healPercentage", b.healPercentage);
  r.Bool("useStatsMultiplier", b.useStatsMultiplier);
  r.Stats("statsMultiplier", b.statsMultiplier);
  r.Bool("useStatsModifier", b.useStatsModifier);
  r.Stats("statsModifier", b.statsModifier);
}

void ReadRewards(Reader& r, const char* key, const ContentLibrary& lib,
                 std::vector<Ossikern::Count<std::shared_ptr<const ItemAsset>>>& out) {
  // Without the key the rewards already in `out` stay; with it they are replaced, not added to.
  if (!r.Has(key)) return;
  // A reward names a plain item first, else a hero or a charm.
  AssetMap<ItemAsset> kinds(lib.items.begin(), lib.items.end());
  // emplace leaves a name that is already present alone, which gives the order of preference: if
  // an item, a hero and a charm are all called "fox", the reward is the item.
  for (const auto& [name, hero] : lib.heroes) kinds.emplace(name, hero);
  for (const auto& [name, charm] : lib.charms) kinds.emplace(name, charm);
  out.clear();
  r.ForEach(key, [&kinds, &out](Reader& e) {
    Ossikern::Count<std::shared_ptr<const ItemAsset>> reward;
    e.Int("count", reward.count, 0);
    // Asset stays silent about a missing key, so without this test an entry with no item would
    // vanish unreported.
    if (!e.Has("item")) return e.Fault("item", "expected an item name");
    e.Asset<ItemAsset>("item", {&kinds}, reward.element, "item");
    // An item name that did not resolve has been reported by now; the entry is dropped so that no
    // reward holds a null item.
    if (reward.element) out.push_back(reward);
  });
}

// Returns false for a stage that cannot be played; the caller then leaves it out of the level. The
// library must already hold the slot items and the reward kinds.
bool ReadStage(Reader& r, const ContentLibrary& lib, LevelSettings::StageSettings& stage) {
  std::string type;
  r.String("stageType", type);
  static const LevelSettings::StageTypes kTypes[] = {
      LevelSettings::StageTypes::None, LevelSettings::StageTypes::Encounter, LevelSettings::StageTypes::Rest,
      LevelSettings::StageTypes::Chest, LevelSettings::StageTypes::SpinningWheel};
  // Compared with the text ToString gives for each type, so the spelling and case in the file must
  // match exactly. A new stage type has to be added to this table and to the message below.
  auto found =
      std::find_if(std::begin(kTypes), std::end(kTypes), [&type](auto t) { return type == ToString(t); });
  if (found == std::end(kTypes)) {
    r.Fault("stageType", "expected one of None, Encounter, Rest, Chest, SpinningWheel");
    return false;
  }
  stage.stageType = *found;
  // Read whatever the stage type is, so an encounter record on another kind of stage is still
  // checked and not reported as unknown.
  if (std::optional<Reader> e = r.Object("encounter")) {
    e->Bool("isElite", stage.encounter.isElite);
    if (std::optional<Reader> wave = e->Object("wave")) {
      wave->ForEach("spawns", [&stage](Reader& s) {
        WaveSettings::SpawnInfo spawn;
        s.Float("time", spawn.time);
        s.Template("character", spawn.character);
        // A spawn without a usable fighter is left out, and the wave keeps its other spawns.
        if (!spawn.character) return s.Fault("character", "expected a fighter template id");
        stage.encounter.wave.spawns.push_back(spawn);
      });
    }
    e->Bool("overrideSlotItems", stage.encounter.overrideSlotItems);
    e->AssetList("slotItems", lib.slotItems, stage.encounter.slotItems, "slot item");
  }
  // Checked after the spawns were filtered: an encounter whose spawns were all refused is dropped
  // like one that listed none.
  if (stage.IsEncounter() && stage.encounter.wave.spawns.empty()) {
    r.Fault("encounter.wave.spawns", "expected at least one spawn for an encounter");
    return false;
  }
  if (std::optional<Reader> c = r.Object("chest")) {
    c->Bool("overrideRewards", stage.chest.overrideRewards);
    ReadRewards(*c, "rewards", lib, stage.chest.rewards);
  }
  return true;
}

void ReadSounds(Reader& r, GameSettings::SoundSettings& s) {
  r.Template("clickSound", s.clickSound);
  r.Template("equipSound", s.equipSound);
  r.Template("buySound", s.buySound);
  r.Template("upgradeSound", s.upgradeSound);
  r.Template("chestOpen", s.chestOpen);
  r.Template("dropReady", s.dropReady);
  r.Template("drop", s.drop);
  r.Template("dropItemInSlot", s.dropItemInSlot);
  r.Template("pinHit", s.pinHit);
  r.Template("slotHit", s.slotHit);
  r.Template("hit", s.hit);
  r.Template("bowShot", s.bowShot);
  r.Template("criticalHit", s.criticalHit);
}

// Drops later entries whose player-file key an earlier one already uses.
template <class T>
void DropDuplicateIds(Reader& r, const char* key, std::vector<std::shared_ptr<const T>>& list) {
  // Works on the ids, not the names: with ids a, b, a the third entry goes, even if it is a
  // different asset. The same asset listed twice is caught as well.
  std::set<std::string> seen;
  std::erase_if(list, [&](const std::shared_ptr<const T>& a) {
    if (seen.insert(a->id).second) return false;
    // The report names both, because an id taken from one file's name can clash with an explicit
    // id in another.
    r.Fault(key, "'" + a->name + "' repeats the id '" + a->id + "'");
    return true;
  });
}

// Comes last in a load, since its lists and references are resolved against the finished maps. An
// asset that loads but is not listed here stays in the library without being part of these lists.
void ReadSettings(Reader& r, const ContentLibrary& lib, GameSettings& s) {
  r.Curve("hitCurve", s.hitCurve);
  r.Int("characterCheckLayerMask", s.characterCheckLayerMask);
  r.AssetList("heroes", lib.heroes, s.heroes, "hero");
  DropDuplicateIds(r, "heroes", s.heroes);
  // Tested after unknown names and repeated ids are gone, so a list that ends up empty is reported
  // like one that was never given. Reading goes on, which lets the rest of the file be checked.
  if (s.heroes.empty()) r.Fault("heroes", "expected at least one hero");
  r.AssetList("charms", lib.charms, s.charms, "charm");
  DropDuplicateIds(r, "charms", s.charms);
  r.AssetList("levels", lib.levels, s.levels, "level");
  if (s.levels.empty()) r.Fault("levels", "expected at least one level");
  ReadRewards(r, "defaultChestRewards", lib, s.defaultChestRewards);
  r.Int("levelWinDefaultExtraCoins", s.levelWinDefaultExtraCoins, 0);
  r.Int("levelFailedDefaultExtraCoins", s.levelFailedDefaultExtraCoins, 0);
  r.Template("vampireItemTemplate", s.vampireItemTemplate);
  r.Template("armorItemTemplate", s.armorItemTemplate);
  r.Template("freezeItemTemplate", s.freezeItemTemplate);
  // Looked up among plain items only; unlike a reward, the name of a hero or a charm does not
  // resolve here.
  r.Asset<ItemAsset>("coinItem", {&lib.items}, s.coinItem, "item");
  r.Asset<ItemAsset>("gemItem", {&lib.items}, s.gemItem, "item");
  r.Float("defaultStageTransitionWidth", s.defaultStageTransitionWidth);
  r.Int("numCoinsOnPinHit", s.numCoinsOnPinHit, 0);
  r.Int("numCoinsOnHit", s.numCoinsOnHit, 0);
  r.Int("numCoinsOnKill", s.numCoinsOnKill, 0);
  if (std::optional<Reader> u = r.Object("heroUpgradeSettings")) {
    u->Int("baseCostCoins", s.heroUpgradeSettings.baseCostCoins, 0);
    u->Float("costMultiplierPerLevel", s.heroUpgradeSettings.costMultiplierPerLevel);
    u->Float("statsMultiplierPerLevel", s.heroUpgradeSettings.statsMultiplierPerLevel);
    u->Int("maxLevel", s.heroUpgradeSettings.maxLevel, 0);
  }
  r.AssetList("allSlotItems", lib.slotItems, s.allSlotItems, "slot item");
  r.Template("hitEffect", s.hitEffect);
  r.Template("lightningEffect", s.lightningEffect);
  if (std::optional<Reader> sounds = r.Object("soundSettings")) ReadSounds(*sounds, s.soundSettings);
}

}  // namespace

// Returns a library in every case handled here, even with faults; the error count tells the caller
// whether something was refused. Items, slot items and heroes look up no other assets, charms need
// the slot items, and levels and settings need the kinds before them.
ContentLibrary ContentLoader::Load(const std::string& folder) {
  ContentLibrary lib;
  Faults faults(lib.errors);

  LoadKind<ItemAsset>(faults, folder, "items", lib.items, [](Reader& r, ItemAsset& item) {
    ReadItem(r, item);
    return true;
  });

  LoadKind<SlotItemAsset>(faults, folder, "slot_items", lib.slotItems, [](Reader& r, SlotItemAsset& s) {
    r.Sprite("icon", s.icon);
    r.Template("slotSelectItemButtonTemplate", s.slotSelectItemButtonTemplate);
    r.Template("slotItemTemplate", s.slotItemTemplate);
    r.String("label", s.label);
    r.String("description", s.description);
    // A private field: the assignment has to stand inside a member of ContentLoader, as this
    // lambda does, and could not move to a free helper such as ReadItem.
    r.String("notes", s._notes);
    r.Int("numFreeze", s.numFreeze);
    r.Int("numLightning", s.numLightning);
    r.Int("coins", s.coins);
    r.Bool("applyCharacterBuff", s.applyCharacterBuff);
    if (std::optional<Reader> b = r.Object("buffStats")) ReadBuffStats(*b, s.buffStats);
    // The template is the one thing a slot item cannot do without; the other fields fall back on
    // their defaults.
    if (s.slotItemTemplate) return true;
    r.Fault("slotItemTemplate", "expected a slot item template id");
    return false;
  });

  LoadKind<HeroAsset>(faults, folder, "heroes", lib.heroes, [](Reader& r, HeroAsset& h) {
    ReadItem(r, h);
    r.String("heroName", h.heroName);
    r.Template("template", h.heroTemplate);
    r.Int("gemsCost", h.gemsCost, 0);
    r.Int("unlockLevel", h.unlockLevel);
    r.Int("unlockDay", h.unlockDay);
    if (h.heroTemplate) return true;
    r.Fault("template", "expected a fighter template id");
    return false;
  });

  // The library is captured by reference, so the lookup sees the slot items loaded just above.
  LoadKind<Charm::CharmAsset>(faults, folder, "charms", lib.charms, [&lib](Reader& r, Charm::CharmAsset& c) {
    ReadItem(r, c);
    r.String("label", c.label);
    r.String("description", c.description);
    r.Int("coinsCost", c.coinsCost, 0);
    r.String("notes", c._notes);
    r.Int("unlockLevel", c.unlockLevel);
    r.Int("unlockDay", c.unlockDay);
    r.Stats("playerStatsMultiplier", c.playerStatsMultiplier);
    r.Bool("applyBuff", c.applyBuff);
    if (std::optional<Reader> b = r.Object("playerBuff")) {
      std::shared_ptr<const SlotItemAsset> asset;
      b->Asset<SlotItemAsset>("asset", {&lib.slotItems}, asset, "slot item");
      // Created even when the slot item was not found; the check further down then switches the
      // buff off, so the record is not handed to the hero.
      c.playerBuff = std::make_shared<CharacterController::BuffInfo>(asset);
      // One stack unless the file says more: 0 is below the minimum of 1, is reported, and leaves
      // the 1 in place.
      int stacks = 1;
      b->Int("numStacks", stacks, 1);
      c.playerBuff->SetNumStacks(stacks);
    }
    if (c.applyBuff && !(c.playerBuff && c.playerBuff->asset)) {
      r.Fault("playerBuff.asset", "expected a slot item name when applyBuff is set");
      // The charm stays usable without its buff. CharmController tests applyBuff before it copies
      // the record.
      c.applyBuff = false;
    }
    r.Float("playerFoodHealthMultiplier", c.playerFoodHealthMultiplier);
    r.Float("playerRestHealPercentage", c.playerRestHealPercentage);
    r.Bool("attack", c.attack);
    r.Vector2("attackRate", c.attackRate);
    r.Template("projectileTemplate", c.projectileTemplate);
    // A charm that cannot shoot keeps its other effects; with attack off, the controller's update
    // never reaches the shooting code.
    if (c.attack && !c.projectileTemplate) {
      r.Fault("projectileTemplate", "expected a projectile template id when attack is set");
      c.attack = false;
    }
    return true;
  });

  LoadKind<LevelAsset>(faults, folder, "levels", lib.levels, [&lib](Reader& r, LevelAsset& l) {
    r.String("levelName", l.levelName);
    r.Template("previewTemplate", l.previewTemplate);
    r.Template("environmentTemplate", l.environmentTemplate);
    if (std::optional<Reader> s = r.Object("levelSettings")) {
      s->ForEach("stages", [&lib, &l](Reader& stage) {
        LevelSettings::StageSettings settings;
        // A refused stage leaves no gap, so the stages after it move up: if the second of three is
        // refused, the third becomes the second.
        if (ReadStage(stage, lib, settings)) l.levelSettings.stages.push_back(settings);
      });
      s->Bool("overrideSlotItems", l.levelSettings.overrideSlotItems);
      s->AssetList("slotItems", lib.slotItems, l.levelSettings.slotItems, "slot item");
      s->Float("enemyMultiplier", l.levelSettings.enemyMultiplier);
    }
    // Also catches a level whose stages were all refused. Such a level is not stored, and the
    // settings file cannot list it without a fault.
    if (!l.levelSettings.stages.empty()) return true;
    r.Fault("levelSettings.stages", "expected at least one stage");
    return false;
  });

  const std::string settingsFile = "settings.json";
  // Set before the file is looked for, so the settings have their name even when they stay at
  // their defaults.
  lib.settings->name = NameOf(settingsFile);
  // Tested on its own so that a missing file gets a plainer message than a read failure; either
  // way the settings keep their defaults.
  if (!Engine::Files::FileExists(Engine::Files::Combine({folder, settingsFile}))) {
    faults.Report(settingsFile, "", "missing from " + folder);
  } else if (std::optional<Json> json = ReadObject(faults, folder, settingsFile)) {
    Reader r(faults, settingsFile, *json);
    // Fills the settings object the library already owns, while the library itself is passed as
    // const for the lookups.
    ReadSettings(r, lib, *lib.settings->settings);
  }
  return lib;
}

}  // namespace Quorvel::Tamberlo
