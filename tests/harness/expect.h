#pragma once
// Component-wise closeness of vectors, with the vector's text form in the failure message.
#include <gtest/gtest.h>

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

}  // namespace Testing
