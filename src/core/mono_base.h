#pragma once
// Behaviour bases and scene lookups shared by screens and widgets.
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/transform.h"

// A behaviour that caches its transform and game object, fetching them again
// when the cached one has been destroyed.
class MonoBase : public engine::Behaviour {
 public:
  MonoBase() = default;
  // A copy (Instantiate) starts with an empty cache: it has its own object.
  MonoBase(const MonoBase& other) : engine::Behaviour(other) {}

  engine::Transform* cachedTransform();
  engine::GameObject* cachedGameObject();

 private:
  engine::Ref<engine::Transform> mTrans;
  engine::Ref<engine::GameObject> mGo;
};

// Keeps the first object of each name across scene loads; a later object of
// a name already kept (even one since destroyed) destroys itself on waking.
class DontDestroyComponent : public engine::Behaviour {
 public:
  void Awake() override;
  static const std::vector<std::string>& objects() { return mObjects; }
  static void ResetForTests() { mObjects.clear(); }

 private:
  static inline std::vector<std::string> mObjects;
};

class TransformUtil {
 public:
  // The first transform named `name` exactly, the root first, then depth first.
  static engine::Transform* GetTransformByNameInChildren(engine::Transform* root, std::string_view name,
                                                         bool includeInactive = false);
  static engine::GameObject* GetGameObjectByNameInChildren(engine::GameObject* root, std::string_view name,
                                                           bool includeInactive = false);
  // A design-canvas point (640 x 960, origin lower left) to a 3D point at depth z.
  // On the horizontal centre line (y = 480) x is 0: every x meets there.
  static engine::Vector3 getPositionIn3DScene(float fixedScreenHeight, float fieldOfView, engine::Vector2 pos,
                                              float z);
};
