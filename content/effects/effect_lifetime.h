#pragma once
// A short effect that plays its parts from the start each time it is enabled and deactivates its object when
// its time is up, so a pooled copy goes back to its pool. It runs on the level clock while a level is open
// (a strike freezes with the level while the item choice pauses it) and on frame time otherwise.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/ease.h"

namespace Quorvel::Tamberlo::Content {

class EffectLifetime : public Engine::Component {
 public:
  // One drawn part: it moves and scales (local placement) over the whole lifetime along `ease`, and fades
  // from `alpha` to nothing from `fadeFrom` (a fraction of the lifetime) to the end.
  struct Track {
    Engine::Ref<Engine::SpriteRenderer> sprite;
    Engine::Vector3 fromPosition, toPosition;
    Engine::Vector3 fromScale{1, 1, 1}, toScale{1, 1, 1};
    Engine::Ease ease = Engine::Ease::OutCubic;
    float alpha = 1;
    float fadeFrom = 0;

    void VisitRefs(Engine::RefVisitor& v) { v(sprite); }
  };

  float lifetime = 0.4f;  // seconds
  std::vector<Track> tracks;

  // Seconds played since the object was last enabled.
  float Elapsed() const { return _elapsed; }

  void VisitRefs(Engine::RefVisitor& v) override { v(tracks); }

 protected:
  void OnEnable() override;
  void OnUpdate() override;

 private:
  void Apply(float progress);
  float _elapsed = 0;
};

}  // namespace Quorvel::Tamberlo::Content
