/*
 * Exercises EquipTeam through the player fixture. SetUp supplies small property, resonance and
 * material tables and two texts; the tests then place a team, and where levels or materials matter
 * a bag, and act on the team object the player holds. Results are read from the lookups, the
 * recorded resonance levels, the error log and the message bus. Item positions in the bag and in
 * the team entries have to match, since the resonance check joins the two by position.
 */
#include "player/model/equip_team.h"

#include <gtest/gtest.h>

#include "core/msg_id.h"
#include "player/player_test_support.h"

namespace {

using playertest::Grid;
using playertest::SlotPos;
using playertest::TeamEntry;

class EquipTeamTest : public playertest::PlayerTest {
 protected:
  // The rows are chosen for their gaps: resonance level 1 names no property, level 2 names two
  // that exist, and level 3 names property 3, which has no row. The tests on announcements depend
  // on this.
  void SetUp() override {
    AddRows(ConfigFile::properity_config,
            "row { ProperityId: 1 ProperityName: \"Atk\" }"
            "row { ProperityId: 2 ProperityName: \"Crit\" Percentage: 1 }");
    AddRows(ConfigFile::equip_resonate_config,
            "row { ResonateLevel: 1 EquipLevel: 5 }"
            "row { ResonateLevel: 2 EquipLevel: 9 Properity1: 1 value1: 40 Properity2: 2 value2: 250 }"
            "row { ResonateLevel: 3 EquipLevel: 30 Properity1: 3 value1: 1 }");
    AddRows(ConfigFile::material_config, "row { MaterialId: 900 Jexp: 20 } row { MaterialId: 901 Jexp: 5 }");
    OpenTables();
    Texts("EquipProps_PropsValue0={0}%\nJoinAndResonate_ResoTip=Resonance {0}: {1}\n");
  }
};

// Position 2 is filled with slots 1 and 3 only, so the lookups must go by slot number. A slot
// without an entry gives -1, while a position without any list gives null.
TEST_F(EquipTeamTest, SlotsAnswerBothDirections) {
  SetTeam({TeamEntry(2, 1, 0, {{1, 31}, {3, 33}}, {{1, 41}}, {{2, 51}})});
  const EquipTeam& team = *player().equipTeam;
  EXPECT_EQ(team.getEquipPackPosAtTeamPos(2, EquipPos::Eeapon), 31);
  EXPECT_EQ(team.getEquipPackPosAtTeamPos(2, EquipPos::Hat), -1);
  EXPECT_EQ(team.getEquipTeamPosAtPackPos(33), 2);
  EXPECT_EQ(team.getTokenTeamPosAtPackPos(41), 2);
  EXPECT_EQ(team.getJewelPackPosAtTeamPos(2, 2), 51);
  EXPECT_EQ(team.getEquipTeamPosAtPackPos(99), -1);
  EXPECT_EQ(team.getEquipPosAtTeamIndex(6), nullptr);
  EXPECT_EQ(team.getEquipPosAtTeamIndex(-1), nullptr);
  EXPECT_EQ(team.getEquipPosAtTeamIndex(0), nullptr);
  ASSERT_NE(team.getEquipPosAtTeamIndex(2), nullptr);
}

// Covers both ways a slot is reported empty, 0 and -1. Equipment and gem entries vanish but their
// lists stay, so the getters return an empty list and not null; the keepsake entry remains and
// answers 0.
TEST_F(EquipTeamTest, EmptyingASlotRemovesEquipmentAndGemsButKeepsAKeepsakeEntry) {
  SetTeam({TeamEntry(0, 1, 0, {{1, 31}}, {{1, 41}}, {{1, 51}})});
  EquipTeam& team = *player().equipTeam;
  team.onSetEquip(0, SlotPos(1, 0));
  team.onSetToken(0, SlotPos(1, 0));
  team.onSetJewel(0, SlotPos(1, -1));
  ASSERT_NE(team.getEquipPosAtTeamIndex(0), nullptr);
  EXPECT_EQ(team.getEquipPosAtTeamIndex(0)->props_list_size(), 0);
  EXPECT_EQ(team.getJewelPosAtTeamIndex(0)->props_list_size(), 0);
  ASSERT_EQ(team.getTokenPosAtTeamIndex(0)->props_list_size(), 1);
  EXPECT_EQ(team.getTokenPackPosAtTeamPos(0, 1), 0);
  EXPECT_EQ(team.getEquipTeamPosAtPackPos(31), -1);
  EXPECT_EQ(team.getTokenTeamPosAtPackPos(41), -1);
  // A slot that a position never had is appended.
  team.onSetEquip(4, SlotPos(2, 77));
  EXPECT_EQ(team.getEquipTeamPosAtPackPos(77), 4);
  // Position 7 lies outside the six, so the change is dropped whole and item 78 gets no mapping.
  team.onSetEquip(7, SlotPos(2, 78));
  EXPECT_EQ(team.getEquipTeamPosAtPackPos(78), -1);
}

// Item 31 moves from position 1 to 3. When wearing comes first, the map already points to 3 as
// position 1 is emptied, and that mapping must survive; in the other order it is erased and then
// added again. The team is set anew for each order.
TEST_F(EquipTeamTest, MovingAPieceEndsOnTheNewPositionWhicheverReplyComesFirst) {
  for (bool wearFirst : {false, true}) {
    SetTeam({TeamEntry(1, 1, 0, {{1, 31}}), TeamEntry(3, 2, 1)});
    EquipTeam& team = *player().equipTeam;
    if (wearFirst) {
      team.onSetEquip(3, SlotPos(1, 31));
      team.onSetEquip(1, SlotPos(1, 0));
    } else {
      team.onSetEquip(1, SlotPos(1, 0));
      team.onSetEquip(3, SlotPos(1, 31));
    }
    EXPECT_EQ(team.getEquipTeamPosAtPackPos(31), 3) << wearFirst;
    EXPECT_EQ(team.getEquipPackPosAtTeamPos(1, 1), -1) << wearFirst;
  }
}

// Level 2 needs 9, so a base of exactly 9 reaches it. A base of 4 lies under the first row and 40
// above the last, and both give 0. Three pieces give 0 however high their levels are.
TEST_F(EquipTeamTest, TheResonanceBaseIsTheLowestLevelOfFourPieces) {
  struct Row {
    const char* name;
    std::vector<int32_t> levels;
    int32_t expected;
  };
  const std::vector<Row> rows = {
      {"three pieces", {20, 20, 20}, 0},
      {"four pieces of 12, 15, 9 and 20: base 9", {12, 15, 9, 20}, 2},
      {"four pieces all below the first row", {4, 40, 40, 40}, 0},
      {"four pieces above every row", {40, 40, 40, 40}, 0},
  };
  for (const Row& row : rows) {
    std::vector<module_props::PBPropsGrid2> bag;
    std::vector<playertest::Slot> slots;
    for (size_t i = 0; i < row.levels.size(); ++i) {
      // Piece i lies at bag position 10 + i and is worn in slot i + 1, so the slots and the bag
      // refer to the same items.
      bag.push_back(Grid(static_cast<int32_t>(10 + i), 5000, 1, 3, row.levels[i]));
      slots.push_back({static_cast<int32_t>(i + 1), static_cast<int32_t>(10 + i)});
    }
    FillBag(bag);
    SetTeam({TeamEntry(0, 1, 0, slots)});
    player().equipTeam->onCheckResonate();
    // Asserted so that a failure ends the test before element 0 of an empty vector is read.
    ASSERT_FALSE(player().equipTeam->TeamToResonateLevels().empty());
    EXPECT_EQ(player().equipTeam->TeamToResonateLevels()[0], row.expected) << row.name;
  }
}

// Slot 4 points to position 13, which the bag lacks. The four slots still count as worn, and the
// other three give a base of 12, which lies between the rows for 9 and 30 and so gives level 2.
TEST_F(EquipTeamTest, AMissingWornGridIsLoggedAndLeftOutOfTheMinimum) {
  FillBag({Grid(10, 5000, 1, 3, 12), Grid(11, 5000, 1, 3, 12), Grid(12, 5000, 1, 3, 12)});
  SetTeam({TeamEntry(0, 1, 0, {{1, 10}, {2, 11}, {3, 12}, {4, 13}})});
  player().equipTeam->onCheckResonate();
  EXPECT_TRUE(errorsLogged(" grid is Null, the Pos is Error : 13"));
  EXPECT_EQ(player().equipTeam->TeamToResonateLevels()[0], 2);
}

// Two checks are needed, because the first only records. The lowest piece starts at 1, giving
// level 0; raised to 9 it gives level 2 and exactly one notice.
TEST_F(EquipTeamTest, ARiseIsAnnouncedWithThePropertyTexts) {
  FillBag({Grid(10, 5000, 1, 3, 1), Grid(11, 5000, 1, 3, 9), Grid(12, 5000, 1, 3, 9), Grid(13, 5000, 1, 3, 9)});
  SetTeam({TeamEntry(0, 1, 0, {{1, 10}, {2, 11}, {3, 12}, {4, 13}})});
  EquipTeam& team = *player().equipTeam;
  team.onCheckResonate();
  EXPECT_EQ(team.TeamToResonateLevels()[0], 0);
  // Cleared so that the count below covers the second check alone.
  bus.events.clear();
  FillBag({Grid(10, 5000, 1, 3, 9), Grid(11, 5000, 1, 3, 9), Grid(12, 5000, 1, 3, 9), Grid(13, 5000, 1, 3, 9)});
  team.onUpdateResonate();
  ASSERT_EQ(BusCount(MsgID::EQUIP_RESONATE_NOTIFY), 1);
  EXPECT_EQ(BusLast(MsgID::EQUIP_RESONATE_NOTIFY)->getValue<std::string>("content"),
            "Resonance 2: Atk+40, Crit+2.5%");
  // A level whose only property has no row announces nothing.
  bus.events.clear();
  team.onGetResonateInfo(0, 3);
  EXPECT_EQ(BusCount(MsgID::EQUIP_RESONATE_NOTIFY), 0);
  EXPECT_TRUE(errorsLogged("the propetyId is Errow : 3"));
  // Level 1 has no properties, so the method returns before any text is built.
  team.onGetResonateInfo(0, 1);
  EXPECT_EQ(BusCount(MsgID::EQUIP_RESONATE_NOTIFY), 0);
}

// Property 2 is a percentage and property 1 is not, so the same 120 reads "1.2%" for one and "120"
// for the other.
TEST_F(EquipTeamTest, PropertyTextsRefineIconsAndRefineExperience) {
  // Decimals by the value: a multiple of 100 none, of 10 one, else two.
  EXPECT_EQ(EquipTeam::GetValueProper(2, 255), "Crit+2.55%");
  EXPECT_EQ(EquipTeam::GetValueProper(2, 250), "Crit+2.5%");
  EXPECT_EQ(EquipTeam::GetValueProper(2, 300), "Crit+3%");
  EXPECT_EQ(EquipTeam::GetValueProper(2, 120), "Crit+1.2%");
  EXPECT_EQ(EquipTeam::GetValueProper(1, 120), "Atk+120");
  EXPECT_FALSE(EquipTeam::GetValueProper(9, 1).has_value());
  using Icons = std::vector<std::string>;
  // 12 is two fives and a rest of 2, and 5 is one five without a rest, so no star follows.
  EXPECT_EQ(EquipTeam::getEquipJlLevel(12), Icons({"icon_sun1", "icon_sun1", "icon_xin1", "icon_xin1"}));
  EXPECT_EQ(EquipTeam::getEquipJlLevel(5), Icons({"icon_sun1"}));
  EXPECT_FALSE(EquipTeam::getEquipJlLevel(0).has_value());
  // Taken before the bag is filled, this covers the case without materials.
  EXPECT_EQ(EquipTeam::getExpJl(), 0);
  // Three pieces of 900 at 20 and four of 901 at 5 make 60 + 20 = 80; item 5000 has no material
  // row and adds nothing.
  FillBag({Grid(1, 900, 3), Grid(2, 901, 4), Grid(3, 5000)});
  EXPECT_EQ(EquipTeam::getExpJl(), 80);
}

}  // namespace
