#pragma once
// Small operations the kit and the game share. The exact rules (ranges, tie-breaks, rounding) are what the
// game's chances, texts and facings rely on.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <ranges>
#include <span>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/random.h"

namespace Quorvel::Ossikern {

// A 3D ray-cast hit, for the nearest-hit pick.
struct RayHit {
  float distance = 0;
};

class Utils {
 public:
  Utils() = delete;

  // With a value: the first index whose element is not none and equals it. With a predicate: the first
  // index whose element satisfies it, none elements included. -1 when there is no such index.
  template <class Range, class T>
  static int FindIndex(const Range& array, const T& objOrMatch);

  // An element drawn at random; the element type's default, without a draw, when empty.
  template <class Range>
  static std::ranges::range_value_t<Range> GetRandom(const Range& items);
  // n / 2 swaps of two independently drawn positions, in place (not a uniform permutation).
  template <class Range>
  static Range& Shuffle(Range& items);

  // The component T on the object, added when it has none.
  template <class T>
  static T* RequireComponent(Engine::SceneObject* obj);
  template <class T>
  static T* RequireComponent(const Engine::Component* obj) {
    return RequireComponent<T>(obj->Object());
  }

  // Depth first, each child before its own descendants; the start itself is never tested.
  static Engine::Transform* FindChildDeep(Engine::Transform* transform, std::string_view name);
  // -1 for no hits; among equal distances the earlier index wins.
  static int GetClosestHitIndex(int numHits, std::span<const RayHit> hits);
  // Halves go to the even neighbour, in single precision; negative digits round to tens, hundreds.
  static float RoundTo(float value, int digits);
  static bool LayerInMask(int layer, int mask);
  // A draw from 0 to 1 (both ends possible) below the chance.
  static bool GetChance(float chance);
  // A draw from 0 to 100 below the chance.
  static bool GetChance(int chance);
  // Re-parents, then resets local position and scale; the local rotation becomes the parent's world one.
  static void SetParentReset(Engine::Transform* t, Engine::Transform* parent);
  // Turns the object's up axis along the direction.
  static void LookAt2D(Engine::Transform* transform, Engine::Vector2 target);
};

namespace Detail {
// The backing arrays of the kit's containers are made once; a negative size is a caller's bug.
inline std::size_t ArraySize(int size) {
  if (size < 0) throw std::invalid_argument("A container size must not be negative");
  return static_cast<std::size_t>(size);
}

template <class T>
bool IsNone(const T& value) {
  if constexpr (requires { value == nullptr; })
    return value == nullptr;
  else
    return false;
}
}  // namespace Detail

template <class Range, class T>
int Utils::FindIndex(const Range& array, const T& objOrMatch) {
  int i = 0;
  for (const auto& element : array) {
    if constexpr (std::predicate<const T&, decltype(element)>) {
      if (objOrMatch(element)) return i;
    } else if (!Detail::IsNone(element) && element == objOrMatch) {
      return i;
    }
    ++i;
  }
  return -1;
}

template <class Range>
std::ranges::range_value_t<Range> Utils::GetRandom(const Range& items) {
  const int n = static_cast<int>(std::ranges::size(items));
  if (n == 0) return {};
  return *std::next(std::ranges::begin(items), Engine::Random::Range(0, n));
}

template <class Range>
Range& Utils::Shuffle(Range& items) {
  const int n = static_cast<int>(std::ranges::size(items));
  if (n < 2) return items;
  auto first = std::ranges::begin(items);
  for (int i = 0; i < n / 2; ++i) {
    const int a = Engine::Random::Range(0, n);
    const int b = Engine::Random::Range(0, n);
    std::iter_swap(std::next(first, a), std::next(first, b));
  }
  return items;
}

template <class T>
T* Utils::RequireComponent(Engine::SceneObject* obj) {
  if (T* existing = obj->GetComponent<T>()) return existing;
  return obj->AddComponent<T>();
}

}  // namespace Quorvel::Ossikern
