/*
 * Drives the bag through login lists and change lists, then compares what the queries return with
 * what PACK_UPDATE reports. FillBag gives a test its starting bag, Refresh applies a change list,
 * and LastChanges reads the latest announcement from the recorded bus events. Lists are compared
 * by bag position, which checks both content and order. In the two table-driven tests the rows
 * share one bag, so each row starts from the state the previous one left.
 */
#include "player/model/pack_data.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "core/msg_id.h"
#include "player/model/equip_team.h"
#include "player/player_messages.h"
#include "player/player_test_support.h"

namespace {

using playertest::Change;
using playertest::Grid;
using playertest::TeamEntry;

class PackDataTest : public playertest::PlayerTest {
 protected:
  void SetUp() override {
    // Id 999 is left out on purpose of these rows, as tests use it for an item without a row.
    AddRows(ConfigFile::item_config,
            "row { ItemId: 100 ItemType: 2 ItemColor: 3 }"
            "row { ItemId: 101 ItemType: 2 ItemColor: 5 }"
            "row { ItemId: 200 ItemType: 3 ItemColor: 4 }"
            "row { ItemId: 201 ItemType: 3 ItemColor: 4 }"
            "row { ItemId: 300 ItemType: 102 ItemColor: 1 }"
            "row { ItemId: 301 ItemType: 101 ItemColor: 1 }"
            "row { ItemId: 400 ItemType: 13 ItemColor: 2 }"
            "row { ItemId: 500 ItemType: 14 ItemColor: 2 }");
    AddRows(ConfigFile::equip_config, "row { EquipId: 200 Pos: 1 } row { EquipId: 201 Pos: 2 }");
    AddRows(ConfigFile::token_config, "row { TokenId: 400 Level: 1 TokenIndex: 2 }");
    // Item 100 is of the ordinary item kind and yet a refine material, so the material query can't
    // be answered from the kind lists.
    AddRows(ConfigFile::material_config, "row { MaterialId: 300 Jexp: 50 } row { MaterialId: 100 Jexp: 10 }");
    OpenTables();
  }

