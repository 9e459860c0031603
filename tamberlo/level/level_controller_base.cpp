/*
 * Supplies what hosts of a level share: a cached lookup of the open host, and clock and stage
 * readers built on the virtual getters a concrete host overrides. Coin popups are drawn from the
 * host's pool until the run is marked as ended, after which requests are dropped. Host, clock,
 * asset and pool can each be absent, so the readers return a fallback and the spawners check
 * first.
 */
#include "tamberlo/level/level_controller_base.h"

#include "engine/core/log.h"
#include "ossikern/pool/pool_item.h"
#include "tamberlo/hud/coin_popup_item.h"

namespace Quorvel::Tamberlo {

LevelControllerBase* LevelControllerBase::Current() {
  if (!_current) _current = Engine::FindObjectOfType<LevelControllerBase>();
  return _current.Get();
}

// A host whose clock is gone (destroyed with its object) reads a stopped clock and ignores writes.
float LevelControllerBase::Time() const {
  const Ossikern::TimeController* clock = TimeController();
  return clock ? clock->Time() : 0;
}
float LevelControllerBase::TimeScale() const {
  const Ossikern::TimeController* clock = TimeController();
  return clock ? clock->timeScale() : 1;
}
void LevelControllerBase::SetTimeScale(float scale) {
  if (Ossikern::TimeController* clock = TimeController()) clock->SetTimeScale(scale);
}
float LevelControllerBase::DeltaTime() const {
  const Ossikern::TimeController* clock = TimeController();
  return clock ? clock->deltaTime() : 0;
}
void LevelControllerBase::SetDeltaTime(float deltaTime) {
  if (Ossikern::TimeController* clock = TimeController()) clock->SetDeltaTime(deltaTime);
}

// The pointer leads into the asset and the local shared_ptr ends with this call, so it stays good
// only while another owner, such as the host, keeps that asset.
const LevelSettings* LevelControllerBase::LevelSettings() const {
  std::shared_ptr<const LevelAsset> asset = Asset();
  return asset ? &asset->levelSettings : nullptr;
}

// With 3 stages, index -1 gives the first, 2 the last and 3 null.
const LevelSettings::StageSettings* LevelControllerBase::StageSettings() const {
  const Tamberlo::LevelSettings* settings = LevelSettings();
  if (!settings || settings->stages.empty()) return nullptr;
  const int index = CurrentStageIndex();
  if (index < 0) return &settings->stages.front();
  if (index >= static_cast<int>(settings->stages.size())) return nullptr;
  return &settings->stages[index];
}

void LevelControllerBase::Next() {
  Engine::Log::Info("Next level state");
}

CharacterController* LevelControllerBase::SpawnEnemy(const TemplateRef<CharacterController>&, Engine::Vector2,
                                                     float) {
  return nullptr;
}

void LevelControllerBase::SpawnCoinPopup(int value, Engine::Vector2 position) {
  Ossikern::PoolManager* pool = PoolManager();
  if (!pool || !coinPopupTemplate || _runEnded) return;
  Engine::SceneObject* popup = pool->Get(coinPopupTemplate);
  if (!popup) return;
  Engine::Transform* t = popup->GetTransform();
  if (coinPopupContainer) t->SetParent(coinPopupContainer.Get(), true);
  // A reused popup may still carry the pose of its last showing, so it is reset after the
  // reparenting and before the canvas position is applied.
  t->SetLocalPosition({0, 0, 0});
  t->SetLocalScale({1, 1, 1});
  if (CoinPopupItem* item = popup->GetComponent<CoinPopupItem>()) item->Set(value);
  if (auto* rect = dynamic_cast<Engine::RectTransform*>(t); rect && coinPopupCanvas)
    rect->anchoredPosition = coinPopupCanvas->GetCanvasPos({position.x, position.y, 0}, camera.Get());
  popup->SetActive(true);
}

void LevelControllerBase::EndCoinPopups() {
  // Set before the sweep, so a request made while popups retire is already refused; nothing in
  // this class clears it.
  _runEnded = true;
  for (CoinPopupItem* popup : Engine::FindObjectsOfType<CoinPopupItem>())
    Ossikern::PoolItem::Retire(popup->Object(), Ossikern::PoolItem::Otherwise::Deactivate);
}

Engine::SceneObject* LevelControllerBase::SpawnPooled(Engine::SceneObject& objectTemplate,
                                                      Engine::Vector3 position) {
  const LevelControllerBase* level = Current();
  Ossikern::PoolManager* pool = level ? level->PoolManager() : nullptr;
  Engine::SceneObject* copy = pool ? pool->Get(&objectTemplate) : nullptr;
  // A pooled instance may still stand where it was last used and is placed by hand; a fresh copy
  // gets its pose at creation. Both are in place before activation.
  if (!copy) {
    copy = Engine::Instantiate(objectTemplate, position, Engine::Quaternion::Identity());
  } else {
    copy->GetTransform()->SetPosition(position);
    copy->GetTransform()->SetRotation(Engine::Quaternion::Identity());
  }
  copy->SetActive(true);
  return copy;
}

void LevelControllerBase::StageStarted() {
  OnStageStarted.Invoke();
}

void LevelControllerBase::OnEnable() {
  // Only empty hooks are filled, so those set by the scene or made on an earlier enable keep their
  // subscribers.
  if (!playerReady) playerReady = std::make_shared<Ossikern::SubscribableItem>();
  if (!playerConsumedFood) playerConsumedFood = std::make_shared<Ossikern::SubscribableItem>();
  if (!playerRest) playerRest = std::make_shared<Ossikern::SubscribableItem>();
}

}  // namespace Quorvel::Tamberlo
