/*
 * Builds the tweens that move, scale, turn, punch and shake a Transform or lead it along a path. A
 * public function pairs a getter and a setter with a function that turns the start value into a
 * value for a given progress, and hands them to OnTarget. The start value is read when the tween
 * starts, not when the function is called, so path nodes are laid out then, while the swings of a
 * shake are already drawn at the call. Punches and shakes add an offset that fades to nothing,
 * which brings the transform back to its start value.
 */
#include "engine/tween/transform_tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/tween/internal/recycled.h"
#include "engine/tween/internal/target_tween.h"
#include "engine/tween/internal/tween_state.h"

namespace Engine {
namespace {

using Detail::OnTarget;
using Detail::Towards;

// A vector of the transform moved by `offset(progress)` from where it stands at the start.
template <class Get, class Set, class Offset>
Tween AroundStart(Transform* t, float duration, Get get, Set set, Offset offset) {
  return OnTarget(t, duration, get, set,
                  [offset](Vector3 start) { return [start, offset](float p) { return start + offset(p); }; });
}

// A shake's swings and a path's points, in blocks kept for the next tween.
template <class T>
using SmallList = std::vector<T, Detail::Recycled<T, 32>>;

constexpr auto kPosition = [](const Transform& t) { return t.Position(); };
constexpr auto kSetPosition = [](Transform& t, Vector3 v) { t.SetPosition(v); };
constexpr auto kLocalPosition = [](const Transform& t) { return t.LocalPosition(); };
constexpr auto kSetLocalPosition = [](Transform& t, Vector3 v) { t.SetLocalPosition(v); };
constexpr auto kLocalScale = [](const Transform& t) { return t.LocalScale(); };
constexpr auto kSetLocalScale = [](Transform& t, Vector3 v) { t.SetLocalScale(v); };
constexpr auto kLocalRotation = [](const Transform& t) { return t.LocalRotation(); };
constexpr auto kSetLocalRotation = [](Transform& t, Quaternion q) { t.SetLocalRotation(q); };

// Gives a reference into `v`, so it can be read or assigned; an axis other than 0 or 1 means z.
float& AxisOf(Vector3& v, int axis) {
  return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

// Tweens one float, not the whole vector.
template <class Get, class Set>
Tween MoveAxis(Transform* t, int axis, float end, float duration, Get get, Set set) {
  return OnTarget(
      t, duration,
      [=](const Transform& x) {
        Vector3 p = get(x);
        return AxisOf(p, axis);
      },
      [=](Transform& x, float v) {
        // The vector is read afresh at each write, so the other two axes keep what anything else
        // gave them meanwhile; MoveX and MoveY can run side by side on one transform.
        Vector3 p = get(x);
        AxisOf(p, axis) = v;
        set(x, p);
      },
      Towards(end));
}

// A sine fading linearly to zero. With vibrato 10 over 0.5 seconds there are 5 half waves: at
// progress 0.1 the offset is 0.9 of the punch, and at 0.3 it is -0.7 times the elasticity.
// Elasticity 0 therefore removes the backward swings.
auto PunchOffsets(Vector3 punch, float duration, int vibrato, float elasticity) {
  const float swings = std::max(2.0f, std::round(static_cast<float>(vibrato) * duration));
  elasticity = Clamp01(elasticity);
  return [=](float p) {
    // An ease may overshoot 0..1; past 1 the fade would turn negative and the swing would grow
    // again.
    p = Clamp01(p);
    float wave = std::sin(kPi * swings * p);
    if (wave < 0) wave *= elasticity;
    return punch * (wave * (1 - p));
  };
}

float Draw(RandomGenerator& r, float lo, float hi) {
  return lo + (hi - lo) * static_cast<float>(r.NextDouble());
}

// A random direction among the axes the strength uses.
Vector3 DrawDirection(RandomGenerator& r, Vector3 mask) {
  // Draws again until the point lies inside the unit ball, which favours no direction as a cube's
  // corners would, and not so near the centre that its length is a poor divisor. The mask needs an
  // axis that is not zero, or no draw would ever pass.
  for (;;) {
    Vector3 d = Vector3::Scale(mask, {Draw(r, -1, 1), Draw(r, -1, 1), Draw(r, -1, 1)});
    float sqr = d.SqrMagnitude();
    if (sqr > 1e-4f && sqr <= 1) return d / std::sqrt(sqr);
  }
}

// Swing i has (shakes - i) / shakes of the strength: with 5 shakes, 0.8 for the first and 0.2 for
// the fourth. The list is fixed here, so playing the tween draws nothing more.
auto ShakeOffsets(Vector3 strength, float duration, int vibrato, float randomness) {
  const int shakes = std::max(2, static_cast<int>(std::round(static_cast<float>(vibrato) * duration)));
  // Up to 31 shakes fit a recycled block.
  SmallList<Vector3> offsets(shakes + 1);  // at rest at both ends
  const Vector3 mask{strength.x != 0 ? 1.0f : 0.0f, strength.y != 0 ? 1.0f : 0.0f,
                     strength.z != 0 ? 1.0f : 0.0f};
  if (mask != Vector3::Zero()) {
    RandomGenerator& r = Detail::ShakeRandom();
    Vector3 d = DrawDirection(r, mask);
    for (int i = 1; i < shakes; ++i) {
      offsets[i] = Vector3::Scale(strength, d) * (static_cast<float>(shakes - i) / shakes);
      // Turn the opposite direction by up to `randomness` about an axis across it; one axis can only flip.
      Vector3 across = DrawDirection(r, mask);
      // Leaves the part at right angles to `d`. With a single axis in use nothing remains, which
      // the length test below catches before normalizing.
      across -= d * Vector3::Dot(across, d);
      float angle = Draw(r, -randomness, randomness) * kDeg2Rad;
      d = across.SqrMagnitude() < 1e-6f
              ? -d
              : (-d * std::cos(angle) + across.Normalized() * std::sin(angle)).Normalized();
    }
  }
  return [offsets = std::move(offsets), shakes](float p) {
    float x = Clamp01(p) * static_cast<float>(shakes);
    // At progress 1 `x` equals `shakes`; the cap keeps i + 1 inside the list and the blend then
    // lands on the last offset.
    int i = std::min(static_cast<int>(x), shakes - 1);
    return Detail::Mix(offsets[i], offsets[i + 1], x - static_cast<float>(i));
  };
}

// One list, so a path with its target fits in a tween's own room.
struct PathCurve {
  struct Node {
    Vector3 at;
    float end;  // progress at this node: the start's is 0, the last's 1
  };
  SmallList<Node> nodes;  // the start, then the points
  PathType type;

  // Finds the stretch holding `p` and blends within it: with ends 0, 0.25 and 1, progress 0.5 is a
  // third of the way along the second. Progress outside 0..1 stays at the first or last node, so
  // an overshooting ease does not leave the path.
  Vector3 At(float p) const {
    if (p <= 0) return nodes.front().at;
    for (size_t i = 0; i + 1 < nodes.size(); ++i) {
      const float begin = nodes[i].end;
      // A repeated point makes a stretch of no length, which this test skips, so the division
      // below never meets zero.
      if (p < begin || p >= nodes[i + 1].end) continue;
      float u = (p - begin) / (nodes[i + 1].end - begin);
      const Vector3 &a = nodes[i].at, &b = nodes[i + 1].at;
      if (type == PathType::Linear) return Detail::Mix(a, b, u);
      // Uniform Catmull-Rom; the missing outer neighbours are mirrored.
      Vector3 before = i > 0 ? nodes[i - 1].at : a * 2 - b;
      // With just two nodes both mirrored neighbours cancel the curved terms, and the path is a
      // straight line.
      Vector3 after = i + 2 < nodes.size() ? nodes[i + 2].at : b * 2 - a;
      return (a * 2 + (b - before) * u + (before * 2 - a * 5 + b * 4 - after) * (u * u) +
              (a * 3 - before - b * 3 + after) * (u * u * u)) *
             0.5f;
    }
    return nodes.back().at;
  }
};

// Stores the running distance in `end`, then divides by the total, so longer stretches take more
// progress: distances 3 and 1 give ends 0.75 and 1. Distances are straight lines between points,
// even for a curved path.
PathCurve MakePath(Vector3 start, const SmallList<Vector3>& points, PathType type) {
  PathCurve c{{{start, 0}}, type};
  float length = 0;
  for (const Vector3& point : points) {
    length += Vector3::Distance(c.nodes.back().at, point);
    c.nodes.push_back({point, length});
  }
  // When all points coincide with the start there is no length to divide by.
  for (size_t i = 1; i < c.nodes.size(); ++i) c.nodes[i].end = length > 0 ? c.nodes[i].end / length : 1;
  if (c.nodes.size() > 1) c.nodes.back().end = 1;
  return c;
}

}  // namespace

namespace Tweens {

Tween Move(Transform* t, Vector3 position, float duration) {
  return OnTarget(t, duration, kPosition, kSetPosition, Towards(position));
}
Tween MoveLocal(Transform* t, Vector3 localPosition, float duration) {
  return OnTarget(t, duration, kLocalPosition, kSetLocalPosition, Towards(localPosition));
}
Tween MoveX(Transform* t, float x, float duration) {
  return MoveAxis(t, 0, x, duration, kPosition, kSetPosition);
}
Tween MoveY(Transform* t, float y, float duration) {
  return MoveAxis(t, 1, y, duration, kPosition, kSetPosition);
}
Tween MoveZ(Transform* t, float z, float duration) {
  return MoveAxis(t, 2, z, duration, kPosition, kSetPosition);
}
Tween MoveLocalX(Transform* t, float x, float duration) {
  return MoveAxis(t, 0, x, duration, kLocalPosition, kSetLocalPosition);
}
Tween MoveLocalY(Transform* t, float y, float duration) {
  return MoveAxis(t, 1, y, duration, kLocalPosition, kSetLocalPosition);
}
Tween MoveLocalZ(Transform* t, float z, float duration) {
  return MoveAxis(t, 2, z, duration, kLocalPosition, kSetLocalPosition);
}

Tween Scale(Transform* t, Vector3 localScale, float duration) {
  return OnTarget(t, duration, kLocalScale, kSetLocalScale, Towards(localScale));
}
Tween Scale(Transform* t, float localScale, float duration) {
  return Scale(t, Vector3{localScale, localScale, localScale}, duration);
}

// The angles become one final orientation at the call, so 370 degrees ends where 10 does.
Tween Rotate(Transform* t, Vector3 eulerDeg, float duration) {
  return OnTarget(
      t, duration, [](const Transform& x) { return x.Rotation(); },
      [](Transform& x, Quaternion q) { x.SetRotation(q); }, Towards(Quaternion::Euler(eulerDeg)));
}
Tween RotateLocal(Transform* t, Vector3 eulerDeg, float duration) {
  return OnTarget(t, duration, kLocalRotation, kSetLocalRotation, Towards(Quaternion::Euler(eulerDeg)));
}

Tween PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
  return AroundStart(t, duration, kLocalPosition, kSetLocalPosition,
                     PunchOffsets(punch, duration, vibrato, elasticity));
}
// The punch is added to the scale, not multiplied: 0.2 on a scale of 1 peaks just below 1.2.
Tween PunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
  return AroundStart(t, duration, kLocalScale, kSetLocalScale,
                     PunchOffsets(punch, duration, vibrato, elasticity));
}

Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness) {
  return AroundStart(t, duration, kLocalPosition, kSetLocalPosition,
                     ShakeOffsets(strength, duration, vibrato, randomness));
}
Tween ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato, float randomness) {
  return AroundStart(t, duration, kLocalScale, kSetLocalScale,
                     ShakeOffsets(strength, duration, vibrato, randomness));
}
Tween ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato, float randomness) {
  return OnTarget(t, duration, kLocalRotation, kSetLocalRotation,
                  [offset = ShakeOffsets(strength, duration, vibrato, randomness)](Quaternion start) {
                    // Multiplying on the right turns the transform about its own axes as they
                    // stood at the start; the strength is in degrees.
                    return [start, offset](float p) { return start * Quaternion::Euler(offset(p)); };
                  });
}

Tween Path(Transform* t, std::span<const Vector3> points, float duration, PathType type) {
  // The points are copied because a span does not own them and the tween may start after the
  // caller's array is gone. With no points the transform stays at its start.
  return OnTarget(t, duration, kPosition, kSetPosition,
                  [points = SmallList<Vector3>(points.begin(), points.end()), type](Vector3 start) {
                    return [path = MakePath(start, points, type)](float p) { return path.At(p); };
                  });
}

}  // namespace Tweens

}  // namespace Engine
