#pragma once
// Two numbers a designer places on an object; nothing reads them yet.
#include "engine/core/object.h"

namespace Quorvel::Ossikern {

class Attractor2D : public Engine::Component {
 public:
  float radius = 0;
  float force = 0;
};

}  // namespace Quorvel::Ossikern
