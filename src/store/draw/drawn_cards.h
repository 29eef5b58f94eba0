#pragma once
// The cards a ten-times draw shows, read from its credited list: a hero entry
// gives a card per hero, a plain numerical resource none, anything else one
// card with its amount; at most ten, the tenth ending the walk.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "ui/items/common_item.h"

namespace module_props {
class PBPropsInfo;
}
namespace module_shop {
class PBMsgShopBuyCardRes;
}

namespace drawn_cards {

inline constexpr size_t kMaxCards = 10;

// `skip` leaves entries out before they count.
std::vector<std::shared_ptr<CommonItem>> Read(const module_shop::PBMsgShopBuyCardRes& res,
                                              const std::function<bool(const module_props::PBPropsInfo&)>& skip);

}  // namespace drawn_cards
