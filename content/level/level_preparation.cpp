#include "content/level/level_preparation.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "content/boot.h"
#include "tamberlo/assets/game_settings.h"
#include "tamberlo/assets/hero_asset.h"
#include "tamberlo/assets/slot_item_asset.h"
#include "tamberlo/charm/charm_asset.h"
#include "tamberlo/flow/game_manager.h"
#include "tamberlo/level/data/level_asset.h"
#include "tamberlo/progress/game_data.h"

namespace Quorvel::Tamberlo::Content {

namespace {

// Templates and pictures, each once, in the order first asked for.
struct Wanted {
  struct Id {
    bool sprite;
    std::string id;
    bool operator==(const Id&) const = default;
  };
  std::vector<Id> ids;
  void Template(const std::string& id) { Add({false, id}); }
  void Sprite(const std::string& id) { Add({true, id}); }
  void Add(Id id) {
    if (!id.id.empty() && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(std::move(id));
  }
};

void SlotItems(Wanted& wanted, const std::vector<std::shared_ptr<const SlotItemAsset>>& items) {
  for (const auto& item : items) {
    if (!item) continue;
    wanted.Template(item->slotSelectItemButtonTemplate.id);
    wanted.Sprite(item->icon.id);
    wanted.Template(item->slotItemTemplate.id);
  }
}

}  // namespace

void PrepareNextLevel() {
  const GameManager* manager = GameManager::Instance();
  const GameSettings* settings = GameSettings::Instance();
  const std::shared_ptr<const LevelAsset> level = manager ? manager->GetNextLevelAsset() : nullptr;
  if (!settings || !level) return;

  // The level's start copies the scenery, the hero and a strike (into the pool) in one frame: the longest.
  Wanted wanted;
  wanted.Template(level->environmentTemplate.id);
  wanted.Template(settings->lightningEffect.id);
  if (const GameData::HeroPtr hero = GameData::ActiveHero()) wanted.Template(hero->heroTemplate.id);
  // The first encounter's offer, then its fighters, hits and tokens.
  const LevelSettings& stages = level->levelSettings;
  for (const LevelSettings::StageSettings& stage : stages.stages)
    if (stage.IsEncounter()) SlotItems(wanted, stage.encounter.slotItems);
  SlotItems(wanted, stages.slotItems);
  SlotItems(wanted, settings->allSlotItems);
  for (const LevelSettings::StageSettings& stage : stages.stages)
    for (const WaveSettings::SpawnInfo& spawn : stage.encounter.wave.spawns)
      wanted.Template(spawn.character.id);
  wanted.Template(settings->hitEffect.id);
  if (const GameData::CharmPtr charm = GameData::ActiveCharm()) wanted.Template(charm->projectileTemplate.id);
  wanted.Template(settings->vampireItemTemplate.id);
  wanted.Template(settings->armorItemTemplate.id);
  wanted.Template(settings->freezeItemTemplate.id);
  const GameSettings::SoundSettings& s = settings->soundSettings;
  for (const auto* sound : {&s.levelMusic, &s.dropReady, &s.drop, &s.dropItemInSlot, &s.pinHit, &s.slotHit,
                            &s.hit, &s.bowShot, &s.criticalHit, &s.chestOpen})
    wanted.Template(sound->id);

  for (Wanted::Id& id : wanted.ids) {
    if (id.sprite)
      PrepareSprite(std::move(id.id));
    else
      PrepareTemplate(std::move(id.id));
  }
}

}  // namespace Quorvel::Tamberlo::Content
