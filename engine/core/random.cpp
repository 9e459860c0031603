#include "engine/core/random.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace Engine {

namespace {

// The standard distributions differ between libraries; mapping the raw bits here keeps a seed's
// sequence the same everywhere.
int UniformInt(std::mt19937& engine, int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Rejecting the top remainder keeps every value equally likely.
  std::uint64_t limit = (std::uint64_t{1} << 32) / span * span;
  std::uint64_t draw;
  do {
    draw = engine();
  } while (draw >= limit);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % span));
}

// 24 bits fill a float's mantissa; dividing by 2^24 - 1 makes 1 reachable.
float UnitInclusive(std::mt19937& engine) {
  return static_cast<float>(engine() >> 8) / static_cast<float>((1u << 24) - 1);
}

std::mt19937 AutoSeeded() {
  static std::atomic<std::uint32_t> counter{0};
  std::random_device device;
  auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  std::seed_seq seq{device(), device(), counter.fetch_add(1), static_cast<std::uint32_t>(now),
                    static_cast<std::uint32_t>(now >> 32)};
  return std::mt19937(seq);
}

std::mt19937& Global() {
  static std::mt19937 engine = AutoSeeded();
  return engine;
}

}  // namespace

namespace Random {

void InitState(std::uint32_t seed) {
  Global().seed(seed);
}

int Range(int minInclusive, int maxExclusive) {
  return UniformInt(Global(), minInclusive, maxExclusive);
}

float Range(float minInclusive, float maxInclusive) {
  float u = UnitInclusive(Global());
  if (u == 1.0f) return maxInclusive;
  float result = minInclusive + (maxInclusive - minInclusive) * u;
  // Rounding of the difference must not carry the result past an end.
  return std::clamp(result, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

float Value() {
  return UnitInclusive(Global());
}

Vector2 InsideUnitCircle() {
  // Rejection from the square keeps the points uniform over the disc.
  Vector2 p;
  do {
    p = {Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
  } while (p.SqrMagnitude() > 1.0f);
  return p;
}

}  // namespace Random

RandomGenerator::RandomGenerator() : _engine(AutoSeeded()) {}

RandomGenerator::RandomGenerator(std::uint32_t seed) : _engine(seed) {}

int RandomGenerator::Next(int minInclusive, int maxExclusive) {
  return UniformInt(_engine, minInclusive, maxExclusive);
}

int RandomGenerator::Next(int maxExclusive) {
  return Next(0, maxExclusive);
}

double RandomGenerator::NextDouble() {
  // 53 bits: every double step in [0, 1) can come up, 1 itself cannot.
  std::uint64_t high = _engine() >> 5;
  std::uint64_t low = _engine() >> 6;
  return static_cast<double>((high << 26) | low) / static_cast<double>(std::uint64_t{1} << 53);
}

}  // namespace Engine
