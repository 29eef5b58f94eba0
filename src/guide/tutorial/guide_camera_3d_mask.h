#pragma once
// Lets touches of the 3D scene through one rectangle only: four invisible box
// colliders in front of the camera, tiled around the rectangle, catch every
// other ray. Rectangles are in the 640 x 960 design screen, origin lower left.
#include "engine/behaviour.h"
#include "engine/box_collider.h"
#include "engine/camera.h"
#include "engine/math.h"
#include "engine/object.h"


class GuideCamera3DMask : public engine::Behaviour {
 public:
  GuideCamera3DMask() = default;
  GuideCamera3DMask(const GuideCamera3DMask& o) : engine::Behaviour(o), z(o.z) {}

  // The mask on the camera's object, added when missing; null for a null camera (logged).
  static GuideCamera3DMask* GetCamera3DMask(engine::Camera* camera);

  void setRect(int type, engine::Vector2 center, engine::Vector2 size);
  void clear();

  float z = 10;

  float scale() const { return mScale; }
  float margin() const { return mMargin; }
  engine::BoxCollider* blocker(int i) const;

 private:
  void init();

  engine::Ref<engine::Camera> mCam;
  float mScale = 0;
  float mMargin = 0;
  engine::Ref<engine::BoxCollider> mTL, mTR, mBR, mBL;
};
