#pragma once
// The hero's fight: target the nearest living monster and, while there is one, run throw series at the hero's
// attack rate: its own projectile, then one for each listed buff that names a projectile, each released once
// its throw clip is past 0.7 of its length.
#include <memory>

#include "engine/core/routine.h"
#include "engine/core/with_refs.h"
#include "engine/render/animation.h"
#include "ossikern/state/state_controller_base.h"
#include "tamberlo/assets/template_registry.h"
#include "tamberlo/character/character_controller.h"

namespace Quorvel::Tamberlo {
class Projectile;
}

namespace Quorvel::Tamberlo::Character {

struct PlayerHeroCombatParts {
  Engine::Ref<CharacterController> character;
};

class PlayerHeroCombatStateController
    : public Engine::WithParts<Ossikern::StateControllerBase, PlayerHeroCombatParts> {
 public:
  static constexpr float kReleasePoint = 0.7f;  // of the throw clip
  static constexpr float kThrowSpeed = 15;
  static constexpr float kThrowHeight = 1;  // above the hero's position

  void SetThrowClip(std::shared_ptr<Engine::AnimationClip> clip) { _throwClip = std::move(clip); }
  void SetProjectileTemplate(TemplateRef<Projectile> projectileTemplate) {
    _projectileTemplate = std::move(projectileTemplate);
  }

  void Enter(Ossikern::IStateMachine& stateMachine) override;
  void Exit(Ossikern::IStateMachine& stateMachine) override;
  void UpdateState(Ossikern::IStateMachine& stateMachine) override;

  // Starts a throw series bound to this state's object.
  void Throw();

 private:
  Engine::Routine _Throw();
  // The template comes in as its root's handle: a routine's frame copies its arguments, and a name would
  // take the heap on every throw.
  Engine::Routine _SimpleThrow(Engine::Ref<Engine::SceneObject> projectileTemplate, int coinsOnHit);
  void Release(Engine::SceneObject* projectileTemplate, int coinsOnHit);

  std::shared_ptr<Engine::AnimationClip> _throwClip;
  TemplateRef<Projectile> _projectileTemplate;
  Engine::AnimationState* _throwAnim = nullptr;  // owned by the hero's animation player
  bool _didThrow = false;
  float _lastAttackTime = 0;  // follows the level time while a series runs
  float _nextEnemyCheck = 0;
  Engine::RoutineHandle _throwHandle;
};

}  // namespace Quorvel::Tamberlo::Character
