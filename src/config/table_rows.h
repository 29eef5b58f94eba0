#pragma once
// Single rows of the config tables the screens read most: null when the table
// is not loaded or has no such row.
#include <cstdint>

#include "config/proto_manager.h"
#include "config/tables/gem_glyph.h"
#include "config/tables/hero.h"
#include "config/tables/item.h"
#include "config/tables/palace.h"
#include "config/tables/pet_xinji.h"

namespace config_tables {

inline const HeroConfigData* HeroRow(int heroId) {
  auto* heroes = ProtoManager::Instance().getProto<HeroConfig>();
  return heroes ? heroes->getHeroConfigData(heroId) : nullptr;
}

inline const ItemConfigData* ItemRow(int itemId) {
  auto* items = ProtoManager::Instance().getProto<ItemConfig>();
  return items ? items->getItemConfigData(itemId) : nullptr;
}

inline const ProperityConfigData* PropertyRow(int id) {
  auto* table = ProtoManager::Instance().getProto<ProperityConfig>();
  return table ? table->getProperity(id) : nullptr;
}

inline const config::DBGemItem* GemRow(int gemId) {
  auto* gems = ProtoManager::Instance().getProto<GemConfig>();
  return gems ? gems->GetGemItem(gemId) : nullptr;
}

// Null for an id of zero or below too.
inline const config::naughty_config* NaughtyRow(int32_t id) {
  NaughtyConfig* table = ProtoManager::Instance().getProto<NaughtyConfig>();
  return table && id > 0 ? table->getNaughtyConfig(id) : nullptr;
}

}  // namespace config_tables
