#include "tamberlo/assets/content_loader.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "ossikern/files/json_record.h"

namespace Quorvel::Tamberlo {

namespace {

using Json = Ossikern::Json;
using Reader = Ossikern::JsonReader;

template <class T>
using AssetMap = std::map<std::string, std::shared_ptr<T>>;

// The faults of one load, and which files it read but left out.
class Loading {
 public:
  Loading(std::string folder, int& count) : folder(std::move(folder)), _count(count) {}

  void Report(std::string_view file, std::string_view field, std::string_view message) {
    ++_count;
    Engine::Log::Error(Line(file, field, message));
  }
  // A fault that only follows from one reported before: said once, as such, and not counted again.
  void Consequence(std::string_view file, std::string_view field, std::string_view message) {
    ++_consequences;
    Engine::Log::Warning(Line(file, field, message));
  }
  // Content that loads but will not play as meant; kept as authored and not counted as a fault.
  void Warn(std::string_view file, std::string_view field, std::string_view message) {
    Engine::Log::Warning(Line(file, field, message));
  }
  // Grows with every line said, faults and consequences alike.
  int Marks() const { return _count + _consequences; }

  void LeaveOut(const std::string& file) { _leftOut.insert(file); }
  void NoteMissingFolder(const std::string& kind) { _missingFolders.insert(kind); }
  // True when no folder of `kinds` exists. Said once, at the first name looked up in them, unless one of
  // them was said already; the names themselves are not said, nor are the lists they leave empty.
  bool FolderMissing(std::initializer_list<std::string_view> kinds) {
    bool said = false;
    for (std::string_view kind : kinds) {
      if (!_missingFolders.contains(kind)) return false;
      said = said || _saidMissing.contains(kind);
    }
    if (!said) {
      _saidMissing.emplace(*kinds.begin());
      Report(std::string(*kinds.begin()) + "/", "", "missing from " + folder);
    }
    return true;
  }
  bool MissingFolderSaid(std::string_view kind) const { return _saidMissing.contains(kind); }
  // "kind/name.json" when a file of one of `kinds` by that name was read and left out, else empty.
  std::string LeftOut(std::string_view name, std::initializer_list<std::string_view> kinds) const {
    for (std::string_view kind : kinds) {
      std::string file = std::string(kind) + "/" + std::string(name) + ".json";
      if (_leftOut.contains(file)) return file;
    }
    return {};
  }

  const std::string folder;

 private:
  static std::string Line(std::string_view file, std::string_view field, std::string_view message) {
    std::string line(file);
    if (!field.empty()) line += ": " + std::string(field);
    return line + ": " + std::string(message);
  }

  int& _count;
  int _consequences = 0;
  std::set<std::string> _leftOut;
  std::set<std::string, std::less<>> _missingFolders, _saidMissing;
};

// One file of the load: its readers report under its name.
class File {
 public:
  File(Loading& load, std::string name)
      : load(load), name(std::move(name)), report([this](std::string_view field, std::string_view message) {
          this->load.Report(this->name, field, message);
        }) {}
  File(const File&) = delete;

  void Consequence(const Reader& r, std::string_view key, std::string_view message) {
    load.Consequence(name, r.Path(key), message);
  }
  // A list left empty: a fault of its own, or only the consequence of the faults said of its entries.
  void ExpectNotEmpty(bool entryFaults, const Reader& r, std::string_view key, std::string_view expected) {
    if (entryFaults)
      Consequence(r, key, std::string(expected) + "; every entry was left out (see above)");
    else
      r.Fault(key, expected);
  }

