/*
 * Loads the extra data of four item kinds in two ways: materials and fragments are read whole in
 * their constructors, experience and other items row by row on request. Materials, experience
 * items and other items pass their id to ItemDataBase, which fetches name and colour from the item
 * table when asked. Fragments copy their texts and icon during conversion instead, so ItemConfig
 * must exist before FragmentConfig is built.
 */
#include "config/tables/item_kind.h"

#include "config/wrapper_registry.h"
#include "config/wrapper_support.h"
#include "config_rows/exp_item_config.pb.h"
#include "config_rows/material_config.pb.h"
#include "config_rows/other_config.pb.h"

REGISTER_CONFIG_WRAPPER(ExpItemConfig, 12);
REGISTER_CONFIG_WRAPPER(FragmentConfig, 17);
REGISTER_CONFIG_WRAPPER_APART(MaterialConfig, 38);
REGISTER_CONFIG_WRAPPER(OtherConfig, 39);

using wrapper_support::ReadWholeTable;

MaterialConfig::MaterialConfig() {
  for (const auto& row : ReadWholeTable<config::material_config>(ConfigFile::material_config)) {
    MaterialConfigData d(row.materialid());
    d.type = row.materialtype();
    d.jexp = row.jexp();
    d.sellAura = row.sellaura();
    d.sellCoin = row.sellcoin();
    // Only 1 means special; a 2 in the column gives false.
    d.isSpecial = row.special() == 1;
    if (mConfigs.contains(d.materialId)) continue;  // a repeated id keeps its first row
    // Comes after the check for repeats, so a repeated id cannot enter the refining list twice.
    if (d.jexp > 0) mJLMaterials.push_back(d.materialId);
    mConfigs.emplace(d.materialId, std::move(d));
  }
}

// The result is not const because name() and color() store their item lookup in it.
ExpItemConfigData* ExpItemConfig::getExpItemData(int itemId) {
  return wrapper_support::ReadCached<config::exp_item_config>(
      mConfigs, ConfigFile::exp_item_config, itemId,
      [](const config::exp_item_config& row) {
        ExpItemConfigData d(row.expitemid());
        d.exp = row.exp();
        return d;
      },
      [](const config::exp_item_config& row) { return row.expitemid(); });
}

OtherConfigData* OtherConfig::getOtherData(int otherId) {
  return wrapper_support::ReadCached<config::other_config>(
      mConfigs, ConfigFile::other_config, otherId,
      [](const config::other_config& row) {
        OtherConfigData d(row.otherid());
        d.sellCoin = row.sellcoin();
        d.related = row.related();
        d.otherType = static_cast<OtherType>(row.othertype());
        return d;
      },
      [](const config::other_config& row) { return row.otherid(); });
}

FragmentConfig::FragmentConfig() {
  auto rows = wrapper_support::TryReadWholeTable<config::fragment_config>(ConfigFile::fragment_config);
  if (!rows) return;
  // Set before the loop because transitionClass reads the icons through it.
  mItemConfig = ProtoManager::Instance().getProto<ItemConfig>();
  for (const auto& row : *rows) mConfigs.emplace(row.fragmentid(), transitionClass(row));
  mItemConfig = nullptr;
}

// Two ids are looked up: fragment 51 of item 50 takes its name and description from item row 51
// and its icon path from row 50. If one of the rows is missing, only the texts taken from it stay
// empty.
FragmentData FragmentConfig::transitionClass(const config::fragment_config& row) const {
  FragmentData d;
  d.fragmentId = row.fragmentid();
  d.itemId = row.itemid();
  if (ItemConfig* items = ProtoManager::Instance().getProto<ItemConfig>()) {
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
  return wrapper_support::ReadCached<config::fragment_config>(
      mConfigs, ConfigFile::fragment_config, fragmentId,
      [this](const config::fragment_config& row) { return transitionClass(row); },
      [](const config::fragment_config& row) { return row.fragmentid(); });
}

std::vector<int32_t> FragmentConfig::getFragmentIdsByItemId(int itemId) const {
  // Tests the cached fragments one by one; no index by item is kept that would need updating when
  // a fragment is added.
  return wrapper_support::SelectKeys(mConfigs, [itemId](const FragmentData& d) { return d.itemId == itemId; });
}
