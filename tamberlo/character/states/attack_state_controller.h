#pragma once
// A state without behaviour; no rule enters it.
#include "ossikern/state/state.h"
#include "tamberlo/character/character_controller.h"
#include "tamberlo/character/states/fighter_states.h"

namespace Quorvel::Tamberlo::Character {

struct AttackState : Ossikern::StateBase, FighterRefs {};

class AttackStateController : public FighterStateController<AttackState> {};

}  // namespace Quorvel::Tamberlo::Character
