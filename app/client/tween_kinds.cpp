#include "tween_kinds.h"

#include <array>
#include <cstdint>
#include <typeinfo>

#include "engine/behaviour.h"
#include "tween/tweener/tweener_base.h"
#include "uikit/spring_position.h"
#include "uikit/ui_scroll_view.h"
#include "uikit/ui_tweener.h"

namespace client {
namespace {

uint8_t KindByCasts(const engine::Behaviour& b) {
  uint8_t kind = 0;
  if (dynamic_cast<const uikit::UITweener*>(&b)) kind |= kKitTween;
  if (dynamic_cast<const TweenerBase*>(&b)) kind |= kTweener;
  if (dynamic_cast<const uikit::SpringPosition*>(&b) || dynamic_cast<const uikit::SpringPanel*>(&b)) kind |= kSpring;
  return kind;
}

}  // namespace

uint8_t TweenKindOf(const engine::Behaviour& b) {
  // By the dynamic class, in a table of fixed room probed in place: a look asks it of every
  // behaviour above each record. Past its room the casts are asked.
  struct Known {
    const std::type_info* type = nullptr;
    uint8_t kind = 0;
  };
  constexpr size_t kRoom = 512;
  static std::array<Known, kRoom> known;
  const std::type_info* type = &typeid(b);
  size_t slot = static_cast<size_t>((reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 40) % kRoom;
  for (size_t probe = 0; probe < kRoom; ++probe, slot = (slot + 1) % kRoom) {
    Known& k = known[slot];
    if (k.type == type) return k.kind;
    if (!k.type) {
      k = {type, KindByCasts(b)};
      return k.kind;
    }
  }
  return KindByCasts(b);
}

}  // namespace client