  Loading& load;
  const std::string name;
  const Reader::Report report;
};

void Vector2(Reader& r, const char* key, Engine::Vector2& out) {
  const Json* v = r.Find(key);
  if (!v) return;
  auto number = [](const Json& n) { return n.is_number() && std::abs(n.get<double>()) <= FLT_MAX; };
  if (!v->is_array() || v->size() != 2 || !number((*v)[0]) || !number((*v)[1]))
    return r.Fault(key, "expected two numbers [x, y]");
  out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
}

void Stats(Reader& r, const char* key, Ossikern::CharacterStats& out) {
  std::optional<Reader> s = r.Object(key);
  if (!s) return;
  s->Field("maxHealth", out.maxHealth);
  s->Field("damage", out.damage);
  s->Field("defense", out.defense);
  s->Field("critical", out.critical);
  s->Field("dodge", out.dodge);
  s->Field("luck", out.luck);
  s->Field("pierce", out.pierce);
  s->Field("health", out.health);
  s->Field("armor", out.armor);
  s->Field("attackSpeed", out.attackSpeed);
  s->Finish();
}

void Curve(Reader& r, const char* key, Engine::Curve& out) {
  r.ForEach(key, [&out](Reader& k) {
    Engine::Keyframe key;
    k.Field("time", key.time);
    k.Field("value", key.value);
    k.Field("inTangent", key.inTangent);
    k.Field("outTangent", key.outTangent);
    k.Finish();
    out.AddKey(key);
  });
}

// A registered id, empty when the text is empty; none when the value was reported.
std::optional<std::string> Id(Reader& r, const char* key, std::string_view kind,
                              bool (*known)(std::string_view)) {
  const Json* v = r.Find(key);
  if (!v) return std::string();
  if (!v->is_string()) {
    r.Fault(key, "expected a " + std::string(kind) + " id");
    return std::nullopt;
  }
  std::string id = v->get<std::string>();
  if (!id.empty() && !known(id)) {
    r.Fault(key, "unknown " + std::string(kind) + " '" + id + "'");
    return std::nullopt;
  }
  return id;
}

// False when the value was reported; `out` keeps its value then and when the key is missing.
template <class T>
bool Template(Reader& r, const char* key, TemplateRef<T>& out) {
  std::optional<std::string> id = Id(r, key, "template", &TemplateRegistry::IsRegistered);
  if (id && !id->empty()) out.id = *id;
  return id.has_value();
}

// A template that the asset cannot do without; reported once, whether missing, empty or broken.
template <class T>
bool RequiredTemplate(Reader& r, const char* key, TemplateRef<T>& out, std::string_view expected) {
  if (Template(r, key, out) && !out) r.Fault(key, expected);
  return static_cast<bool>(out);
}

void Sprite(Reader& r, const char* key, SpriteRef& out) {
  std::optional<std::string> id = Id(r, key, "picture", &TemplateRegistry::IsSpriteRegistered);
  if (id && !id->empty()) out.id = *id;
}

// An asset named by `v`, looked up in each map in turn (the first that holds the name wins); a name whose
// file was left out says so instead of calling the name unknown.
template <class T>
std::shared_ptr<const T> Resolve(File& f, Reader& r, std::string_view field, const Json& v,
                                 const AssetMap<T>& map, std::initializer_list<std::string_view> kinds,
                                 std::string_view kind) {
  if (!v.is_string()) {
    r.Fault(field, "expected a " + std::string(kind) + " name");
    return nullptr;
  }
  const std::string name = v.get<std::string>();
  if (auto it = map.find(name); it != map.end()) return it->second;
  if (f.load.FolderMissing(kinds)) return nullptr;
  if (std::string file = f.load.LeftOut(name, kinds); !file.empty())
    f.Consequence(r, field, "left out: see " + file);
  else
    r.Fault(field, "unknown " + std::string(kind) + " '" + name + "'");
  return nullptr;
}

template <class T>
void Asset(File& f, Reader& r, const char* key, const AssetMap<T>& map,
           std::initializer_list<std::string_view> kinds, std::shared_ptr<const T>& out,
           std::string_view kind) {
  const Json* v = r.Find(key);
  if (!v) return;
  if (std::shared_ptr<const T> found = Resolve(f, r, key, *v, map, kinds, kind)) out = found;
}

template <class T>
void AssetList(File& f, Reader& r, const char* key, const AssetMap<T>& map, std::string_view folder,
               std::vector<std::shared_ptr<const T>>& out, std::string_view kind) {
  const Json* v = r.Find(key);
  if (!v) return;
  if (!v->is_array()) return r.Fault(key, "expected a list of " + std::string(kind) + " names");
  out.clear();
  for (size_t i = 0; i < v->size(); ++i)
    if (auto found =
            Resolve(f, r, std::string(key) + "[" + std::to_string(i) + "]", (*v)[i], map, {folder}, kind))
      out.push_back(found);
}

// The parsed object of a file, none (reported) when it cannot be read, is not JSON or not an object.
std::optional<Json> ReadObject(Loading& load, const std::string& file) {
  try {
    Json json = Ossikern::ParseJson(Engine::Files::ReadAllText(Engine::Files::Combine({load.folder, file})));
    if (json.is_object()) return json;
    load.Report(file, "", "expected a JSON object");
  } catch (const Engine::FileError& e) {
    load.Report(file, "", std::string("cannot be read (") + e.what() + ")");
  } catch (const Ossikern::JsonFault& e) {
    load.Report(file, "", e.what());
  } catch (const Json::exception& e) {
    load.Report(file, "", std::string("not valid JSON (") + e.what() + ")");
  }
  return std::nullopt;
}

// Why `path` cannot be read as a file, empty when it can (a link to a file included): folders, devices and
// pipes are never opened.
std::string NotAFile(const std::string& path) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  switch (status.type()) {
    case std::filesystem::file_type::regular:
      return {};
    case std::filesystem::file_type::not_found:
      return "expected a file, found a link that leads nowhere";
    case std::filesystem::file_type::directory:
      return "expected a file, found a folder";
    case std::filesystem::file_type::block:
    case std::filesystem::file_type::character:
      return "expected a file, found a device";
    case std::filesystem::file_type::fifo:
      return "expected a file, found a pipe";
    default:
      return ec ? "cannot be read (" + ec.message() + ")" : "expected a file";
  }
}

// "kind/name.json" of every JSON file of a subfolder, by name. Entries that are no file are reported and
// left out, so that what names them says where to look.
std::vector<std::string> FilesOf(Loading& load, const std::string& kind) {
  std::vector<std::string> names, files;
  const std::string folder = Engine::Files::Combine({load.folder, kind});
  if (!Engine::Files::DirectoryExists(folder)) load.NoteMissingFolder(kind);
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == ".json") names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    const std::string file = kind + "/" + name;
    if (std::string why = NotAFile(Engine::Files::Combine({folder, name})); !why.empty()) {
      load.Report(file, "", why);
      load.LeaveOut(file);
    } else {
      files.push_back(file);
    }
  }
  return files;
}

