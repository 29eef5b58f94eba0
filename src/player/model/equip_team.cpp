/*
 * Keeps, for three kinds of item, what six team positions hold, plus a reverse map from item
 * position to team position. The constructor loads a whole team list, onSet applies one slot
 * change at a time, and both write the two directions together so that packPosAt and teamPosAt
 * agree. The resonance check reads the equipment slots, looks up the strengthening levels in
 * PackData and sends a notice through MsgManager when a recorded level rises. The static helpers
 * turn table rows and bag contents into texts, icon lists and a sum.
 */
#include "player/model/equip_team.h"

#include <algorithm>
#include <memory>

#include "config/tables/equip.h"
#include "config/tables/item_kind.h"
#include "config/tables/pet_xinji.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "core/textutil/cs_number.h"
#include "engine/debug.h"
#include "player/model/config_tables.h"
#include "player/model/player_data.h"

namespace {

constexpr int kTeamSize = EquipTeam::team_Equips;

bool InTeam(int32_t teamPos) { return teamPos >= 0 && teamPos < kTeamSize; }

// Assigns rather than inserts, so when two entries name the same item position the later one wins.
void MapSlots(std::map<int32_t, int32_t>& map, const module_hero::PBHeroPropsPosList& list, int32_t teamPos) {
  for (const module_hero::PBHeroPropsPos& slot : list.props_list()) map[slot.props_pos()] = teamPos;
}

}  // namespace

EquipTeam::EquipTeam(const module_hero::PBHeroTeamList* team) {
  if (team) {
    for (const module_hero::PBHeroTeam& entry : team->hero_team()) {
      const int32_t teamPos = entry.team_pos();
      if (!InTeam(teamPos)) {
        engine::Debug::LogError("equip team: team position " + std::to_string(teamPos) +
                                " is outside 0..5; its slots are skipped");
        continue;
      }
      // A list is stored only when the message carries it. A position without one keeps an empty
      // optional, which the getters report as null, unlike a list that is present but has no
      // entries.
      if (entry.has_equip_list()) {
        MapSlots(mPackTeamPos, entry.equip_list(), teamPos);
        mEquipTeamPoses[teamPos] = entry.equip_list();
      }
      if (entry.has_keepsake_list()) {
        MapSlots(mPackTokenPos, entry.keepsake_list(), teamPos);
        mTokenTeamPoses[teamPos] = entry.keepsake_list();
      }
      if (entry.has_jewel_list()) {
        MapSlots(mPackJewelPos, entry.jewel_list(), teamPos);
        mJewelTeamPoses[teamPos] = entry.jewel_list();
      }
    }
  }
  // Stands outside the null check, so an empty team triggers the recomputation too.
  PlayerData::Instance().calcRolePower();
}

// Lets one body of code serve the three kinds. slotsOf and mapOf must pick members of the same
// kind, otherwise a change would update the slots of one kind and the map of another.
std::array<std::optional<EquipTeam::Slots>, kTeamSize>& EquipTeam::slotsOf(Kind kind) {
  return kind == Kind::kEquip ? mEquipTeamPoses : (kind == Kind::kToken ? mTokenTeamPoses : mJewelTeamPoses);
}
const std::array<std::optional<EquipTeam::Slots>, kTeamSize>& EquipTeam::slotsOf(Kind kind) const {
  return kind == Kind::kEquip ? mEquipTeamPoses : (kind == Kind::kToken ? mTokenTeamPoses : mJewelTeamPoses);
}
std::map<int32_t, int32_t>& EquipTeam::mapOf(Kind kind) {
  return kind == Kind::kEquip ? mPackTeamPos : (kind == Kind::kToken ? mPackTokenPos : mPackJewelPos);
}
const std::map<int32_t, int32_t>& EquipTeam::mapOf(Kind kind) const {
  return kind == Kind::kEquip ? mPackTeamPos : (kind == Kind::kToken ? mPackTokenPos : mPackJewelPos);
}

// Entries are matched by props_index, not by their place in the list. With item 31 in slot 1 of
// position 0, a change of slot 1 to item 40 erases the mapping of 31, overwrites the entry and
// maps 40 to position 0.
void EquipTeam::onSet(Kind kind, int32_t teamPos, const module_hero::PBHeroPropsPos& props) {
  if (!InTeam(teamPos)) {
    engine::Debug::LogError("equip team: a slot for team position " + std::to_string(teamPos) + " is skipped");
    return;
  }
  std::optional<Slots>& slots = slotsOf(kind)[teamPos];
  // The list is created on the first change, so from then on the matching getter returns a list
  // instead of null.
  if (!slots) slots.emplace();
  std::map<int32_t, int32_t>& map = mapOf(kind);
  auto* list = slots->mutable_props_list();
  auto found = std::find_if(list->begin(), list->end(), [&](const module_hero::PBHeroPropsPos& s) {
    return s.props_index() == props.props_index();
  });
  if (found != list->end()) {
    // The old item leaves this position. Its mapping goes only when it still
    // points here: the item may already have been put on another position.
    auto mapped = map.find(found->props_pos());
    if (mapped != map.end() && mapped->second == teamPos) map.erase(mapped);
    *found = props;
    // An emptied keepsake slot keeps its entry, so a lookup returns the stored non-positive
    // position, while equipment and gems lose theirs and answer -1. The erase comes after the last
    // use of the iterator, which it invalidates.
    if (kind != Kind::kToken && props.props_pos() <= 0) list->erase(found);
  } else {
    *list->Add() = props;
  }
  // Must follow the erase above: when the same item is sent again for its slot, its mapping has
  // just been removed and is restored here. An item still mapped to another team position is taken
  // over by the overwrite.
  if (props.props_pos() >= 1) map[props.props_pos()] = teamPos;
}

