#include "tween_kinds.h"

#include <typeinfo>
#include <unordered_map>

#include "engine/behaviour.h"
#include "tween/tweener/tweener_base.h"
#include "uikit/spring_position.h"
#include "uikit/ui_scroll_view.h"
#include "uikit/ui_tweener.h"

namespace client {

uint8_t TweenKindOf(const engine::Behaviour& b) {
  static std::unordered_map<const std::type_info*, uint8_t> known;
  const std::type_info* type = &typeid(b);
  if (auto it = known.find(type); it != known.end()) return it->second;
  uint8_t kind = 0;
  if (dynamic_cast<const uikit::UITweener*>(&b)) kind |= kKitTween;
  if (dynamic_cast<const TweenerBase*>(&b)) kind |= kTweener;
  if (dynamic_cast<const uikit::SpringPosition*>(&b) || dynamic_cast<const uikit::SpringPanel*>(&b)) kind |= kSpring;
  return known.emplace(type, kind).first->second;
}

}  // namespace client
