#pragma once
// The base of everything the engine owns (objects, components, assets), and
// the weak handle that reads as null once its object is destroyed.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Object;

namespace detail {
// Shared by an object and every handle to it; cleared when the object dies.
// An object made with `new` keeps it in the first bytes of its own block, which
// stays allocated (the object destroyed) until the last handle lets go: one
// block an object instead of two. Other objects (members, the stack) get a block
// of their own.
// A part that lives in its owner's block (a game object's Transform) has its record there too:
// the block goes when the owner's record and every part's record are let go.
struct alignas(16) Liveness {
  Object* object = nullptr;
  std::atomic<int32_t> holds{1};
  bool own_block = false;  // made apart from its object, which releases it when destroyed
  uint8_t parts = 0;       // the holds that parts' records keep on this one
  uint16_t inside = 0;     // a part's record: how far after the block's own record it lies

  void Hold() { holds.fetch_add(1, std::memory_order_relaxed); }
  void Release() {
    if (holds.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    if (inside) {
      reinterpret_cast<Liveness*>(reinterpret_cast<char*>(this) - inside)->Release();
    } else {
      ::operator delete(this);
    }
  }
};
}  // namespace detail

class Object {
 public:
  Object();
  explicit Object(std::string name);
  // A copy is a new object: same name, its own identity.
  Object(const Object& other);
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  // The block holds the liveness record before the object (see detail::Liveness).
  static void* operator new(std::size_t size);
  static void operator delete(void* p);
  static void* operator new(std::size_t, void* where) noexcept { return where; }
  static void operator delete(void*, void*) noexcept {}
  // A block for an object of `size` bytes with room after it for one part of `part` bytes
  // (see PartPlace); freed through operator delete as any other.
  static void* NewWithPart(std::size_t size, std::size_t part);
  // Where the part of the object at `owner` (made by NewWithPart with these sizes) is to be
  // made, by a placement new that follows at once.
  static void* PartPlace(void* owner, std::size_t size, std::size_t part);

  // A component answers with its object's name, and renames its object.
  virtual const std::string& name() const { return name_ ? *name_ : NoName(); }
  virtual void set_name(std::string name);
  // Unique for the process, never reused.
  int64_t GetInstanceID() const { return id_; }
  bool alive() const { return liveness_->object != nullptr; }

  // Destroyed at the end of the current frame (or after `delay` seconds of scaled time).
  static void Destroy(Object* object, float delay = 0);
  static void DestroyImmediate(Object* object);
  // Kept when a non-additive scene load clears the scene (root objects only).
  static void DontDestroyOnLoad(Object* object);
  // Objects (game objects and components) made so far in the program.
  static int64_t CreatedCount();

  detail::Liveness* liveness() const { return liveness_; }
  // The object itself and every handle to it.
  long holders() const { return liveness_->holds.load(std::memory_order_relaxed) - liveness_->parts; }

 protected:
  friend class World;
  // Called once by whoever destroys the object, before it is freed: handles read null from here on.
  void MarkDead() { liveness_->object = nullptr; }
  // The concrete destruction; the default frees nothing (assets are owned by their caches).
  virtual void DestroyNow() { MarkDead(); }
  virtual void ScheduleDestroy(float delay);
  virtual void KeepOnLoad() {}
  static const std::string& NoName();

 private:
  // Kept apart and made only when a name is given: components (most objects) answer with
  // their game object's name and never hold one, and a game object keeps its own.
  std::unique_ptr<std::string> name_;
  int64_t id_;
  detail::Liveness* liveness_;
};

// A weak handle; reads as null once the object is destroyed, like the engine's
// destroyed-equals-null rule.
class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(const Object* o) : life_(Hold(o)) {}
  RefBase(const RefBase& o) : life_(o.life_) {
    if (life_) life_->Hold();
  }
  RefBase(RefBase&& o) noexcept : life_(o.life_) { o.life_ = nullptr; }
  RefBase& operator=(const RefBase& o) {
    if (o.life_) o.life_->Hold();
    reset();
    life_ = o.life_;
    return *this;
  }
  RefBase& operator=(RefBase&& o) noexcept {
    if (this != &o) {
      reset();
      life_ = o.life_;
      o.life_ = nullptr;
    }
    return *this;
  }
  ~RefBase() { reset(); }

  Object* raw() const { return life_ ? life_->object : nullptr; }
  explicit operator bool() const { return raw() != nullptr; }
  void reset() {
    if (life_) life_->Release();
    life_ = nullptr;
  }
  // Used by Instantiate to point copied references at the copies.
  void Retarget(const Object* o) {
    detail::Liveness* next = Hold(o);
    reset();
    life_ = next;
  }

 private:
  static detail::Liveness* Hold(const Object* o) {
    if (!o) return nullptr;
    detail::Liveness* life = o->liveness();
    life->Hold();
    return life;
  }

  detail::Liveness* life_ = nullptr;
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(const T* o) : RefBase(o) {}  // NOLINT: implicit, as stored fields read naturally
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& o) : RefBase(o.get()) {}  // NOLINT

  // A Ref<T> is only ever made from a T (Instantiate points it at the T's copy), and its
  // object reads null before it is torn down, so the object it holds is a whole T.
  T* get() const { return static_cast<T*>(raw()); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  operator T*() const { return get(); }  // NOLINT
  explicit operator bool() const { return get() != nullptr; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
};

// Visits the object references a component holds, so that Instantiate can
// remap the ones that point into the copied subtree.
class RefVisitor {
 public:
  virtual ~RefVisitor() = default;
  virtual void Visit(RefBase& ref) = 0;
  template <class Container>
  void VisitAll(Container& refs) {
    for (auto& r : refs) Visit(r);
  }
};

}  // namespace engine
