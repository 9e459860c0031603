/*
 * Runs a level from its start to an end state. StartLevel builds the scenery and the hero, waits
 * for the playerReady hook and calls Next, which enters the state of the following stage, or the
 * completed state after the last one. Meanwhile the fighter and ball events connected by Subscribe
 * keep the roster, the coins and the hero's panel current, and the hero's death sets the failed
 * state. EndStateIsCurrent guards the coin rewards and the moves to another state, because
 * entering an end state is what credits the run.
 */
#include "tamberlo/level/level_controller.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_tweens.h"
#include "tamberlo/assets/game_settings.h"
#include "tamberlo/assets/hero_asset.h"
#include "tamberlo/assets/sound_entry.h"
#include "tamberlo/board/ball.h"
#include "tamberlo/board/tokens/item_controller.h"
#include "tamberlo/flow/game_manager.h"
#include "tamberlo/level/choice/select_item_controller.h"
#include "tamberlo/level/level_analytics.h"
#include "tamberlo/progress/game_data.h"

namespace Quorvel::Tamberlo {

namespace {

// Ball collisions pay coins only for colliders on this layer.
constexpr int kPinLayer = 11;
constexpr float kLightFadeSeconds = 1;

template <class T>
void DeactivateAll() {
  for (T* active : Engine::FindObjectsOfType<T>()) active->Object()->SetActive(false);
}

}  // namespace

void LevelController::SetClockAndPool(Ossikern::TimeController* clock, Ossikern::PoolManager* pool) {
  timeController = clock;
  poolManager = pool;
}

void LevelController::SetSelectItemController(Tamberlo::SelectItemController* choice) {
  selectItemController = choice;
}

Tamberlo::SelectItemController* LevelController::SelectItemController() const {
  return selectItemController.Get();
}

// Only stores the colours: the light takes the day colour at the next OnEnable, and either one at
// the next SetNight.
void LevelController::SetLightColors(Engine::Color day, Engine::Color night) {
  _mainLightColorDay = day;
  _mainLightColorNight = night;
}

void LevelController::SetCoins(int coins) {
  _coins = coins;
  if (Engine::Text* label = coinsText.Get()) label->text = std::to_string(coins);
  // A scene that sets no summon cost gets an empty gauge instead of a division by zero.
  const int cost = SummonCost();
  // The fill is not capped at 1, and its whole part is the number of summons: 250 coins at a cost
  // of 100 give a fill of 2.5 and 2 summons.
  _summonFill = cost > 0 ? static_cast<float>(coins) / static_cast<float>(cost) : 0;
  _numSummonsAvailable = static_cast<int>(std::floor(_summonFill));
}

void LevelController::OnEnable() {
  mainCamera = Engine::Camera::Main();
  LevelControllerBase::OnEnable();  // the hooks the scene did not set
  // Must come before StartLevel makes the hero, or the hero's enable would not reach the roster
  // and it would get no bar.
  Subscribe(true);
  SetCoins(0);
  // Next adds one before it enters a stage, so the first stage gets index 0.
  SetCurrentStageIndex(-1);
  if (Engine::Light2D* light = mainLight.Get()) light->color = _mainLightColorDay;
  // Without a game manager (a test driving the host) nobody asked for a start.
  if (GameManager* manager = GameManager::Instance(); manager && !manager->autostart)
    Engine::StartRoutine(StartLevel());
}

void LevelController::OnDisable() {
  // The events are static and do not belong to this host, so they would go on calling it after it
  // is disabled.
  Subscribe(false);
}

void LevelController::Subscribe(bool add) {
  using C = CharacterController;
  // One list serves both directions, so an event added here is also removed. Removal has to build
  // the same pair of object and method as the add did.
  auto change = [add](auto& event, auto delegate) {
    if (add)
      event.Add(delegate);
    else
      event.Remove(delegate);
  };
  change(C::OnEnabled, Engine::Delegate<C*>(this, &LevelController::CharacterEnabled));
  change(C::OnDisabled, Engine::Delegate<C*>(this, &LevelController::CharacterDisabled));
  change(C::OnHit, Engine::Delegate<C*, const C::HitData&>(this, &LevelController::CharacterHit));
  change(C::OnDeath, Engine::Delegate<C*>(this, &LevelController::CharacterDeath));
  change(C::OnHealthChanged, Engine::Delegate<C*>(this, &LevelController::CharacterHealthChanged));
  change(C::OnArmorChanged, Engine::Delegate<C*>(this, &LevelController::CharacterArmorChanged));
  change(C::OnBuffsChanged, Engine::Delegate<C*>(this, &LevelController::CharacterBuffsChanged));
  change(C::OnStatsChanged, Engine::Delegate<C*>(this, &LevelController::CharacterStatsChanged));
  change(Ball::OnCollision,
         Engine::Delegate<Ball*, const Engine::Collision2D&>(this, &LevelController::BallCollision));
}

// Runs without an owner when the host starts itself: after the wait it goes on only while the host lives.
Engine::Routine LevelController::StartLevel() {
  // Becomes empty if the host is destroyed during the wait below, which the plain this pointer
  // could not tell.
  const Engine::Ref<LevelController> self = this;
  const GameSettings* settings = GameSettings::Instance();
  if (settings && settings->lightningEffect && PoolManager()) {
    if (Engine::SceneObject* effect = PoolManager()->Get(settings->lightningEffect.Object()))
      PoolManager()->Release(effect);
  }

  // A repeated start replaces the scenery and the hero of the one before. Both references are
  // cleared right away, so they stay empty if the new asset or hero has no template.
  if (environment) Engine::Destroy(environment.Get());
  environment = nullptr;
  if (_asset && _asset->environmentTemplate) {
    if (Engine::SceneObject* scenery = _asset->environmentTemplate.Object()) {
      environment = Engine::Instantiate(*scenery, environmentMain.Get());
      // Templates are inactive trees, so a copy has to be switched on.
      environment->SetActive(true);
    }
  }

  if (playerHero) Engine::Destroy(playerHero->Object());
  playerHero = nullptr;
  const GameData::HeroPtr heroAsset = GameData::ActiveHero();
  if (heroAsset && heroAsset->heroTemplate) {
    if (Engine::SceneObject* heroTemplate = heroAsset->heroTemplate.Object()) {
      Engine::SceneObject* copy =
          Engine::Instantiate(*heroTemplate, {0, 0, 0}, Engine::Quaternion::Identity());
      // The upgrade level comes first, so that the enable fills health up to that level's maximum.
      GameData::HeroDataPtr record;
      if (auto* hero = copy->GetComponent<CharacterController>();
          hero && GameData::GetHeroData(heroAsset, record))
        hero->SetLevel(record->level);
      copy->SetActive(true);  // registers the hero before it is stored: no panel refresh yet
      playerHero = copy->GetComponent<CharacterController>();
    }
  }
  if (mainVirtualCam && playerHero) mainVirtualCam->follow = playerHero->GetTransform();

  co_await playerReady->Invoke();
  if (!self) co_return;
  // Makes up for the refresh that CharacterEnabled left out while playerHero was still empty.
  UpdatePlayerStatsUi();
  Next();
}

void LevelController::Next() {
  LevelControllerBase::Next();  // "Next level state"
  // The run is closed: entering an end state again would credit it twice.
  if (EndStateIsCurrent()) return;
  // Cleared ahead of the stage check, so the end screen is rid of the old balls and items just as
  // a new stage is.
  DeactivateAll<Ball>();
  DeactivateAll<ItemController>();
  const int numStages = LevelSettings() ? static_cast<int>(LevelSettings()->stages.size()) : 0;
  // With 3 stages, indices 0 and 1 lead to another stage and index 2 completes the level. With no
  // stages the starting index passes at once, as -1 >= -1.
  if (CurrentStageIndex() >= numStages - 1) {
    if (stateMachine) stateMachine->SetState(levelCompletedState.Get());
    return;
  }
  // Moved on before the report and the event, so that listeners already find the new index.
  SetCurrentStageIndex(CurrentStageIndex() + 1);
  LevelAnalytics::StageStarted(*_asset, CurrentStageIndex());
  OnStageStarted.Invoke();

  using Types = LevelSettings::StageTypes;
  Ossikern::StateControllerBase* state = nullptr;
  switch (StageSettings()->stageType) {
    case Types::Encounter:
      state = encounterState.Get();
      break;
    case Types::Rest:
      state = restState.Get();
      break;
    case Types::Chest:
      state = chestState.Get();
      break;
    case Types::SpinningWheel:
      state = spinningWheelState.Get();
      break;
    default:
      return;  // no state: the previous stage's stays current
  }
  if (stateMachine) stateMachine->SetState(state);
}

// Fades to the colour, unlike OnEnable, which sets the day colour at once.
void LevelController::SetNight(bool night) {
  if (Engine::Light2D* light = mainLight.Get())
    Engine::Tweens::Tint(light, night ? _mainLightColorNight : _mainLightColorDay, kLightFadeSeconds);
}

// Returns null if the template is empty or its copy has no CharacterController, so callers must
// check the result.
CharacterController* LevelController::SpawnEnemy(const TemplateRef<CharacterController>& characterTemplate,
                                                 Engine::Vector2 position, float) {
  Engine::SceneObject* source = characterTemplate.Object();
  if (!source) return nullptr;
  // Uses the copies made by PrepareEnemies while they last and makes a new one after that.
  Engine::SceneObject* copy =
      enemies.Take(*source, {position.x, position.y, 0}, Engine::Quaternion::Identity());
  // The changes below come after the enable, so handlers of OnEnabled still see the template's
  // scale, speed and target.
  copy->SetActive(true);  // registers the monster
  auto* monster = copy->GetComponent<CharacterController>();
  if (!monster) return nullptr;
  // One factor for all three axes keeps the proportions; a monster grows by up to a quarter.
  const float s = Engine::Random::Range(1.0f, 1.25f);
  monster->GetTransform()->SetLocalScale({s, s, s});
  monster->isPlayer = false;
  monster->currentTarget = playerHero;
  // Slows this copy to between 80 and 100 percent of the template's speed: 5 becomes 4 to 5.
  monster->maxMoveSpeed *= Engine::Random::Range(0.8f, 1.0f);
  // Rows 0 to 4, each a little lower and drawn in front of the one above.
  const int row = Engine::Random::Range(0, 5);
  // The copy stands at the scene root, so its local position is also its world position.
  Engine::Vector3 at = monster->GetTransform()->LocalPosition();
  // For a position.y of 1, row 0 stands at 1.2 and row 4 at 0.8.
  at.y = (position.y + 0.2f) + static_cast<float>(row) * -0.1f;
  monster->GetTransform()->SetLocalPosition(at);
  if (Engine::SortingGroup* group = monster->sortingGroup.Get()) group->sortingOrder = row;
  return monster;
}

void LevelController::PrepareEnemies(const TemplateRef<CharacterController>& characterTemplate, int count) {
  Engine::SceneObject* source = characterTemplate.Object();
  if (!source) return;
  // The holder is made at the first call and shared by the templates prepared later. The count is
  // a total: asking for 5 and then for 3 of the same template leaves 5 waiting.
  enemies.Prepare(*source, count, CopyReserve::Holder(enemyHolder, *GetTransform(), "EnemyReserve"));
}

void LevelController::LevelCompleted() {
  // Neither end state is set here, so this call does not credit the run.
  if (stateMachine) stateMachine->SetState(nullptr);
  Engine::Log::Info("Completed!");
}

void LevelController::OnFixedUpdate() {
  // The canvas of the coin popups also converts the positions of the bars; without it or a camera
  // the bars stay where they are.
  Ossikern::CanvasHelper* canvas = coinPopupCanvas.Get();
  if (!mainCamera) mainCamera = Engine::Camera::Main();  // the scene's camera may be enabled after the host
  if (!canvas || !mainCamera) return;
  roster.PlaceBars(*canvas, mainCamera.Get());
}

void LevelController::CharacterEnabled(CharacterController* character) {
  roster.Add(character, PoolManager());
  // True only when a hero that is already stored is enabled again.
  if (character == playerHero) UpdatePlayerStatsUi();
}

void LevelController::CharacterDisabled(CharacterController* character) {
  roster.Remove(character);
}

void LevelController::CharacterHit(CharacterController* target, const CharacterController::HitData& hit) {
  // Hits by anyone but the hero pay nothing, nor do hits after the run is closed.
  if (!playerHero || hit.source != playerHero.Get() || EndStateIsCurrent()) return;
  const GameSettings* settings = GameSettings::Instance();
  // A negative hit.coins counts as 0 and cannot eat into the base reward: a setting of 2 pays 5
  // with hit.coins 3, and 2 with -4.
  const int coins = Engine::AddSaturated(settings ? settings->numCoinsOnHit : 0, std::max(0, hit.coins));
  SetCoins(Engine::AddSaturated(Coins(), coins));
  if (coins >= 1) {
    const Engine::Vector3 at = target->GetTransform()->Position();
    // Raised by half the target's height: a height of 2 puts the popup 1 above its position.
    SpawnCoinPopup(coins, {at.x, at.y + target->height * 0.5f});
  }
}

void LevelController::BallCollision(Ball*, const Engine::Collision2D& collision) {
  if (!collision.collider || collision.collider->Object()->Layer() != kPinLayer || EndStateIsCurrent())
    return;
  const GameSettings* settings = GameSettings::Instance();
  const int bonus = playerHero ? playerHero->totalBuffStats.addCoinsOnPinHit : 0;
  // Here the sum is held at 0 or more, so a negative bonus can cancel the base reward but takes no
  // coins away: 1 and 2 pay 3, 1 and -4 pay 0.
  const int coins = std::max(0, Engine::AddSaturated(settings ? settings->numCoinsOnPinHit : 0, bonus));
  SetCoins(Engine::AddSaturated(Coins(), coins));
  const Engine::Vector3 pin = collision.collider->GetTransform()->Position();
  SpawnCoinPopup(coins, {pin.x, pin.y});
  if (settings) PlaySoundEntry(settings->soundSettings.pinHit);
}

bool LevelController::EndStateIsCurrent() const {
  if (!stateMachine) return false;
  const Ossikern::StateRef& current = stateMachine->currentState;
  // Each end state is tested for being set first, so that a machine without a current state does
  // not match one that the scene left out.
  return (levelFailedState && current == Ossikern::StateRef(levelFailedState.Get())) ||
         (levelCompletedState && current == Ossikern::StateRef(levelCompletedState.Get()));
}

void LevelController::CharacterDeath(CharacterController* character) {
  // The hero's own death pays no coins and only ends the level.
  if (character == playerHero.Get()) {
    // A shot still in flight may kill the hero after the win: the level is over either way, and an end
    // state entered again would credit the run twice.
    if (stateMachine && !EndStateIsCurrent()) stateMachine->SetState(levelFailedState.Get());
    return;
  }
  // The end screen has saved the run: coins paid later would show but never reach the player.
  if (EndStateIsCurrent()) return;
  const GameSettings* settings = GameSettings::Instance();
  const int coins = settings ? settings->numCoinsOnKill : 0;
  // Without a reward there is neither a change to the total nor a popup.
  if (coins < 1) return;
  SetCoins(Engine::AddSaturated(Coins(), coins));
  const Engine::Vector3 at = character->GetTransform()->Position();
  SpawnCoinPopup(coins, {at.x, at.y});
}

void LevelController::CharacterHealthChanged(CharacterController* character) {
  roster.ShowHealth(character);
  // The hero has both an overhead bar and the panel, so a change of health updates the two.
  if (character == playerHero.Get()) UpdatePlayerStatsUi();
}

void LevelController::CharacterArmorChanged(CharacterController* character) {
  roster.ShowArmor(character);
}

void LevelController::CharacterStatsChanged(CharacterController* character) {
  if (character == playerHero.Get()) UpdatePlayerStatsUi();
}

// Only the hero gains buffs, so the bar shows whoever raised the event.
void LevelController::CharacterBuffsChanged(CharacterController* character) {
  ShowBuffs(*character);
}

void LevelController::UpdatePlayerStatsUi() {
  // Callers need not check for a hero: with none stored, or once it is destroyed, the panel keeps
  // its last values.
  if (const CharacterController* hero = playerHero.Get()) ShowStats(*hero);
}

}  // namespace Quorvel::Tamberlo
