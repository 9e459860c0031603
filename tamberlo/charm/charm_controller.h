#pragma once
// The equipped charm beside the battle. For now only the shake the board asks for when it settles back; the
// charm's buffs, heals and attacks come with the charm's own work.
#include "engine/core/object.h"

namespace Quorvel::Tamberlo::Charm {

class CharmController : public Engine::Component {
 public:
  // A short wobble of the charm's look; does nothing until the charm's look exists.
  void Shake();
};

}  // namespace Quorvel::Tamberlo::Charm