std::string NameOf(const std::string& file) {
  return std::filesystem::path(file).stem().string();
}

// Reads every file of a kind into its map; `read` returns false for an asset that cannot be used, which
// is left out (its file remembered, so references to it can say why they fail).
template <class T>
void LoadKind(Loading& load, const std::string& kind, AssetMap<T>& into,
              const std::function<bool(File&, Reader&, T&)>& read) {
  for (const std::string& file : FilesOf(load, kind)) {
    std::optional<Json> json = ReadObject(load, file);
    if (!json) {
      load.LeaveOut(file);
      continue;
    }
    auto asset = std::make_shared<T>();
    asset->name = NameOf(file);
    File f(load, file);
    Reader r(*json, f.report);
    const bool usable = read(f, r, *asset);
    r.Finish();
    if (usable)
      into[asset->name] = asset;
    else
      load.LeaveOut(file);
  }
}

void ReadItem(Reader& r, ItemAsset& item) {
  r.Field("id", item.id);
  if (item.id.empty()) item.id = item.name;
  Sprite(r, "icon", item.icon);
}

// Reads the buff stats' fields by their one list; templates and stat blocks by their own readers.
struct BuffStatsReader {
  Reader& r;
  template <class T>
  void Field(const char* key, T& out) {
    r.Field(key, out);
  }
  void Field(const char* key, TemplateRef<Projectile>& out) { Template(r, key, out); }
  void Field(const char* key, Ossikern::CharacterStats& out) { Stats(r, key, out); }
  template <class T>
  void Summed(const char* key, T& out) {
    Field(key, out);
  }
};

void ReadBuffStats(Reader& r, CharacterController::BuffStats& b) {
  BuffStatsReader reader{r};
  CharacterController::BuffStats::Fields(reader, b);
  r.Finish();
}

void ReadRewards(File& f, Reader& r, const char* key, const ContentLibrary& lib,
                 std::vector<Ossikern::Count<std::shared_ptr<const ItemAsset>>>& out) {
  if (!r.Has(key)) return;
  // A reward names a plain item first, else a hero or a charm.
  AssetMap<ItemAsset> kinds(lib.items.begin(), lib.items.end());
  for (const auto& [name, hero] : lib.heroes) kinds.emplace(name, hero);
  for (const auto& [name, charm] : lib.charms) kinds.emplace(name, charm);
  out.clear();
  r.ForEach(key, [&f, &kinds, &out](Reader& e) {
    Ossikern::Count<std::shared_ptr<const ItemAsset>> reward;
    e.Field("count", reward.count, 0);
    if (!e.Has("item"))
      e.Fault("item", "expected an item name");
    else
      Asset<ItemAsset>(f, e, "item", kinds, {"items", "heroes", "charms"}, reward.element, "item");
    e.Finish();
    if (reward.element) out.push_back(reward);
  });
}

