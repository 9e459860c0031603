#pragma once
// A fighter's death: play the death clip, then remove the fighter after 3 s of frame time.
#include "engine/render/animation.h"
#include "ossikern/state/state.h"
#include "tamberlo/character/character_controller.h"
#include "tamberlo/character/states/fighter_states.h"

namespace Quorvel::Tamberlo::Character {

class DeathState : public Ossikern::StateBase, public FighterRefs {
 public:
  static constexpr float kRemoveAfter = 3;

  void Enter(Ossikern::IStateMachine& stateMachine) override;
  void UpdateState(Ossikern::IStateMachine& stateMachine) override;

 private:
  Engine::AnimationState* _animState = nullptr;  // owned by the fighter's animation player
};

class DeathStateController : public FighterStateController<DeathState> {};

}  // namespace Quorvel::Tamberlo::Character
