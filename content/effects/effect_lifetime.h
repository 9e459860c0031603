#pragma once
// A short effect that plays its parts from the start each time it is enabled and deactivates its object when
// its time is up, so a pooled copy goes back to its pool. It runs on the level clock while a level is open
// (a strike freezes with the level while the item choice pauses it) and on frame time otherwise.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/with_refs.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/ease.h"

namespace Quorvel::Tamberlo::Content {

// One drawn part: it moves and scales (local placement) over the whole lifetime along `ease`, and fades
// from `alpha` to nothing from `fadeFrom` (a fraction of the lifetime) to the end.
struct EffectTrack {
  Engine::Ref<Engine::SpriteRenderer> sprite;
  Engine::Vector3 fromPosition, toPosition;
  Engine::Vector3 fromScale{1, 1, 1}, toScale{1, 1, 1};
  Engine::Ease ease = Engine::Ease::OutCubic;
  float alpha = 1;
  float fadeFrom = 0;
};

struct EffectLifetimeRefs {
  std::vector<EffectTrack> tracks;
};

class EffectLifetime : public Engine::WithRefs<Engine::Component, EffectLifetimeRefs> {
 public:
  using Track = EffectTrack;

  float lifetime = 0.4f;  // seconds

  // Seconds played since the object was last enabled.
  float Elapsed() const { return _elapsed; }

 protected:
  void OnEnable() override;
  void OnUpdate() override;

 private:
  void Apply(float progress);
  float _elapsed = 0;
};

}  // namespace Quorvel::Tamberlo::Content