// False for a stage that cannot be played; the rest of a stage without a known type is not examined.
bool ReadStage(File& f, Reader& r, const ContentLibrary& lib, LevelSettings::StageSettings& stage) {
  const Json* typeName = r.Find("stageType");
  const std::string type = typeName && typeName->is_string() ? typeName->get<std::string>() : "";
  static const LevelSettings::StageTypes kTypes[] = {
      LevelSettings::StageTypes::None, LevelSettings::StageTypes::Encounter, LevelSettings::StageTypes::Rest,
      LevelSettings::StageTypes::Chest, LevelSettings::StageTypes::SpinningWheel};
  auto found =
      std::find_if(std::begin(kTypes), std::end(kTypes), [&type](auto t) { return type == ToString(t); });
  if (found == std::end(kTypes)) {
    r.Fault("stageType", "expected one of None, Encounter, Rest, Chest, SpinningWheel");
    return false;
  }
  stage.stageType = *found;
  // No stage state of these kinds calls for the next stage.
  if (stage.stageType == LevelSettings::StageTypes::None ||
      stage.stageType == LevelSettings::StageTypes::SpinningWheel)
    f.load.Warn(f.name, r.Path("stageType"),
                type + ": nothing moves on from such a stage, so a level that reaches it never ends");
  // An encounter that is no object is reported as such; its missing spawns only follow from that.
  const Json* encounter = r.Find("encounter");
  bool spawnFaults = encounter && !encounter->is_object();
  if (std::optional<Reader> e = r.Object("encounter")) {
    e->Field("isElite", stage.encounter.isElite);
    const int before = f.load.Marks();
    if (std::optional<Reader> wave = e->Object("wave")) {
      wave->ForEach("spawns", [&stage](Reader& s) {
        WaveSettings::SpawnInfo spawn;
        s.Field("time", spawn.time);
        const bool fighter =
            RequiredTemplate(s, "character", spawn.character, "expected a fighter template id");
        s.Finish();
        if (fighter) stage.encounter.wave.spawns.push_back(spawn);
      });
      wave->Finish();
    }
    spawnFaults = f.load.Marks() > before;
    e->Field("overrideSlotItems", stage.encounter.overrideSlotItems);
    AssetList(f, *e, "slotItems", lib.slotItems, "slot_items", stage.encounter.slotItems, "slot item");
    e->Finish();
  }
  if (std::optional<Reader> c = r.Object("chest")) {
    c->Field("overrideRewards", stage.chest.overrideRewards);
    ReadRewards(f, *c, "rewards", lib, stage.chest.rewards);
    c->Finish();
  }
  r.Finish();
  if (stage.IsEncounter() && stage.encounter.wave.spawns.empty()) {
    f.ExpectNotEmpty(spawnFaults, r, "encounter.wave.spawns", "expected at least one spawn for an encounter");
    return false;
  }
  return true;
}

void ReadSounds(Reader& r, GameSettings::SoundSettings& s) {
  Template(r, "clickSound", s.clickSound);
  Template(r, "equipSound", s.equipSound);
  Template(r, "buySound", s.buySound);
  Template(r, "upgradeSound", s.upgradeSound);
  Template(r, "chestOpen", s.chestOpen);
  Template(r, "dropReady", s.dropReady);
  Template(r, "drop", s.drop);
  Template(r, "dropItemInSlot", s.dropItemInSlot);
  Template(r, "pinHit", s.pinHit);
  Template(r, "slotHit", s.slotHit);
  Template(r, "hit", s.hit);
  Template(r, "bowShot", s.bowShot);
  Template(r, "criticalHit", s.criticalHit);
  Template(r, "menuMusic", s.menuMusic);
  Template(r, "levelMusic", s.levelMusic);
  r.Finish();
}

// Drops later entries whose player-file key an earlier one already uses.
template <class T>
void DropDuplicateIds(Reader& r, const char* key, std::vector<std::shared_ptr<const T>>& list) {
  std::set<std::string> seen;
  std::erase_if(list, [&](const std::shared_ptr<const T>& a) {
    if (seen.insert(a->id).second) return false;
    r.Fault(key, "'" + a->name + "' repeats the id '" + a->id + "'");
    return true;
  });
}

