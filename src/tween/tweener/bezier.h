#pragma once
// A cubic curve from a start point, a start handle relative to it, an end
// handle relative to the end point, and the end point. The points are public;
// the polynomial follows them on the next getPointAt.
#include "engine/math.h"

class Bezier {
 public:
  engine::Vector3 p0, p1, p2, p3;
  // The points as they were when the coefficients were last computed.
  engine::Vector3 b0, b1, b2, b3;
  float Ax = 0, Ay = 0, Az = 0;
  float Bx = 0, By = 0, Bz = 0;
  float Cx = 0, Cy = 0, Cz = 0;

  Bezier() = default;
  Bezier(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3);

  engine::Vector3 getPointAt(float t);
  // Recomputes the coefficients when a point moved since the last time.
  void CheckConstant();
  void SetConstant();
};
