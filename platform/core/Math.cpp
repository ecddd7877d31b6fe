/*
 * Builds and reads back rotations, grows and tests boxes, and supplies the scalar helpers. Euler
 * and EulerAngles form a pair that must agree on the order Ry * Rx * Rz, so changing one means
 * changing the other.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace sky {

bool Bounds::Contains(Vector3 p) const {
  Vector3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

void Bounds::Encapsulate(const Bounds& other) {
  // Both corners are taken before center changes, because min() and max() are computed from center
  // and size.
  Vector3 lo = glm::min(min(), other.min()), hi = glm::max(max(), other.max());
  center = (lo + hi) * 0.5f;
  size = hi - lo;
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
  return glm::angleAxis(degrees * Mathf::Deg2Rad, glm::normalize(axis));
}

Quaternion Euler(float x, float y, float z) {
  return AngleAxis(y, Vec3::up) * AngleAxis(x, Vec3::right) * AngleAxis(z, Vec3::forward);
}

namespace {
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.f);
  if (d < 0) d += 360.f;
  // Snapping keeps the result below 360: -0.00001 becomes about 359.99999 and then 0.
  if (d >= 360.f - 1e-4f) d = 0;
  return d;
}
}  // namespace

Vector3 EulerAngles(Quaternion q) {
  // Inverse of Euler(): q = Ry * Rx * Rz. Read the angles off the rotation matrix.
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m[col][row]
  float sinX = -m[2][1];
  // Rounding can push the sine slightly past 1, where asin would return NaN.
  sinX = std::clamp(sinX, -1.f, 1.f);
  float x = std::asin(sinX);
  float y, z;
  if (std::abs(sinX) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // gimbal lock: fold z into y
    // With x at 90 or -90 degrees, y and z turn about the same line, so only their combination can
    // be recovered.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg)};
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = glm::normalize(forward);
  Vector3 r = glm::cross(up, f);
  // An up vector parallel to f gives a zero cross product, which cannot be normalized, so the
  // world x axis stands in for up.
  if (glm::length(r) < 1e-6f) r = glm::cross(Vec3::right, f);
  r = glm::normalize(r);
  Vector3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: local x, y, z in world space
  return glm::quat_cast(m);
}

namespace Mathf {
double RoundToEven(double value) {
  double r = std::nearbyint(value);  // default rounding mode rounds halves to even
  return r;
}
float Round3(float value) { return static_cast<float>(RoundToEven(static_cast<double>(value) * 1000.0) / 1000.0); }
float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float MoveTowards(float current, float target, float maxDelta) {
  // Landing exactly on the target prevents overshoot: from 0 to 1 by 0.4 gives 0.4, 0.8, 1.
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
bool Approximately(float a, float b) {
  // The tolerance is relative for magnitudes above 8 and a fixed 8e-6 below that, so values near
  // zero can still match.
  return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f * 8);
}
}  // namespace Mathf

}  // namespace sky
