#pragma once
// Random numbers: one global generator for gameplay draws, and generators made per use.
// Integer draws exclude the upper bound; float draws can return either end.
#include <cstdint>
#include <random>

#include "engine/core/math.h"

namespace Engine {

namespace Random {

// Seeds the global generator (tests); without it the generator seeds itself at first use.
void InitState(std::uint32_t seed);
// Returns minInclusive when maxExclusive <= minInclusive.
int Range(int minInclusive, int maxExclusive);
// The ends may come in either order; the result lies between them, both included.
float Range(float minInclusive, float maxInclusive);
float Value();  // [0, 1]
Vector2 InsideUnitCircle();

}  // namespace Random

// A generator of its own, so a caller's draws leave the global sequence alone.
class RandomGenerator {
 public:
  RandomGenerator();  // a fresh automatic seed on every construction
  explicit RandomGenerator(std::uint32_t seed);

  int Next(int minInclusive, int maxExclusive);  // minInclusive when maxExclusive <= minInclusive
  int Next(int maxExclusive);
  double NextDouble();  // [0, 1)

 private:
  std::mt19937 _engine;
};

}  // namespace Engine
