/*
 * Fetches a behaviour's own objects on first use, keeps one object per name across scene loads,
 * and searches or positions transforms. The kept names are in one static list shared by all
 * DontDestroyComponent instances, so waking order decides which object stays.
 */
#include "core/mono_base.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

engine::Transform* MonoBase::cachedTransform() {
  if (!mTrans) mTrans = transform();
  return mTrans.get();
}

engine::GameObject* MonoBase::cachedGameObject() {
  if (!mGo) mGo = gameObject();
  return mGo.get();
}

void DontDestroyComponent::Awake() {
  engine::GameObject* go = gameObject();
  if (std::find(mObjects.begin(), mObjects.end(), go->name()) != mObjects.end()) {
    engine::Object::DestroyImmediate(go);
    return;
  }
  engine::Object::DontDestroyOnLoad(go);
  mObjects.push_back(go->name());
}

engine::Transform* TransformUtil::GetTransformByNameInChildren(engine::Transform* root, std::string_view name,
                                                               bool includeInactive) {
  // A null root throws, because a null result already means that no name matched.
  if (root == nullptr) throw std::invalid_argument("GetTransformByNameInChildren: no root");
  for (engine::Transform* t : root->GetComponentsInChildren<engine::Transform>(includeInactive)) {
    if (t->gameObject()->name() == name) return t;
  }
  return nullptr;
}

engine::GameObject* TransformUtil::GetGameObjectByNameInChildren(engine::GameObject* root, std::string_view name,
                                                                 bool includeInactive) {
  if (root == nullptr) throw std::invalid_argument("GetGameObjectByNameInChildren: no root");
  engine::Transform* t = GetTransformByNameInChildren(root->transform(), name, includeInactive);
  return t ? t->gameObject() : nullptr;
}

engine::Vector3 TransformUtil::getPositionIn3DScene(float fixedScreenHeight, float fieldOfView, engine::Vector2 pos,
                                                    float z) {
  // Degrees times pi/360 is half the angle in radians, so 2 * z * t is the visible height at depth
  // z. With a 60 degree view, z = 10, height 960 and pos (480, 720), y is about 2.89 and x about
  // 1.92.
  const float t = std::tan(fieldOfView * 3.14159265f / 360.0f);
  const float y = (pos.y / 960.0f - 0.5f) * (2.0f * z * t) * 960.0f / fixedScreenHeight;
  const float dy = pos.y - 480.0f;
  const float x = dy == 0.0f ? 0.0f : (pos.x - 320.0f) * y / dy;
  return engine::Vector3(x, y, z);
}
