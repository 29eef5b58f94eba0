#pragma once
// A part of a game object. Components are owned by their object, copied by
// Instantiate, and declare the object references they hold through VisitRefs.
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/cast_by_class.h"
#include "engine/object.h"

namespace engine {

class Behaviour;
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
  // A Behaviour (known when attached; false for one never attached).
  bool isBehaviour() const { return is_behaviour_; }

  // This component as a T, or null: what dynamic_cast<T*> gives, looked up once per
  // pair of concrete type and T (lookups by type are most of what walks of the scene cost).
  template <class T>
  T* As();

 protected:
  Component() = default;
  Component(const Component& other) : Object(other) {}
  // What lies above this component's object changed: it or an ancestor took another parent, a
  // component left one of them, or one that shapes lineage joined one. Called at the change.
  virtual void LineageChanged() {}
  // Whether adding it to an object changes what the components below find above them.
  virtual bool ShapesLineage() const { return false; }

 private:
  friend class GameObject;
  friend class World;
  using CloneFn = std::unique_ptr<Component> (*)(const Component&);

  void ScheduleDestroy(float delay) override;
  void DestroyNow() override;
  void KeepOnLoad() override;

  // A number of the concrete type (AddComponent's), 0 when not known (the Transform).
  template <class T>
  static int TypeNumber() {
    static const int number = NextTypeNumber();
    return number;
  }
  static int NextTypeNumber();

  GameObject* owner_ = nullptr;
  CloneFn clone_ = nullptr;
  int type_number_ = 0;
  bool pending_destroy_ = false;
  bool is_behaviour_ = false;  // known from its type when attached: the walks of the world ask it most
};

template <class T>
T* Component::As() {
  if constexpr (std::is_base_of_v<T, Component>) {
    return this;  // every component is one
  } else if constexpr (std::is_base_of_v<Component, T> && requires(Component* c) { static_cast<T*>(c); }) {
    if (type_number_ == 0) return dynamic_cast<T*>(this);
    if constexpr (std::is_same_v<T, Behaviour>) return is_behaviour_ ? static_cast<T*>(this) : nullptr;
    // The answer kept per concrete class, in the thread's one table of fixed room: a first ask (a
    // walk in a frame that makes nothing) allocates nothing.
    return CastByClass<T>(this);
  } else {
    return dynamic_cast<T*>(this);  // a cast across, to a class beside Component
  }
}

}  // namespace engine
