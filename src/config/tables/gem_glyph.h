#pragma once
// Gems, the gem shop's categories by VIP level, and glyphs with their icons
// and slot unlock levels.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/proto_manager.h"
#include "config/tables/equip.h"
#include "config_rows/gem_config.pb.h"
#include "config_rows/gem_shop_category_config.pb.h"
#include "config_rows/gem_shop_vip_limit.pb.h"
#include "config_rows/glyph_config.pb.h"
#include "config_rows/glyph_icon_config.pb.h"

class GemConfig : public BaseProtoData {
 public:
  const config::DBGemItem* GetGemItem(int gemId);
  // The gem's one attribute; an empty list for a gem without a row.
  std::vector<AttrPair> getAttrPairs(int gemId);

 private:
  std::unordered_map<int32_t, config::DBGemItem> mConfigs;
};

class GemShopConfig : public BaseProtoData {
 public:
  GemShopConfig();
  // The categories of the highest VIP row at or below `vipLevel` (the first of
  // equal rows); an empty list (logged) when no row is that low.
  const std::vector<int32_t>& GetShopCategory(int vipLevel) const;

 private:
  struct Row {
    int32_t vipLevel = 0;
    std::vector<int32_t> categoryIds;
  };
  std::vector<Row> mList;
};

class GemShopCategory : public BaseProtoData {
 public:
  // The category, or category 1's row when it has none; the answer (null
  // included) is kept for the rest of the run.
  const config::DBGemCategory* GetGemCategory(int categoryId);

 private:
  std::unordered_map<int32_t, std::unique_ptr<config::DBGemCategory>> mConfigs;
};

class GlyphData {
 public:
  int32_t glyphId = 0;
  int32_t level = 0;
  int32_t seriesId = 0;
  int32_t upgradeNeedReiki = 0;
  std::vector<AttrPair> pairValues;
};

class GlyphConfig : public BaseProtoData {
 public:
  const GlyphData* GetGlyphData(int glyphId, int level);

 private:
  std::unordered_map<int32_t, std::unordered_map<int32_t, GlyphData>> mConfig;
};

class GlyphIconData {
 public:
  int32_t glyphId = 0;
  int32_t color = 0;
  std::string glyphName;
  std::string effectIcon;
  std::string smallIcon;
  int32_t flag = 0;
};

class GlyphIconConfig : public BaseProtoData {
 public:
  static constexpr int GLYPH_COMMON = 1;
  static constexpr int GLYPH_REIKI = 0;

  const GlyphIconData* GetIconData(int glyphId);

 private:
  std::unordered_map<int32_t, GlyphIconData> mConfig;
};

class GlyhpUnlockConfig : public BaseProtoData {
 public:
  // The role level that unlocks a glyph slot; 0 when the table has no row for it.
  int GetRequireRoleLevel(int index);

 private:
  std::unordered_map<int32_t, int32_t> mConfig;
};
