#pragma once
// Every fighter of a level, the hero and each monster: stats, health and armor, hits, freezing, walking
// along x, facing and clip playback; its buffs and its enemy search are parts of their own. It reads the
// level clock of the level host; a fighter without a host (a hero copied into the menus as a preview) stands
// idle and runs nothing else.
#include <memory>
#include <span>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/fresh.h"
#include "engine/core/math.h"
#include "engine/core/with_refs.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/render/animation.h"
#include "engine/render/hit_flash.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "ossikern/character_stats.h"
#include "ossikern/sound/sound_controller.h"
#include "ossikern/state/state_controller.h"
#include "ossikern/state/state_controller_base.h"
#include "ossikern/state/state_machine_controller.h"
#include "tamberlo/assets/template_registry.h"
#include "tamberlo/character/enemy_search.h"
#include "tamberlo/character/fighter_buffs.h"

namespace Quorvel::Tamberlo {

class LevelControllerBase;
class Projectile;
namespace Character {
class FreezeState;
}

class CharacterController;

struct CharacterControllerRefs {
  // Designer fields.
  Engine::Ref<Engine::SortingGroup> sortingGroup;
  Engine::Ref<Engine::Rigidbody2D> rb;  // the body that walks
  Engine::Ref<Engine::HitFlash> highlightEffect;
  Engine::Ref<Ossikern::SoundController> runSound;  // footsteps, active only while walking
  Engine::Ref<Ossikern::StateMachineController> stateMachine;
  Engine::Ref<Ossikern::StateController> idleState;
  Engine::Ref<Ossikern::StateControllerBase> combatState;
  Engine::Ref<Ossikern::StateController> deathState;
  Engine::Ref<Character::FreezeState> freezeState;
  // Run-time state.
  Engine::Ref<CharacterController> currentTarget;
};

struct CharacterControllerParts {
  Engine::Ref<Engine::Animation> animationPlayer;  // its clips play there
};

// Its buffs are a part it is made of (their list, total and records are its members); its enemy search is
// a part it holds.
class CharacterController
    : public Engine::WithParts<Engine::WithRefs<Engine::Component, CharacterControllerRefs>,
                               CharacterControllerParts>,
      public FighterBuffs {
 public:
  // Made fresh for each attack or strike; a piercing projectile hands the same record to every fighter it
  // hits.
  struct HitData {
    Engine::Ref<CharacterController> source;  // none for a slot item's lightning
    Ossikern::CharacterStats sourceStats;     // the attacker's stats at the attack
    Engine::Ref<Projectile> projectile;
    bool isCritical = false;
    float damage = 0;          // before the critical factor
    Engine::Vector3 velocity;  // the projectile's at contact; zero for melee hits and strikes
    int coins = 0;             // paid on top when the hero is the source
  };

  using CharacterHitInfo = EnemySearch::CharacterHitInfo;

  // Class-wide: one subscriber list for all fighters, each raised with the fighter concerned.
  static inline Engine::Event<CharacterController*> OnEnabled;  // after the stats are set up and full health
  static inline Engine::Event<CharacterController*> OnDisabled;
  static inline Engine::Event<CharacterController*> OnDeath;  // once, after the death state was entered
  static inline Engine::Event<CharacterController*, const HitData&> OnHit;  // a hit not dodged, before damage
  static inline Engine::Event<CharacterController*> OnHealthChanged;        // every write, changed or not
  static inline Engine::Event<CharacterController*> OnArmorChanged;         // every write, changed or not
  static inline Engine::Event<CharacterController*> OnBuffsChanged;  // applied or removed, not a new stack
  static inline Engine::Event<CharacterController*> OnStatsChanged;  // a recomputation that changed the block
  static inline const bool _resetEvents = Engine::World::OnReset([] {
    for (auto* e : {&OnEnabled, &OnDisabled, &OnDeath, &OnHealthChanged, &OnArmorChanged, &OnBuffsChanged,
                    &OnStatsChanged})
      e->Clear();
    OnHit.Clear();
  });

  // Designer fields; those that refer to other objects are CharacterControllerRefs.
  bool isPlayer = false;  // the hero; the level host clears it on the monsters it spawns
  float maxMoveSpeed = 0;
  float height = 1;                           // hit effects and homing shots aim at half of it
  bool canBePushed = false;                   // hits with a velocity push it sideways
  Ossikern::CharacterStats baseStats;         // at level 0
  Ossikern::CharacterStats statsMultipliers;  // summed; scale baseStats
  Ossikern::CharacterStats statsModifiers;    // summed flat additions
  std::shared_ptr<Engine::AnimationClip> idleClip, moveClip, attackClip, deathClip;  // added to the player
  float checkEnemiesRadius = 3;
  float checkEnemiesDistance = 0;  // sweep along the facing axis; 0 is an overlap test

  // Run-time state.
  Ossikern::CharacterStats currentStats;  // its health and armor are the fighter's
  Engine::Vector2 targetPosition;         // walk target; only x is approached
  Engine::Vector2 targetLookPosition;     // face target

  // The level host's clock; 0 and 1 without a host.
  float DeltaTime() const;
  float TimeScale() const;

  int Level() const { return _level; }
  void SetLevel(int level);
  float MaxHealth() const { return currentStats.maxHealth; }
  float Health() const { return currentStats.health; }
  // Clamped to [0, MaxHealth]; exactly 0 kills, and a dead fighter stays at 0.
  void SetHealth(float health);
  float Armor() const { return currentStats.armor; }
  // Never below 0.
  void SetArmor(float armor);
  float Range() const { return _range; }  // reach along x within which a monster stops and attacks
  void SetRange(float range) { _range = range; }
  float Damage() const { return currentStats.damage; }
  float Defense() const { return currentStats.defense; }
  Engine::Vector2 MoveInput() const { return _moveInput; }
  void SetMoveInput(Engine::Vector2 moveInput) { _moveInput = moveInput; }
  Engine::Vector2 DeltaToTarget() const { return _deltaToTarget; }
  bool IsDead() const { return _isDead; }
  Engine::Animation* AnimationPlayer() const { return animationPlayer.Get(); }

  // Stats: per-level stats plus modifiers plus baseStats times multipliers. The health and armor fields of
  // the modifiers and multipliers are added to the current health and armor again at every recomputation,
  // so designer data keeps them 0.
  void UpdateStats();
  void AddStatsModifier(const Ossikern::CharacterStats& modifier);
  void RemoveStatsModifier(const Ossikern::CharacterStats& modifier);
  void AddStatsMultiplier(const Ossikern::CharacterStats& multiplier);
  // Adds baseStats times the factor to the modifiers.
  void AddStatsMultiplier(float multiplier);
  void RemoveStatsMultiplier(const Ossikern::CharacterStats& multiplier);
  Ossikern::CharacterStats GetCharacterStats() const;
  // baseStats grown by the settings' per-level multiplier, for a fighter or a fighter template.
  static Ossikern::CharacterStats GetCharacterStats(const CharacterController& character, int lvl);

  void Death();
  // Rising rolls: the chance grows by the stat after each failure and starts again from it after a success.
  bool GetCritical();
  bool GetDodge();
  // Dodge roll, life steal, events, flash, critical effect and sounds, armor then health, push and squash.
  void Hit(const HitData& hitData);
  // Enters the frozen state for that many seconds; a dead fighter is not frozen.
  void Freeze(float duration);

  // Walking happens in the frame step, one physics step's worth of distance per frame.
  void MoveTo(Engine::Vector2 target);
  void StopMove();
  // A clip that plays already runs on rather than starting again. None without an animation player or a clip.
  Engine::AnimationState* Play(const std::shared_ptr<Engine::AnimationClip>& clip);
  Engine::AnimationState* PlayIdle() { return Play(idleClip); }

  bool CanFindEnemy() { return _search.CanFindEnemy(*this); }
  CharacterController* GetBestEnemy() { return _search.GetBestEnemy(*this); }
  std::span<const Engine::Ref<CharacterController>> GetEnemies() { return _search.GetEnemies(*this); }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  friend class EnemySearch;  // a fighter that stands idle does not search

  void MoveToTarget(float timeScale);
  void LookAtTarget();
  // A monster left behind by the hero goes without dying.
  void LeaveIfBehind(LevelControllerBase& host);
  // The body's position, or the object's without one.
  Engine::Vector2 BodyPosition() const;
  // Fighters without a host, and faulty ones, stand idle: no states, walking or search. A preview's body
  // also leaves the physics; a faulty fighter's stays, so hits can still end it, and the fighter leaves the
  // level as any other does.
  void StandIdle();
  void Wake();
  // The first missing designer piece and what was expected, or none.
  const char* MissingPiece() const;

  float _range = 0;
  bool _stopMove = false;
  Engine::Vector2 _deltaToTarget;
  Engine::Vector2 _moveInput;
  Engine::Fresh<Engine::Tween> _hitPunch;
  Engine::Vector3 _restScale{1, 1, 1};  // the scale a squash returns to: the fighter's own size
  float _currentCrit = 0;
  float _currentDodge = 0;
  bool _isDead = false;
  float _deadFor = 0;  // frame time since the death of a faulty fighter, which has no death state to count it
  int _level = 0;
  bool _broken = false;    // the template lacks a piece; reported once
  bool _idleOnly = false;  // standing idle for want of a host or a piece
  bool _machineWasEnabled = false;
  bool _bodyWasSimulated = false;
  EnemySearch _search;
};

}  // namespace Quorvel::Tamberlo