void EquipTeam::onSetEquip(int32_t teamPos, const module_hero::PBHeroPropsPos& props) {
  onSet(Kind::kEquip, teamPos, props);
}
void EquipTeam::onSetToken(int32_t teamPos, const module_hero::PBHeroPropsPos& props) {
  onSet(Kind::kToken, teamPos, props);
}
void EquipTeam::onSetJewel(int32_t teamPos, const module_hero::PBHeroPropsPos& props) {
  onSet(Kind::kJewel, teamPos, props);
}

// The pointer leads into this object's own list, so it shows later onSet changes and must not
// outlive the team.
const EquipTeam::Slots* EquipTeam::getEquipPosAtTeamIndex(int32_t index) const {
  return InTeam(index) && mEquipTeamPoses[index] ? &*mEquipTeamPoses[index] : nullptr;
}
const EquipTeam::Slots* EquipTeam::getTokenPosAtTeamIndex(int32_t index) const {
  return InTeam(index) && mTokenTeamPoses[index] ? &*mTokenTeamPoses[index] : nullptr;
}
const EquipTeam::Slots* EquipTeam::getJewelPosAtTeamIndex(int32_t index) const {
  return InTeam(index) && mJewelTeamPoses[index] ? &*mJewelTeamPoses[index] : nullptr;
}

// Searches by slot number because the list may have gaps or any order. A result of 0 can come from
// an emptied keepsake entry, so test for a value above 0 to learn whether an item is there.
int32_t EquipTeam::packPosAt(Kind kind, int32_t index, int32_t slot) const {
  if (!InTeam(index) || !slotsOf(kind)[index]) return -1;
  for (const module_hero::PBHeroPropsPos& entry : slotsOf(kind)[index]->props_list()) {
    if (entry.props_index() == slot) return entry.props_pos();
  }
  return -1;
}

int32_t EquipTeam::teamPosAt(Kind kind, int32_t packPos) const {
  const std::map<int32_t, int32_t>& map = mapOf(kind);
  auto it = map.find(packPos);
  return it == map.end() ? -1 : it->second;
}

int32_t EquipTeam::getEquipPackPosAtTeamPos(int32_t index, EquipPos pos) const {
  return packPosAt(Kind::kEquip, index, static_cast<int32_t>(pos));
}
int32_t EquipTeam::getEquipPackPosAtTeamPos(int32_t index, int32_t pos) const {
  return packPosAt(Kind::kEquip, index, pos);
}
int32_t EquipTeam::getTokenPackPosAtTeamPos(int32_t index, int32_t tokenIndex) const {
  return packPosAt(Kind::kToken, index, tokenIndex);
}
int32_t EquipTeam::getJewelPackPosAtTeamPos(int32_t index, int32_t jewelIndex) const {
  return packPosAt(Kind::kJewel, index, jewelIndex);
}
int32_t EquipTeam::getEquipTeamPosAtPackPos(int32_t packPos) const { return teamPosAt(Kind::kEquip, packPos); }
int32_t EquipTeam::getTokenTeamPosAtPackPos(int32_t packPos) const { return teamPosAt(Kind::kToken, packPos); }
int32_t EquipTeam::getJewelTeamPosAtPackPos(int32_t packPos) const { return teamPosAt(Kind::kJewel, packPos); }

