#pragma once
// Component-wise closeness of vectors, with the vector's text form in the failure message.
#include <gtest/gtest.h>

#include <type_traits>

#include "engine/core/math.h"

namespace Testing {

inline void ExpectNear(Engine::Vector2 actual, Engine::Vector2 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << actual.ToString();
  EXPECT_NEAR(actual.y, expected.y, tolerance) << actual.ToString();
}
inline void ExpectNear(Engine::Vector3 actual, Engine::Vector3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << actual.ToString();
  EXPECT_NEAR(actual.y, expected.y, tolerance) << actual.ToString();
  EXPECT_NEAR(actual.z, expected.z, tolerance) << actual.ToString();
}

// The same with a file's tolerance bound once: `constexpr Testing::ExpectNearWithin<1e-4f> ExpectNear;`.
template <float Tolerance>
struct ExpectNearWithin {
  template <class V>
  void operator()(V actual, std::type_identity_t<V> expected) const {
    ExpectNear(actual, expected, Tolerance);
  }
};

}  // namespace Testing
