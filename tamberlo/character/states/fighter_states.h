#pragma once
// What the fighter states share: a component around a plain state that holds the fighter, switching the
// fighter's own machine and the attack rhythm.
#include "ossikern/state/state_controller.h"
#include "ossikern/state/state_machine_controller.h"
#include "tamberlo/character/character_controller.h"

namespace Quorvel::Tamberlo::Character {

// The fighter a plain state acts for, set on the template.
struct FighterRefs {
  Engine::Ref<CharacterController> character;
};

// The plain state derives from the record of its references, `TRefs`, which copies walk.
template <class TState, class TRefs = FighterRefs>
class FighterStateController : public Ossikern::StateController {
 public:
  Ossikern::IState* State() const override { return &_state; }
  void SetCharacter(CharacterController* character) { _state.character = character; }

  void VisitRefs(Engine::RefVisitor& v) override {
    StateController::VisitRefs(v);
    v(static_cast<TRefs&>(_state));
  }

 protected:
  mutable TState _state;
};

// Switches the fighter's machine to one of its states; without the machine or the state nothing changes.
template <class TState>
void SwitchTo(CharacterController& character, const Engine::Ref<TState>& state) {
  Ossikern::StateMachineController* machine = character.stateMachine.Get();
  if (TState* s = state.Get(); machine && s) machine->SetState(s);
}

// True once more than 1 / attackSpeed seconds have passed since the last attack. A fighter whose attack speed
// is 0 (or below) never attacks.
inline bool AttackDue(float now, float lastAttackTime, float attackSpeed) {
  return attackSpeed > 0 && now - lastAttackTime > 1 / attackSpeed;
}

}  // namespace Quorvel::Tamberlo::Character
