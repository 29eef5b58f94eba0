#pragma once
// `o` as a T, or null: dynamic_cast's answer, kept per dynamic class. The cast
// walks the class tree comparing type names on every call, and walks over many
// objects ask it for each of their components; the answer depends only on the
// class. T must be a plain (non-virtual) base's descendant, so that
// static_cast finds it.
#include <typeinfo>
#include <unordered_map>

namespace engine {

template <class T, class From>
T* CastByClass(From* o) {
  if (!o) return nullptr;
  // One table a thread; an object ending in the exit handlers, after the thread's own objects,
  // asks the cast itself.
  static thread_local bool gone = false;
  static thread_local struct Known {
    std::unordered_map<const std::type_info*, bool> map;
    ~Known() { gone = true; }
  } known;
  if (gone) return dynamic_cast<T*>(o);
  const std::type_info* type = &typeid(*o);
  auto it = known.map.find(type);
  if (it == known.map.end()) it = known.map.emplace(type, dynamic_cast<T*>(o) != nullptr).first;
  return it->second ? static_cast<T*>(o) : nullptr;
}

}  // namespace engine
