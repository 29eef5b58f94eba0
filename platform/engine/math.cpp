/*
 * Does the longer vector, quaternion, matrix and colour arithmetic as functions of their
 * arguments, with no shared state. Callers give and get angles in degrees; the trigonometry inside
 * is in radians. Products apply the right-hand factor first, and matrices are stored a column at a
 * time, which Euler, eulerAngles, TRS and the operators all rely on. Zero-length vectors, a
 * singular matrix and an empty range get a fixed answer instead of a division by zero.
 */
#include <algorithm>
#include "engine/math.h"

#include <cstdio>

#include "engine/rounding.h"

namespace engine {

Vector2 Vector2::normalized() const {
  float m = magnitude();
  return m > 1e-5f ? *this / m : zero();
}

float Vector2::Angle(Vector2 from, Vector2 to) {
  float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denom < 1e-15f) return 0;
  // Rounding can bring the cosine to just over 1, for which acos would give NaN.
  float dot = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(dot) * Mathf::Rad2Deg;
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
  t = Mathf::Clamp01(t);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector3 Vector3::normalized() const {
  float m = magnitude();
  // A vector too short to have a dependable direction becomes exactly zero, which AngleAxis tests
  // for.
  return m > 1e-5f ? *this / m : zero();
}

Vector3 Vector3::Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Vector3::Angle(Vector3 from, Vector3 to) {
  float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denom < 1e-15f) return 0;
  float dot = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(dot) * Mathf::Rad2Deg;
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

// With t left unclamped the result may lie beyond either end: from 0 to 10, a t of 1.5 gives 15.
Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float max_delta) {
  Vector3 d = target - current;
  float dist = d.magnitude();
  // Returning the target itself lets repeated steps end exactly on it. The test for 0 matters when
  // max_delta is negative, as the division below would then be 0 / 0.
  if (dist <= max_delta || dist == 0) return target;
  return current + d / dist * max_delta;
}

Quaternion Quaternion::Euler(float x, float y, float z) {
  // q = qy * qx * qz: z is applied first, then x, then y.
  Quaternion qx = AngleAxis(x, Vector3::right());
  Quaternion qy = AngleAxis(y, Vector3::up());
  Quaternion qz = AngleAxis(z, Vector3::forward());
  return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.normalized();
  if (n.sqrMagnitude() == 0) return identity();
  // A quaternion holds half the angle: 90 degrees about up gives y = w = 0.7071, the sine and
  // cosine of 45.
  float half = degrees * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 f = from.normalized(), t = to.normalized();
  float dot = Vector3::Dot(f, t);
  if (dot >= 1.0f - 1e-6f) return identity();
  // Near this point both the cross product and 1 + dot vanish, so the general formula below would
  // have nothing to normalize.
  if (dot <= -1.0f + 1e-6f) {
    // Opposite: turn half way round any axis perpendicular to from.
    Vector3 axis = Vector3::Cross(Vector3::right(), f);
    // Here `from` lies along the x axis, so its cross product with right is almost zero; up is
    // perpendicular to it and serves instead.
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), f);
    return AngleAxis(180, axis);
  }
  Vector3 c = Vector3::Cross(f, t);
  // Normalizing this gives the half angle without trigonometry: for vectors at 90 degrees c has
  // length 1 and w is 1, so w / sqrt(2) = 0.7071, the cosine of 45.
  Quaternion q{c.x, c.y, c.z, 1 + dot};
  float m = std::sqrt(Dot(q, q));
  return {q.x / m, q.y / m, q.z / m, q.w / m};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  float cos_theta = Dot(a, b);
  // A quaternion and its negative are the same rotation; flipping b makes the blend take the
  // shorter way round.
  if (cos_theta < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    cos_theta = -cos_theta;
  }
  float wa, wb;
  // For nearly equal rotations sin(theta) is close to 0 and the division below would be unsteady.
  // Linear weights do as well here, and the result is normalized at the end in either case.
  if (cos_theta > 0.9995f) {
    wa = 1 - t;
    wb = t;
  } else {
    float theta = std::acos(cos_theta);
    float s = std::sin(theta);
    wa = std::sin((1 - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  Quaternion q{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
  float m = std::sqrt(Dot(q, q));
  return {q.x / m, q.y / m, q.z / m, q.w / m};
}

namespace {
float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative angle such as -0.00001 rounds to 360 once 360 is added; it is given as 0,
  // which keeps the result below 360.
  if (r >= 360.0f - 1e-4f) r = 0;
  return r;
}
}  // namespace

Vector3 Quaternion::eulerAngles() const {
  // Inverse of Euler(): R = Ry * Rx * Rz.
  float sinx = 2 * (w * x - y * z);
  sinx = Mathf::Clamp(sinx, -1.0f, 1.0f);
  float ex, ey, ez;
  // Within about a quarter of a degree of straight up or down, x is set to exactly 90 or -90.
  // There y and z turn about the same line and only their combination can be found: Euler(90, 50,
  // 20) comes back as (90, 30, 0).
  if (std::fabs(sinx) > 0.99999f) {
    // Gimbal lock: fold z into y.
    ex = std::copysign(90.0f, sinx);
    ey = std::atan2(2 * (x * z - w * y), 1 - 2 * (y * y + z * z)) * Mathf::Rad2Deg;
    ey = -ey;
    ez = 0;
  } else {
    ex = std::asin(sinx) * Mathf::Rad2Deg;
    ey = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y)) * Mathf::Rad2Deg;
    ez = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z)) * Mathf::Rad2Deg;
  }
  return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

