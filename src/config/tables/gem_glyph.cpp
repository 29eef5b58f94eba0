/*
 * Answers questions about gems, shop categories and glyphs from the config tables and keeps what
 * it has read. GemShopConfig takes its whole table when built; the others wait for the first
 * question. GemShopCategory remembers its fallback, even a null one, while the other on-demand
 * lookups keep nothing for an absent row and ask the table again.
 */
#include "config/tables/gem_glyph.h"

#include "config/wrapper_registry.h"
#include "config/wrapper_support.h"
#include "config_rows/glyph_unlock_config.pb.h"
#include "engine/debug.h"

REGISTER_CONFIG_WRAPPER(GlyphConfig, 14);
REGISTER_CONFIG_WRAPPER(GlyhpUnlockConfig, 15);
REGISTER_CONFIG_WRAPPER(GlyphIconConfig, 16);
REGISTER_CONFIG_WRAPPER(GemConfig, 75);
REGISTER_CONFIG_WRAPPER_APART(GemShopConfig, 81);
REGISTER_CONFIG_WRAPPER(GemShopCategory, 82);

using wrapper_support::ReadRow;

const config::DBGemItem* GemConfig::GetGemItem(int gemId) {
  return wrapper_support::ReadCached<config::DBGemItem>(mConfigs, ConfigFile::gem_config, gemId,
                                                        &wrapper_support::MoveRow<config::DBGemItem>,
                                                        [](const config::DBGemItem& row) { return row.gemid(); });
}

std::vector<AttrPair> GemConfig::getAttrPairs(int gemId) {
  const config::DBGemItem* gem = GetGemItem(gemId);
  if (!gem) return {};
  return {AttrPair(gem->attrtype(), gem->attrvalue())};
}

GemShopConfig::GemShopConfig() {
  for (const auto& row : wrapper_support::ReadWholeTable<config::DBGemShopCategory>(ConfigFile::gem_shop_vip_limit))
    mList.push_back({row.viplevel(), wrapper_support::ToVector(row.gemcategoryids())});
}

const std::vector<int32_t>& GemShopConfig::GetShopCategory(int vipLevel) const {
  const Row* best = nullptr;
  // Rows may stand in any order. With rows 0, 3, 3, 6 and VIP 4, row 0 is taken, the first 3
  // replaces it, the second 3 is not greater and 6 is too high.
  for (const Row& row : mList)
    if (row.vipLevel <= vipLevel && (!best || row.vipLevel > best->vipLevel)) best = &row;
  if (best) return best->categoryIds;
  engine::Debug::LogError("Cannot find in gem_shop_vip_limit : vip = " + std::to_string(vipLevel));
  // Returned by reference, so the empty list must outlive the call.
  static const std::vector<int32_t> kNone;
  return kNone;
}

const config::DBGemCategory* GemShopCategory::GetGemCategory(int categoryId) {
  auto it = mConfigs.find(categoryId);
  if (it != mConfigs.end()) return it->second.get();
  auto row = ReadRow<config::DBGemCategory>(ConfigFile::gem_shop_category_config, categoryId);
  // Category 1's row is then stored under the id asked for, so id 7 gets its own copy of it.
  if (!row) row = ReadRow<config::DBGemCategory>(ConfigFile::gem_shop_category_config, 1);
  return mConfigs.emplace(categoryId, std::move(row)).first->second.get();
}

const GlyphData* GlyphConfig::GetGlyphData(int glyphId, int level) {
  auto& levels = mConfig[glyphId];
  auto it = levels.find(level);
  if (it != levels.end()) return &it->second;
  auto row = ReadRow<config::glyph_config>(ConfigFile::glyph_config, glyphId, level);
  if (!row) return nullptr;
  GlyphData d;
  d.glyphId = row->glyphid();
  d.level = row->level();
  d.seriesId = row->seriesid();
  d.upgradeNeedReiki = row->upgradeneedreiki();
  d.pairValues.emplace_back(row->type1(), row->value1());
  // Filed under the row's own level. An unordered_map does not move its elements when it grows, so
  // pointers handed out earlier stay valid.
  return &levels.try_emplace(d.level, std::move(d)).first->second;
}

const GlyphIconData* GlyphIconConfig::GetIconData(int glyphId) {
  return wrapper_support::ReadCached<config::glyph_icon_config>(
      mConfig, ConfigFile::glyph_icon_config, glyphId, [](const config::glyph_icon_config& row) {
        // The values fill GlyphIconData by position and must follow the order of its fields. An
        // empty effect icon leaves just the folder prefix.
        return GlyphIconData{row.glyphid(),  row.color(),         row.name(), "effects/UI/" + row.effecticon(),
                             row.smallicon(), row.glyphflag()};
      });
}

int GlyhpUnlockConfig::GetRequireRoleLevel(int index) {
  auto it = mConfig.find(index);
  if (it != mConfig.end()) return it->second;
  auto rows = wrapper_support::TryReadWholeTable<config::glyph_unlock_config>(ConfigFile::glyph_unlock_config);
  if (!rows) return 0;
  // One read fills in all slots; of two rows for one slot the first is kept.
  for (const auto& row : *rows) mConfig.try_emplace(row.glyphindex(), row.requirerolelevel());
  it = mConfig.find(index);
  return it == mConfig.end() ? 0 : it->second;
}
