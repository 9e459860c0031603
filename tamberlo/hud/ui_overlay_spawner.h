#pragma once
// Sends a burst of coin UI particles from a point in the world to a target widget, in the look of its coin
// request.
#include <memory>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "ossikern/ui/particles/ui_particle_spawner.h"

namespace Quorvel::Tamberlo {

class UIOverlaySpawner : public Engine::Component {
 public:
  using SpawnData = Ossikern::UIParticleSpawner::SpawnData;

  SpawnData coinData;  // the look of a coin burst
  SpawnData gemData;
  Engine::Ref<Ossikern::UIParticleSpawner> spawner;

  // A request of its own each time, so live bursts keep their start and target.
  void SpawnCoins(int count, Engine::Transform* from, Engine::RectTransform* to);

  void VisitRefs(Engine::RefVisitor& v) override;
};

}  // namespace Quorvel::Tamberlo
