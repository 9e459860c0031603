/*
 * Splits the costly part of a level's start into small steps that run behind the loading view.
 * PrepareNextLevel gathers the ids of templates and pictures and asks for each; PrepareLevelCopies
 * works out how many copies the level needs and asks for them as deferred steps. Both read the
 * level from the GameManager and leave without asking for anything if the level or the settings
 * are absent. A deferred step can run after its caller has returned, so it carries ids and counts
 * by value and objects as Ref, which it tests again on its turn.
 */
#include "content/level/level_preparation.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "content/boot.h"
#include "content/fighters/fighter_templates.h"
#include "engine/core/object.h"
#include "ossikern/pool/pool_manager.h"
#include "ossikern/sound/sound_manager.h"
#include "tamberlo/assets/game_settings.h"
#include "tamberlo/assets/hero_asset.h"
#include "tamberlo/assets/slot_item_asset.h"
#include "tamberlo/board/veskel_slot_item.h"
#include "tamberlo/charm/charm_asset.h"
#include "tamberlo/flow/game_manager.h"
#include "tamberlo/level/data/level_asset.h"
#include "tamberlo/level/level_controller.h"
#include "tamberlo/level/stages/level_chest_state.h"
#include "tamberlo/progress/game_data.h"

namespace Quorvel::Tamberlo::Content {

namespace {

// Templates and pictures, each once, in the order first asked for.
struct Wanted {
  // The flag takes part in the comparison, so one string can be asked for both as a template and
  // as a picture.
  struct Id {
    bool sprite;
    std::string id;
    bool operator==(const Id&) const = default;
  };
  std::vector<Id> ids;
  void Template(const std::string& id) { Add({false, id}); }
  void Sprite(const std::string& id) { Add({true, id}); }
  void Add(Id id) {
    // A repeated id keeps its first place, so the callers' order decides what is asked for
    // earliest. An empty id, from a field left unset, is dropped.
    if (!id.id.empty() && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(std::move(id));
  }
};

// Keeps an item's card, icon and placed form next to each other in the order; null entries in the
// list are skipped.
void SlotItems(Wanted& wanted, const std::vector<std::shared_ptr<const SlotItemAsset>>& items) {
  for (const auto& item : items) {
    if (!item) continue;
    wanted.Template(item->slotSelectItemButtonTemplate.id);
    wanted.Sprite(item->icon.id);
    wanted.Template(item->slotItemTemplate.id);
  }
}

// Copies in each pool: a little above what the shipped levels take at their busiest as the scripted player
// plays them (the bars follow the level's largest wave).
constexpr int kCoinPopups = 32;
constexpr int kBalls = 6;
constexpr int kEach = 4;       // of a shot, an effect, a token or a sound
constexpr int kBuffIcons = 6;  // the hero panel's

void Fill(Ossikern::PoolManager& pool, Engine::SceneObject* poolTemplate, int count) {
  if (!poolTemplate) return;
  PrepareWhileLoading([pool = Engine::Ref<Ossikern::PoolManager>(&pool),
                       poolTemplate = Engine::Ref<Engine::SceneObject>(poolTemplate), count] {
    if (pool && poolTemplate) pool->Prepare(poolTemplate, count);
  });
}

// By template id, built when its turn comes.
void FillById(Ossikern::PoolManager& pool, const std::string& id, int count) {
  if (id.empty()) return;
  // Registration is tested on the step's turn, not when the step is queued; an id without a
  // template makes no copies.
  PrepareWhileLoading([pool = Engine::Ref<Ossikern::PoolManager>(&pool), id, count] {
    if (pool && TemplateRegistry::IsRegistered(id)) pool->Prepare(TemplateRegistry::Get(id), count);
  });
}

}  // namespace

// The controller must already have its pool, as a null pool ends the call. Its item choice and
// chest state are read only inside the deferred steps.
void PrepareLevelCopies(LevelController& host, Engine::SceneObject* coinPopup,
                        Engine::SceneObject* overHeadBar, Engine::SceneObject* ball) {
  const GameManager* manager = GameManager::Instance();
  const GameSettings* settings = GameSettings::Instance();
  const std::shared_ptr<const LevelAsset> level = manager ? manager->GetNextLevelAsset() : nullptr;
  Ossikern::PoolManager* pool = host.PoolManager();
  if (!settings || !level || !pool) return;
  const LevelSettings& stages = level->levelSettings;

  size_t largestWave = 0;
  std::vector<std::pair<std::string, int>> monsters;  // and their spawns over the level
  std::vector<std::string> shots, tokens;
  auto add = [](std::vector<std::string>& ids, std::string id) {
    if (!id.empty() && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(std::move(id));
  };
  // Spawns are summed over all stages, while the wave size is a maximum. Waves of A, A, B and then
  // A give three copies of A and one of B, with a largest wave of 3.
  for (const LevelSettings::StageSettings& stage : stages.stages) {
    largestWave = std::max(largestWave, stage.encounter.wave.spawns.size());
    for (const WaveSettings::SpawnInfo& spawn : stage.encounter.wave.spawns) {
      const std::string& id = spawn.character.id;
      auto it = std::find_if(monsters.begin(), monsters.end(), [&](const auto& m) { return m.first == id; });
      if (it == monsters.end())
        monsters.emplace_back(id, 1);
      else
        ++it->second;
      // A null result means that this fighter has no shot to pool.
      if (const char* shot = ShotTemplateOf(id)) add(shots, shot);
    }
  }
  if (const GameData::HeroPtr hero = GameData::ActiveHero())
    if (const char* shot = ShotTemplateOf(hero->heroTemplate.id)) add(shots, shot);
  if (const GameData::CharmPtr charm = GameData::ActiveCharm()) add(shots, charm->projectileTemplate.id);
  // The items the choices may offer: their cards, the item dragged and placed, and the tokens it releases.
  std::vector<std::string> cards, items;
  // The same item may stand in the settings' list, the level's and a stage's. Since add keeps one
  // of each id, a repeat does not multiply the copies made later.
  auto offered = [&](const std::vector<std::shared_ptr<const SlotItemAsset>>& list) {
    for (const auto& item : list) {
      if (!item) continue;
      add(cards, item->slotSelectItemButtonTemplate.id);
      add(items, item->slotItemTemplate.id);
      // The token's id is stored on the item's template, so the template is fetched here at once
      // and not in a deferred step.
      if (TemplateRegistry::IsRegistered(item->slotItemTemplate.id))
        if (const VeskelSlotItem* slotItem = item->slotItemTemplate.Get())
          add(tokens, slotItem->data.spawnItem.id);
    }
  };
  offered(settings->allSlotItems);
  offered(stages.slotItems);
  for (const LevelSettings::StageSettings& stage : stages.stages) offered(stage.encounter.slotItems);
  for (const std::string* id :
       {&settings->vampireItemTemplate.id, &settings->armorItemTemplate.id, &settings->freezeItemTemplate.id})
    add(tokens, *id);

  // Each encounter opens the item choice.
  const auto encounters =
      std::count_if(stages.stages.begin(), stages.stages.end(),
                    [](const LevelSettings::StageSettings& s) { return s.IsEncounter(); });
  // Each opening gets copies of its own. With 3 encounters and a row of 4 cards, that is 12 copies
  // of a card's template, enough even for rows that show one template in every place, and 6 of an
  // item's.
  auto prepareChoice = [&](const std::string& id, bool card) {
    if (!TemplateRegistry::IsRegistered(id)) return;
    PrepareWhileLoading([host = Engine::Ref<LevelController>(&host), id, card, encounters] {
      SelectItemController* choice = host ? host->SelectItemController() : nullptr;
      if (!choice) return;
      // Cards: the row's; items: the one dragged and the one placed.
      const auto perOpening = card ? static_cast<long>(choice->buttons.size()) : 2L;
      choice->PrepareCopies(*TemplateRegistry::Get(id), static_cast<int>(encounters * perOpening));
    });
  };
  for (const std::string& id : cards) prepareChoice(id, true);
  for (const std::string& id : items) prepareChoice(id, false);

  // The hero panel's buff icons, and the chest's reward entries for each chest stage.
  const auto chests = std::count_if(stages.stages.begin(), stages.stages.end(),
                                    [](const LevelSettings::StageSettings& s) { return s.IsChest(); });
  // The chest state is read inside the step because BuildLevelScene assigns it after calling
  // PrepareLevelCopies; read out here, it would still be unset and no reward entries would be
  // made.
  PrepareWhileLoading([host = Engine::Ref<LevelController>(&host), chests] {
    if (!host) return;
    host->PrepareBuffIcons(kBuffIcons);
    if (const auto* chest = dynamic_cast<const LevelChestState*>(host->chestState.Get()))
      if (RewardView* view = chest->rewardView.Get()) view->PrepareEntries(static_cast<int>(chests));
  });

  for (auto& [id, count] : monsters) {
    if (!TemplateRegistry::IsRegistered(id)) continue;  // the wave reports it when it spawns
    // Monsters are made through the controller, one for each spawn of the level, and not through
    // the pool like the shots and effects below.
    PrepareWhileLoading([host = Engine::Ref<LevelController>(&host), id, count] {
      if (host) host->PrepareEnemies(TemplateRef<CharacterController>{id}, count);
    });
  }
  Fill(*pool, coinPopup, kCoinPopups);
  // One bar for each fighter of the largest wave and one more: a wave of 3 gives 4, and a level
  // without spawns still gets 1.
  Fill(*pool, overHeadBar, static_cast<int>(largestWave) + 1);
  Fill(*pool, ball, kBalls);
  for (const std::string& id : shots) FillById(*pool, id, kEach);
  FillById(*pool, settings->hitEffect.id, kEach);
  FillById(*pool, settings->lightningEffect.id, kEach);
  for (const std::string& id : tokens) FillById(*pool, id, kEach);
  // The sound pools live as long as the game: filled once, they stay full.
  const auto* soundManager = Engine::FindObjectOfType<Ossikern::SoundManager>();
  // Without a sound manager, or without its pool, only the sounds are left out. The level's music
  // is not in this list: PrepareNextLevel asks for its template, and no copies are pooled here.
  if (Ossikern::PoolManager* sounds = soundManager ? soundManager->GetPoolManager() : nullptr) {
    const GameSettings::SoundSettings& s = settings->soundSettings;
    for (const auto* sound : {&s.clickSound, &s.dropReady, &s.drop, &s.dropItemInSlot, &s.pinHit, &s.slotHit,
                              &s.hit, &s.bowShot, &s.criticalHit, &s.chestOpen})
      FillById(*sounds, sound->id, kEach);
  }
}

// Asks only for the templates and pictures themselves; the number of copies is left to
// PrepareLevelCopies. The order of the calls on wanted is the order of the requests, so moving a
// line changes what is ready first.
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
  // The encounters' own items go ahead of the level's and the shared list, whose repeats are then
  // dropped.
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

  // The strings are moved out, so wanted must not be read after this loop.
  for (Wanted::Id& id : wanted.ids) {
    if (id.sprite)
      PrepareSprite(std::move(id.id));
    else
      PrepareTemplate(std::move(id.id));
  }
}

}  // namespace Quorvel::Tamberlo::Content
