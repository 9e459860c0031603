#pragma once
// Sends a burst of coin UI particles from a point in the world to a target widget, in the look of its coin
// request.
#include <memory>

#include "engine/core/with_refs.h"
#include "engine/ui/rect_transform.h"
#include "ossikern/ui/particles/ui_particle_spawner.h"

namespace Quorvel::Tamberlo {

struct UIOverlaySpawnerRefs {
  Ossikern::UIParticleSpawner::SpawnData coinData;  // the look of a coin burst
  Ossikern::UIParticleSpawner::SpawnData gemData;
  Engine::Ref<Ossikern::UIParticleSpawner> spawner;
};

class UIOverlaySpawner : public Engine::WithRefs<Engine::Component, UIOverlaySpawnerRefs> {
 public:
  using SpawnData = Ossikern::UIParticleSpawner::SpawnData;

  // A request of its own each time, so live bursts keep their start and target.
  void SpawnCoins(int count, Engine::Transform* from, Engine::RectTransform* to);
};

}  // namespace Quorvel::Tamberlo
