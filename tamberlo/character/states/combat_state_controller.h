#pragma once
// A monster's fight: walk into reach along x, then attack at the fighter's attack rate, striking when the
// attack clip reaches its hit point or shooting a homing projectile from the spawn point.
#include <memory>

#include "engine/render/animation.h"
#include "ossikern/state/state.h"
#include "tamberlo/assets/template_registry.h"
#include "tamberlo/character/character_controller.h"
#include "tamberlo/character/states/fighter_states.h"

namespace Quorvel::Tamberlo {
class Projectile;
}

namespace Quorvel::Tamberlo::Character {

struct MonsterCombatRefs {
  Engine::Ref<CharacterController> character;
  Engine::Ref<Engine::Transform> projectileSpawnPoint;  // a shot starts here, with its rotation
};

class MonsterCombatState : public Ossikern::StateBase, public MonsterCombatRefs {
 public:
  float lastAttackTime = 0;     // level time of the last attack start
  float hitNormalizedTime = 0;  // point of the attack clip at which the blow lands
  bool isRanged = false;        // shoot instead of striking
  TemplateRef<Projectile> projectileTemplate;
  Engine::AnimationState* attackState = nullptr;  // owned by the fighter's animation player
  float deltaToTarget = 0;

  void Enter(Ossikern::IStateMachine& stateMachine) override;
  void UpdateState(Ossikern::IStateMachine& stateMachine) override;

 private:
  void Shoot();
  bool _didHit = false;
};

class CombatStateController : public FighterStateController<MonsterCombatState, MonsterCombatRefs> {
 public:
  using CombatState = MonsterCombatState;

  CombatState& Combat() { return _state; }
};

}  // namespace Quorvel::Tamberlo::Character