  std::vector<int32_t> Positions(const GridRecords& list) {
    std::vector<int32_t> out;
    for (const auto& g : list) out.push_back(g->pos());
    return out;
  }
  // Gives an empty list also when nothing was sent; tests pair it with BusCount to tell silence
  // from an empty announcement.
  ItemChangeList LastChanges() {
    BundlePtr b = BusLast(MsgID::PACK_UPDATE);
    return b ? b->getValue<ItemChangeList>("ChangeList") : ItemChangeList{};
  }
  // The pointers refer to the caller's entries, which outlive the call.
  void Refresh(const std::vector<module_props::PBMsgPropsNotifyInfo>& entries) {
    std::vector<const module_props::PBMsgPropsNotifyInfo*> list;
    for (const auto& e : entries) list.push_back(&e);
    pack().RefreshData(list);
  }
};

TEST_F(PackDataTest, BeforeTheLoginFillQueriesAnswerNothingAndChangesAreIgnored) {
  EXPECT_EQ(pack().GetPropByPos(1), nullptr);
  EXPECT_EQ(pack().GetPropNumById(100), 0);
  EXPECT_TRUE(pack().GetAllProps(true).empty());
  EXPECT_EQ(pack().GridCount(), 0);
  // Before the fill the answer is an empty list, unlike the none that a filled bag without
  // materials gives.
  std::optional<GridRecords> materials = pack().getJLMaterials(true);
  ASSERT_TRUE(materials.has_value());
  EXPECT_TRUE(materials->empty());
  Refresh({Change(1, Grid(1, 100))});
  EXPECT_EQ(BusCount(MsgID::PACK_UPDATE), 0);
  EXPECT_EQ(pack().GetPropByPos(1), nullptr);
}

TEST_F(PackDataTest, EachChangeListIsAppliedInOrderAndAnnouncedOnce) {
  FillBag({Grid(1, 100), Grid(2, 200, 1, 3), Grid(3, 300, 4)});
  struct Row {
    const char* name;
    std::vector<module_props::PBMsgPropsNotifyInfo> entries;
    ItemChangeList expected;
  };
  // Reordering rows changes the results. Position 1 turns from item 100 into equipment 201,
  // position 3 goes, and position 8 comes and goes within one list. That leaves 7 among the items
  // and 2, 1 among the equipment, with 1 last because it was filed there later. The delete rows
  // send id 0 and still expect the stored id.
  const std::vector<Row> rows = {
      {"an empty list is announced too", {}, {}},
      {"an add", {Change(1, Grid(7, 101))}, {{1, 7, 101}}},
      // The position held an item (100) and now holds equipment: it changes lists and reports the new id.
      {"a modify to another kind", {Change(2, Grid(1, 201, 1, 3))}, {{2, 1, 201}}},
      {"a delete of a held position", {Change(3, Grid(3, 0))}, {{3, 3, 300}}},
      {"a delete of a position the bag does not hold", {Change(3, Grid(9, 0))}, {{3, 9, 0}}},
      {"several in one list", {Change(1, Grid(8, 100)), Change(3, Grid(8, 0))}, {{1, 8, 100}, {3, 8, 100}}},
  };
  for (const Row& row : rows) {
    // Clearing the recorded events makes the count of 1 apply to this row alone.
    bus.events.clear();
    Refresh(row.entries);
    EXPECT_EQ(BusCount(MsgID::PACK_UPDATE), 1) << row.name;
    EXPECT_EQ(LastChanges(), row.expected) << row.name;
  }
  EXPECT_TRUE(errorsLogged("can't found pos : 9   itemId : 0"));
  EXPECT_EQ(Positions(pack().GetPropsByType(ItemType::Item, false)), std::vector<int32_t>({7}));
  EXPECT_EQ(Positions(pack().GetPropsByType(ItemType::Equip, false)), std::vector<int32_t>({2, 1}));
  EXPECT_EQ(pack().GetPropByPos(3), nullptr);
}

TEST_F(PackDataTest, AModifyMovesTheGridToTheEndOfItsKindsList) {
  FillBag({Grid(1, 100), Grid(2, 100), Grid(3, 100)});
  // The grid is taken out and appended again, so 1, 2, 3 becomes 2, 3, 1. Its amount is replaced,
  // not added: 9 + 1 + 1 = 11.
  Refresh({Change(2, Grid(1, 100, 9))});
  EXPECT_EQ(Positions(pack().GetPropsByType(ItemType::Item, false)), std::vector<int32_t>({2, 3, 1}));
  EXPECT_EQ(pack().GetPropNumById(100), 11);
}

TEST_F(PackDataTest, WornEquipmentIsInTheBagButTakesNoRoom) {
  FillBag({Grid(1, 200, 1, 3), Grid(2, 200, 1, 3), Grid(3, 100)});
  EXPECT_EQ(pack().PropsNum(), 3);
  // Slot 1 wears the grid at bag position 2. Of the three grids only that one is worn; the grid at
  // position 1 has the same item id but still takes room, so the count is 2.
  SetTeam({TeamEntry(0, 1, 0, {{1, 2}})});
  pack().setNum();
  EXPECT_EQ(pack().PropsNum(), 2);
  ASSERT_NE(pack().GetPropByPos(2), nullptr);
  EXPECT_EQ(pack().GetPropsByType(ItemType::Equip, false).size(), 2u);
  // Taking it off through the wear reply gives the room back at once.
  module_hero::PBMsgWearEquipRes res;
  module_hero::PBTeamProps* entry = res.add_team_props_list();
  entry->set_team_pos(0);
  *entry->mutable_hero_props() = playertest::SlotPos(1, 0);
  // No setNum call follows here: handling the reply has to recount by itself.
  PlayerMessages::OnWearEquip(res);
  EXPECT_EQ(pack().PropsNum(), 3);
}

TEST_F(PackDataTest, QueriesByKindPartAndServerType) {
  FillBag({Grid(1, 300), Grid(2, 301), Grid(3, 300), Grid(4, 200, 1, 3), Grid(5, 201, 1, 3), Grid(6, 400, 1, 13),
           Grid(7, 999, 1, 2), Grid(8, 100)});
  // Position 2 holds the blueprint between two stuff grids. The result 1, 3, 2 shows that grids
  // are grouped in the order of the requested kinds, not by position.
  EXPECT_EQ(Positions(pack().GetPropsByTypes({ItemType::Stuff, ItemType::Blueprint}, false)),
            std::vector<int32_t>({1, 3, 2}));
  EXPECT_EQ(Positions(pack().GetStuffAndBlueprintProps(false)), std::vector<int32_t>({1, 3, 2}));
  EXPECT_TRUE(pack().GetPropsByType(ItemType::Gem, true).empty());
  EXPECT_EQ(Positions(pack().getEquippkgInfoByPos(EquipPos::Hat)), std::vector<int32_t>({5}));
  EXPECT_EQ(Positions(pack().getTokenpkgInfoByPos(2)), std::vector<int32_t>({6}));
  EXPECT_TRUE(pack().getTokenpkgInfoByPos(1).empty());
  EXPECT_EQ(Positions(pack().GetPropsByServerType(3, false)), std::vector<int32_t>({4, 5}));
  EXPECT_EQ(Positions(pack().GetPropsByServerTypes({3, 13}, false)), std::vector<int32_t>({4, 5, 6}));
  // An item without a row is filed under None.
  EXPECT_EQ(Positions(pack().GetPropsByType(ItemType::None, false)), std::vector<int32_t>({7}));
  ASSERT_NE(pack().GetPropById(300), nullptr);
  EXPECT_EQ(pack().GetPropById(300)->pos(), 1);
  // Materials are item 100 with 10 experience at position 8 and item 300 with 50 at positions 1
  // and 3, hence three grids with position 8 in front.
  std::optional<GridRecords> materials = pack().getJLMaterials(true);
  ASSERT_TRUE(materials.has_value());
  // Least refine experience first.
  ASSERT_EQ(materials->size(), 3u);
  EXPECT_EQ(materials->front()->pos(), 8);
}

TEST_F(PackDataTest, NoRefineMaterialInAFilledBagIsNone) {
  FillBag({Grid(1, 200, 1, 3)});
  EXPECT_FALSE(pack().getJLMaterials(true).has_value());
}

// The held amount of an id follows every change of the grids that hold it.
TEST_F(PackDataTest, TheAmountHeldOfAnIdFollowsEachChange) {
  // The second grid for position 2 is refused, so its 50 never reach item 101: item 100 has 2 + 3
  // = 5 and item 101 has 4.
  FillBag({Grid(1, 100, 2), Grid(2, 100, 3), Grid(3, 101, 4), Grid(2, 101, 50)});
  EXPECT_EQ(pack().GetPropNumById(100), 5) << "a position given twice counts its first grid only";
  EXPECT_EQ(pack().GetPropNumById(101), 4);
  struct Row {
    const char* name;
    std::vector<module_props::PBMsgPropsNotifyInfo> entries;
    int32_t of100, of101;
  };
  // The amounts build up from row to row. For example, position 2 goes from 1 of item 100 to 6 of
  // item 101, which turns 13 and 4 into 12 and 10. Later position 3 swaps 4 of item 101 for 7 of
  // item 100, which turns 2 and 10 into 9 and 6.
  const std::vector<Row> rows = {
      {"an add", {Change(1, Grid(4, 100, 10))}, 15, 4},
      {"a modify of the amount", {Change(2, Grid(2, 100, 1))}, 13, 4},
      {"a modify to another id", {Change(2, Grid(2, 101, 6))}, 12, 10},
      {"a delete", {Change(3, Grid(4, 0))}, 2, 10},
      {"an add over a held position", {Change(1, Grid(3, 100, 7))}, 9, 6},
      {"the last grid of an id goes", {Change(3, Grid(1, 0)), Change(3, Grid(3, 0))}, 0, 6},
  };
  for (const Row& row : rows) {
    Refresh(row.entries);
    EXPECT_EQ(pack().GetPropNumById(100), row.of100) << row.name;
    EXPECT_EQ(pack().GetPropNumById(101), row.of101) << row.name;
  }
  // More than an int32 between the grids of one id: the answer stops at the largest.
  FillBag({Grid(1, 100, INT32_MAX), Grid(2, 100, INT32_MAX)});
  EXPECT_EQ(pack().GetPropNumById(100), INT32_MAX);
  FillBag({Grid(1, 300)});
  EXPECT_EQ(pack().GetPropNumById(100), 0) << "a new login list starts the amounts anew";
}

TEST_F(PackDataTest, BadInputIsLoggedAndKeepsWhatIsStored) {
  FillBag({Grid(1, 100, 2), Grid(1, 101, 7)});
  ASSERT_NE(pack().GetPropByPos(1), nullptr);
  EXPECT_EQ(GridItemId(*pack().GetPropByPos(1)), 100);
  EXPECT_TRUE(errorsLogged("position 1 twice"));
  // The entry has a type but no grid, so it is left out of the change list, while the update is
  // still posted once.
  module_props::PBMsgPropsNotifyInfo noGrid;
  noGrid.set_type(module_define::E_NOTIFY_ADD);
  bus.events.clear();
  Refresh({noGrid});
  EXPECT_EQ(BusCount(MsgID::PACK_UPDATE), 1);
  EXPECT_TRUE(LastChanges().empty());
  // Removing an item without a row logs its id.
  FillBag({Grid(5, 999)});
  // The grid was filed under None, and its removal must look there too; the log names the stored
  // id 999, not the 0 in the notice.
  Refresh({Change(3, Grid(5, 0))});
  EXPECT_TRUE(errorsLogged("Can't found ItemConfig : 999"));
  EXPECT_TRUE(pack().GetPropsByType(ItemType::None, false).empty());
}

}  // namespace
