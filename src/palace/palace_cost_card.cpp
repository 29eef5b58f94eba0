/*
 * Builds the card for one props entry and hangs it under a given object, at that object's origin
 * and with its own scale and widget depth.
 */
#include "palace/palace_cost_card.h"

#include "engine/game_object.h"
#include "engine/transform.h"
#include "widgets/cards/card_creater.h"
#include "widgets/controls/ui_widget_depth_fixer.h"

namespace palace_cards {

CardBase* CostCard(const module_props::PBPropsInfo& first, engine::GameObject* root, float scale, int depth) {
  CardBase* card = CardCreater::CreateCard(first.props_info_id(), first.props_info_id(), first.props_type());
  // Without a root the card is returned unparented, with its scale and depth untouched.
  if (!card || !root) return card;
  card->transform()->SetParent(root->transform(), false);
  card->transform()->set_localPosition({0, 0, 0});
  card->transform()->set_localScale({scale, scale, scale});
  UIWidgetDepthFixer::setBaseDepth(card->gameObject(), depth);
  return card;
}

}  // namespace palace_cards
