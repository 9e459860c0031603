#pragma once
// Keyed curves that designers author: pop-in scales, size over lifetime, take-over strengths.
#include <memory>
#include <span>
#include <vector>

namespace Engine {

struct Keyframe {
  float time = 0, value = 0, inTangent = 0, outTangent = 0;
};

class Curve {
 public:
  Curve() = default;  // no keys: evaluates to 0
  explicit Curve(std::vector<Keyframe> keys);

  static Curve Linear(float t0, float v0, float t1, float v1);
  static Curve Constant(float t0, float t1, float v);
  static Curve EaseInOut(float t0, float v0, float t1, float v1);

  // Cubic Hermite between neighbouring keys; held at the end values outside the keyed range.
  float Evaluate(float t) const;
  float operator()(float t) const { return Evaluate(t); }

  void AddKey(Keyframe k);
  std::span<const Keyframe> Keys() const { return KeyList(); }
  int Length() const { return static_cast<int>(KeyList().size()); }
  float LastKeyTime() const { return Empty() ? 0.0f : KeyList().back().time; }
  bool Empty() const { return KeyList().empty(); }

 private:
  const std::vector<Keyframe>& KeyList() const;

  // Ascending by time. Copies share the keys, so handing a curve to a tween or an effect allocates nothing;
  // a change to one copy gives it keys of its own.
  std::shared_ptr<const std::vector<Keyframe>> _keys;
};

}  // namespace Engine
