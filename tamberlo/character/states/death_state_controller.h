#pragma once
// A fighter's death: play the death clip, then remove the fighter after 3 s of frame time.
#include "engine/render/animation.h"
#include "ossikern/state/state.h"
#include "ossikern/state/state_controller.h"
#include "tamberlo/character/character_controller.h"

namespace Quorvel::Tamberlo::Character {

class DeathStateController : public Ossikern::StateController {
 public:
  static constexpr float kRemoveAfter = 3;

  class DeathState : public Ossikern::StateBase {
   public:
    Engine::Ref<CharacterController> character;

    void Enter(Ossikern::IStateMachine& stateMachine) override;
    void UpdateState(Ossikern::IStateMachine& stateMachine) override;

   private:
    Engine::AnimationState* _animState = nullptr;  // owned by the fighter's animation player
  };

  Ossikern::IState* State() const override { return &_deathState; }
  void SetCharacter(CharacterController* character) { _deathState.character = character; }

  void VisitRefs(Engine::RefVisitor& v) override;

 private:
  mutable DeathState _deathState;
};

}  // namespace Quorvel::Tamberlo::Character
