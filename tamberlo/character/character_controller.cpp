/*
 * Holds a fighter's numbers and drives its hits, walking and readiness. Stats are rebuilt as a
 * whole from base, level, modifiers and multipliers, with current health and armor carried across.
 * A hit passes dodge, life steal, armor and defense before it reaches SetHealth, which starts
 * Death at 0. Each update walks, turns, ages the buffs and sets the clips to the level's time
 * scale. A fighter without a level, or short of a required piece, stands idle instead, and waking
 * restores what standing idle switched off.
 */
#include "tamberlo/character/character_controller.h"

#include <cmath>
#include <iterator>
#include <string>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/transform_tweens.h"
#include "ossikern/pool/pool_manager.h"
#include "ossikern/sound/sound_manager.h"
#include "ossikern/utils.h"
#include "tamberlo/assets/game_settings.h"
#include "tamberlo/assets/slot_item_asset.h"
#include "tamberlo/board/tokens/vampire_item_controller.h"
#include "tamberlo/board/veskel_slot_item.h"
#include "tamberlo/character/states/death_state_controller.h"
#include "tamberlo/character/states/freeze_state.h"
#include "tamberlo/level/level_controller_base.h"

namespace Quorvel::Tamberlo {

using Ossikern::CharacterStats;

namespace {
// Below the lower bound gives the lower, else above the upper gives the upper.
float Clamp(float value, float low, float high) {
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

void PlayAt(const TemplateRef<Ossikern::SoundController>& entry, Engine::Vector3 position) {
  const Ossikern::SoundController* soundTemplate = entry.Get();
  if (!soundTemplate) return;
  Ossikern::SoundController* sound = nullptr;
  if (!Ossikern::SoundManager::Instance()->GetSound(soundTemplate, sound) || !sound) return;
  // Moved before it plays, so that it does not start at the place of its last use.
  sound->GetTransform()->SetPosition(position);
  sound->Play();
}
}  // namespace

// ---- clock ----

float CharacterController::DeltaTime() const {
  LevelControllerBase* host = LevelControllerBase::Current();
  // Without a level no time passes for the fighter, while its time scale below stays at the
  // neutral 1.
  return host ? host->DeltaTime() : 0.0f;
}

float CharacterController::TimeScale() const {
  LevelControllerBase* host = LevelControllerBase::Current();
  return host ? host->TimeScale() : 1.0f;
}

// ---- stats ----

void CharacterController::SetLevel(int level) {
  _level = level;
  UpdateStats();
}

void CharacterController::UpdateStats() {
  // The rebuild knows nothing of damage taken, so health and armor come from the old stats.
  // Multipliers work on the base, not on the value raised by level: base damage 10 at 0.1 per
  // level and level 2 gives 12, a modifier of 3 makes 15, and a multiplier of 0.5 adds 5 for 20.
  const CharacterStats old = currentStats;
  CharacterStats stats = GetCharacterStats(*this, Level());
  stats.health = old.health;
  stats.armor = old.armor;
  stats = stats + statsModifiers;
  stats = stats + baseStats * statsMultipliers;
  currentStats = stats;
  // A maximum that has dropped below the current health pulls the health down with it.
  currentStats.health = _isDead ? 0 : Clamp(currentStats.health, 0, currentStats.maxHealth);
  // Listeners are told when a value has really changed, not on every rebuild.
  if (currentStats == old) return;
  Engine::Log::Info("Stats updated", Name());
  OnStatsChanged.Invoke(this);
}

void CharacterController::AddStatsModifier(const CharacterStats& modifier) {
  statsModifiers = statsModifiers + modifier;
  UpdateStats();
}

void CharacterController::RemoveStatsModifier(const CharacterStats& modifier) {
  // Modifiers are kept as one sum, so the caller must pass the same values it added.
  statsModifiers = statsModifiers - modifier;
  UpdateStats();
}

void CharacterController::AddStatsMultiplier(const CharacterStats& multiplier) {
  statsMultipliers = statsMultipliers + multiplier;
  UpdateStats();
}

void CharacterController::AddStatsMultiplier(float multiplier) {
  // Turned into a fixed modifier at once: 0.2 on a base of 50 adds 10. It goes into
  // statsModifiers, so RemoveStatsModifier with that same product is what takes it back.
  statsModifiers = statsModifiers + baseStats * multiplier;
  UpdateStats();
}

void CharacterController::RemoveStatsMultiplier(const CharacterStats& multiplier) {
  statsMultipliers = statsMultipliers - multiplier;
  UpdateStats();
}

CharacterStats CharacterController::GetCharacterStats() const {
  return GetCharacterStats(*this, Level());
}

CharacterStats CharacterController::GetCharacterStats(const CharacterController& character, int lvl) {
  const GameSettings* settings = GameSettings::Instance();
  const float perLevel = settings ? settings->heroUpgradeSettings.statsMultiplierPerLevel : 0.0f;
  const CharacterStats& b = character.baseStats;
  // Level 0 gives the plain base, and so does any level when the settings are missing.
  return b + (b * perLevel) * static_cast<float>(lvl);
}

// ---- health, armor, death ----

void CharacterController::SetHealth(float health) {
  // Nothing revives: a heal that was on its way when the fighter died arrives to no effect.
  currentStats.health = _isDead ? 0 : Clamp(health, 0, MaxHealth());
  OnHealthChanged.Invoke(this);
  // The comparison is exact because the clamp returns 0 itself. For a fighter already dead this
  // calls Death again, which returns at once.
  if (currentStats.health == 0) Death();
}

void CharacterController::SetArmor(float armor) {
  // Hit relies on this floor: it passes armor minus damage, which is often negative.
  currentStats.armor = armor > 0 ? armor : 0;
  OnArmorChanged.Invoke(this);
}

void CharacterController::Death() {
  if (_isDead) return;
  // Set before the state change and the event, so that a call coming back from either one stops at
  // the test above.
  _isDead = true;
  if (Engine::Log::Writes()) {
    fmt::memory_buffer text;  // a name of usual length fits its own room
    fmt::format_to(std::back_inserter(text), "Character Death: {}", Name());
    Engine::Log::Info({text.data(), text.size()}, Name());
  }
  // The death state's entry comes back here and finds the fighter dead.
  if (Ossikern::StateMachineController* machine = stateMachine.Get())
    if (Ossikern::StateController* state = deathState.Get()) machine->SetState(state);
  OnDeath.Invoke(this);
}

bool CharacterController::GetCritical() {
  const bool critical = Ossikern::Utils::GetChance(_currentCrit);
  // Each miss adds the stat to the chance and a success sets it back, which evens out long unlucky
  // runs. With critical at 0.2, a miss at 0.2 makes the next roll 0.4 and then 0.6; a success
  // returns it to 0.2.
  _currentCrit = critical ? currentStats.critical : _currentCrit + currentStats.critical;
  return critical;
}

bool CharacterController::GetDodge() {
  const bool dodged = Ossikern::Utils::GetChance(_currentDodge);
  // Grows and resets like the critical chance, on its own counter.
  _currentDodge = dodged ? currentStats.dodge : _currentDodge + currentStats.dodge;
  return dodged;
}

// ---- hits ----

void CharacterController::Hit(const HitData& hitData) {
  if (_isDead) return;
  // The dodge roll is not even made for a critical hit, so the built-up dodge chance stays as it
  // was.
  if (!hitData.isCritical && GetDodge()) return;
  Engine::Transform* t = GetTransform();
  const Engine::Vector3 position = t->Position();
  const GameSettings* settings = GameSettings::Instance();

  // Life steal is reckoned from the raw damage, before the critical factor, armor and defense: 20
  // damage at 0.1 sends 2 health. The token leaves before the health is lowered, so a killing hit
  // pays too.
  if (CharacterController* source = hitData.source.Get();
      source && source->totalBuffStats.lifeStealPercentage > 0 && settings) {
    if (Engine::SceneObject* tokenTemplate = settings->vampireItemTemplate.Object()) {
      Engine::SceneObject* copy = LevelControllerBase::SpawnPooled(*tokenTemplate, position);
      if (auto* token = copy->GetComponent<VampireItemController>())
        token->Set(hitData.damage * source->totalBuffStats.lifeStealPercentage, source);
    }
  }

  OnHit.Invoke(this, hitData);
  if (Engine::HitFlash* flash = highlightEffect.Get()) flash->Flash();

  float damage = hitData.damage;
  if (hitData.isCritical) {
    Engine::Log::Info("Critical Hit");
    LevelControllerBase* host = LevelControllerBase::Current();
    Ossikern::PoolManager* pool = host ? host->PoolManager() : nullptr;
    if (Engine::SceneObject* effectTemplate = settings ? settings->hitEffect.Object() : nullptr;
        pool && effectTemplate) {
      if (Engine::SceneObject* effect = pool->Get(effectTemplate)) {
        effect->GetTransform()->SetPosition(position + Engine::Vector3{0, height * 0.5f, 0});
        effect->SetActive(true);
      }
    }
    damage *= 1.5f;
    if (settings) PlayAt(settings->soundSettings.criticalHit, position);
  }
  if (settings) PlayAt(settings->soundSettings.hit, position);

  // Read before SetArmor lowers it, since the loss below needs the old value. Damage 30 against
  // armor 10 and defense 5 leaves armor 0 and costs 15 health; damage 8 against the same leaves
  // armor 2 and costs none.
  const float armor = Armor();
  SetArmor(armor - damage);
  const float x = damage - armor - Defense();
  const float loss = x < 0 ? 0 : std::min(x, damage - armor);
  SetHealth(Health() - loss);
  // SetHealth has already run Death by now; the body is neither pushed nor squashed.
  if (Health() == 0) return;

  const Engine::Vector3 velocity = hitData.velocity;
  // Only the direction of the velocity counts, not its size: the push is 0.2 units in 0.1 seconds.
  // A velocity without an x part pushes to the right.
  if (canBePushed && velocity.x * velocity.x + velocity.y * velocity.y + velocity.z * velocity.z > 0)
    Engine::Tweens::MoveX(t, t->Position().x + (velocity.x >= 0 ? 0.2f : -0.2f), 0.1f);

  // Squash around the fighter's own size and facing: a squash cut short returns to the size the first
  // one started from.
  if (!_hitPunch->IsActive()) {
    // The width is stored without its sign, because LookAtTarget may flip the facing while a
    // squash is running.
    const Engine::Vector3 s = t->LocalScale();
    _restScale = {std::abs(s.x), s.y, s.z};
  }
  // The old squash has to end before the size is put back, or it would go on writing its own. A
  // fighter of scale (-1, 1, 1) gets exactly that back, facing included, and then dips in height
  // by up to 0.3.
  _hitPunch->Kill();
  const float facing = t->LocalScale().x < 0 ? -1.0f : 1.0f;
  t->SetLocalScale({facing * _restScale.x, _restScale.y, _restScale.z});
  *_hitPunch = Engine::Tweens::PunchScale(t, {0, -0.3f * _restScale.y, 0}, 0.3f, 10, 1);
}

// ---- freezing ----

void CharacterController::Freeze(float duration) {
  // A fighter standing idle has its state machine switched off.
  if (_isDead || _idleOnly) return;
  Character::FreezeState* state = freezeState.Get();
  Ossikern::StateMachineController* machine = stateMachine.Get();
  if (!state || !machine) return;  // reported when the fighter was made
  // Set first, so that entering the state already finds the new duration.
  state->duration = duration;
  machine->SetState(state);
}

// ---- walking, facing, clips ----

void CharacterController::MoveTo(Engine::Vector2 target) {
  targetPosition = target;
  // Worked out here as well, so that it is not left over from the old target until the next
  // update.
  _deltaToTarget = target - BodyPosition();
  _stopMove = false;
}

void CharacterController::StopMove() {
  const Engine::Vector3 p = GetTransform()->Position();
  // The target becomes the fighter's own place, so no distance is left to it; what holds the
  // walking back is the flag set below, until MoveTo clears it.
  targetPosition = {p.x, p.y};
  // The step asked for this frame would otherwise still be taken at the next physics step.
  if (Engine::Rigidbody2D* body = rb.Get()) body->CancelMove();
  if (Engine::Animation* player = animationPlayer.Get(); player && moveClip) player->Stop(moveClip->name);
  _stopMove = true;
}

Engine::AnimationState* CharacterController::Play(const std::shared_ptr<Engine::AnimationClip>& clip) {
  Engine::Animation* player = animationPlayer.Get();
  // A caller must be ready for null when there is no player or clip.
  if (!player || !clip) return nullptr;
  // Asking again for the clip that plays lets it run on; walking asks every frame.
  if (Engine::AnimationState* state = player->State(clip->name); state && state->IsPlaying()) return state;
  return player->Play(clip->name);
}

Engine::Vector2 CharacterController::BodyPosition() const {
  if (const Engine::Rigidbody2D* body = rb.Get()) return body->Position();
  const Engine::Vector3 p = GetTransform()->Position();
  return {p.x, p.y};
}

void CharacterController::MoveToTarget(float timeScale) {
  Engine::SceneObject* footsteps = runSound ? runSound->Object() : nullptr;
  if (_stopMove) {
    // The footsteps fall silent here, at the update after the stop, not in StopMove itself.
    if (footsteps && footsteps->ActiveSelf()) footsteps->SetActive(false);
    return;
  }
  // Used without a test: a fighter without a body is marked broken at creation, and OnUpdate
  // returns before this call for those.
  Engine::Rigidbody2D* body = rb.Get();
  const Engine::Vector2 position = body->Position();
  const Engine::Vector2 delta = targetPosition - position;
  _deltaToTarget = delta;
  // Arrival is judged by x alone, within 0.1; a difference in height does not keep the fighter
  // walking.
  if (std::abs(delta.x) <= 0.1f) {
    StopMove();
    return;
  }
  // One physics step's distance per frame, whatever the frame time.
  const float step = maxMoveSpeed * Engine::Time::FixedDeltaTime() * timeScale;
  // With a speed of 5, a physics step of 0.02 seconds and a time scale of 0.5 the fighter moves
  // 0.05 units. Height is left alone.
  body->MovePosition(position + Engine::Vector2{delta.x >= 0 ? step : -step, 0});
  targetLookPosition = targetPosition;
  Play(moveClip);
  if (footsteps && !footsteps->ActiveSelf()) footsteps->SetActive(true);
}

void CharacterController::LookAtTarget() {
  Engine::Transform* t = GetTransform();
  Engine::Vector3 scale = t->LocalScale();
  // Facing is the sign of the x scale, so turning keeps the size. A target straight above or below
  // faces the fighter to the right.
  const float x = targetLookPosition.x - BodyPosition().x < 0 ? -std::abs(scale.x) : std::abs(scale.x);
  if (x == scale.x) return;
  scale.x = x;
  t->SetLocalScale(scale);
}

// ---- lifecycle ----

const char* CharacterController::MissingPiece() const {
  if (!stateMachine) return "stateMachine: expected a state machine";
  if (!idleState) return "idleState: expected a state";
  if (!combatState) return "combatState: expected a state";
  if (!deathState) return "deathState: expected a state";
  if (!freezeState) return "freezeState: expected a state";
  if (!rb) return "rb: expected a body";
  Engine::Animation* player = animationPlayer.Get();
  if (!player) return "animationPlayer: expected an animation player";
  // Checked after the player, which this needs. Play and StopMove address clips by name, so a clip
  // that is set but unknown to the player counts as missing.
  const std::pair<const std::shared_ptr<Engine::AnimationClip>*, const char*> clips[] = {
      {&idleClip, "idleClip: expected a clip of the animation player"},
      {&moveClip, "moveClip: expected a clip of the animation player"},
      {&attackClip, "attackClip: expected a clip of the animation player"},
      {&deathClip, "deathClip: expected a clip of the animation player"}};
  for (const auto& [clip, fault] : clips)
    if (!*clip || !player->State((*clip)->name)) return fault;
  return nullptr;
}

void CharacterController::OnCreate() {
  if (const char* missing = MissingPiece()) {
    _broken = true;
    Engine::Log::Error(Name() + ": " + missing, Name());
  }
}

void CharacterController::OnEnable() {
  // A preview without a level, or a fighter short of a piece, stands idle for as long as it is enabled.
  if (_broken || !LevelControllerBase::Current())
    StandIdle();
  else
    Wake();
  // Stats and buffs come before the refill, so that health is filled to the rebuilt maximum. The
  // event goes out last, when the fighter is at rest and ready.
  UpdateStats();
  UpdateBuffs();
  currentStats.health = MaxHealth();
  SetHealth(MaxHealth());
  StopMove();
  OnEnabled.Invoke(this);
}

void CharacterController::OnDisable() {
  OnDisabled.Invoke(this);
}

void CharacterController::StandIdle() {
  // The old settings are saved on the first call only. A second save would record the machine and
  // body as already off, and Wake would then leave them off.
  if (!_idleOnly) {
    _idleOnly = true;
    if (Ossikern::StateMachineController* machine = stateMachine.Get()) {
      _machineWasEnabled = machine->Enabled();
      machine->SetEnabled(false);
    }
    // A broken fighter keeps its body as it is and saves nothing; OnEnable does not wake such a
    // fighter, so the missing value is not used.
    if (Engine::Rigidbody2D* body = rb.Get(); body && !_broken) {
      _bodyWasSimulated = body->Simulated();
      body->SetSimulated(false);
    }
  }
  PlayIdle();
}

void CharacterController::Wake() {
  if (!_idleOnly) return;
  _idleOnly = false;
  if (Ossikern::StateMachineController* machine = stateMachine.Get()) machine->SetEnabled(_machineWasEnabled);
  if (Engine::Rigidbody2D* body = rb.Get()) body->SetSimulated(_bodyWasSimulated);
}

void CharacterController::OnUpdate() {
  LevelControllerBase* host = LevelControllerBase::Current();
  if (_idleOnly) {
    // A faulty fighter runs no states, its death state included, yet leaves the level as any other does.
    if (_broken && host) {
      // The time is added up only while the fighter is dead, on the engine's clock, and the object
      // goes once it exceeds kRemoveAfter.
      if (_isDead && (_deadFor += Engine::Time::DeltaTime()) > Character::DeathState::kRemoveAfter)
        Engine::Destroy(Object());
      else
        LeaveIfBehind(*host);
    }
    return;
  }
  if (!host) {
    // The level has gone while the fighter was awake; its OnEnable can wake it again under a new
    // one.
    StandIdle();
    return;
  }
  const float timeScale = host->TimeScale();
  // Walking comes before turning because it sets the point to look at, so the fighter turns in the
  // same frame.
  MoveToTarget(timeScale);
  LookAtTarget();
  AgeBuffs(host->DeltaTime());
  if (Engine::Animation* player = animationPlayer.Get())
    for (const std::unique_ptr<Engine::AnimationState>& state : player->States()) state->speed = timeScale;
  // Last, because it may destroy the fighter.
  LeaveIfBehind(*host);
}

void CharacterController::LeaveIfBehind(LevelControllerBase& host) {
  if (isPlayer) return;
  // With the hero at x 10 a fighter at 9.4 is removed and one at 9.6 stays; without a hero nobody
  // is. This way out does not pass through Death, so OnDeath is not raised.
  if (const CharacterController* hero = host.PlayerHero();
      hero && GetTransform()->Position().x < hero->GetTransform()->Position().x - 0.5f)
    Engine::Destroy(Object());
}

}  // namespace Quorvel::Tamberlo
