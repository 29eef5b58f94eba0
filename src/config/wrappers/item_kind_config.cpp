/*
 * Turns item-like tables into the records the game uses, with two ways of loading. Materials and
 * fragments are read whole when their wrapper is constructed; experience items and other items are
 * read one at a time on request and cached under the id in the row. Fragments also fall back to a
 * single read, and they borrow names, descriptions and icons from ItemConfig, so that wrapper has
 * to be reachable for those fields to be filled.
 */
#include "config/wrappers/item_kind_config.h"

#include "config/wrapper_registry.h"
#include "config/wrappers/wrapper_support.h"
#include "config_rows/exp_item_config.pb.h"
#include "config_rows/material_config.pb.h"
#include "config_rows/other_config.pb.h"

REGISTER_CONFIG_WRAPPER(ExpItemConfig, 12);
REGISTER_CONFIG_WRAPPER(FragmentConfig, 17);
REGISTER_CONFIG_WRAPPER(MaterialConfig, 38);
REGISTER_CONFIG_WRAPPER(OtherConfig, 39);

using wrapper_support::ReadRow;
using wrapper_support::ReadWholeTable;

MaterialConfig::MaterialConfig() {
  for (const auto& row : ReadWholeTable<config::material_config>(ConfigFile::material_config)) {
    MaterialConfigData d(row.materialid());
    d.type = row.materialtype();
    d.jexp = row.jexp();
    d.sellAura = row.sellaura();
    d.sellCoin = row.sellcoin();
    d.isSpecial = row.special() == 1;
    if (mConfigs.contains(d.materialId)) continue;  // a repeated id keeps its first row
    // Runs after the duplicate check, so an id enters this list at most once, and only with a
    // positive jexp.
    if (d.jexp > 0) mJLMaterials.push_back(d.materialId);
    mConfigs.emplace(d.materialId, std::move(d));
  }
}

ExpItemConfigData* ExpItemConfig::getExpItemData(int itemId) {
  if (ExpItemConfigData* hit = mConfigs.find(itemId)) return hit;
  auto row = ReadRow<config::exp_item_config>(ConfigFile::exp_item_config, itemId);
  if (!row) return nullptr;
  ExpItemConfigData d(row->expitemid());
  d.exp = row->exp();
  return &mConfigs.emplace(d.expItemId, std::move(d));
}

OtherConfigData* OtherConfig::getOtherData(int otherId) {
  if (OtherConfigData* hit = mConfigs.find(otherId)) return hit;
  auto row = ReadRow<config::other_config>(ConfigFile::other_config, otherId);
  if (!row) return nullptr;
  OtherConfigData d(row->otherid());
  d.sellCoin = row->sellcoin();
  d.related = row->related();
  d.otherType = static_cast<OtherType>(row->othertype());
  return &mConfigs.emplace(d.otherId, std::move(d));
}

FragmentConfig::FragmentConfig() {
  auto rows = DBProtoManager::Instance().GetAllItem<config::fragment_config>(ConfigFile::fragment_config);
  if (!rows) return;
  // Held for the loop below; transitionClass fills the icon path only while it is set, and it is
  // cleared again afterwards.
  mItemConfig = ProtoManager::Instance().getProto<ItemConfig>();
  for (const auto& row : *rows) mConfigs.emplace(row.fragmentid(), transitionClass(row));
  mItemConfig = nullptr;
}

FragmentData FragmentConfig::transitionClass(const config::fragment_config& row) const {
  FragmentData d;
  d.fragmentId = row.fragmentid();
  d.itemId = row.itemid();
  if (ItemConfig* items = ProtoManager::Instance().getProto<ItemConfig>()) {
    // The name and description come from the item entry of the fragment itself, the icon from the
    // item in itemid.
    if (const ItemConfigData* own = items->getItemConfigData(d.fragmentId)) {
      d.fragmentName = own->ItemName;
      d.fragmentDescription = own->ItemDescription();
    }
  }
  if (mItemConfig) {
    if (const ItemConfigData* whole = mItemConfig->getItemConfigData(d.itemId)) d.iconPath = whole->ItemResBig;
  }
  return d;
}

const FragmentData* FragmentConfig::getFragmentData(int fragmentId) {
  if (const FragmentData* hit = mConfigs.find(fragmentId)) return hit;
  auto row = ReadRow<config::fragment_config>(ConfigFile::fragment_config, fragmentId);
  if (!row) return nullptr;
  return &mConfigs.emplace(row->fragmentid(), transitionClass(*row));
}

// Scans the cached fragments, so no table is read. If fragments 11 and 12 both carry itemId 7,
// asking for 7 gives both ids; an itemId that no fragment carries gives an empty list.
std::vector<int32_t> FragmentConfig::getFragmentIdsByItemId(int itemId) const {
  std::vector<int32_t> ids;
  for (const auto& entry : mConfigs)
    if (entry.second.itemId == itemId) ids.push_back(entry.first);
  return ids;
}
