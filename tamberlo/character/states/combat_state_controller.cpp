/*
 * Drives a monster's attack cycle from UpdateState, which picks one step per call: leave for idle
 * without a living target, follow the running attack clip, walk closer, or start a new attack. The
 * steps are linked by attackState and _didHit: starting an attack sets the one and clears the
 * other, and the clip's hit point then triggers Shoot or a direct Hit. Both take their record from
 * HitFrom at that moment, so stats changed since the attack began still count.
 */
#include "tamberlo/character/states/combat_state_controller.h"

#include <cmath>

#include "ossikern/utils.h"
#include "tamberlo/character/projectile.h"
#include "tamberlo/character/states/fighter_states.h"
#include "tamberlo/level/level_controller_base.h"

namespace Quorvel::Tamberlo::Character {

namespace {
CharacterController::HitData HitFrom(CharacterController& attacker) {
  CharacterController::HitData hit;
  hit.source = &attacker;
  hit.sourceStats = attacker.currentStats;
  hit.damage = attacker.Damage();
  // A monster rolls its plain chance every time; only the hero's chance rises.
  hit.isCritical = Ossikern::Utils::GetChance(attacker.currentStats.critical);
  return hit;
}
}  // namespace

void MonsterCombatState::Enter(Ossikern::IStateMachine&) {
  // lastAttackTime is kept, so leaving and re-entering the fight does not shorten the wait for the
  // next attack.
  attackState = nullptr;
}

void MonsterCombatState::UpdateState(Ossikern::IStateMachine&) {
  CharacterController* c = character.Get();
  LevelControllerBase* level = LevelControllerBase::Current();
  if (!c || !level) return;
  CharacterController* target = c->currentTarget.Get();
  if (!target || target->Health() == 0) {
    SwitchTo(*c, c->idleState);
    return;
  }
  // An attack runs to the end of its clip; its blow lands once, at the hit point. A clip that walking
  // stopped reads 0 again, so only a playing clip counts as an attack.
  if (attackState && attackState->IsPlaying() && attackState->NormalizedTime() < 1) {
    if (_didHit) return;
    if (attackState->NormalizedTime() >= hitNormalizedTime) {
      if (isRanged)
        Shoot();
      else
        target->Hit(HitFrom(*c));
      _didHit = true;
    }
    return;
  }
  const Engine::Vector3 targetPosition = target->GetTransform()->Position();
  deltaToTarget = targetPosition.x - c->GetTransform()->Position().x;
  if (std::abs(deltaToTarget) > c->Range()) {
    c->MoveTo({targetPosition.x, targetPosition.y});
    return;
  }
  c->StopMove();
  // Attack speed 2 asks for more than 0.5 s since the last start; a clip that plays longer than
  // that delays the next attack until it ends.
  if (AttackDue(level->Time(), lastAttackTime, c->currentStats.attackSpeed)) {
    lastAttackTime = level->Time();
    attackState = c->Play(c->attackClip);
    _didHit = false;
    if (attackState) attackState->SetNormalizedTime(0);
  }
}

void MonsterCombatState::Shoot() {
  CharacterController* c = character.Get();
  CharacterController* target = c->currentTarget.Get();
  Ossikern::PoolManager* pool = LevelControllerBase::Current()->PoolManager();
  Engine::Transform* spawnPoint = projectileSpawnPoint.Get();
  if (!pool || !spawnPoint) return;
  Projectile* shot = pool->Get<Projectile>(projectileTemplate.Object());
  if (!shot) return;
  shot->isHoming = true;
  shot->homingSettings.target = target->GetTransform();
  shot->homingSettings.targetLocalOffset = {0, target->height * 0.5f};
  shot->hitData = HitFrom(*c);
  shot->speed = 0;
  shot->lookAtDirection = true;
  Engine::Transform* t = shot->GetTransform();
  t->SetPosition(spawnPoint->Position());
  t->SetRotation(spawnPoint->Rotation());
  // Activation comes last because the projectile's OnEnable reads the source for its side and the
  // position for its first _lastPos.
  shot->Object()->SetActive(true);
}

}  // namespace Quorvel::Tamberlo::Character
