#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace Engine {
namespace {

// Four parabolas, each bounce lower than the one before.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  auto arc = [&](float centre, float top) { return n * (t - centre / d) * (t - centre / d) + top; };
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return arc(1.5f, 0.75f);
  if (t < 2.5f / d) return arc(2.25f, 0.9375f);
  return arc(2.625f, 0.984375f);
}

// In the order of the enum, after Linear.
enum Family { kSine, kQuad, kCubic, kQuart, kQuint, kExpo, kCirc, kElastic, kBack, kBounce };

// The "In" form of each family; Out and InOut mirror it. The InOut forms of elastic and back are not plain
// mirrors: each half swings with a longer period, and back overshoots further.
float EaseIn(int family, float t, bool inOut) {
  constexpr float kOvershoot = 1.70158f;
  switch (family) {
    case kSine:
      return 1 - std::cos(t * kPi / 2);
    case kQuad:
      return t * t;
    case kCubic:
      return t * t * t;
    case kQuart:
      return t * t * t * t;
    case kQuint:
      return t * t * t * t * t;
    case kExpo:
      return std::exp2(10 * t - 10);
    case kCirc:
      return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
    case kElastic:
      return inOut ? -std::exp2(10 * t - 10) * std::sin((10 * t - 11.125f) * (2 * kPi / 4.5f))
                   : -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
    case kBack: {
      const float c = inOut ? kOvershoot * 1.525f : kOvershoot;
      return (c + 1) * t * t * t - c * t * t;
    }
    default:
      return 1 - OutBounce(1 - t);
  }
}

}  // namespace

float ApplyEase(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (ease == Ease::Linear) return t;
  const int index = static_cast<int>(ease) - 1;
  const int family = index / 3;
  switch (index % 3) {
    case 0:
      return EaseIn(family, t, false);
    case 1:
      return 1 - EaseIn(family, 1 - t, false);
    default:
      return t < 0.5f ? EaseIn(family, 2 * t, true) / 2 : 1 - EaseIn(family, 2 - 2 * t, true) / 2;
  }
}

}  // namespace Engine
