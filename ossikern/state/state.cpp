/*
 * Reaches the component by dynamic cast, since IState itself does not derive from one.
 */
#include "ossikern/state/state.h"

namespace Quorvel::Ossikern {

Engine::Component* StateRef::AsComponent() const {
  return _plain ? nullptr : dynamic_cast<Engine::Component*>(_component.Get());
}

}  // namespace Quorvel::Ossikern
