#include "engine/core/math.h"

#include <algorithm>
#include <cfloat>

#include <fmt/format.h>

namespace Engine {

namespace {

// Below this length a direction is treated as none: normalising it would only amplify noise.
constexpr float kNormalizeEpsilon = 1e-5f;

// Wraps degrees into [0, 360); a tiny negative angle must not round up to 360 in single precision.
float WrapDegrees(double deg) {
  double wrapped = std::fmod(deg, 360.0);
  if (wrapped < 0) wrapped += 360.0;
  float result = static_cast<float>(wrapped);
  return result >= 360.0f ? 0.0f : result;
}

}  // namespace

bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), FLT_EPSILON * 8);
}

std::string FormatFixed(float v, int decimals) {
  return fmt::format("{:.{}f}", v, decimals);
}

Vector2 Vector2::Normalized() const {
  float m = Magnitude();
  return m < kNormalizeEpsilon ? Zero() : *this / m;
}

std::string Vector2::ToString() const {
  return fmt::format("({:.2f}, {:.2f})", x, y);
}

std::string Vector2Int::ToString() const {
  return fmt::format("({}, {})", x, y);
}

Vector3 Vector3::Normalized() const {
  float m = Magnitude();
  return m < kNormalizeEpsilon ? Zero() : *this / m;
}

Vector3 Vector3::MoveTowards(Vector3 cur, Vector3 target, float maxDelta) {
  Vector3 diff = target - cur;
  float dist = diff.Magnitude();
  if (dist <= maxDelta || dist == 0) return target;
  return cur + diff / dist * maxDelta;
}

std::string Vector3::ToString() const {
  return fmt::format("({:.2f}, {:.2f}, {:.2f})", x, y, z);
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  return AngleAxis(yDeg, Vector3::Up()) * AngleAxis(xDeg, Vector3::Right()) *
         AngleAxis(zDeg, Vector3::Forward());
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
  Vector3 n = axis.Normalized();
  if (n == Vector3::Zero()) return Identity();
  float half = deg * kDeg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Clamp01(t);
  float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // q and -q are the same rotation; taking the nearer one keeps the turn on the short way round.
  if (dot < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    dot = -dot;
  }
  float wa, wb;
  if (dot > 0.9995f) {
    // Nearly parallel: sin(theta) vanishes, a normalised straight blend is accurate enough.
    wa = 1 - t;
    wb = t;
  } else {
    float theta = std::acos(dot);
    float sinTheta = std::sin(theta);
    wa = std::sin((1 - t) * theta) / sinTheta;
    wb = std::sin(t * theta) / sinTheta;
  }
  return Quaternion{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w}
      .Normalized();
}

Vector3 Quaternion::EulerAngles() const {
  // Read from the rotation matrix of Ry * Rx * Rz, in double precision to keep the wrap stable.
  double qx = x, qy = y, qz = z, qw = w;
  double m12 = 2 * (qy * qz - qw * qx);
  double sinX = std::clamp(-m12, -1.0, 1.0);
  double ax = std::asin(sinX);
  double ay, az;
  if (std::fabs(sinX) < 1 - 1e-6) {
    ay = std::atan2(2 * (qx * qz + qw * qy), 1 - 2 * (qx * qx + qy * qy));
    az = std::atan2(2 * (qx * qy + qw * qz), 1 - 2 * (qx * qx + qz * qz));
  } else {
    // Looking straight up or down, Y and Z turn about the same axis: give it all to Y.
    ay = std::atan2(-2 * (qx * qz - qw * qy), 1 - 2 * (qy * qy + qz * qz));
    az = 0;
  }
  constexpr double kToDeg = 180.0 / 3.14159265358979323846;
  return {WrapDegrees(ax * kToDeg), WrapDegrees(ay * kToDeg), WrapDegrees(az * kToDeg)};
}

Quaternion Quaternion::Normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < kNormalizeEpsilon) return Identity();
  return {x / m, y / m, z / m, w / m};
}

std::string Quaternion::ToString() const {
  return fmt::format("({:.5f}, {:.5f}, {:.5f}, {:.5f})", x, y, z, w);
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
          w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
  Vector3 u{x, y, z};
  Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * w + Vector3::Cross(u, t);
}

bool Quaternion::operator==(const Quaternion& o) const {
  return x * o.x + y * o.y + z * o.z + w * o.w > 1.0f - 1e-6f;
}

Color Color::FromHex(unsigned rgb, float alpha) {
  auto channel = [rgb](int shift) { return static_cast<float>((rgb >> shift) & 0xFFu) / 255.0f; };
  return {channel(16), channel(8), channel(0), alpha};
}

Color Color::Lerp(Color a, Color b, float t) {
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

std::string Color::ToString() const {
  return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", r, g, b, a);
}

std::string Rect::ToString() const {
  return fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", x, y, width, height);
}

}  // namespace Engine
