#pragma once
// Loads the designer content from JSON files in a folder:
//   settings.json, items/*.json, slot_items/*.json, heroes/*.json, charms/*.json, levels/*.json
// An asset's name is its file name without ".json"; assets name each other by that name and name their
// templates and pictures by registered id (TemplateRegistry), so builders are registered before loading.
// Every fault is logged once, as an error naming the file, the field and what was expected; broken fields
// keep their defaults, and assets that cannot work (no fighter, no stages) are left out. What only follows
// from an earlier fault (a name whose file was left out) is a warning that says where to look. Unknown
// fields are faults. Nothing here throws.
#include <map>
#include <memory>
#include <string>

#include "tamberlo/assets/game_settings_asset.h"
#include "tamberlo/assets/hero_asset.h"
#include "tamberlo/assets/item_asset.h"
#include "tamberlo/assets/slot_item_asset.h"
#include "tamberlo/charm/charm_asset.h"
#include "tamberlo/level/data/level_asset.h"

namespace Quorvel::Tamberlo {

// Everything loaded, by asset name; kept for the whole run.
struct ContentLibrary {
  std::shared_ptr<GameSettingsAsset> settings = std::make_shared<GameSettingsAsset>();
  std::map<std::string, std::shared_ptr<ItemAsset>> items;
  std::map<std::string, std::shared_ptr<SlotItemAsset>> slotItems;
  std::map<std::string, std::shared_ptr<HeroAsset>> heroes;
  std::map<std::string, std::shared_ptr<Charm::CharmAsset>> charms;
  std::map<std::string, std::shared_ptr<LevelAsset>> levels;
  int errors = 0;  // faults reported while loading
};

class ContentLoader {
 public:
  ContentLoader() = delete;
  static ContentLibrary Load(const std::string& folder);
};

}  // namespace Quorvel::Tamberlo
