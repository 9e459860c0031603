#pragma once
// Sequences: tweens and callbacks laid out on one timeline.
#include "engine/tween/tween.h"

namespace Engine {

// Tweens and callbacks laid out on one timeline; it plays like a tween (eases default to Linear here).
// Pieces are taken until the sequence starts. A nested tween is driven by its sequence alone: calls on its
// own handle that control or time it are ignored. It reads its start values when the sequence reaches it;
// an endless one counts as one loop. Callbacks run each time the sequence plays forwards over them; what one
// step passes over (a long frame, Complete, Kill(true)) happens in time order.
class Sequence : public Tween {
 public:
  Sequence() = default;
  using Tween::Tween;

  Sequence& Append(const Tween& tween);
  Sequence& Join(const Tween& tween);  // starts with the tween placed last
  Sequence& Insert(float time, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(TweenCallback callback);
  Sequence& InsertCallback(float time, TweenCallback callback);
};

namespace Tweens {
Sequence NewSequence();
}

}  // namespace Engine
