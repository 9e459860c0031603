/*
 * Gives each test a fresh harness, settings, time controller and host, and builds its fighters.
 * MakeHero and MakeMonster both go through MakeFighter, which makes the parts common to both and
 * calls back for the idle and combat states that differ. It then adds death and freeze and
 * switches the finished fighter on. RegisterShot stores a recipe under an id, and a fighter or
 * test that names this id gets shots built from it.
 */
#pragma once
// A level on the minimal host with small fighters made in code: a kinematic body and box, four bare clips, a
// machine and the states of a hero or a monster. Shots are registered as templates of their own.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/render/animation.h"
#include "engine/render/hit_flash.h"
#include "engine/render/sprite_renderer.h"
#include "harness/harness.h"
#include "ossikern/state/state_machine_controller.h"
#include "ossikern/time/time_controller_manager.h"
#include "tamberlo/assets/game_settings.h"
#include "tamberlo/assets/template_registry.h"
#include "tamberlo/character/character_controller.h"
#include "tamberlo/character/projectile.h"
#include "tamberlo/character/states/combat_state_controller.h"
#include "tamberlo/character/states/death_state_controller.h"
#include "tamberlo/character/states/freeze_state.h"
#include "tamberlo/character/states/idle_state_controller.h"
#include "tamberlo/character/states/player_hero_combat_state_controller.h"
#include "tamberlo/character/states/player_hero_idle_state_controller.h"
#include "tamberlo/level/empty_level_controller.h"

namespace TamberloTesting {

using namespace Quorvel::Tamberlo;
using Quorvel::Ossikern::CharacterStats;

inline constexpr int kFighterLayer = 8;
// A layer apart from the fighters, so the character check mask, which holds only theirs, leaves
// shots out.
inline constexpr int kShotLayer = 9;

struct FighterOptions {
  CharacterStats stats{100, 10, 0, 0, 0, 0, 0, 0, 0, 1};  // maxHealth 100, damage 10, attackSpeed 1
  float attackClipLength = 1;                             // also the hero's throw clip
  float range = 1;
  // At 0 a fighter stays where it was put, even when its target is out of range. Tests about
  // walking have to raise it.
  float maxMoveSpeed = 0;
  float hitNormalizedTime = 0.5f;
  // Left empty, a monster fights hand to hand.
  std::string projectile;  // a monster shoots it; a hero throws it
  float checkEnemiesRadius = 3;
  float checkEnemiesDistance = 0;
};

class FighterTest : public ::testing::Test {
 protected:
  FighterTest() {
    // A mask has one bit per layer: 1 << 8 is 256, which matches layer 8 and no other.
    settings->characterCheckLayerMask = 1 << kFighterLayer;
    GameSettings::SetInstance(settings);
    Engine::SceneObject::Create("Time")->AddComponent<Quorvel::Ossikern::TimeControllerManager>();
    host = Engine::SceneObject::Create("Host")->AddComponent<EmptyLevelController>();
  }

  // A straight or homing shot with a small trigger circle, registered under `id`.
  static void RegisterShot(const std::string& id, bool homing, float radius = 0.2f) {
    // Captured by value, because the registry keeps the function and runs it after this call has
    // returned.
    TemplateRegistry::Register(id, [homing, radius](Engine::SceneObject& root) {
      root.SetLayer(kShotLayer);
      root.AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
      auto* collider = root.AddComponent<Engine::CircleCollider2D>();
      collider->SetRadius(radius);
      collider->SetIsTrigger(true);
      auto* p = root.AddComponent<Projectile>();
      p->isHoming = homing;
      p->homingSettings = {{}, {}, 4, 6, 0, 6};
    });
  }

  CharacterController* MakeHero(Engine::Vector2 at, const FighterOptions& o = {}) {
    CharacterController* c =
        MakeFighter("Hero", at, o, [&o](Engine::SceneObject& root, CharacterController& c) {
          auto* idle = AddState<Character::PlayerHeroIdleStateController>(root, "Idle");
          idle->SetCharacter(&c);
          auto* combat = AddState<Character::PlayerHeroCombatStateController>(root, "Combat");
          combat->SetParts({&c});
          // The throw uses the attack clip, so the clips must exist before the states are added.
          combat->SetThrowClip(c.attackClip);
          combat->SetProjectileTemplate({o.projectile});
          c.idleState = idle;
          c.combatState = combat;
        });
    // The last hero made is the host's player.
    host->player = c;
    return c;
  }

