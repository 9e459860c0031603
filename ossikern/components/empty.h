#pragma once
// A marker component: scenes find objects by it.
#include "engine/core/object.h"

namespace Quorvel::Ossikern {

class Empty : public Engine::Component {};

}  // namespace Quorvel::Ossikern