void ReadSettings(File& f, Reader& r, const ContentLibrary& lib, GameSettings& s) {
  Curve(r, "hitCurve", s.hitCurve);
  r.Field("characterCheckLayerMask", s.characterCheckLayerMask);
  int before = f.load.Marks();
  AssetList(f, r, "heroes", lib.heroes, "heroes", s.heroes, "hero");
  DropDuplicateIds(r, "heroes", s.heroes);
  if (s.heroes.empty() && !f.load.MissingFolderSaid("heroes"))
    f.ExpectNotEmpty(f.load.Marks() > before, r, "heroes", "expected at least one hero");
  AssetList(f, r, "charms", lib.charms, "charms", s.charms, "charm");
  DropDuplicateIds(r, "charms", s.charms);
  before = f.load.Marks();
  AssetList(f, r, "levels", lib.levels, "levels", s.levels, "level");
  if (s.levels.empty() && !f.load.MissingFolderSaid("levels"))
    f.ExpectNotEmpty(f.load.Marks() > before, r, "levels", "expected at least one level");
  ReadRewards(f, r, "defaultChestRewards", lib, s.defaultChestRewards);
  r.Field("levelWinDefaultExtraCoins", s.levelWinDefaultExtraCoins, 0);
  r.Field("levelFailedDefaultExtraCoins", s.levelFailedDefaultExtraCoins, 0);
  Template(r, "vampireItemTemplate", s.vampireItemTemplate);
  Template(r, "armorItemTemplate", s.armorItemTemplate);
  Template(r, "freezeItemTemplate", s.freezeItemTemplate);
  Asset<ItemAsset>(f, r, "coinItem", lib.items, {"items"}, s.coinItem, "item");
  Asset<ItemAsset>(f, r, "gemItem", lib.items, {"items"}, s.gemItem, "item");
  r.Field("defaultStageTransitionWidth", s.defaultStageTransitionWidth);
  r.Field("numCoinsOnPinHit", s.numCoinsOnPinHit, 0);
  r.Field("numCoinsOnHit", s.numCoinsOnHit, 0);
  r.Field("numCoinsOnKill", s.numCoinsOnKill, 0);
  if (std::optional<Reader> u = r.Object("heroUpgradeSettings")) {
    u->Field("baseCostCoins", s.heroUpgradeSettings.baseCostCoins, 0);
    u->Field("costMultiplierPerLevel", s.heroUpgradeSettings.costMultiplierPerLevel);
    u->Field("statsMultiplierPerLevel", s.heroUpgradeSettings.statsMultiplierPerLevel);
    u->Field("maxLevel", s.heroUpgradeSettings.maxLevel, 0);
    u->Finish();
  }
  AssetList(f, r, "allSlotItems", lib.slotItems, "slot_items", s.allSlotItems, "slot item");
  Template(r, "hitEffect", s.hitEffect);
  Template(r, "lightningEffect", s.lightningEffect);
  if (std::optional<Reader> sounds = r.Object("soundSettings")) ReadSounds(*sounds, s.soundSettings);
  r.Finish();
}

}  // namespace