  CharacterController* MakeMonster(Engine::Vector2 at, const FighterOptions& o = {}) {
    return MakeFighter("Monster", at, o, [&o](Engine::SceneObject& root, CharacterController& c) {
      auto* idle = AddState<Character::IdleStateController>(root, "Idle");
      idle->SetCharacter(&c);
      auto* combat = AddState<Character::CombatStateController>(root, "Combat");
      auto& fight = combat->Combat();
      fight.character = &c;
      fight.hitNormalizedTime = o.hitNormalizedTime;
      if (!o.projectile.empty()) {
        fight.isRanged = true;
        fight.projectileTemplate = {o.projectile};
        auto* muzzle = Engine::SceneObject::Create("Muzzle", root.GetTransform());
        muzzle->GetTransform()->SetLocalPosition({0.3f, 0.8f, 0});
        // The muzzle is a child of the root, so the spawn point moves along with the monster.
        fight.projectileSpawnPoint = muzzle->GetTransform();
      }
      c.idleState = idle;
      c.combatState = combat;
    });
  }

  template <class T>
  static T* CurrentState(CharacterController* c) {
    auto* current = c->stateMachine->currentState.AsComponent();
    // Gives null when the fighter is in another state, so tests can check for a state by comparing
    // with null. A class derived from T matches too.
    return dynamic_cast<T*>(current);
  }
  static Engine::AnimationState* Clip(CharacterController* c,
                                      const std::shared_ptr<Engine::AnimationClip>& clip) {
    // Looked up by name in this fighter's own animation player, so fighters with clips of the same
    // name do not mix.
    return c->AnimationPlayer()->State(clip->name);
  }

  // Declared first, so it is built before the other members and outlives them. The fixture's
  // constructor creates its scene objects after it.
  Testing::Harness h;
  std::shared_ptr<GameSettings> settings = std::make_shared<GameSettings>();
  // Owned by its scene object and not by the fixture; a test that destroys that object must not
  // use this pointer afterwards.
  EmptyLevelController* host = nullptr;

 private:
  template <class TState>
  static TState* AddState(Engine::SceneObject& root, const char* name) {
    // Each state sits on a child node of its own, so it is destroyed together with the fighter.
    return Engine::SceneObject::Create(name, root.GetTransform())->AddComponent<TState>();
  }

  template <class AddStates>
  CharacterController* MakeFighter(const char* name, Engine::Vector2 at, const FighterOptions& o,
                                   AddStates addStates) {
    Engine::SceneObject* root = Engine::SceneObject::Create(name);
    // Off while it is being put together, so that nothing is enabled with fields still empty.
    // Every field is set before the SetActive(true) at the end.
    root->SetActive(false);
    root->SetLayer(kFighterLayer);
    root->GetTransform()->SetPosition({at.x, at.y, 0});
    auto* body = root->AddComponent<Engine::Rigidbody2D>();
    body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    auto* box = root->AddComponent<Engine::BoxCollider2D>();
    box->SetSize({0.8f, 1.4f});
    // Moves the box up by half its height, so it reaches from 0 to 1.4 above the position, which
    // is at the fighter's feet. Shots aimed at the middle fly at 0.7.
    box->SetOffset({0, 0.7f});
    auto* animation = root->AddComponent<Engine::Animation>();
    auto* machine = root->AddComponent<Quorvel::Ossikern::StateMachineController>();
    auto* c = root->AddComponent<CharacterController>();
    c->rb = body;
    c->height = 1.4f;
    c->highlightEffect = root->AddComponent<Engine::HitFlash>();
    c->sortingGroup = root->AddComponent<Engine::SortingGroup>();
    c->baseStats = o.stats;
    c->maxMoveSpeed = o.maxMoveSpeed;
    c->SetRange(o.range);
    c->checkEnemiesRadius = o.checkEnemiesRadius;
    c->checkEnemiesDistance = o.checkEnemiesDistance;
    c->SetParts({animation});
    c->idleClip = std::make_shared<Engine::AnimationClip>("idle", 1, true);
    c->moveClip = std::make_shared<Engine::AnimationClip>("walk", 0.5f, true);
    // Neither this clip nor the death clip loops, so both come to an end; idle and walk repeat.
    c->attackClip = std::make_shared<Engine::AnimationClip>("attack", o.attackClipLength, false);
    c->deathClip = std::make_shared<Engine::AnimationClip>("death", 0.8f, false);
    for (const auto& clip : {c->idleClip, c->moveClip, c->attackClip, c->deathClip}) animation->AddClip(clip);
    c->stateMachine = machine;
    // The name decides the side: anything but "Hero" is built as a monster.
    c->isPlayer = std::string(name) == "Hero";
    // Runs after the clips and the state machine are set, since the callbacks read from the
    // character.
    addStates(*root, *c);
    auto* death = AddState<Character::DeathStateController>(*root, "Death");
    death->SetCharacter(c);
    c->deathState = death;
    c->freezeState = AddState<Character::FreezeState>(*root, "Freeze");
    root->SetActive(true);
    return c;
  }
};

}  // namespace TamberloTesting
