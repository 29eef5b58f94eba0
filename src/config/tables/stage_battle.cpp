/*
 * Turns the area, stage and battle tables into data objects and answers filtered queries on them.
 * Those three are read whole in the constructors, each row passing through its transitionClass,
 * and the queries return pointers to the matching entries, not copies. Battle scenes, bezier rows
 * and stage boxes are read by key on demand and cached. Most of the care goes into the
 * conversions, where text fields are parsed and bad or empty values are dropped or replaced by
 * defaults.
 */
#include "config/tables/stage_battle.h"

#include "config/wrapper_registry.h"
#include "config/wrapper_support.h"
#include "core/textutil/cs_number.h"
#include "core/textutil/strings.h"

REGISTER_CONFIG_WRAPPER_APART(AreaConfig, 24);
REGISTER_CONFIG_WRAPPER_APART(StageConfig, 25);
REGISTER_CONFIG_WRAPPER_APART(BattleConfig, 30);
REGISTER_CONFIG_WRAPPER(BattleSceneConfig, 52);
REGISTER_CONFIG_WRAPPER(BattleBezierConfig, 69);
REGISTER_CONFIG_WRAPPER(StageBoxConfig, 84);

using wrapper_support::MoveRow;
using wrapper_support::ReadCached;
using wrapper_support::ReadWholeTable;
using wrapper_support::Select;

namespace {

// a / b, or 0 where b is 0 (a stage image without a size).
float SafeRatio(float a, float b) { return b == 0 ? 0.0f : a / b; }

// One drop slot, "id,type" with empty parts ignored; none unless exactly two
// integer parts remain and the id is above 0.
std::optional<BattleConfigData::DropData> ParseDrop(const std::string& text) {
  // "12,,3" leaves the parts 12 and 3 and gives id 12 with type 3; "12" and "12,3,4" give no drop.
  std::vector<std::string> parts;
  for (std::string& part : textutil::Split(text, ','))
    if (!part.empty()) parts.push_back(std::move(part));
  if (parts.size() != 2) return std::nullopt;
  auto id = textutil::TryParseInt32(parts[0]);
  auto type = textutil::TryParseInt32(parts[1]);
  // Only the id has a lower bound; a type of 0 or below is accepted as long as it is an integer.
  if (!id || *id <= 0 || !type) return std::nullopt;
  return BattleConfigData::DropData(*id, *type);
}

}  // namespace

StageConfig::StageConfig() {
  for (const auto& row : ReadWholeTable<config::stage_info_config>(ConfigFile::stage_info_config))
    mConfigs.emplace(row.stageid(), transitionClass(row));
}

std::vector<const StageConfigData*> StageConfig::getStagesByType(int type) const {
  return Select(mConfigs, [type](const StageConfigData& s) { return s.stageType == type; });
}

std::vector<const StageConfigData*> StageConfig::getAreaStageData(int areaId) const {
  return Select(mConfigs, [areaId](const StageConfigData& s) { return s.areaId == areaId; });
}

StageConfigData StageConfig::transitionClass(const config::stage_info_config& row) {
  StageConfigData d;
  d.stageId = row.stageid();
  d.unlockLevel = row.unlocklevel();
  d.name = row.stagename();
  d.avatarPath = row.avatarpath();
  d.lockTip = row.locktip();
  // The image rectangle in pixels from the top left, as texture coordinates
  // from the bottom left.
  const config::vec2& size = row.imagesize();
  const config::rec4& rect = row.imagerect();
  // The vertical start is what remains below the rectangle. For a 200 x 100 image and the
  // rectangle x 20, y 10, width 50, height 30, it is (100 - 10 - 30) / 100 = 0.6, and the result
  // is (0.1, 0.6, 0.25, 0.3). A size of 0 on one axis makes both values of that axis 0.
  d.imageUV = engine::Rect(SafeRatio(rect.x(), size.x()), SafeRatio(size.y() - rect.y() - rect.w(), size.y()),
                           SafeRatio(rect.z(), size.x()), SafeRatio(rect.w(), size.y()));
  // The folder is added only to a path that is set. Without one, avatarPath stays empty, so
  // callers can still tell that there is no avatar, and avatarRect keeps its default.
  if (!row.avatarpath().empty()) {
    d.avatarPath = "textures/" + row.avatarpath();
    d.avatarRect = wrapper_support::ToRect(row.avatarrect());
  }
  d.cacheImage = row.cacheimage() != 0;
  d.dramaTitle = row.dramatitle();
  d.dramaContent = row.dramacontent();
  d.areaBG = row.areabg();
  d.lanternBg = row.lanternbg();
  d.stageType = row.stagetype();
  d.heDengPos = wrapper_support::ToVector3(row.hedengpos());
  d.heDengColor = row.hedengcolor();
  return d;
}

// The row is kept whole, and it is cached under its own box id, not under the id asked for.
const config::DBStageBoxConfig* StageBoxConfig::GetStageBoxConfig(int id) {
  return ReadCached<config::DBStageBoxConfig>(mConfigs, ConfigFile::stage_box_config, id,
                                              &MoveRow<config::DBStageBoxConfig>,
                                              [](const config::DBStageBoxConfig& row) { return row.boxid(); });
}

BattleConfig::BattleConfig() {
  for (const auto& row : ReadWholeTable<config::battle_info_config>(ConfigFile::battle_info_config))
    mConfigs.emplace(row.battleid(), transitionClass(row));
}

