#include "tamberlo/charm/charm_controller.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/transform_tweens.h"
#include "ossikern/pool/pool_manager.h"
#include "tamberlo/character/projectile.h"
#include "tamberlo/level/level_controller_base.h"
#include "tamberlo/progress/game_data.h"

namespace Quorvel::Tamberlo::Charm {

namespace {

bool IsLivingMonster(const CharacterController* c) {
  return c && !c->isPlayer && c->Health() > 0;
}

bool InEncounter(const LevelControllerBase& host) {
  const LevelSettings::StageSettings* stage = host.StageSettings();
  return stage && stage->stageType == LevelSettings::StageTypes::Encounter;
}

float DrawPause(const CharmAsset& asset) {
  return Engine::Random::Range(asset.attackRate.x, asset.attackRate.y);
}

}  // namespace

CharacterController* CharmController::Player() const {
  LevelControllerBase* host = LevelControllerBase::Current();
  return host ? host->PlayerHero() : nullptr;
}

void CharmController::OnEnable() {
  asset = GameData::ActiveCharm();
  if (!asset) {
    Object()->SetActive(false);
    return;
  }
  if (Engine::SpriteRenderer* renderer = sprite.Get()) renderer->sprite = asset->icon.Get();
  LevelControllerBase* host = LevelControllerBase::Current();
  if (host) {
    _host = host;
    _readyHook = host->playerReady;
    _restHook = host->playerRest;
    if (host->playerReady) host->playerReady->Subscribe({this, &CharmController::PlayerReady});
    if (host->playerRest) host->playerRest->Subscribe({this, &CharmController::PlayerRest});
    host->OnStageStarted += {this, &CharmController::StageStarted};
  }
  Shake();
}

void CharmController::OnDisable() {
  // While the level scene unloads the host may already be gone; what it held goes with it.
  if (auto hook = _readyHook.lock()) hook->Unsubscribe({this, &CharmController::PlayerReady});
  if (auto hook = _restHook.lock()) hook->Unsubscribe({this, &CharmController::PlayerRest});
  if (LevelControllerBase* host = _host.Get()) host->OnStageStarted -= {this, &CharmController::StageStarted};
  _host = nullptr;
  _readyHook.reset();
  _restHook.reset();
}

void CharmController::OnUpdate() {
  if (asset && asset->attack) UpdateAttack();
}

void CharmController::UpdateAttack() {
  LevelControllerBase* host = LevelControllerBase::Current();
  if (!host || !InEncounter(*host)) return;
  _timeToNextAttack -= host->DeltaTime();
  if (_timeToNextAttack <= 0) Attack();
}

void CharmController::Attack() {
  LevelControllerBase* host = LevelControllerBase::Current();
  CharacterController* hero = Player();
  // The shot is the hero's own hit; with the hero gone there is nobody to shoot for.
  if (!host || !hero || !asset) return;
  // Counted, then picked by a second walk: one draw over the living monsters, without a list per frame.
  int living = 0;
  for (const Engine::Ref<CharacterController>& c : host->AllCharacters())
    if (IsLivingMonster(c.Get())) ++living;
  if (living == 0) return;
  int pick = Engine::Random::Range(0, living);
  CharacterController* target = nullptr;
  for (const Engine::Ref<CharacterController>& c : host->AllCharacters()) {
    if (IsLivingMonster(c.Get()) && pick-- == 0) {
      target = c.Get();
      break;
    }
  }
  Ossikern::PoolManager* pool = host->PoolManager();
  Engine::SceneObject* shotObject = pool ? pool->Get(asset->projectileTemplate.Object()) : nullptr;
  if (Projectile* shot = shotObject ? shotObject->GetComponent<Projectile>() : nullptr) {
    CharacterController::HitData hit;
    hit.source = hero;
    hit.damage = hero->Damage() * 0.8f;
    shot->hitData = hit;
    shot->speed = 0;
    shot->lookAtDirection = true;
    shot->isHoming = true;
    shot->homingSettings.target = target->GetTransform();
    shotObject->GetTransform()->SetPosition(GetTransform()->Position());
    shotObject->SetActive(true);
  }
  _timeToNextAttack = DrawPause(*asset);
  Punch();
}

void CharmController::StageStarted() {
  LevelControllerBase* host = LevelControllerBase::Current();
  if (asset && asset->attack && host && InEncounter(*host)) _timeToNextAttack = DrawPause(*asset);
}

Engine::Routine CharmController::PlayerReady() {
  Engine::Log::Info("Charm -> Player Ready");
  co_await Engine::WaitForSeconds{0.5f};
  if (CharacterController* hero = Player(); hero && asset) {
    hero->AddStatsMultiplier(asset->playerStatsMultiplier);
    hero->SetHealth(hero->MaxHealth());
    // The fighter keeps the record it is given and ages it; the asset's own must stay as authored for the
    // next level, so each level gets a copy.
    if (asset->applyBuff && asset->playerBuff)
      hero->AddBuff(std::make_shared<CharacterController::BuffInfo>(*asset->playerBuff));
  }
  Engine::Log::Info("Charm -> Player Ready | Completed");
}

Engine::Routine CharmController::PlayerRest() {
  Engine::Log::Info("Charm -> Player Rest");
  CharacterController* hero = Player();
  if (hero && asset && asset->playerRestHealPercentage > 0)
    hero->SetHealth(hero->Health() + hero->MaxHealth() * asset->playerRestHealPercentage);
  Engine::Log::Info("Charm -> Player Rest | Completed");
  co_return;
}

void CharmController::Shake() {
  Engine::Transform* t = anchor.Get();
  if (!t) return;
  // A shake reads its start when it first steps, after the running one has written its own offset for that
  // frame; both at once would leave the anchor tilted for good. The newer one writes last anyway, so the
  // running one gives way and the new one starts from rest.
  _shake->Kill();
  t->SetLocalRotation(Engine::Quaternion::Identity());
  *_shake = Engine::Tweens::ShakeRotation(t, 2, {0, 0, 25}, 5, 45);
}

void CharmController::Punch() {
  Engine::Transform* t = body.Get();
  if (!t) return;
  _punch->Kill();  // as with the shake: a punch that starts mid-punch would end off its rest size
  t->SetLocalScale({1, 1, 1});
  *_punch = Engine::Tweens::PunchScale(t, {0.3f, 0.3f, 0.3f}, 0.3f, 10, 1);
}

}  // namespace Quorvel::Tamberlo::Charm
