#pragma once
// `o` as a T, or null: dynamic_cast's answer, kept per dynamic class. The cast
// walks the class tree comparing type names on every call, and walks over many
// objects ask it for each of their components; the answer depends only on the
// class. T must be a plain (non-virtual) base's descendant, so that
// static_cast finds it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeinfo>

namespace engine {
namespace cast_by_class {

// The answers of every T, by (T, dynamic class): one table a thread, of fixed room, made at the
// thread's first cast, so that a later first ask (a walk in a frame that otherwise makes nothing)
// allocates nothing; past its room the cast is asked itself.
struct Known {
  const std::type_info* to = nullptr;
  const std::type_info* type = nullptr;
  bool is = false;
};
constexpr size_t kRoom = 4096;  // a slot takes the product's top 12 bits
using Table = std::array<Known, kRoom>;

// Null once the thread's table is gone (an object ending in the exit handlers asks the cast itself).
inline Table* ThreadTable() {
  static thread_local bool gone = false;
  static thread_local struct Holder {
    std::unique_ptr<Table> table = std::make_unique<Table>();
    ~Holder() { gone = true; }
  } holder;
  return gone ? nullptr : holder.table.get();
}

}  // namespace cast_by_class

template <class T, class From>
T* CastByClass(From* o) {
  if (!o) return nullptr;
  using namespace cast_by_class;
  Table* known = ThreadTable();
  if (known == nullptr) return dynamic_cast<T*>(o);
  const std::type_info* to = &typeid(T);
  const std::type_info* type = &typeid(*o);
  const uint64_t key = static_cast<uint64_t>(reinterpret_cast<std::uintptr_t>(type)) * 0x9E3779B97F4A7C15ull ^
                       static_cast<uint64_t>(reinterpret_cast<std::uintptr_t>(to));
  size_t slot = static_cast<size_t>((key * 0xC2B2AE3D27D4EB4Full) >> 52);
  for (size_t probe = 0; probe < kRoom; ++probe, slot = (slot + 1) % kRoom) {
    Known& k = (*known)[slot];
    if (k.type == type && k.to == to) return k.is ? static_cast<T*>(o) : nullptr;
    if (k.type == nullptr) {
      k = {to, type, dynamic_cast<T*>(o) != nullptr};
      return k.is ? static_cast<T*>(o) : nullptr;
    }
  }
  return dynamic_cast<T*>(o);
}

}  // namespace engine
