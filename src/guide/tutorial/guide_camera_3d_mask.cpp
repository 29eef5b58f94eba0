/*
 * Places four box colliders on the camera's object so that together they cover the design screen
 * except for one rectangle. The first setRect runs init, which measures the view and adds the
 * boxes; later calls move them, and clear switches them off but keeps them for reuse.
 */
#include "guide/tutorial/guide_camera_3d_mask.h"

#include <cmath>

#include "engine/box_collider.h"
#include "engine/camera.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/screen.h"

GuideCamera3DMask* GuideCamera3DMask::GetCamera3DMask(engine::Camera* camera) {
  if (!camera) {
    engine::Debug::LogError("please check your param of camera !!!");
    return nullptr;
  }
  return camera->gameObject()->GetOrAddComponent<GuideCamera3DMask>();
}

engine::BoxCollider* GuideCamera3DMask::blocker(int i) const {
  switch (i) {
    case 0:
      return mTL.get();
    case 1:
      return mTR.get();
    case 2:
      return mBR.get();
    case 3:
      return mBL.get();
    default:
      return nullptr;
  }
}

void GuideCamera3DMask::init() {
  mCam = engine::Ref<engine::Camera>(gameObject()->GetComponent<engine::Camera>());
  engine::Camera* cam = mCam.get();
  const float fov = cam ? cam->fieldOfView : 60.0f;
  // This is the height the camera sees at distance z: with a field of view of 60 and z = 10 it is
  // about 11.55 units.
  const float h = 2 * z * std::tan(fov * 0.5f * static_cast<float>(M_PI) / 180.0f);
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  if (width * 960 >= height * 640) {
    mScale = h / 960;
    mMargin = 0;
  } else {
    mScale = h * width / height / 640;
    mMargin = height * 640 / width - 960;
  }
  auto add = [this] {
    auto* box = gameObject()->AddComponent<engine::BoxCollider>();
    // A box stays off until setRect has placed it, or it would catch rays with its default shape.
    box->enabled = false;
    return engine::Ref<engine::BoxCollider>(box);
  };
  mTL = add();
  mTR = add();
  mBR = add();
  mBL = add();
}

void GuideCamera3DMask::setRect(int, engine::Vector2 center, engine::Vector2 size) {
  if (!mCam || !mTL) init();
  const float cx = center.x - 320, cy = center.y - 480;
  const float left = cx - size.x / 2, right = cx + size.x / 2;
  const float bottom = cy - size.y / 2, top = cy + size.y / 2;
  const float h = mScale / 2, s = mScale;
  // x and y are sums of two opposite edges, so half the scale turns them into the midpoint. Edges
  // -320 and -70 give -390 * h, which is -195 design units.
  auto place = [&](engine::BoxCollider* box, float x, float y, float w, float hgt) {
    if (!box) return;
    box->center = engine::Vector3{x * h, y * h, z};
    box->size = engine::Vector3{w * s, hgt * s, 0};
    box->enabled = true;
  };
  // The boxes turn like a pinwheel: this one fills the left side up to the right edge, above the
  // top, and each of the others starts where its neighbour ends.
  place(mTL.get(), right - 320, top + 480, right + 320, 480 - top);
  place(mTR.get(), right + 320, bottom + 480, 320 - right, 480 - bottom);
  place(mBR.get(), left + 320, bottom - 480, 320 - left, bottom + 480);
  place(mBL.get(), left - 320, top - 480, left + 320, top + 480);
}

void GuideCamera3DMask::clear() {
  for (int i = 0; i < 4; ++i) {
    if (engine::BoxCollider* box = blocker(i)) box->enabled = false;
  }
}
