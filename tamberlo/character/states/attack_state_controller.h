#pragma once
// A state without behaviour; no rule enters it.
#include "ossikern/state/state.h"
#include "ossikern/state/state_controller.h"
#include "tamberlo/character/character_controller.h"

namespace Quorvel::Tamberlo::Character {

class AttackStateController : public Ossikern::StateController {
 public:
  struct AttackState : Ossikern::StateBase {
    Engine::Ref<CharacterController> character;
  };
  mutable AttackState state;

  Ossikern::IState* State() const override { return &state; }

  void VisitRefs(Engine::RefVisitor& v) override {
    StateController::VisitRefs(v);
    v(state.character);
  }
};

}  // namespace Quorvel::Tamberlo::Character
