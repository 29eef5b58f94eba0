/*
 * Turns item rows into cached item data and answers questions about an item's name, colour and
 * kind from it. A row passes through transitionClass, which builds the icon paths and interns the
 * description; later requests for that id are served from mConfigs. ItemDataBase and ItemTypeIDs
 * reach the wrapper through ProtoManager and cope with it not existing yet.
 */
#include "config/tables/item.h"

#include "config/wrapper_registry.h"
#include "config/wrapper_support.h"
#include "core/textutil/cs_number.h"
#include "engine/debug.h"

REGISTER_CONFIG_WRAPPER(ItemConfig, 2);

HashStringGroup& ItemConfigData::hs_group() {
  // A function-local static is built on first use, so the default initializer of hsDesc can rely
  // on it even during static initialization.
  static HashStringGroup group;
  return group;
}

const ItemConfigData* ItemConfig::getItemConfigData(int itemId) {
  const ItemConfigData* item =
      wrapper_support::ReadCached<config::item_config>(mConfigs, ConfigFile::item_config, itemId, &transitionClass);
  if (!item) engine::Debug::LogError("@Vezaz, can not find the item : " + std::to_string(itemId) + " in item_config.txt");
  return item;
}

std::optional<std::vector<ItemConfigData>> ItemConfig::getAllItemConfigData() {
  auto rows = wrapper_support::TryReadWholeTable<config::item_config>(ConfigFile::item_config);
  if (!rows) return std::nullopt;
  std::vector<ItemConfigData> all;
  all.reserve(rows->size());
  for (const auto& row : *rows) all.push_back(transitionClass(row));
  return all;
}

ItemConfigData ItemConfig::transitionClass(const config::item_config& row) {
  ItemConfigData d;
  d.ItemId = row.itemid();
  d.ItemType = row.itemtype();
  d.ItemName = row.itemname();
  d.ItemColor = row.itemcolor();
  d.drops = wrapper_support::ToVector(row.dropbattleids());
  d.ItemRes = ConvertItemRes(row.itemres());
  d.ItemResSmall = row.itemressmall();
  // The folder is added even when the row names no big icon, so the path is then just
  // "textures/item/".
  d.ItemResBig = "textures/item/" + row.itemresbig();
  d.set_ItemDescription(row.itemdescription());
  return d;
}

std::string ItemConfig::ConvertItemRes(const std::string& itemRes) {
  // Printing the parsed number drops zeros and spaces: "0012" becomes 12, then "12". 99999999999
  // does not fit 32 bits and becomes a path.
  if (std::optional<int32_t> hero = textutil::TryParseInt32(itemRes)) return std::to_string(*hero);
  return "textures/icons/item/" + itemRes;
}

void ItemDataBase::init() {
  if (mResolved) return;
  ItemConfig* items = ProtoManager::Instance().getProto<ItemConfig>();
  if (!items) return;  // before start-up created it: asked again later
  mItemData = items->getItemConfigData(mId);
  // Tells a missing item from one not asked for yet, since mItemData is null in both cases.
  mResolved = true;
}

std::string ItemDataBase::name() {
  init();
  return mItemData ? mItemData->ItemName : std::string();
}

int ItemDataBase::color() {
  init();
  return mItemData ? mItemData->ItemColor : 0;
}

ItemType ItemTypeIDs::getItemType(int itemId) {
  ItemConfig* items = ProtoManager::Instance().getProto<ItemConfig>();
  const ItemConfigData* data = items ? items->getItemConfigData(itemId) : nullptr;
  // A kind number the enum does not list, such as 4, passes through the cast unchanged.
  return data ? static_cast<ItemType>(data->ItemType) : ItemType::None;
}
