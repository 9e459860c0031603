#pragma once
// Relays the start of a 2D trigger contact on its object, for a listener that does not sit on the sensor.
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace Quorvel::Ossikern {

class TriggerController2D : public Engine::Component {
 public:
  Engine::Event<Engine::Collider2D*> onTriggerEnter;

  void OnTriggerEnter2D(Engine::Collider2D* other) override { onTriggerEnter.Invoke(other); }
};

// The 3D relay. The engine has no 3D physics, so nothing reports 3D contacts to it; a 3D contact source
// would call OnTriggerEnter.
class Collider;
class TriggerController : public Engine::Component {
 public:
  Engine::Event<TriggerController*, Collider*> onTriggerEnter;

  void OnTriggerEnter(Collider* other) { onTriggerEnter.Invoke(this, other); }
};

}  // namespace Quorvel::Ossikern
