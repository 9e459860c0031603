#pragma once
// A marker component: scenes find objects by it.
#include "engine/object.h"

namespace Quorvel::Ossikern {

class Empty : public Engine::Component {};

}  // namespace Quorvel::Ossikern
