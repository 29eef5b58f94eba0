#pragma once
// `o` as a T, or null: dynamic_cast's answer, kept per dynamic class. The cast
// walks the class tree comparing type names on every call, and walks over many
// objects ask it for each of their components; the answer depends only on the
// class. T must be a plain (non-virtual) base's descendant, so that
// static_cast finds it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace engine {

template <class T, class From>
T* CastByClass(From* o) {
  if (!o) return nullptr;
  // One table a thread, of fixed room, so that the first ask of a class (a walk in a frame
  // that otherwise makes nothing) allocates nothing; past its room the cast is asked itself.
  // Nothing in it is destroyed: objects ending in the exit handlers may still ask.
  struct Known {
    const std::type_info* type;
    bool is;
  };
  constexpr size_t kRoom = 512;  // the slot below takes the product's top 9 bits
  static thread_local std::array<Known, kRoom> known{};
  const std::type_info* type = &typeid(*o);
  size_t slot = static_cast<size_t>((static_cast<uint64_t>(reinterpret_cast<std::uintptr_t>(type)) * 0x9E3779B97F4A7C15ull) >> 55);
  for (size_t probe = 0; probe < kRoom; ++probe, slot = (slot + 1) % kRoom) {
    Known& k = known[slot];
    if (k.type == type) return k.is ? static_cast<T*>(o) : nullptr;
    if (k.type == nullptr) {
      k = {type, dynamic_cast<T*>(o) != nullptr};
      return k.is ? static_cast<T*>(o) : nullptr;
    }
  }
  return dynamic_cast<T*>(o);
}

}  // namespace engine
