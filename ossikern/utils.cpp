/*
 * Stateless helpers for child search, hit picking, rounding, chance draws and transform placement.
 */
#include "ossikern/utils.h"

#include <cmath>

namespace Quorvel::Ossikern {

using Engine::Transform;

Transform* Utils::FindChildDeep(Transform* transform, std::string_view name) {
  for (Transform* child : transform->Children()) {
    if (child->Name() == name) return child;
    // A match inside an earlier child's subtree wins over a later direct child.
    if (child->ChildCount() > 0)
      if (Transform* found = FindChildDeep(child, name)) return found;
  }
  return nullptr;
}

// `hits` must hold at least `numHits` entries; any beyond that are ignored.
int Utils::GetClosestHitIndex(int numHits, std::span<const RayHit> hits) {
  if (numHits == 0) return -1;
  int best = 0;
  float d = hits[0].distance;
  for (int i = 1; i < numHits; ++i) {
    if (hits[i].distance < d) {
      d = hits[i].distance;
      best = i;
    }
  }
  return best;
}

float Utils::RoundTo(float value, int digits) {
  const float f = static_cast<float>(std::pow(10.0, digits));
  const float s = value * f;
  double w;
  const double r = std::modf(static_cast<double>(s), &w);
  // Parity of the whole part settles exact halves: with 0 digits 2.5 gives 2, 3.5 gives 4 and -3.5
  // gives -4.
  const bool odd = std::fmod(w, 2.0) != 0;
  float result;
  if (s >= 0)
    result = r == 0.5 ? static_cast<float>(odd ? w + 1 : w) : std::floor(s + 0.5f);
  else
    result = r == -0.5 ? static_cast<float>(odd ? w - 1 : w) : std::ceil(s - 0.5f);
  return result / f;
}

bool Utils::LayerInMask(int layer, int mask) {
  // The layer wraps at 32, so layer 33 tests bit 1.
  return ((static_cast<std::uint32_t>(mask) >> (layer & 31)) & 1u) != 0;
}

bool Utils::GetChance(float chance) {
  return Engine::Random::Range(0.0f, 1.0f) < chance;
}

bool Utils::GetChance(int chance) {
  return Engine::Random::Range(0, 101) < chance;
}

void Utils::SetParentReset(Transform* t, Transform* parent) {
  // Parent first, because the local values below are relative to it; `parent` must not be null.
  t->SetParent(parent, true);
  t->SetLocalPosition(Engine::Vector3::Zero());
  t->SetLocalRotation(parent->Rotation());
  t->SetLocalScale(Engine::Vector3::One());
}

void Utils::LookAt2D(Transform* transform, Engine::Vector2 target) {
  // atan2 measures from the x axis, hence the 90 degrees taken off for up: (0, 1) gives 0, (1, 0)
  // gives -90.
  const float angle = std::atan2(target.y, target.x) * 57.29578f - 90.0f;
  transform->SetRotation(Engine::Quaternion::Euler(0, 0, angle));
}

}  // namespace Quorvel::Ossikern
