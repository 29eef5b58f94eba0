/*
 * Defines the small value types for geometry and colour, plus a set of static float helpers. Short
 * operations are written inline here; longer ones such as normalising, rotation conversion and the
 * matrix product are only declared. Vector2 and Vector3 convert into each other implicitly, so
 * either can be passed where the other is expected. Equality is tolerant on vectors, colours and
 * quaternions, but exact on Rect. Functions return new values; only the compound assignments and
 * Matrix4x4::set change an object in place.
 */
#pragma once
// Vectors, rotations, matrices, colours and the Mathf helpers the game uses.
// Single precision throughout, as the engine computes.
#include <cmath>
#include <string>

namespace engine {

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  float magnitude() const { return std::sqrt(x * x + y * y); }
  // Saves the square root, which is enough for comparing lengths; the tolerant equality below
  // relies on it.
  float sqrMagnitude() const { return x * x + y * y; }
  Vector2 normalized() const;
  static float Distance(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y).magnitude(); }
  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  // Unsigned angle in degrees, 0..180.
  static float Angle(Vector2 from, Vector2 to);
  static Vector2 Lerp(Vector2 a, Vector2 b, float t);
  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
  friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
  // s must not be zero: a float division by zero gives infinity or NaN, not an error.
  friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
  // Equality within the engine's tolerance (squared distance below 1e-10).
  friend bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 1e-10f; }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Going to three dimensions puts z at 0, and the conversion below drops z. Since both directions
  // are implicit, an operator with one Vector2 and one Vector3 is ambiguous to the compiler, so
  // one side must be converted by hand.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the engine's
  constexpr operator Vector2() const { return {x, y}; }   // NOLINT
  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }
  // Right is +x, up is +y and forward is +z, which makes the axes left-handed.
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  float sqrMagnitude() const { return x * x + y * y + z * z; }
  // A zero vector has no direction and comes back as zero, not as NaN.
  Vector3 normalized() const;
  static float Distance(Vector3 a, Vector3 b) { return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).magnitude(); }
  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static Vector3 Cross(Vector3 a, Vector3 b);
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Angle(Vector3 from, Vector3 to);
  static Vector3 Lerp(Vector3 a, Vector3 b, float t);
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float max_delta);
  friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
  friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
  Vector3& operator+=(Vector3 b) { return *this = *this + b; }
  Vector3& operator-=(Vector3 b) { return *this = *this - b; }
  Vector3& operator*=(float s) { return *this = *this * s; }
  // The limit is on the squared distance, so points closer than 1e-5 are equal: 0.000005 apart on
  // one axis gives 2.5e-11, which passes. Such equality does not chain (a == b and b == c leave a
  // == c open), so do not build hashing or sorting on it.
  friend bool operator==(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < 1e-10f; }
};

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  // Differences are taken by hand because Vector4 has no operators of its own. Color equality goes
  // through here too.
  friend bool operator==(Vector4 a, Vector4 b) {
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z, dw = a.w - b.w;
    return dx * dx + dy * dy + dz * dz + dw * dw < 1e-10f;
  }
};

// The default is the identity rotation, hence w = 1 where Vector4 has 0. Rotations are expected to
// have unit length; Inverse and the equality below depend on it.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  // Rotation by z, then x, then y (degrees), the engine's Euler order.
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  // Negating the vector part gives the inverse only for a quaternion of unit length, since nothing
  // is divided by the length here.
  static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
  static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  // Degrees, each in [0, 360).
  Vector3 eulerAngles() const;
  friend Quaternion operator*(Quaternion a, Quaternion b);
  friend Vector3 operator*(Quaternion q, Vector3 v);
  // For unit quaternions the dot product is the cosine of half the angle between them, so the
  // limit lets through rotations about 0.16 degrees apart. q and -q turn a vector alike, yet their
  // dot product is -1 and they compare unequal.
  friend bool operator==(Quaternion a, Quaternion b) { return Dot(a, b) > 1.0f - 1e-6f; }
};

