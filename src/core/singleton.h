#pragma once
// The lazily created, process-wide instance that managers hang off.
// Instance() creates T on first use; clearInstance() drops it (logout, quit,
// tests) and the next Instance() creates a fresh one. The dropped object
// lives on while someone still holds it through InstancePtr(), so a manager
// cleared from inside one of its own calls is not freed under that call.
#include <memory>

template <class T>
class Singleton {
 public:
  static T& Instance() {
    if (!instance_) instance_ = std::make_shared<T>();  // a throwing constructor leaves none
    return *instance_;
  }
  static std::shared_ptr<T> InstancePtr() {
    Instance();
    return instance_;
  }
  static void clearInstance() { instance_.reset(); }
  static bool isInstance() { return instance_ != nullptr; }

 protected:
  Singleton() = default;
  ~Singleton() = default;

 private:
  static inline std::shared_ptr<T> instance_;
};
