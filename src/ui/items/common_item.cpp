/*
 * Turns an id and a type into display data and into the card or item slot that shows it. The
 * constructor resolves name, colour, image and voice lines from the config tables once, and the
 * create methods later use the stored id, type and number. The last card and slot made are
 * remembered through engine::Ref handles.
 */
#include "ui/items/common_item.h"

#include "config/proto_manager.h"
#include "config/proto_table.h"
#include "config/tables/game_consts.h"
#include "config/tables/hero.h"
#include "config/tables/item.h"
#include "tween/audio/audio_manager.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/random.h"
#include "props/module_props.pb.h"
#include "widgets/cards/hero_card.h"
#include "widgets/cards/item_card.h"

namespace {

constexpr int kHero = 4;
constexpr int kPlunderFragment = 6;
constexpr int kNumerical = 1;

using config_tables::Table;

// Local position, scale and rotation are all overwritten after parenting, so nothing from the
// prefab's own placement remains.
void Place(engine::Transform* t, engine::Transform* parent, engine::Vector3 position) {
  t->SetParent(parent, false);
  t->set_localPosition(position);
  t->set_localScale({1, 1, 1});
  t->set_localRotation(engine::Quaternion::identity());
}

}  // namespace

CommonItem::CommonItem(int32_t Id, int32_t type) : itemId(Id), itemType(type) { Resolve(); }

// The members left out get their defaults: no card, no slot, and 0 for heroEvolution and aptitude,
// even when the source is a hero.
CommonItem::CommonItem(const CommonItem& src)
    : itemId(src.itemId),
      itemType(src.itemType),
      itemNum(src.itemNum),
      itemName(src.itemName),
      itemImage(src.itemImage),
      itemFreePivot(src.itemFreePivot),
      itemColorIndex(src.itemColorIndex),
      itemColor(src.itemColor),
      isSoul(src.isSoul),
      soundIds(src.soundIds) {}

// A missing table or row is not an error: the fields keep their defaults, such as an empty name,
// colour index 1 and white.
void CommonItem::Resolve() {
  if (itemType == kHero) {
    HeroConfig* heroes = Table<HeroConfig>();
    if (const HeroConfigData* hero = heroes ? heroes->getHeroConfigData(itemId) : nullptr) {
      itemColorIndex = hero->color;
      itemColor = GetCardColor::GetCardColorByType(static_cast<GetCardColor::ColorType>(hero->color));
      itemName = hero->heroName;
      heroEvolution = hero->evolution;
      aptitude = hero->aptitude;
      soundIds = std::make_shared<const std::vector<int32_t>>(hero->heroSounds);
      HeroResConfig* art = Table<HeroResConfig>();
      if (const HeroResConfigData* res = art ? art->getHeroResConfigData(hero->resId) : nullptr) {
        itemImage = res->imageName;
        // Turns pixels into a share of the 700 by 880 frame: a free point of (350, 440) becomes
        // (0.5, 0.5).
        itemFreePivot = {res->vector2Free.x / kImageWidth, res->vector2Free.y / kImageHeight};
      }
    }
  } else {
    ItemConfig* items = Table<ItemConfig>();
    if (const ItemConfigData* item = items ? items->getItemConfigData(itemId) : nullptr) {
      itemName = item->ItemName;
      itemColorIndex = item->ItemColor;
      itemColor = GetCardColor::GetCardColorByType(static_cast<GetCardColor::ColorType>(item->ItemColor));
    }
  }
  // Runs for heroes and items alike, by itemId alone.
  SoulConfig* souls = Table<SoulConfig>();
  isSoul = souls && souls->getSoulConfigDataBySoulId(itemId) != nullptr;
}

void CommonItem::speakWrod() const {
  if (!soundIds || soundIds->empty()) return;
  // Relies on Range leaving out its upper bound: three lines give index 0, 1 or 2. An empty list
  // has already returned.
  const int index = engine::Random::Range(0, static_cast<int>(soundIds->size()));
  const int32_t id = (*soundIds)[static_cast<size_t>(index)];
  if (id <= 0) return;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayTalkSound(id);
}

void CommonItem::showDetialPopup() const { ItemCtrlBase::ShowDetialPopup(itemId, itemType, itemNum); }

CardBase* CommonItem::CreateItem(engine::Transform* parent, engine::Vector3 position, bool isSamll) {
  CardBase* card = nullptr;
  if (itemType == kHero) {
    HeroCard* hero = HeroCard::createHeroCard(isSamll ? HeroCard::CardSize::Small : HeroCard::CardSize::Large);
    if (hero) hero->set_heroId(itemId);
    card = hero;
  } else {
    ItemCard* item = ItemCard::createItemCard(isSamll ? ItemCard::CardSize::Small : ItemCard::CardSize::Large);
    if (item) {
      // A fragment's id goes in through its own setter, so the card does not take it for an item
      // id.
      if (itemType == kPlunderFragment) {
        item->set_FragmentId(itemId);
      } else {
        item->set_ItemId(itemId);
      }
    }
    card = item;
  }
  // Only the latest card is remembered, and a failed creation clears the handle.
  itemCard = card;
  if (card) {
    Place(card->transform(), parent, position);
    // The card was created without a parent, so it can join the parent's panel only after Place
    // has attached it.
    ItemCtrlBase::JoinParentPanel(card->gameObject());
  }
  return card;
}

ItemCtrlBase* CommonItem::CreateComonItem(engine::Transform* parent, const ItemCtrlBase* perfabItem,
                                          engine::Vector3 position, bool isBundle) {
  // Made under its parent at once, so the card's widgets join the parent's panel.
  ItemCtrlBase* ctrl = perfabItem ? engine::Instantiate(perfabItem, parent) : nullptr;
  itemCommonCtrl = ctrl;
  if (!ctrl) return nullptr;
  // The type decides which table an id belongs to, so it is set before the id.
  ctrl->set_type(itemType);
  ctrl->set_itemId(itemId);
  ctrl->set_itemNum(itemNum);
  Place(ctrl->transform(), parent, position);
  ctrl->set_isShowBundle(isBundle);
  return ctrl;
}

// The id is judged only for the numerical type. An id equal to NUMERICAL_GOLD under another type
// is still an item, and so is a numerical id not listed here.
bool CommonItem::isValidItem(const module_props::PBPropsInfo& prop) {
  if (prop.props_type() != kNumerical) return true;
  switch (prop.props_id()) {
    case module_props::NUMERICAL_NON:
    case module_props::NUMERICAL_EXP:
    case module_props::NUMERICAL_SILVER:
    case module_props::NUMERICAL_GOLD:
    case module_props::NUMERICAL_BIND_GOLD:
    case module_props::NUMERICAL_GOLD_VOLUME:
      return false;
    default:
      return true;
  }
}
