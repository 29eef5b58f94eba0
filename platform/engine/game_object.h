#pragma once
// A named object in the scene tree: active flag, a Transform, components, and
// children it owns. Root objects are owned by the scene.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/drawn_changes.h"
#include "engine/message_argument.h"
#include "engine/transform.h"

namespace engine {

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

class Behaviour;

// The per-frame calls of a behaviour: a type that overrides none of one is left out of its walk.
// kUpdateMayRest: its Update is that of a class naming itself `using RestsUpdate = Class;`,
// which takes the behaviour out of the Update walk while that Update has nothing to do.
enum : uint8_t { kRunsFixedUpdate = 1, kRunsUpdate = 2, kRunsLateUpdate = 4, kRunsEveryPhase = 7, kUpdateMayRest = 8 };

// The phases whose call `T` (or a base between it and Behaviour) declares. A name that is
// overloaded or out of reach cannot be told apart, and counts as declared.
template <class T>
constexpr uint8_t FramePhasesOf() {
  using Inherited = void (Behaviour::*)();
  uint8_t phases = 0;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), Inherited>; }) phases |= kRunsFixedUpdate;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), Inherited>; }) phases |= kRunsUpdate;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), Inherited>; }) phases |= kRunsLateUpdate;
  // A type that overrides that Update again (or hides it) always runs.
  if constexpr (requires { requires std::is_same_v<decltype(&T::Update), void (T::RestsUpdate::*)()>; })
    phases |= kUpdateMayRest;
  return phases;
}

class GameObject final : public Object {
 public:
  // A new root object in the scene (or, while a prefab is being built, in that prefab).
  static GameObject* Create(std::string name = "New Game Object");
  // A new object under `parent` (a null parent makes a root).
  static GameObject* Create(std::string name, Transform* parent);
  ~GameObject() override;
  // An object and its Transform share one block.
  static void* operator new(std::size_t size);
  static void operator delete(void* p);

  // First active object with this name, depth first over the roots in order;
  // "/a/b" or "a/b" looks up a path from a root. Null when none.
  static GameObject* Find(std::string_view name);
  // The scene's root objects, in creation order (prefab objects are not among them).
  static const std::vector<std::unique_ptr<GameObject>>& SceneRoots();

  // Read by every lookup by path or name: kept in the object itself.
  const std::string& name() const override { return name_; }
  // A change of what is drawn of it: the walks keep what they read by the objects' names.
  void set_name(std::string name) override;