Quaternion operator*(Quaternion a, Quaternion b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
          a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
          a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates v without building a matrix; q must have unit length, or the result is not a pure
// rotation. For 90 degrees about up and v = (0, 0, 1), t is (1.414, 0, 0) and the sum is (1, 0,
// 0).
Vector3 operator*(Quaternion q, Vector3 v) {
  Vector3 u{q.x, q.y, q.z};
  Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * q.w + Vector3::Cross(u, t);
}

Matrix4x4 Matrix4x4::identity() {
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i) r.m[i][i] = 1;
  return r;
}

// The first three columns are the images of the scaled axes, so a point is scaled first, then
// rotated, then moved by t.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
  Matrix4x4 r;
  Vector3 cx = q * Vector3(s.x, 0, 0);
  Vector3 cy = q * Vector3(0, s.y, 0);
  Vector3 cz = q * Vector3(0, 0, s.z);
  r.m[0][0] = cx.x; r.m[0][1] = cx.y; r.m[0][2] = cx.z;
  r.m[1][0] = cy.x; r.m[1][1] = cy.y; r.m[1][2] = cy.z;
  r.m[2][0] = cz.x; r.m[2][1] = cz.y; r.m[2][2] = cz.z;
  r.m[3][0] = t.x; r.m[3][1] = t.y; r.m[3][2] = t.z; r.m[3][3] = 1;
  return r;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  // Entry (row, col) is summed from zero over k in order; the four rows of a column are
  // summed side by side, as m is stored a column at a time (m[col][row]).
  Matrix4x4 r;
  for (int col = 0; col < 4; ++col) {
    float s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    for (int k = 0; k < 4; ++k) {
      const float bk = b.m[col][k];
      s0 += a.m[k][0] * bk;
      s1 += a.m[k][1] * bk;
      s2 += a.m[k][2] * bk;
      s3 += a.m[k][3] * bk;
    }
    r.m[col][0] = s0;
    r.m[col][1] = s1;
    r.m[col][2] = s2;
    r.m[col][3] = s3;
  }
  return r;
}

