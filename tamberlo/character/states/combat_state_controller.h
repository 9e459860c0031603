#pragma once
// A monster's fight: walk into reach along x, then attack at the fighter's attack rate, striking when the
// attack clip reaches its hit point or shooting a homing projectile from the spawn point.
#include <memory>

#include "engine/render/animation.h"
#include "ossikern/state/state.h"
#include "ossikern/state/state_controller.h"
#include "tamberlo/assets/template_registry.h"
#include "tamberlo/character/character_controller.h"

namespace Quorvel::Tamberlo {
class Projectile;
}

namespace Quorvel::Tamberlo::Character {

class CombatStateController : public Ossikern::StateController {
 public:
  class CombatState : public Ossikern::StateBase {
   public:
    Engine::Ref<CharacterController> character;
    float lastAttackTime = 0;     // level time of the last attack start
    float hitNormalizedTime = 0;  // point of the attack clip at which the blow lands
    bool isRanged = false;        // shoot instead of striking
    TemplateRef<Projectile> projectileTemplate;
    Engine::Ref<Engine::Transform> projectileSpawnPoint;  // a shot starts here, with its rotation
    Engine::AnimationState* attackState = nullptr;        // owned by the fighter's animation player
    float deltaToTarget = 0;

    void Enter(Ossikern::IStateMachine& stateMachine) override;
    void UpdateState(Ossikern::IStateMachine& stateMachine) override;

   private:
    void Shoot();
    bool _didHit = false;
  };

  Ossikern::IState* State() const override { return &_state; }
  CombatState& Combat() { return _state; }

  void VisitRefs(Engine::RefVisitor& v) override;

 private:
  mutable CombatState _state;
};

}  // namespace Quorvel::Tamberlo::Character
