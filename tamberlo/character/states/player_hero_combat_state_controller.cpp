/*
 * Runs the hero's throwing as routines started from the state's update. UpdateState picks the best
 * enemy or goes idle, then Throw starts _Throw, which awaits one _SimpleThrow after another; each
 * of those waits for its clip to pass the release point and has Release set up a pooled shot.
 * Enter and Exit stop the routines on this object, so leaving the state cuts a series short.
 */
#include "tamberlo/character/states/player_hero_combat_state_controller.h"

#include <cmath>

#include "tamberlo/character/projectile.h"
#include "tamberlo/character/states/fighter_states.h"
#include "tamberlo/level/level_controller_base.h"

namespace Quorvel::Tamberlo::Character {

namespace {
float LevelTime() {
  LevelControllerBase* level = LevelControllerBase::Current();
  return level ? level->Time() : 0.0f;
}
}  // namespace

void PlayerHeroCombatStateController::Enter(Ossikern::IStateMachine&) {
  _nextEnemyCheck = LevelTime();
  const float attackSpeed = character ? character->currentStats.attackSpeed : 0.0f;
  // Puts the last attack one full interval before level time 0, so the first throw needs no wait:
  // at attack speed 2 this is -0.5, and AttackDue holds once now is above 0.
  _lastAttackTime = attackSpeed > 0 ? -1 / attackSpeed : 0.0f;
  Engine::StopRoutines(Object());
}

void PlayerHeroCombatStateController::Exit(Ossikern::IStateMachine&) {
  Engine::StopRoutines(Object());
}

void PlayerHeroCombatStateController::UpdateState(Ossikern::IStateMachine&) {
  CharacterController* c = character.Get();
  if (!c || !LevelControllerBase::Current()) return;
  const float now = LevelTime();
  if (_throwHandle.IsRunning()) {
    // The interval thus counts from about the end of a series: at attack speed 2, one that ends at
    // 10.4 lets the next start after 10.9.
    _lastAttackTime = now;
    return;
  }
  if (now >= _nextEnemyCheck) {
    CharacterController* best = c->GetBestEnemy();
    if (!best) {
      SwitchTo(*c, c->idleState);
      return;
    }
    c->currentTarget = best;
  }
  if (!c->currentTarget) return;
  if (AttackDue(now, _lastAttackTime, c->currentStats.attackSpeed)) Throw();
}

void PlayerHeroCombatStateController::Throw() {
  _throwHandle = Engine::StartRoutine(_Throw(), Object());
}

Engine::Routine PlayerHeroCombatStateController::_Throw() {
  co_await Engine::Bind(_SimpleThrow(_projectileTemplate.Object(), 0), Object());
  CharacterController* c = character.Get();
  if (!c) co_return;
  // Buffs that end during the series still throw in it; new ones wait for the next series.
  const auto buffs = c->buffs;
  for (const auto& buff : buffs) {
    const CharacterController::BuffStats stats = buff->stats();
    if (stats.projectileTemplate)
      co_await Engine::Bind(_SimpleThrow(stats.projectileTemplate.Object(), std::max(stats.getCoinsOnHit, 0)),
                            Object());
  }
}

Engine::Routine PlayerHeroCombatStateController::_SimpleThrow(
    Engine::Ref<Engine::SceneObject> projectileTemplate, int coinsOnHit) {
  CharacterController* c = character.Get();
  if (!c) co_return;
  _didThrow = false;
  _throwAnim = c->Play(_throwClip);
  // Every throw of a series plays the same clip, so it is rewound; a time left over from the
  // previous throw would already be past the release point.
  if (_throwAnim) _throwAnim->SetNormalizedTime(0);
  _lastAttackTime = LevelTime();
  // A clip that another one stopped before the release point throws nothing.
  while (true) {
    if (!_throwAnim || !_throwAnim->IsPlaying()) co_return;
    if (_throwAnim->NormalizedTime() > kReleasePoint) break;
    co_await Engine::NextFrame{};
  }
  _didThrow = true;
  Release(projectileTemplate.Get(), coinsOnHit);
  // The wait also ends when the clip is stopped; testing the time alone could hold the series, and
  // with it every later attack, on a clip that no longer advances.
  Engine::WaitUntil clipDone{
      [this] { return !_throwAnim->IsPlaying() || _throwAnim->NormalizedTime() >= 1; }};
  co_await clipDone;
}

void PlayerHeroCombatStateController::Release(Engine::SceneObject* projectileTemplate, int coinsOnHit) {
  CharacterController* c = character.Get();
  LevelControllerBase* level = LevelControllerBase::Current();
  Ossikern::PoolManager* pool = level ? level->PoolManager() : nullptr;
  if (!c || !pool) return;
  Projectile* shot = pool->Get<Projectile>(projectileTemplate);
  if (!shot) return;
  Engine::Transform* hero = c->GetTransform();
  shot->GetTransform()->SetPosition(hero->Position() + Engine::Vector3{0, kThrowHeight, 0});
  shot->speed = kThrowSpeed;
  const Engine::Vector3 right = hero->Right();
  shot->direction = {right.x, right.y};
  shot->hitData = {};
  shot->hitData.source = c;
  shot->hitData.sourceStats = c->currentStats;
  shot->hitData.damage = c->Damage();
  shot->hitData.isCritical = c->GetCritical();
  shot->hitData.coins = coinsOnHit;
  // Floor drops a partial pierce: 1.8 becomes 1, which lets the shot hit two fighters.
  shot->numPiercing = static_cast<int>(std::floor(c->currentStats.pierce));
  shot->Object()->SetActive(true);
}

}  // namespace Quorvel::Tamberlo::Character