Matrix4x4 Matrix4x4::inverse() const {
  // Gauss-Jordan on a row-major copy, in double for stability.
  double a[4][8];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      a[r][c] = get(r, c);
      a[r][c + 4] = r == c ? 1 : 0;
    }
  for (int col = 0; col < 4; ++col) {
    // The largest remaining entry of the column becomes the pivot, so a zero on the diagonal is no
    // obstacle and rounding errors grow less.
    int pivot = col;
    for (int r = col + 1; r < 4; ++r)
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
    // No usable pivot means no inverse, as with a scale of 0 on one axis. The caller gets a
    // default Matrix4x4 and no other sign of failure.
    if (std::fabs(a[pivot][col]) < 1e-12) return Matrix4x4{};
    if (pivot != col)
      for (int c = 0; c < 8; ++c) std::swap(a[pivot][c], a[col][c]);
    double d = a[col][col];
    for (int c = 0; c < 8; ++c) a[col][c] /= d;
    for (int r = 0; r < 4; ++r) {
      if (r == col) continue;
      double f = a[r][col];
      for (int c = 0; c < 8; ++c) a[r][c] -= f * a[col][c];
    }
  }
  Matrix4x4 out;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out.set(r, c, static_cast<float>(a[r][c + 4]));
  return out;
}

// Leaves the bottom row out, which is right for matrices such as TRS makes; a projection needs
// MultiplyPoint.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  return {get(0, 0) * p.x + get(0, 1) * p.y + get(0, 2) * p.z + get(0, 3),
          get(1, 0) * p.x + get(1, 1) * p.y + get(1, 2) * p.z + get(1, 3),
          get(2, 0) * p.x + get(2, 1) * p.y + get(2, 2) * p.z + get(2, 3)};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  Vector3 r = MultiplyPoint3x4(p);
  float w = get(3, 0) * p.x + get(3, 1) * p.y + get(3, 2) * p.z + get(3, 3);
  // With w at 0 there is nothing to divide by, and the point is returned undivided.
  if (w == 0) return r;
  return r / w;
}

// Leaves out the translation column, so directions turn and scale but do not move.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {get(0, 0) * v.x + get(0, 1) * v.y + get(0, 2) * v.z,
          get(1, 0) * v.x + get(1, 1) * v.y + get(1, 2) * v.z,
          get(2, 0) * v.x + get(2, 1) * v.y + get(2, 2) * v.z};
}

Color Color::Desaturated(float saturation) const {
  // A saturation above 1 does not strengthen the colour, and one below 0 gives plain grey. Between
  // them, a red of 1 over a grey of 0.3 at 0.5 becomes 0.65.
  if (saturation >= 1) return *this;
  const float grey = grayscale();
  const float k = std::clamp(saturation, 0.0f, 1.0f);
  return Color(grey + (r - grey) * k, grey + (g - grey) * k, grey + (b - grey) * k, a);
}

Color Color::Lerp(Color a, Color b, float t) {
  t = Mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

float Mathf::Round(float f) { return RoundHalfToEven(f); }

// Works for a falling range too: from 10 to 0, the value 2.5 gives 0.75.
float Mathf::InverseLerp(float a, float b, float v) {
  if (a == b) return 0;
  return Clamp01((v - a) / (b - a));
}

float Mathf::Repeat(float t, float length) {
  if (length == 0) return 0;
  // Rounding down makes negative input wrap upwards: -1 with a length of 3 gives 2. The clamp
  // catches rounding that would step just outside the range.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
  // One period is there and back, hence twice the length: with a length of 3, t = 4 is one past
  // the turn and gives 2.
  t = Repeat(t, length * 2);
  return length - std::fabs(t - length);
}

float Mathf::MoveTowards(float current, float target, float max_delta) {
  // Ends exactly on the target instead of stepping over it.
  if (std::fabs(target - current) <= max_delta) return target;
  return current + Sign(target - current) * max_delta;
}

bool Mathf::Approximately(float a, float b) {
  // The tolerance grows with the larger value, about 0.001 at 1000; near zero the Epsilon term
  // takes over, so that tiny values can still match.
  float scale = std::fmax(std::fabs(a), std::fabs(b));
  return std::fabs(b - a) < std::fmax(1e-6f * scale, Epsilon * 8);
}

std::string ToString(Vector2 v) {
  char buf[64];
  // A very large value is cut to fit buf, never written past its end.
  std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", v.x, v.y);
  return buf;
}

std::string ToString(Vector3 v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", v.x, v.y, v.z);
  return buf;
}

}  // namespace engine
