#pragma once
// A part of a game object. Components are owned by their object, copied by
// Instantiate, and declare the object references they hold through VisitRefs.
#include <memory>
#include <vector>

#include "engine/object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
 public:
  GameObject* gameObject() const { return owner_; }
  Transform* transform() const;
  const std::string& name() const override;
  void set_name(std::string name) override;

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const;
  template <class T>
  T* GetComponentInParent(bool include_inactive = false) const;

  // Reports every Ref the component holds, so that Instantiate can point the
  // ones into the copied subtree at the copies.
  virtual void VisitRefs(RefVisitor&) {}

  bool pending_destroy() const { return pending_destroy_; }

 protected:
  Component() = default;
  Component(const Component& other) : Object(other) {}

 private:
  friend class GameObject;
  friend class World;
  using CloneFn = std::unique_ptr<Component> (*)(const Component&);

  void ScheduleDestroy(float delay) override;
  void DestroyNow() override;
  void KeepOnLoad() override;

  GameObject* owner_ = nullptr;
  CloneFn clone_ = nullptr;
  bool pending_destroy_ = false;
};

}  // namespace engine
