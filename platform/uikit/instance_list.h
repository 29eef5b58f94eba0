#pragma once
// The live instances of a kit class (panels, cameras, roots, anchors,
// toggles), in the order they joined; each class decides when it joins and
// leaves.
#include <algorithm>
#include <vector>

namespace uikit {

template <class T>
class InstanceList {
 public:
  static std::vector<T*>& items() {
    // Never destroyed: objects the world frees at the process's exit still leave it.
    static auto* list = new std::vector<T*>;
    return *list;
  }
  // Joins once, however often it is called.
  static void Add(T* t) {
    auto& l = items();
    if (std::find(l.begin(), l.end(), t) == l.end()) l.push_back(t);
  }
  static void Remove(T* t) {
    auto& l = items();
    l.erase(std::remove(l.begin(), l.end(), t), l.end());
  }
};

}  // namespace uikit