  Transform* transform() const { return transform_; }
  bool activeSelf() const { return active_self_; }
  bool activeInHierarchy() const { return active_in_hierarchy_; }
  void SetActive(bool active);
  int layer() const { return layer_; }
  void set_layer(int layer);
  // The layer of this object and of every object below it, inactive ones too.
  void SetLayerRecursively(int layer);
  const std::string& tag() const { return *tag_; }
  void set_tag(std::string tag) { tag_ = InternTag(std::move(tag)); }
  bool CompareTag(std::string_view tag) const { return *tag_ == tag; }
  // Part of a loaded prefab rather than of the scene: no life cycle, not found by Find.
  bool isAsset() const { return asset_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetOrAddComponent();
  template <class T>
  std::vector<T*> GetComponents() const;
  // Root first, then depth first.
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const;
  // This object first, then its parents.
  template <class T>
  T* GetComponentInParent(bool include_inactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // The live behaviours of this object that registered `method`, in component
  // order, held by Ref so that a call may destroy the others.
  std::vector<Ref<Behaviour>> MethodReceivers(std::string_view method) const;

  // Calls the named method on every behaviour of this object that registered it
  // (inactive objects receive nothing). Returns whether any behaviour took it;
  // no receiver is an error only when asked for.
  bool SendMessage(std::string_view method, const MessageArgument& arg = {},
                   SendMessageOptions options = SendMessageOptions::DontRequireReceiver);
  bool SendMessage(std::string_view method, SendMessageOptions options) { return SendMessage(method, {}, options); }
  // The same on this object and every active descendant.
  bool BroadcastMessage(std::string_view method, const MessageArgument& arg = {},
                        SendMessageOptions options = SendMessageOptions::DontRequireReceiver);
  // The same on this object and every ancestor.
  bool SendMessageUpwards(std::string_view method, const MessageArgument& arg = {},
                          SendMessageOptions options = SendMessageOptions::DontRequireReceiver);

  // Hierarchy, owned: used by Transform.
  GameObject* parentObject() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  bool pending_destroy() const { return pending_destroy_; }
  bool dontDestroyOnLoad() const { return dont_destroy_on_load_; }

  // Changes whenever an object moves to another parent or a component is
  // added to or removed from any object: what a cache found by looking above
  // an object holds while this reads the same.
  static uint64_t hierarchyVersion() { return hierarchy_version_; }
  // Changes whenever a live object moves to another parent or a component leaves a live object
  // (not when objects are made, components added or dead trees freed): with a count of the
  // components of one kind made since, what a cache found above an object holds while both read the same.
  static uint64_t parentageVersion() { return parentage_version_; }
  // The drawn-change marks (engine/drawn_changes.h) of the last change of what is drawn of this
  // object itself, and of the last one on it or anywhere below it.
  uint64_t drawnMark() const { return drawn_mark_; }
  uint64_t drawnMarkBelow() const { return drawn_mark_below_; }

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  friend void MarkDrawnChange(const GameObject* go);
  friend void MarkChildrenChange(const GameObject* go);
  // Room for `components` (its Transform among them) from the start: one list an object, grown rarely.
  explicit GameObject(std::string name, size_t components = 4);
  GameObject(const GameObject& other);  // shallow: flags and name, no components or children

  void ScheduleDestroy(float delay) override;
  void DestroyNow() override;
  void KeepOnLoad() override;
  // `phases`: for a behaviour, the frame phases its type overrides (FramePhasesOf).
  // `type`: Component::TypeNumber of the concrete type.
  Component* Attach(std::unique_ptr<Component> c, Component::CloneFn clone, uint8_t phases, int type);
  void CollectComponents(std::vector<Component*>& out, bool include_inactive) const;
  bool DeliverMessage(std::string_view method, const MessageArgument& arg);
  static void NoteHierarchyChange() { ++hierarchy_version_; }
  // Tells every live component on this object and below it that its lineage changed.
  void NoteLineageChangeBelow();
  static void NoteParentageChange() {
    ++hierarchy_version_;
    ++parentage_version_;
  }

  template <class T>
  static std::unique_ptr<Component> CloneAs(const Component& c) {
    if constexpr (std::is_copy_constructible_v<T>) {
      return std::make_unique<T>(static_cast<const T&>(c));
    } else {
      return nullptr;  // Instantiate reports the component it could not copy
    }
  }

  std::string name_;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  // Tags are few and shared by many objects: each object points at one kept copy.
  static const std::string* InternTag(std::string tag);
  static const std::string* Untagged();
  const std::string* tag_ = Untagged();
  int16_t layer_ = 0;  // the engine's layers are 0-31
  bool active_self_ = true;
  bool active_in_hierarchy_ = false;
  bool asset_ = false;
  bool pending_destroy_ = false;
  bool dont_destroy_on_load_ = false;
  // Made anew, an object reads as changed to every walk that has not read it.
  mutable uint64_t drawn_mark_ = DrawnMark();
  mutable uint64_t drawn_mark_below_ = drawn_mark_;
  static inline uint64_t hierarchy_version_ = 1;
  static inline uint64_t parentage_version_ = 1;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  static_assert(!std::is_same_v<T, Transform>, "every object already has a Transform");
  // A type may name the components it needs: `using RequiredComponents = std::tuple<A, B>;`
  if constexpr (requires { typename T::RequiredComponents; }) {
    [&]<class... R>(std::tuple<R...>*) {
      (GetOrAddComponent<R>(), ...);
    }(static_cast<typename T::RequiredComponents*>(nullptr));
  }
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  return static_cast<T*>(Attach(std::move(c), &GameObject::CloneAs<T>, FramePhasesOf<T>(), Component::TypeNumber<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (c->alive())
      if (T* t = c->As<T>()) return t;
  return nullptr;
}

template <class T>
T* GameObject::GetOrAddComponent() {
  if (T* t = GetComponent<T>()) return t;
  return AddComponent<T>();
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (c->alive())
      if (T* t = c->As<T>()) out.push_back(t);
  return out;
}

// The first in the order CollectComponents lists them, found without the list: asked of a
// moving card's effects every frame.
template <class T>
T* GameObject::GetComponentInChildren(bool include_inactive) const {
  if (!include_inactive && !active_in_hierarchy_) return nullptr;
  for (const auto& c : components_)
    if (c->alive())
      if (T* t = c->As<T>()) return t;
  for (const auto& child : children_)
    if (T* t = child->GetComponentInChildren<T>(include_inactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool include_inactive) const {
  std::vector<Component*> all;
  CollectComponents(all, include_inactive);
  std::vector<T*> out;
  for (Component* c : all)
    if (T* t = c->As<T>()) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool include_inactive) const {
  for (const GameObject* g = this; g; g = g->parent_) {
    if (!include_inactive && !g->active_in_hierarchy_ && !g->asset_) continue;
    if (T* t = g->GetComponent<T>()) return t;
  }
  return nullptr;
}

// Every T on an active scene object, roots in order, each root first then depth first.
template <class T>
std::vector<T*> FindObjectsOfType() {
  std::vector<T*> out;
  for (const auto& root : GameObject::SceneRoots()) {
    auto found = root->GetComponentsInChildren<T>(false);
    out.insert(out.end(), found.begin(), found.end());
  }
  return out;
}

template <class T>
T* FindObjectOfType() {
  for (const auto& root : GameObject::SceneRoots())
    if (T* t = root->GetComponentInChildren<T>(false)) return t;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return owner_ ? owner_->GetComponent<T>() : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return owner_ ? owner_->GetComponents<T>() : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInChildren(bool include_inactive) const {
  return owner_ ? owner_->GetComponentInChildren<T>(include_inactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool include_inactive) const {
  return owner_ ? owner_->GetComponentsInChildren<T>(include_inactive) : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInParent(bool include_inactive) const {
  return owner_ ? owner_->GetComponentInParent<T>(include_inactive) : nullptr;
}

}  // namespace engine
