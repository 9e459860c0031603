#pragma once
// The one wrapper under the typed helpers of transforms, drawing and UI.
#include "engine/core/handle.h"
#include "engine/tween/tween.h"

namespace Engine::Detail {

// One value of a component: read when the tween starts, then `make(start)(progress)` written while the
// component lives. The tween targets the component (Tweens::Kill(component) finds it, and it ends once the
// component is destroyed); a null component gives an inert handle.
template <class T, class Get, class Set, class Make>
Tween OnTarget(T* target, float duration, Get get, Set set, Make make) {
  if (!target) return {};
  Ref<T> ref(target);
  return Tweens::Custom(duration,
                        [=]() -> Tweens::Apply {
                          T* now = ref.Get();
                          if (!now) return {};
                          return [ref, set, valueAt = make(get(*now))](float p) {
                            if (T* x = ref.Get()) set(*x, valueAt(p));
                          };
                        })
      .SetTarget(target);
}

// From the start value to `end`.
template <class V>
auto Towards(V end) {
  return [end](V start) { return [start, end](float p) { return Mix(start, end, p); }; };
}

}  // namespace Engine::Detail