// Matches on the stage id alone, whatever the area; getAreaStageBattles also requires the area to
// match.
std::vector<const BattleConfigData*> BattleConfig::getStageBattles(int stageId) const {
  return Select(mConfigs, [stageId](const BattleConfigData& b) { return b.stageId == stageId; });
}

std::vector<const BattleConfigData*> BattleConfig::getAreaStageBattles(int areaId, int stageId) const {
  return Select(mConfigs,
                [areaId, stageId](const BattleConfigData& b) { return b.areaId == areaId && b.stageId == stageId; });
}

BattleConfigData BattleConfig::transitionClass(const config::battle_info_config& row) {
  BattleConfigData d;
  d.battleId = row.battleid();
  d.areaId = row.areaid();
  d.stageId = row.stageid();
  d.battleColor = row.battlecolor();
  d.battleEnergy = row.battleenergy();
  d.imageResId = row.imageresid();
  d.imageOffset = static_cast<float>(row.resoffset());
  d.operaId = row.operaid();
  d.battleName = row.battlename();
  d.talk = row.talk();
  d.BossId = row.bossid();
  d.aniNum = row.aninum();
  d.backGround = row.background();
  d.gateBg = row.gatebg();
  d.rightPower = row.rightpower();
  // Empty slots are left out and the rest close up: 0, 7, 0, 9, 0 becomes 7, 9. An index in
  // npcHeroIds is therefore not the slot number of the row.
  for (int32_t npc : {row.npc1(), row.npc2(), row.npc3(), row.npc4(), row.npc5()})
    if (npc > 0) d.npcHeroIds.push_back(npc);
  // The list holds pointers because an initializer list of strings would copy all ten.
  for (const std::string* item : {&row.item1(), &row.item2(), &row.item3(), &row.item4(), &row.item5(), &row.item6(),
                                  &row.item7(), &row.item8(), &row.item9(), &row.item10()}) {
    // A slot that does not parse is skipped without a gap, so drops may hold fewer entries than
    // the row has slots, in slot order.
    if (auto drop = ParseDrop(*item)) d.drops.push_back(*drop);
  }
  // "x,y"; fewer parts count as the origin, a part that is not a number as 0.
  std::vector<std::string> parts = textutil::Split(row.postion(), ',');
  // Parts after the second are ignored: "12,abc,7" gives (12, 0, 0). With fewer than two parts
  // d.pos is not touched.
  if (parts.size() >= 2)
    d.pos = engine::Vector3(textutil::ParseFloatOr(parts[0], 0), textutil::ParseFloatOr(parts[1], 0), 0);
  return d;
}

// The enum value serves as the table key, while the cache entry goes under the map id in the row.
const BattleSceneConfigData* BattleSceneConfig::getBattleSceneData(BattleMapIdType type) {
  return ReadCached<config::battle_scene_config>(mConfigs, ConfigFile::battle_scene_config, static_cast<int>(type),
                                                 &transitionClass,
                                                 [](const config::battle_scene_config& row) { return row.battlemapid(); });
}

BattleSceneConfigData BattleSceneConfig::transitionClass(const config::battle_scene_config& row) {
  return {static_cast<BattleMapIdType>(row.battlemapid()), row.background()};
}

// No function takes an id from the row here, so the battle id asked for is the only key.
const config::battle_bezier_config* BattleBezierConfig::getBattleBezier(int battleId) {
  return ReadCached<config::battle_bezier_config>(mConfigs, ConfigFile::battle_bezier_config, battleId,
                                                  &MoveRow<config::battle_bezier_config>);
}

AreaConfig::AreaConfig() {
  for (const auto& row : ReadWholeTable<config::area_config>(ConfigFile::area_config))
    mConfigs.emplace(row.areaid(), transitionClass(row));
}

std::vector<const AreaConfigData*> AreaConfig::getAreaConfigDatas(BattleType type) const {
  return Select(mConfigs, [type](const AreaConfigData& a) { return a.areaType == type; });
}

// Indexes the areas of one type by area id. The values are the pointers from getAreaConfigDatas,
// so the dictionary must not outlive this config.
std::unordered_map<int32_t, const AreaConfigData*> AreaConfig::GetAreaDataDict(BattleType type) const {
  std::unordered_map<int32_t, const AreaConfigData*> dict;
  for (const AreaConfigData* area : getAreaConfigDatas(type)) dict.emplace(area->areaId, area);
  return dict;
}

// Stricter than the battle position above: exactly two integer parts are needed, and one bad part
// discards both. "3,4" gives (3, 4), while "3.5,4" and "3,4,5" give the default vector, as do null
// and empty text.
engine::Vector2 AreaConfig::GetVector2Value(const std::string* str) {
  if (!str || str->empty()) return {};
  std::vector<std::string> parts = textutil::Split(*str, ',');
  if (parts.size() != 2) return {};
  auto x = textutil::TryParseInt32(parts[0]);
  auto y = textutil::TryParseInt32(parts[1]);
  if (!x || !y) return {};
  return engine::Vector2(static_cast<float>(*x), static_cast<float>(*y));
}

AreaConfigData AreaConfig::transitionClass(const config::area_config& row) {
  AreaConfigData d;
  d.areaId = row.areaid();
  d.level = row.level();
  d.areaType = static_cast<BattleType>(row.areatype());
  d.areaName = row.areaname();
  d.spriteName = row.spritename();
  d.areaBG = row.areabg();
  // Map position and icon are filled only for areas of the Normal type. For other types both keep
  // their defaults, even if the row has values for them.
  if (d.areaType == BattleType::Normal) {
    d.MapPosition = wrapper_support::ToVector2(row.mapposition());
    d.MapIcon = row.mapicon();
  }
  return d;
}
