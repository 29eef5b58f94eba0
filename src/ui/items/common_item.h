#pragma once
// One drawn or awarded thing (an item, a hero, a hero soul or a fragment) as
// the card-draw and detail screens present it: its display data resolved
// once from the config tables, and the card or full item slot it makes of
// itself.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "widgets/cards/card_base.h"
#include "ui/items/item_ctrl_base.h"

namespace module_props {
class PBPropsInfo;
}

class CommonItem {
 public:
  // The big hero image's frame, the unit of `itemFreePivot`.
  static constexpr float kImageWidth = 700;
  static constexpr float kImageHeight = 880;

  CommonItem(int32_t Id, int32_t type);
  // Takes the display data (the voice lines shared); not the card, the slot
  // or the hero numbers.
  CommonItem(const CommonItem& src);
  CommonItem& operator=(const CommonItem&) = delete;

  int32_t itemId = 0;
  int32_t itemType = 0;
  int32_t itemNum = 1;
  std::string itemName;
  std::string itemImage;
  engine::Vector2 itemFreePivot{1, 1};
  int32_t itemColorIndex = 1;
  engine::Color itemColor = engine::Color::white();
  bool isSoul = false;
  std::shared_ptr<const std::vector<int32_t>> soundIds;
  engine::Ref<CardBase> itemCard;
  engine::Ref<ItemCtrlBase> itemCommonCtrl;
  int32_t heroEvolution = 0;
  int32_t aptitude = 0;

  bool isHeroCard() const { return itemType == 4; }
  // One of the hero's voice lines, at random.
  void speakWrod() const;
  void showDetialPopup() const;
  // A small or large card of this thing under `parent` at `position`.
  CardBase* CreateItem(engine::Transform* parent, engine::Vector3 position, bool isSamll);
  // A copy of the slot `perfabItem` showing this thing under `parent`.
  ItemCtrlBase* CreateComonItem(engine::Transform* parent, const ItemCtrlBase* perfabItem, engine::Vector3 position,
                                bool isBundle);

  // Whether a server drop is shown as an item: not the plain numerical
  // resources (none, experience, silver, gold, bound gold, gold volume).
  static bool isValidItem(const module_props::PBPropsInfo& prop);

 private:
  void Resolve();
};
