/*
 * Gives the engine plain value types for vectors, rotations, colours and rectangles, with the
 * scalar helpers they rest on. Operations return new values; only the compound assignments change
 * their left operand. Interpolation holds its factor to 0..1 except in the versions named
 * unclamped. Equality compares members exactly, save for quaternions, which allow a small
 * tolerance. Short operations are inline here, while those needing formatting or longer arithmetic
 * are defined in the source file.
 */
#pragma once
// Small value types for positions, rotations, colours and rectangles.
#include <climits>
#include <cmath>
#include <string>

namespace Engine {

inline constexpr float kDeg2Rad = 0.017453292f;
inline constexpr float kRad2Deg = 57.29578f;
inline constexpr float kPi = 3.14159265358979f;

// A NaN fails both comparisons and comes back unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
// Held at the ends of int's range instead of overflowing: counts that only grow stop at the largest.
inline int AddSaturated(int a, int b) {
  // Summed in a wider type, where two ints cannot overflow: INT_MAX + 1 is 2147483648 there and is
  // then cut back to INT_MAX.
  const long long sum = static_cast<long long>(a) + b;
  return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Factors outside 0..1 extrapolate: from 10 to 20, a factor of 1.5 gives 25.
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends would divide by zero, so they give 0 whatever v is. A falling range works too: from
// 10 to 0, v = 7.5 gives -2.5 / -10 = 0.25.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
inline float MoveTowards(float cur, float target, float maxDelta) {
  // Landing on the target once it is within reach prevents overshoot: with maxDelta 3 and target
  // 10, 9 becomes 10 and 0 becomes 3.
  if (std::fabs(target - cur) <= maxDelta) return target;
  return cur + (target > cur ? maxDelta : -maxDelta);
}
// The tolerance is a millionth of the larger magnitude, about 0.001 at 1000, with a floor of eight
// FLT_EPSILON so that values near zero can still match.
bool Approximately(float a, float b);
// Fixed two-decimal text, as used by the vector text forms.
std::string FormatFixed(float v, int decimals);

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 Zero() { return {0, 0}; }
  static constexpr Vector2 One() { return {1, 1}; }
  static constexpr Vector2 Up() { return {0, 1}; }
  static constexpr Vector2 Right() { return {1, 0}; }

  float SqrMagnitude() const { return x * x + y * y; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // A vector shorter than 1e-5 gives zero, so callers must not count on a result of length 1.
  Vector2 Normalized() const;
  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    t = Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  std::string ToString() const;

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float f) const { return {x * f, y * f}; }
  constexpr Vector2 operator/(float f) const { return {x / f, y / f}; }
  Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  Vector2& operator-=(Vector2 o) { return *this = *this - o; }
  Vector2& operator*=(float f) { return *this = *this * f; }
  constexpr bool operator==(const Vector2&) const = default;
};
inline constexpr Vector2 operator*(float f, Vector2 v) { return v * f; }

struct Vector2Int {
  int x = 0, y = 0;
  constexpr bool operator==(const Vector2Int&) const = default;
  std::string ToString() const;
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the 2D/3D mix of a 2D game
  // Drops z without a cast, so a 3D position passed through a Vector2 and back ends up at z = 0.
  constexpr operator Vector2() const { return {x, y}; }      // NOLINT

  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }

  float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  Vector3 Normalized() const;
  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Right crossed with Up gives Forward; swapping the operands flips the sign.
  static Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  // Steps by length along the straight line, not per axis: from the origin towards (3, 4, 0) by
  // 2.5 gives (1.5, 2, 0). A target within maxDelta is returned exactly.
  static Vector3 MoveTowards(Vector3 cur, Vector3 target, float maxDelta);
  std::string ToString() const;

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float f) const { return {x * f, y * f, z * f}; }
  constexpr Vector3 operator/(float f) const { return {x / f, y / f, z / f}; }
  Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  Vector3& operator*=(float f) { return *this = *this * f; }
  constexpr bool operator==(const Vector3&) const = default;
};
inline constexpr Vector3 operator*(float f, Vector3 v) { return v * f; }

// A rotation as a unit quaternion; angles are in degrees at the interface.
struct Quaternion {
  // The defaults form the identity, so a default-built rotation turns nothing.
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
  // Rotation about Z, then X, then Y (the usual order for Euler angles of a Y-up world).
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
  // The axis may have any length, as it is normalised first; one shorter than 1e-5 gives the
  // identity. 90 degrees about Z uses the sine and cosine of 45 degrees: about (0, 0, 0.707,
  // 0.707).
  static Quaternion AngleAxis(float deg, Vector3 axis);
  // Takes the short way round by negating b when the dot product is negative, so at t = 1 the
  // result may be -b, which is the same rotation.
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  Vector3 EulerAngles() const;  // each in [0, 360)
  // This is the conjugate, which equals the inverse only at unit length.
  Quaternion Inverse() const { return {-x, -y, -z, w}; }
  Quaternion Normalized() const;
  std::string ToString() const;

  // The right operand turns first: in a * b, b is applied, then a. Swapping them generally gives
  // another rotation.
  Quaternion operator*(const Quaternion& o) const;
  // Rotates v with two cross products instead of a matrix, and relies on unit length. 90 degrees
  // about Z takes (1, 0, 0) to (0, 1, 0).
  Vector3 operator*(Vector3 v) const;
  // Equal when the dot product exceeds 1 - 1e-6, which absorbs rounding; the test is meant for
  // unit quaternions.
  bool operator==(const Quaternion& o) const;
};

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // 0xRRGGBB as designers write it without '#'; alpha comes separately.
  static Color FromHex(unsigned rgb, float alpha = 1);
  static Color Lerp(Color a, Color b, float t);
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  std::string ToString() const;
  // Tints channel by channel, alpha included: white leaves a colour as it is, and nothing is
  // clamped.
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr bool operator==(const Color&) const = default;
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  float XMin() const { return x; }
  float YMin() const { return y; }
  float XMax() const { return x + width; }
  float YMax() const { return y + height; }
  Vector2 Min() const { return {x, y}; }
  Vector2 Max() const { return {x + width, y + height}; }
  Vector2 Size() const { return {width, height}; }
  Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // The lower edges are inside and the upper ones outside, so a point on the border between two
  // adjoining rectangles belongs to just one. With x = 0 and width = 10, 0 is in and 10 is out; a
  // width of zero contains nothing.
  bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  // The corners are not sorted: mn must hold the smaller coordinates, or the size turns negative.
  static Rect MinMax(Vector2 mn, Vector2 mx) { return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}; }
  std::string ToString() const;
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace Engine