// The recorded level of a position only goes up. If it stands at 2 and a piece is taken off, the
// computed level may fall to 0 but 2 stays, so putting the piece back sends no second notice.
void EquipTeam::onCheckResonate() {
  EquipResonateConfig* resonance = ConfigTable<EquipResonateConfig>();
  for (int32_t i = 0; i < kTeamSize; ++i) {
    int32_t base = 0;
    if (const std::optional<Slots>& slots = mEquipTeamPoses[i]; slots && slots->props_list_size() > 0) {
      int32_t lowest = 99;
      int worn = 0;
      bool anyFound = false;
      for (const module_hero::PBHeroPropsPos& slot : slots->props_list()) {
        if (slot.props_pos() <= 0) continue;
        // Counted before the bag lookup, so a piece whose grid is missing still counts towards the
        // four but has no say in the minimum.
        ++worn;
        const module_props::PBPropsGrid2* grid = PackData::Instance().GetPropByPos(slot.props_pos());
        if (!grid) {
          engine::Debug::LogError(" grid is Null, the Pos is Error : " + std::to_string(slot.props_pos()));
          continue;
        }
        // Guards the start value of the minimum: without it, four worn pieces that are all missing
        // from the bag would give a base of 99.
        anyFound = true;
        lowest = std::min(lowest, grid->props().props_info().props_param1());
      }
      // Four pieces worn, at least one of them found in the bag.
      base = worn >= 4 && anyFound ? lowest : 0;
    }
    // Without the table each position gets level 0, so the levels are still recorded.
    const int32_t level = resonance ? resonance->getResonateLevel(base) : 0;
    // The vector starts empty and gains one element per position on the first call, which
    // therefore records the starting levels silently. Notices can come from the second call on.
    if (static_cast<int32_t>(mTeamToResonateLevels.size()) <= i) {
      mTeamToResonateLevels.push_back(level);
    } else if (mTeamToResonateLevels[i] < level) {
      mTeamToResonateLevels[i] = level;
      onGetResonateInfo(i, level);
    }
  }
}

// Joins the texts of the level's properties with commas; pairs (1, 40) and (2, 250) may read
// "Atk+40, Crit+2.5%". A property without a row is left out, and when no text remains no message
// is sent.
void EquipTeam::onGetResonateInfo(int32_t, int32_t resonateLevel) {
  EquipResonateConfig* resonance = ConfigTable<EquipResonateConfig>();
  const EquipResonateData* row = resonance ? resonance->GetEquipResonateData(resonateLevel) : nullptr;
  if (!row || row->attrPairs.empty()) return;
  std::string joined;
  for (const AttrPair& pair : row->attrPairs) {
    std::optional<std::string> text = GetValueProper(pair.type, pair.value);
    if (!text) continue;
    if (!joined.empty()) joined += ", ";
    joined += *text;
  }
  if (joined.empty()) return;
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("content", LanguageUtil::Get("JoinAndResonate_ResoTip",
                                                std::vector<std::string>{std::to_string(row->resonateLevel), joined}));
  MsgManager::Instance().SendMsg(MsgID::EQUIP_RESONATE_NOTIFY, bundle);
}

std::optional<std::string> EquipTeam::GetValueProper(int32_t propertyId, int32_t provalue) {
  ProperityConfig* properties = ConfigTable<ProperityConfig>();
  const ProperityConfigData* row = properties ? properties->getProperity(propertyId) : nullptr;
  if (!row) {
    engine::Debug::LogError("the propetyId is Errow : " + std::to_string(propertyId));
    return std::nullopt;
  }
  std::string value;
  // Percentage properties are held in hundredths: 250 becomes 2.5 and goes through the language
  // text, while other values are printed as whole numbers.
  if (row->properityPercentage != 0) {
    value = LanguageUtil::Get("EquipProps_PropsValue0",
                              std::vector<std::string>{getProperity(static_cast<float>(provalue) * 0.01f, provalue)});
  } else {
    value = std::to_string(provalue);
  }
  return row->properityName + "+" + value;
}

// The format is chosen from the integer, since a float such as 2.55 is not exact and its digits
// cannot be tested reliably. 300 gives "3", 250 gives "2.5" and 255 gives "2.55".
std::string EquipTeam::getProperity(float h, int32_t value) {
  const char* format = value % 100 == 0 ? "F0" : (value % 10 == 0 ? "F1" : "F2");
  return textutil::FormatSingle(h, format);
}

std::optional<std::vector<std::string>> EquipTeam::getEquipJlLevel(int32_t level) {
  // Turning back here also keeps negative counts out of the size_t casts below. Level 12 gives 12
  // / 5 = 2 suns and 12 % 5 = 2 stars.
  if (level <= 0) return std::nullopt;
  std::vector<std::string> icons(static_cast<size_t>(level / changeLevel), mSunIcon);
  icons.insert(icons.end(), static_cast<size_t>(level % changeLevel), mStarIcon);
  return icons;
}

// Adds experience per piece times the stack's count: 3 pieces at 20 and 4 at 5 make 80. A material
// without a table row adds nothing, and a missing list or table gives 0.
int32_t EquipTeam::getExpJl() {
  std::optional<GridRecords> materials = PackData::Instance().getJLMaterials(true);
  if (!materials) return 0;
  MaterialConfig* table = ConfigTable<MaterialConfig>();
  if (!table) return 0;
  int32_t sum = 0;
  for (const ConstGridPtr& grid : *materials) {
    if (const MaterialConfigData* row = table->getMaterial(GridItemId(*grid))) {
      sum += row->jexp * grid->props().props_info().props_num();
    }
  }
  return sum;
}
