/*
 * Turns a purchase response's credited props into display items, in list order.
 */
#include "store/draw/drawn_cards.h"

#include "shop/module_shop.pb.h"

namespace drawn_cards {

std::vector<std::shared_ptr<CommonItem>> Read(const module_shop::PBMsgShopBuyCardRes& res,
                                              const std::function<bool(const module_props::PBPropsInfo&)>& skip) {
  std::vector<std::shared_ptr<CommonItem>> cards;
  for (const module_props::PBPropsInfo& prop : res.real_drop_list().props_list()) {
    if (cards.size() >= kMaxCards) break;
    if (skip && skip(prop)) continue;
    if (prop.props_type() == 4) {
      // The cap also holds inside an entry: with 8 cards held and props_num 3, two are added and
      // the outer check ends the walk at the next entry. A zero or negative count adds none.
      for (int32_t i = 0; i < prop.props_num() && cards.size() < kMaxCards; ++i)
        cards.push_back(std::make_shared<CommonItem>(prop.props_info_id(), 4));
      continue;
    }
    if (prop.props_type() == 1 && !CommonItem::isValidItem(prop)) continue;
    auto item = std::make_shared<CommonItem>(prop.props_info_id(), prop.props_type());
    item->itemNum = prop.props_num();
    cards.push_back(item);
  }
  return cards;
}

}  // namespace drawn_cards
