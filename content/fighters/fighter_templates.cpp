/*
 * Turns two tables of hero and monster designs into templates, one per row, each registered under
 * the row's id with a function that equips a scene object. BuildFighter gives the object what both
 * sorts share: layer, art, body, collider, controller and state machine. BuildHero or BuildMonster
 * then adds idle and combat states, and AddSharedStates closes with death and freeze. The states
 * are child objects that the machine collects in order, so the order of these calls matters.
 * ShotTemplateOf reads the same tables without building a fighter.
 */
#include "content/fighters/fighter_templates.h"

#include <string>

#include "content/art/fighter_art.h"
#include "engine/physics/physics.h"
#include "ossikern/state/state_machine_controller.h"
#include "tamberlo/assets/template_registry.h"
#include "tamberlo/character/character_controller.h"
#include "tamberlo/character/states/combat_state_controller.h"
#include "tamberlo/character/states/death_state_controller.h"
#include "tamberlo/character/states/freeze_state.h"
#include "tamberlo/character/states/idle_state_controller.h"
#include "tamberlo/character/states/player_hero_combat_state_controller.h"
#include "tamberlo/character/states/player_hero_idle_state_controller.h"

namespace Quorvel::Tamberlo::Content {

namespace {

using Art::FighterKind;
using Ossikern::CharacterStats;

// A row of kHeroes. BuildHero passes projectile on unchecked, so unlike a monster's it must not be
// null. Speed is no part of the row, because BuildHero gives each hero the same one.
struct HeroDesign {
  const char* id;
  FighterKind kind;
  const char* projectile;
  CharacterStats stats;
};

// maxHealth, damage, defense, critical, dodge, luck, pierce, health, armor, attackSpeed
const HeroDesign kHeroes[] = {
    {"hero_knight", FighterKind::Knight, "projectile_sword", {140, 12, 3, 0.1f, 0.05f, 0, 0, 0, 0, 0.8f}},
    {"hero_archer", FighterKind::Archer, "projectile_arrow", {100, 9, 1, 0.2f, 0.1f, 0, 1, 0, 0, 1.25f}},
    {"hero_mage", FighterKind::Mage, "projectile_bolt", {90, 16, 1, 0.15f, 0.05f, 0, 0, 0, 0, 0.7f}},
};

// A row of kMonsters, filled by position: a new field needs its value at the same place in each
// row. The spitter's 5 and 2, for example, are its range and moveSpeed.
struct MonsterDesign {
  const char* id;
  FighterKind kind;
  float range;
  float moveSpeed;
  const char* projectile;  // none: it strikes in melee
  CharacterStats stats;
};

const MonsterDesign kMonsters[] = {
    {"monster_goblin", FighterKind::Goblin, 0.9f, 2.5f, nullptr, {36, 6, 0, 0.05f, 0.05f, 0, 0, 0, 0, 0.8f}},
    {"monster_spitter",
     FighterKind::Spitter,
     5,
     2,
     "projectile_glob",
     {24, 5, 0, 0.05f, 0, 0, 0, 0, 0, 0.5f}},
};

// A child state object of the fighter; the machine collects its children in order.
template <class TState>
TState* AddState(Engine::SceneObject& root, const char* name) {
  return Engine::SceneObject::Create(name, root.GetTransform())->AddComponent<TState>();
}

// What BuildFighter hands back. BuildMonster needs the art for its muzzle, the parent of the shot
// point; BuildHero keeps only the controller, which already holds the clips.
struct Fighter {
  CharacterController* controller;
  Art::FighterArt art;
};

// Body, figure and machine; the caller adds the states.
Fighter BuildFighter(Engine::SceneObject& root, FighterKind kind, const CharacterStats& stats) {
  root.SetLayer(kFighterLayer);
  // The art comes first because its height sizes the collider and its clips, flash and sorting
  // group fill the controller.
  const Art::FighterArt art = Art::BuildFighter(root, kind);
  auto* body = root.AddComponent<Engine::Rigidbody2D>();
  body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
  auto* collider = root.AddComponent<Engine::BoxCollider2D>();
  collider->SetSize({0.8f, art.height});
  // Raising the box by half its height puts its lower edge at the root's origin: a height of 1.6
  // gives an offset of 0.8 and a box from 0 to 1.6.
  collider->SetOffset({0, art.height * 0.5f});
  auto* machine = root.AddComponent<Ossikern::StateMachineController>();
  auto* c = root.AddComponent<CharacterController>();
  c->sortingGroup = art.sortingGroup;
  c->rb = body;
  c->height = art.height;
  c->highlightEffect = art.hitFlash;
  c->baseStats = stats;
  c->SetParts({art.animation.Get()});
  c->idleClip = art.idle;
  c->moveClip = art.walk;
  c->attackClip = art.attack;
  c->deathClip = art.death;
  c->stateMachine = machine;
  return {c, art};
}

// Called last by both builders, which makes the order of the state children Idle, Combat, Death,
// Freeze.
void AddSharedStates(Engine::SceneObject& root, CharacterController& c) {
  auto* death = AddState<Character::DeathStateController>(root, "Death");
  death->SetCharacter(&c);
  c.deathState = death;
  c.freezeState = AddState<Character::FreezeState>(root, "Freeze");
}

void BuildHero(Engine::SceneObject& root, const HeroDesign& design) {
  CharacterController* c = BuildFighter(root, design.kind, design.stats).controller;
  c->isPlayer = true;
  c->maxMoveSpeed = 3;
  c->canBePushed = false;
  // The hero looks ahead along its facing: a circle swept to the right over the screen's width.
  c->checkEnemiesRadius = 2;
  c->checkEnemiesDistance = 7;
  auto* idle = AddState<Character::PlayerHeroIdleStateController>(root, "Idle");
  idle->SetCharacter(c);
  auto* combat = AddState<Character::PlayerHeroCombatStateController>(root, "Combat");
  combat->SetParts({c});
  // The throw reuses the clip that BuildFighter put on the controller, so that call has to come
  // first.
  combat->SetThrowClip(c->attackClip);
  combat->SetProjectileTemplate({design.projectile});
  c->idleState = idle;
  c->combatState = combat;
  AddSharedStates(root, *c);
}

void BuildMonster(Engine::SceneObject& root, const MonsterDesign& design) {
  const Fighter fighter = BuildFighter(root, design.kind, design.stats);
  CharacterController* c = fighter.controller;
  c->maxMoveSpeed = design.moveSpeed;
  c->canBePushed = true;
  c->SetRange(design.range);
  auto* idle = AddState<Character::IdleStateController>(root, "Idle");
  idle->SetCharacter(c);
  auto* combat = AddState<Character::CombatStateController>(root, "Combat");
  // Bound by reference, so the settings below land in the component itself; a copy would lose
  // them.
  Character::CombatStateController::CombatState& fight = combat->Combat();
  fight.character = c;
  fight.hitNormalizedTime = Art::kMonsterHitTime;
  // The goblin's null projectile skips this block, which leaves it without a ShotPoint and its
  // ranged fields at their defaults.
  if (design.projectile) {
    fight.isRanged = true;
    fight.projectileTemplate = {design.projectile};
    // Monsters face left, towards the hero, mirrored by scale, which turns no rotation: a quarter turn at the
    // mouth makes the shot leave forwards.
    Engine::SceneObject* point = Engine::SceneObject::Create("ShotPoint", fighter.art.muzzle.Get());
    point->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    fight.projectileSpawnPoint = point->GetTransform();
  }
  c->idleState = idle;
  c->combatState = combat;
  AddSharedStates(root, *c);
}

}  // namespace

void RegisterFighterTemplates() {
  // The registered functions keep references to the rows, which outlive this loop because the
  // tables have static storage. Rows held in a local container would leave those references
  // dangling.
  for (const HeroDesign& design : kHeroes)
    TemplateRegistry::Register(design.id, [&design](Engine::SceneObject& root) { BuildHero(root, design); });
  for (const MonsterDesign& design : kMonsters)
    TemplateRegistry::Register(design.id,
                               [&design](Engine::SceneObject& root) { BuildMonster(root, design); });
}

// The string_view makes each comparison one of text, not of pointers. "monster_spitter" matches no
// hero, then the second monster row, and yields "projectile_glob".
const char* ShotTemplateOf(std::string_view fighterId) {
  for (const HeroDesign& design : kHeroes)
    if (design.id == fighterId) return design.projectile;
  for (const MonsterDesign& design : kMonsters)
    if (design.id == fighterId) return design.projectile;
  return nullptr;
}

}  // namespace Quorvel::Tamberlo::Content