ContentLibrary ContentLoader::Load(const std::string& folder) {
  ContentLibrary lib;
  Loading load(folder, lib.errors);

  LoadKind<ItemAsset>(load, "items", lib.items, [](File&, Reader& r, ItemAsset& item) {
    ReadItem(r, item);
    return true;
  });

  LoadKind<SlotItemAsset>(load, "slot_items", lib.slotItems, [](File&, Reader& r, SlotItemAsset& s) {
    Sprite(r, "icon", s.icon);
    Template(r, "slotSelectItemButtonTemplate", s.slotSelectItemButtonTemplate);
    const bool usable =
        RequiredTemplate(r, "slotItemTemplate", s.slotItemTemplate, "expected a slot item template id");
    r.Field("label", s.label);
    r.Field("description", s.description);
    r.Field("notes", s._notes);
    r.Field("numFreeze", s.numFreeze);
    r.Field("numLightning", s.numLightning);
    r.Field("coins", s.coins);
    r.Field("applyCharacterBuff", s.applyCharacterBuff);
    if (std::optional<Reader> b = r.Object("buffStats")) ReadBuffStats(*b, s.buffStats);
    return usable;
  });

  LoadKind<HeroAsset>(load, "heroes", lib.heroes, [](File&, Reader& r, HeroAsset& h) {
    ReadItem(r, h);
    r.Field("heroName", h.heroName);
    const bool usable = RequiredTemplate(r, "template", h.heroTemplate, "expected a fighter template id");
    r.Field("gemsCost", h.gemsCost, 0);
    r.Field("unlockLevel", h.unlockLevel, 0);
    r.Field("unlockDay", h.unlockDay, 0);
    return usable;
  });

  LoadKind<Charm::CharmAsset>(load, "charms", lib.charms, [&lib](File& f, Reader& r, Charm::CharmAsset& c) {
    ReadItem(r, c);
    r.Field("label", c.label);
    r.Field("description", c.description);
    r.Field("coinsCost", c.coinsCost, 0);
    r.Field("notes", c._notes);
    r.Field("unlockLevel", c.unlockLevel, 0);
    r.Field("unlockDay", c.unlockDay, 0);
    Stats(r, "playerStatsMultiplier", c.playerStatsMultiplier);
    r.Field("applyBuff", c.applyBuff);
    // A buff that is no object, or a named one that failed, is reported where it fails.
    const Json* buff = r.Find("playerBuff");
    bool buffNamed = buff && !buff->is_object();
    if (std::optional<Reader> b = r.Object("playerBuff")) {
      std::shared_ptr<const SlotItemAsset> asset;
      buffNamed = b->Has("asset");
      Asset<SlotItemAsset>(f, *b, "asset", lib.slotItems, {"slot_items"}, asset, "slot item");
      c.playerBuff = std::make_shared<CharacterController::BuffInfo>(asset);
      int stacks = 1;
      b->Field("numStacks", stacks, 1);
      c.playerBuff->SetNumStacks(stacks);
      b->Finish();
    }
    if (c.applyBuff && !(c.playerBuff && c.playerBuff->asset)) {
      if (!buffNamed) r.Fault("playerBuff.asset", "expected a slot item name when applyBuff is set");
      c.applyBuff = false;
    }
    r.Field("playerFoodHealthMultiplier", c.playerFoodHealthMultiplier);
    r.Field("playerRestHealPercentage", c.playerRestHealPercentage);
    r.Field("attack", c.attack);
    Vector2(r, "attackRate", c.attackRate);
    const bool projectileRead = Template(r, "projectileTemplate", c.projectileTemplate);
    if (c.attack && !c.projectileTemplate) {
      if (projectileRead)
        r.Fault("projectileTemplate", "expected a projectile template id when attack is set");
      c.attack = false;
    }
    return true;
  });

  LoadKind<LevelAsset>(load, "levels", lib.levels, [&lib](File& f, Reader& r, LevelAsset& l) {
    r.Field("levelName", l.levelName);
    Template(r, "previewTemplate", l.previewTemplate);
    Template(r, "environmentTemplate", l.environmentTemplate);
    const int before = f.load.Marks();
    if (std::optional<Reader> s = r.Object("levelSettings")) {
      s->ForEach("stages", [&f, &lib, &l](Reader& stage) {
        LevelSettings::StageSettings settings;
        if (ReadStage(f, stage, lib, settings)) l.levelSettings.stages.push_back(settings);
      });
      const bool stageFaults = f.load.Marks() > before;
      s->Field("overrideSlotItems", l.levelSettings.overrideSlotItems);
      AssetList(f, *s, "slotItems", lib.slotItems, "slot_items", l.levelSettings.slotItems, "slot item");
      s->Field("enemyMultiplier", l.levelSettings.enemyMultiplier);
      s->Finish();
      if (l.levelSettings.stages.empty())
        f.ExpectNotEmpty(stageFaults, *s, "stages", "expected at least one stage");
    } else {
      f.ExpectNotEmpty(f.load.Marks() > before, r, "levelSettings.stages", "expected at least one stage");
    }
    return !l.levelSettings.stages.empty();
  });

  const std::string settingsFile = "settings.json";
  lib.settings->name = NameOf(settingsFile);
  const std::string settingsPath = Engine::Files::Combine({folder, settingsFile});
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(settingsPath, ec))) {
    load.Report(settingsFile, "", "missing from " + folder);
  } else if (std::string why = NotAFile(settingsPath); !why.empty()) {
    load.Report(settingsFile, "", why);
  } else if (std::optional<Json> json = ReadObject(load, settingsFile)) {
    File f(load, settingsFile);
    Reader r(*json, f.report);
    ReadSettings(f, r, lib, *lib.settings->settings);
  }
  return lib;
}

}  // namespace Quorvel::Tamberlo
