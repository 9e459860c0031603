#include "ossikern/state/state_controller_base.h"

namespace Quorvel::Ossikern {

void StateControllerBase::TryEnter() {
  // A state waiting to be entered sits on an inactive object, so inactive parents count.
  if (auto* machine = GetComponentInParent<IStateMachine>(true)) machine->SetState(this);
}

}  // namespace Quorvel::Ossikern
