#pragma once
// The equipped charm beside the battle: it shows the charm's icon, strengthens and heals the hero when the
// hero is ready, heals it again as it leaves a rest stop, and, for attacking charms, shoots homing shots at
// random living monsters while an encounter runs. Its countdown runs on the level clock, so it stands still
// outside encounters and while the level time scale is 0.
#include <memory>

#include "engine/core/fresh.h"
#include "engine/core/routine.h"
#include "engine/core/with_refs.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "ossikern/ui/particles/ui_particle_system.h"
#include "tamberlo/character/character_controller.h"
#include "tamberlo/charm/charm_asset.h"
#include "tamberlo/level/level_controller_base.h"

namespace Quorvel::Tamberlo::Charm {

struct CharmControllerRefs {
  Engine::Ref<Ossikern::UIParticleSystem> uiHealthParticles;
  Engine::Ref<Engine::Transform> anchor;  // its rotation is shaken
  Engine::Ref<Engine::Transform> body;    // its scale is punched after every shot
  Engine::Ref<Engine::SpriteRenderer> sprite;
};

class CharmController : public Engine::WithRefs<Engine::Component, CharmControllerRefs> {
 public:
  std::shared_ptr<const CharmAsset> asset;  // replaced by the player's equipped charm at every enable

  // The level host's hero, looked up anew at every use; none without a host or a hero.
  CharacterController* Player() const;
  // Level seconds until the next shot.
  float TimeToNextAttack() const { return _timeToNextAttack; }

  // Counts down during encounters only, on the level clock, and shoots at zero.
  void UpdateAttack();
  // One homing shot at a random living monster; none alive leaves the countdown run out, so the next frame
  // tries again.
  void Attack();
  // Draws a fresh pause at the start of each encounter.
  void StageStarted();
  // Run by the host's hooks: the ready routine waits 0.5 s, then strengthens, heals and buffs the hero; the
  // rest routine heals by the charm's share of the maximum health.
  Engine::Routine PlayerReady();
  Engine::Routine PlayerRest();
  // A rotation shake of the anchor from rest; a running one gives way to it.
  void Shake();
  // A scale punch of the body from its rest size.
  void Punch();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  float _timeToNextAttack = 0;
  Engine::Fresh<Engine::Tween> _shake;
  Engine::Fresh<Engine::Tween> _punch;
  // What the enable step subscribed to, held so that the disable step never reaches a host that went with
  // its scene.
  Engine::Ref<LevelControllerBase> _host;
  std::weak_ptr<Ossikern::SubscribableItem> _readyHook;
  std::weak_ptr<Ossikern::SubscribableItem> _restHook;
};

}  // namespace Quorvel::Tamberlo::Charm
