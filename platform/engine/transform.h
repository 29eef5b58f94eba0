#pragma once
// Position, rotation and scale of a game object relative to its parent, and
// the object's place in the hierarchy (parent, ordered children, lookups by path).
// World values are kept from one read to the next: a change of the local values
// or of the parent marks the transform and everything below it to be computed
// again at the next read.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

enum class Space { World, Self };

class Transform;

// Told when a transform's world values go stale (it or a parent moved), so that
// what is derived from them is redone for the movers alone. A transform tells
// again only after its world values were read since: a watcher reads them
// whenever it acts on the news.
class TransformWatcher {
 public:
  virtual void WorldChanged() = 0;
  void Watch(Transform* t);
  void Unwatch();
  bool watching() const { return watched_ != nullptr; }

 protected:
  TransformWatcher() = default;
  TransformWatcher(const TransformWatcher&) {}  // a copy watches nothing
  TransformWatcher& operator=(const TransformWatcher&) { return *this; }
  ~TransformWatcher() { Unwatch(); }

 private:
  friend class Transform;
  Transform* watched_ = nullptr;
  TransformWatcher* next_watcher_ = nullptr;
};

class Transform final : public Component {
 public:
  Transform() = default;
  // The copy computes its world values afresh and has no watchers.
  Transform(const Transform& o)
      : Component(o), local_position_(o.local_position_), local_rotation_(o.local_rotation_), local_scale_(o.local_scale_) {}
  ~Transform() override;

  // Hierarchy (the game object owns its children; these are views on it).
  Transform* parent() const;
  Transform* root() const;
  int childCount() const;
  // Room for `count` children in all: parenting up to that many allocates nothing.
  void ReserveChildren(int count);
  Transform* GetChild(int index) const;  // null when out of range
  // Keeps the world position, rotation and scale unless told otherwise.
  void SetParent(Transform* parent, bool world_position_stays = true);
  void set_parent(Transform* parent) { SetParent(parent, true); }
  bool IsChildOf(const Transform* ancestor) const;  // true for itself
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // "a/b/c" below this transform, inactive children included; null when missing.
  Transform* Find(std::string_view path) const;
  void DetachChildren();

  // Local values.
  Vector3 localPosition() const { return local_position_; }
  void set_localPosition(Vector3 p);
  Quaternion localRotation() const { return local_rotation_; }
  void set_localRotation(Quaternion q);
  Vector3 localEulerAngles() const { return local_rotation_.eulerAngles(); }
  void set_localEulerAngles(Vector3 e) { set_localRotation(Quaternion::Euler(e)); }
  Vector3 localScale() const { return local_scale_; }
  void set_localScale(Vector3 s);

  // World values.
  Vector3 position() const;
  void set_position(Vector3 p);
  Quaternion rotation() const;
  void set_rotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void set_eulerAngles(Vector3 e) { set_rotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const;
  Matrix4x4 localToWorldMatrix() const { return world().to_world; }
  Matrix4x4 worldToLocalMatrix() const;
  // Changes whenever the world values are computed again: while it reads the
  // same, so do position, rotation, scale and both matrices.
  uint64_t worldStamp() const { return world().stamp; }

  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 forward() const { return rotation() * Vector3::forward(); }

  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
  Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }
  Vector3 InverseTransformVector(Vector3 v) const { return worldToLocalMatrix().MultiplyVector(v); }

  void Translate(Vector3 d, Space space = Space::Self);
  void Rotate(Vector3 euler, Space space = Space::Self);
  // Turns about `axis` through `point` (world space) by `degrees`.
  void RotateAround(Vector3 point, Vector3 axis, float degrees);
  void LookAt(Vector3 world_target, Vector3 world_up = Vector3::up());

 private:
  friend class World;
  friend class TransformWatcher;
  // Values derived from the parent chain; a copy starts without them.
  struct WorldValues {
    WorldValues() = default;
    WorldValues(const WorldValues&) {}
    WorldValues& operator=(const WorldValues&) {
      valid = inverse_valid = false;
      return *this;
    }
    Matrix4x4 to_world;
    Quaternion rotation;
    Vector3 scale;
    bool valid = false;
    bool inverse_valid = false;
    // Made by the first worldToLocalMatrix: most transforms are never asked for it.
    std::unique_ptr<Matrix4x4> to_local;
    uint64_t stamp = 0;
  };

  // This transform and its descendants read their world values again. A
  // transform without them has descendants without them, so the walk stops there.
  void InvalidateWorld();
  const WorldValues& world() const { return world_.valid ? world_ : ComputeWorld(); }
  const WorldValues& ComputeWorld() const;

  Vector3 local_position_;
  Quaternion local_rotation_;
  Vector3 local_scale_ = Vector3::one();
  mutable WorldValues world_;
  TransformWatcher* watchers_ = nullptr;
};

}  // namespace engine
