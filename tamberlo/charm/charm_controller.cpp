#include "tamberlo/charm/charm_controller.h"

namespace Quorvel::Tamberlo::Charm {

void CharmController::Shake() {}

}  // namespace Quorvel::Tamberlo::Charm
