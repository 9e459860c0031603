/*
 * Evaluates keyed curves over a sorted key list that copies share and nobody modifies in place.
 * The constructor and AddKey both leave the keys ascending by time, which the binary searches rely
 * on. AddKey fills a new list and swaps it in, so other copies keep theirs.
 */
#include "engine/core/curve.h"

#include <algorithm>
#include <utility>

namespace Engine {

namespace {

bool EarlierThan(float t, const Keyframe& k) {
  return t < k.time;
}

}  // namespace

Curve::Curve(std::vector<Keyframe> keys) {
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  _keys = std::make_shared<const std::vector<Keyframe>>(std::move(keys));
}

const std::vector<Keyframe>& Curve::KeyList() const {
  static const std::vector<Keyframe> none;
  return _keys ? *_keys : none;
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::Constant(float t0, float t1, float v) {
  return Curve({{t0, v, 0, 0}, {t1, v, 0, 0}});
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
  return Curve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

float Curve::Evaluate(float t) const {
  const std::vector<Keyframe>& keys = KeyList();
  if (keys.empty()) return 0;
  // Finds the first key strictly later than t: with keys at 0, 1, 1, 2 and t = 1, the segment
  // starts at the second key at 1, so keys of equal time form a step.
  auto right = std::upper_bound(keys.begin(), keys.end(), t, EarlierThan);
  if (right == keys.begin()) return keys.front().value;
  if (right == keys.end()) return keys.back().value;
  const Keyframe& a = *(right - 1);
  const Keyframe& b = *right;
  // a.time <= t < b.time, so the segment has a positive length.
  float dt = b.time - a.time;
  float s = (t - a.time) / dt;
  float s2 = s * s;
  float s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  // Tangents are value per unit of time while s runs from 0 to 1, hence the factor dt.
  return h00 * a.value + h10 * a.outTangent * dt + h01 * b.value + h11 * b.inTangent * dt;
}

void Curve::AddKey(Keyframe k) {
  auto keys = std::make_shared<std::vector<Keyframe>>(KeyList());
  keys->insert(std::upper_bound(keys->begin(), keys->end(), k.time, EarlierThan), k);
  _keys = std::move(keys);
}

}  // namespace Engine
