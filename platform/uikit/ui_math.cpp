/*
 * Turns widget corners, spring settings and texture rectangles into plain values, keeping no state
 * between calls. Both bounds queries run through one collector and differ only in the space they
 * map corners to. The SpringLerp overloads share one factor, while SpringDampen also writes the
 * slowed velocity back, so a caller passes the same vector in each frame. The two rectangle
 * conversions undo each other, flipping y on the way.
 */
#include "uikit/ui_math.h"

#include <cmath>

#include "engine/game_object.h"
#include "uikit/ui_widget.h"

namespace uikit {
namespace {

template <class Fn>
Bounds Collect(const engine::Transform* content, bool considerInactive, Fn&& toSpace) {
  Bounds b;
  bool any = false;
  if (!content) return b;
  for (UIWidget* w : content->gameObject()->GetComponentsInChildren<UIWidget>(considerInactive)) {
    // Disabled widgets count only when considerInactive is set.
    if (!considerInactive && !w->enabled()) continue;
    for (Vector3 c : w->worldCorners()) {
      Vector3 p = toSpace(c);
      // The first corner seeds the box; growing it from the default one could pull the origin into
      // the result.
      if (!any) {
        b = Bounds(p, Vector3::zero());
        any = true;
      } else {
        b.Encapsulate(p);
      }
    }
  }
  return b;
}

}  // namespace

Bounds UIMath::CalculateRelativeWidgetBounds(const engine::Transform* relativeTo, const engine::Transform* content,
                                             bool considerInactive) {
  // With no relativeTo the corners stay in world space.
  return Collect(content, considerInactive,
                 [relativeTo](Vector3 world) { return relativeTo ? relativeTo->InverseTransformPoint(world) : world; });
}

Bounds UIMath::CalculateAbsoluteWidgetBounds(const engine::Transform* content) {
  return Collect(content, false, [](Vector3 world) { return world; });
}

float UIMath::SpringLerpFactor(float strength, float deltaTime) {
  // A long stall counts as one second at most.
  if (deltaTime > 1) deltaTime = 1;
  if (deltaTime <= 0) return 0;
  int ms = static_cast<int>(std::lround(deltaTime * 1000));
  float step = 0.001f * strength;
  if (step >= 1) return 1;
  if (step <= 0) return 0;
  // What is left shrinks by the same share each millisecond: strength 10 over 0.016 s gives 1 -
  // 0.99^16, about 0.149.
  return 1.0f - std::pow(1.0f - step, static_cast<float>(ms));
}

float UIMath::SpringLerp(float from, float to, float strength, float deltaTime) {
  return from + (to - from) * SpringLerpFactor(strength, deltaTime);
}

Vector3 UIMath::SpringLerp(Vector3 from, Vector3 to, float strength, float deltaTime) {
  return from + (to - from) * SpringLerpFactor(strength, deltaTime);
}

Vector2 UIMath::SpringLerp(Vector2 from, Vector2 to, float strength, float deltaTime) {
  return from + (to - from) * SpringLerpFactor(strength, deltaTime);
}

Vector3 UIMath::SpringDampen(Vector3& velocity, float strength, float deltaTime) {
  if (deltaTime > 1) deltaTime = 1;
  if (deltaTime <= 0) return Vector3::zero();
  int ms = static_cast<int>(std::lround(deltaTime * 1000));
  float d = 1.0f - strength * 0.001f;
  // Strength 1000 or more stops the motion at once, whereas a zero deltaTime leaves velocity
  // untouched.
  if (d <= 0) {
    velocity = Vector3::zero();
    return Vector3::zero();
  }
  // The sum below is a closed geometric series: strength 100 over 2 ms has d = 0.9 and carries
  // 0.001 + 0.0009 = 0.0019 of the velocity. Strength 0 makes d 1, which would divide by zero,
  // hence the linear case.
  float dn = std::pow(d, static_cast<float>(ms));
  // Sum of 1 ms steps, each carrying a thousandth of the velocity and then slowing it.
  float carried = d >= 1 ? ms * 0.001f : 0.001f * (1.0f - dn) / (1.0f - d);
  // Taken before velocity is slowed, since the series starts from the incoming speed.
  Vector3 offset = velocity * carried;
  velocity = velocity * dn;
  return offset;
}

engine::Rect UIMath::ConvertToTexCoords(engine::Rect r, int width, int height) {
  if (width <= 0 || height <= 0) return r;
  float w = static_cast<float>(width), h = static_cast<float>(height);
  // The rectangle's lower edge becomes its UV y: y 10 and height 20 in a texture 100 high give 1 -
  // 30/100 = 0.7.
  return {r.x / w, 1.0f - (r.y + r.height) / h, r.width / w, r.height / h};
}

engine::Rect UIMath::ConvertToPixels(engine::Rect uv, int width, int height, bool round) {
  float w = static_cast<float>(width), h = static_cast<float>(height);
  // Back to the top edge: UV y 0.7 and height 0.2 at 100 high give y 10.
  engine::Rect p{uv.x * w, (1.0f - uv.y - uv.height) * h, uv.width * w, uv.height * h};
  if (round) p = {std::round(p.x), std::round(p.y), std::round(p.width), std::round(p.height)};
  return p;
}

}  // namespace uikit
