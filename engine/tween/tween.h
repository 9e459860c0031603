#pragma once
// Tweens: values driven over time on their own clock (the frame delta, whatever the game's time scale),
// with eases, loops and delays. One generic core (Tweens::Custom); every typed helper (sequence.h,
// transform_tweens.h, engine/ui/ui_tweens.h) only says what to read when the tween starts and what to write
// at each step.
#include <memory>
#include <type_traits>

#include "engine/core/curve.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/core/inplace_function.h"

namespace Engine {

enum class LoopType { Restart, Yoyo };  // Yoyo: every second loop runs backwards

using TweenCallback = InplaceFunction<void()>;

namespace Detail {
struct TweenState;
}

// A handle onto a tween; copies share it. A default handle is inert: every call does nothing. A finished
// tween's state is used again once no handle is left on it, so tweens made in steady play take no heap.
class Tween {
 public:
  Tween() = default;

  Tween& SetEase(Ease ease);
  // Progress read from a keyed curve on 0..1; the curve's own end values are kept.
  Tween& SetEase(const Curve& curve);
  // -1 loops without end.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Taken only before the tween starts.
  Tween& SetDelay(float seconds);
  // On (the default), a completed tween is killed; off, it stays complete until Restart or Kill.
  Tween& SetAutoKill(bool autoKill);
  // The tween ends quietly once this object is destroyed (its values are then never read or written),
  // and Tweens::Kill(target) finds it.
  Tween& SetTarget(Entity* target);
  // Called once, when the last loop ends.
  Tween& OnComplete(TweenCallback callback);
  Tween& Pause();
  Tween& Play();

  // Stops for good; with `complete` it first jumps to the end and calls OnComplete.
  void Kill(bool complete = false);
  // Jumps to the end (an endless tween to the end of its current loop) and calls OnComplete.
  void Complete();
  // Plays again from the start values it read when it first started, delay and configured loops included.
  void Restart();

  bool IsActive() const;  // exists and not killed
  bool IsComplete() const;
  bool IsPlaying() const;  // active, neither paused nor complete
  // Seconds without the delay; endless loops last for ever.
  float Duration(bool includeLoops = true) const;
  float Elapsed(bool includeLoops = true) const;

  // Made by the Tweens functions.
  explicit Tween(std::shared_ptr<Detail::TweenState> state) : _state(std::move(state)) {}

 protected:
  friend class Sequence;
  std::shared_ptr<Detail::TweenState> _state;
};

namespace Detail {
// Exact at both ends: a at 0, b at 1.
inline float Mix(float a, float b, float t) {
  return a * (1 - t) + b * t;
}
inline Vector2 Mix(Vector2 a, Vector2 b, float t) {
  return {Mix(a.x, b.x, t), Mix(a.y, b.y, t)};
}
inline Vector3 Mix(Vector3 a, Vector3 b, float t) {
  return {Mix(a.x, b.x, t), Mix(a.y, b.y, t), Mix(a.z, b.z, t)};
}
inline Color Mix(Color a, Color b, float t) {
  return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}
// The short way round.
inline Quaternion Mix(Quaternion a, Quaternion b, float t) {
  return t <= 0 ? a : (t >= 1 ? b : Quaternion::Slerp(a, b, t));
}
}  // namespace Detail

namespace Tweens {

// Sets the values for an eased progress: 0 at the start, exactly 1 at the end.
using Apply = InplaceFunction<void(float progress)>;

// The generic core: `start` runs when the tween starts (after its delay) and returns the Apply that works
// from what it read. The tween plays as soon as it is made. Every tween starting in a frame reads before any
// tween writes in that frame, so a tween made over a running one on the same value starts from what the
// code set, not from the running one's step.
Tween Custom(float duration, InplaceFunction<Apply()> start);

// From the getter's value at the start to `end`: float, Vector2, Vector3, Color or Quaternion.
template <class T, class Get, class Set>
requires requires(T a, float t, Get get, Set set) {
  Detail::Mix(a, a, t);
  set(static_cast<T>(get()));
}
Tween To(Get getter, Set setter, T end, float duration) {
  return Custom(duration, [getter = std::move(getter), setter = std::move(setter), end]() -> Apply {
    return [setter, start = static_cast<T>(getter()), end](float p) { setter(Detail::Mix(start, end, p)); };
  });
}
template <class Set>
Tween Float(float from, float to, float duration, Set setter) {
  return Custom(duration, [setter = std::move(setter), from, to]() -> Apply {
    return [setter, from, to](float p) { setter(Detail::Mix(from, to, p)); };
  });
}

// Kills every tween and sequence (not the nested ones) whose target is `target`; returns how many.
int Kill(Entity* target, bool complete = false);
void KillAll();
// Tweens and sequences alive on their own, complete ones kept by SetAutoKill(false) included.
int ActiveCount();

}  // namespace Tweens

}  // namespace Engine
