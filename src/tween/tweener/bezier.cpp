/*
 * Evaluates a cubic as the polynomial A*t^3 + B*t^2 + C*t + p0 per axis, deriving the coefficients
 * again only when a point differs from its saved copy.
 */
#include "tween/tweener/bezier.h"

Bezier::Bezier(engine::Vector3 p0_, engine::Vector3 p1_, engine::Vector3 p2_, engine::Vector3 p3_)
    : p0(p0_), p1(p1_), p2(p2_), p3(p3_) {}

engine::Vector3 Bezier::getPointAt(float t) {
  CheckConstant();
  float t2 = t * t;
  float t3 = t2 * t;
  return {Ax * t3 + Bx * t2 + Cx * t + p0.x, Ay * t3 + By * t2 + Cy * t + p0.y, Az * t3 + Bz * t2 + Cz * t + p0.z};
}

void Bezier::CheckConstant() {
  if (!(p0 == b0) || !(p1 == b1) || !(p2 == b2) || !(p3 == b3)) {
    SetConstant();
    b0 = p0;
    b1 = p1;
    b2 = p2;
    b3 = p3;
  }
}

// The cubic through p0, the controls p0 + p1 and p3 + p2, and p3.
void Bezier::SetConstant() {
  Cx = 3 * p1.x;
  Bx = 3 * ((p3.x + p2.x) - (p0.x + p1.x)) - Cx;
  // Chosen so that A + B + C + p0 equals p3, which makes t = 1 land on the end point.
  Ax = p3.x - p0.x - Cx - Bx;
  Cy = 3 * p1.y;
  By = 3 * ((p3.y + p2.y) - (p0.y + p1.y)) - Cy;
  Ay = p3.y - p0.y - Cy - By;
  Cz = 3 * p1.z;
  Bz = 3 * ((p3.z + p2.z) - (p0.z + p1.z)) - Cz;
  Az = p3.z - p0.z - Cz - Bz;
}