// Column-major 4x4, m[column][row] as the engine stores it.
struct Matrix4x4 {
  // A default matrix is all zeros, not the identity. The column comes first in storage, so get(0,
  // 3) reads m[3][0]; go through get and set to keep the usual row, column order.
  float m[4][4] = {};
  static Matrix4x4 identity();
  static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
  float get(int row, int column) const { return m[column][row]; }
  void set(int row, int column, float v) { m[column][row] = v; }
  Matrix4x4 inverse() const;  // all zero when singular
  Vector3 MultiplyPoint(Vector3 p) const;      // with the projective divide
  Vector3 MultiplyPoint3x4(Vector3 p) const;
  Vector3 MultiplyVector(Vector3 v) const;
  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
};

// The default is opaque black, because alpha starts at 1. Channels are not clamped, so sums and
// products may leave 0..1.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  // Not the pure 1, 1, 0: green is 235/255 and blue is 4/255.
  static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
  static constexpr Color grey() { return {0.5f, 0.5f, 0.5f, 1}; }
  static Color Lerp(Color a, Color b, float t);
  // The colour's luma, the grey it reads as.
  constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  // The game's grey: a saturation below 1 moves the colour towards its luma (alpha kept).
  Color Desaturated(float saturation) const;
  // Channels from 0..255 bytes.
  static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
    // Dividing by 255.0f keeps the fraction that an int division would lose. Nothing is clamped:
    // 510 gives 2.
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  // Alpha is scaled along with the colour, so multiplying by 0.5 also halves the opacity.
  friend constexpr Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
  friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
  friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
  friend bool operator==(Color x, Color y) {
    return Vector4(x.r, x.g, x.b, x.a) == Vector4(y.r, y.g, y.b, y.a);
  }
};

struct Rect {
  // A minimum corner and a size. A negative size is accepted and puts xMax or yMax below the
  // minimum; Area counts such a rect as 0.
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 center() const { return {x + width / 2, y + height / 2}; }
  // Inclusive of the minimum edges, exclusive of the maximum ones.
  bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  bool Overlaps(const Rect& o) const {
    // The comparisons are strict, so rects that only share an edge do not overlap: with x ranges
    // 0..10 and 10..20 the test 10 < 10 fails.
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }
  // What two rects share; empty (no width or height) at the corner where they would meet
  // when they share nothing.
  Rect Intersect(const Rect& o) const {
    // The shared part starts at the larger of the two minimum edges and ends at the smaller of the
    // two maximum edges.
    const float x0 = x > o.x ? x : o.x, y0 = y > o.y ? y : o.y;
    const float x1 = xMax() < o.xMax() ? xMax() : o.xMax(), y1 = yMax() < o.yMax() ? yMax() : o.yMax();
    // For x ranges 0..10 and 20..25, x0 is 20 and x1 is 10; the width becomes 0 instead of -10.
    return {x0, y0, x1 > x0 ? x1 - x0 : 0, y1 > y0 ? y1 - y0 : 0};
  }
  // Nothing for a rect of no (or a negative) width or height.
  float Area() const { return width > 0 && height > 0 ? width * height : 0; }
  friend bool operator==(const Rect& a, const Rect& b) {
    // Exact, unlike the vectors: rects that differ by a rounding error are unequal.
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  }
};

struct Mathf {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  // The smallest positive float, not a tolerance: adding it to 1 leaves 1.
  static constexpr float Epsilon = 1.401298e-45f;
  static constexpr float Infinity = __builtin_huge_valf();

  // Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
  static float Round(float f);
  // The rounded value must fit an int, since casting a larger float, an infinity or NaN is
  // undefined. The two conversions below have the same precondition.
  static int RoundToInt(float f) { return static_cast<int>(Round(f)); }
  // The floor comes before the cast because a bare cast cuts towards zero: -0.5 would give 0, not
  // -1.
  static int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
  static int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }
  // lo must not exceed hi. NaN fails both comparisons and is returned unchanged.
  static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  static float InverseLerp(float a, float b, float v);
  static float Repeat(float t, float length);
  static float PingPong(float t, float length);
  static float MoveTowards(float current, float target, float max_delta);
  // Zero counts as positive, so the result is 1 or -1 and never 0.
  static float Sign(float f) { return f >= 0 ? 1.0f : -1.0f; }
  static bool Approximately(float a, float b);
  static float Abs(float f) { return std::fabs(f); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  static float Sqrt(float f) { return std::sqrt(f); }
};

std::string ToString(Vector2 v);  // "(1.0, 2.0)", one decimal as the engine prints
std::string ToString(Vector3 v);

}  // namespace engine
