/*
 * Tests three parts of the player model against small hand-made inputs: the pet store, the
 * campaign stages with their battles, and the offer to refill energy. The first two build protobuf
 * records, feed them in and read the state back. The energy test fills the bag, then checks which
 * alert appears and which frames are sent. Tests that need config rows add them before OpenTables,
 * and within a test the steps build on each other, so their order matters.
 */
#include <gtest/gtest.h>

#include "core/module_core.pb.h"
#include "hero/module_hero.pb.h"
#include "player/model/pets.h"
#include "player/model/player_energy_data.h"
#include "player/model/player_fb_data.h"
#include "player/player_test_support.h"

namespace {

using playertest::Grid;
using playertest::Hero;

class PetsStagesEnergyTest : public playertest::PlayerTest {
 protected:
  // The hero's position becomes the pet's key in Pets, so two pets built with the same position
  // replace each other.
  static module_pet::PBPet Pet(int32_t pos, int32_t heroId) {
    module_pet::PBPet pet;
    *pet.mutable_hero() = Hero(pos, heroId);
    return pet;
  }
  static module_battle::PBStageInfo Stage(int32_t id, int32_t battleType) {
    module_battle::PBStageInfo s;
    s.set_id(id);
    s.set_battle_type(battleType);
    return s;
  }
  static module_battle::PBBattleInfo Battle(int32_t id, int32_t star = 0) {
    module_battle::PBBattleInfo b;
    b.set_id(id);
    b.set_star(star);
    return b;
  }
};

TEST_F(PetsStagesEnergyTest, PetsAreAddedOrReplacedAndTheFeedingCostComesWithThem) {
  const Pets none(nullptr);
  EXPECT_EQ(none.SelectIndex(), -1);
  EXPECT_EQ(none.PerCostXinji(), 10);
  EXPECT_EQ(none.getPetHero(), nullptr);

  // With an empty pet list the position is still taken, but the cost of 40 is not: it stays at 10.
  module_pet::PBRolePetInfo noPets;
  noPets.set_choose_pet_pos(3);
  noPets.mutable_consume()->add_props_list()->set_props_num(40);
  Pets pets(&noPets);
  EXPECT_EQ(pets.SelectIndex(), 3);
  EXPECT_EQ(pets.PerCostXinji(), 10);

  module_pet::PBMsgPetInfoNotify notify;
  module_pet::PBRolePetInfo* info = notify.mutable_role_pet();
  // Position 2 is chosen and both pets arrive in the same notice, so getPetHero finds the pet with
  // hero 500002 and the cost becomes 25.
  info->set_choose_pet_pos(2);
  *info->add_pet_list() = Pet(1, 500001);
  *info->add_pet_list() = Pet(2, 500002);
  info->mutable_consume()->add_props_list()->set_props_num(25);
  pets.onChangePets(notify);
  EXPECT_EQ(pets.getPetCount(), 2);
  EXPECT_EQ(pets.PerCostXinji(), 25);
  ASSERT_NE(pets.getPetHero(), nullptr);
  EXPECT_EQ(pets.getPetHero()->hero().base_info().hero_id(), 500002);

  // The second notice resends position 1 only and has no consume record. Pet 1 is replaced, pet 2
  // stays, so the count is still 2; the cost stays at 25 and the error is logged.
  info->clear_pet_list();
  *info->add_pet_list() = Pet(1, 500009);
  info->clear_consume();
  pets.onChangePets(notify);
  EXPECT_EQ(pets.getPetCount(), 2);
  EXPECT_EQ(pets.GetPetInfos().Find(1)->hero().base_info().hero_id(), 500009);
  EXPECT_EQ(pets.PerCostXinji(), 25);
  EXPECT_TRUE(errorsLogged("pet.consume.props_list is null "));

  // A notice without the pet record changes nothing.
  pets.onChangePets(module_pet::PBMsgPetInfoNotify());
  EXPECT_EQ(pets.SelectIndex(), 2);
}

TEST_F(PetsStagesEnergyTest, StagesAndTheirBattlesAreFiledByTheBattleTable) {
  // Battles 101 and 102 belong to stage 1 and battle 201 to stage 2. Stage 3 has no stage row,
  // only a box row, and battles 999 and 777 used below have no row.
  AddRows(ConfigFile::battle_info_config,
          "row { BattleId: 101 StageId: 1 } row { BattleId: 102 StageId: 1 } row { BattleId: 201 StageId: 2 }");
  AddRows(ConfigFile::stage_info_config, "row { StageId: 1 StageType: 1 } row { StageId: 2 StageType: 2 }");
  AddRows(ConfigFile::stage_box_config, "row { BoxId: 9 StageId: 1 } row { BoxId: 8 StageId: 3 }");
  OpenTables();
  PlayerFbData data;
  data.setStages(std::vector<module_battle::PBStageInfo>{Stage(1, 1), Stage(2, 2), Stage(3, 0)});
  // No battle map for stage 2 yet: its battle is not kept.
  data.setBattles(Battle(201));
  EXPECT_EQ(data.getBattleInfoByBattleId(201), nullptr);
  EXPECT_FALSE(data.getStageBattleInfo(2).has_value());

  // Battle 999 has no row and is expected to be dropped. With 102 added afterwards, stage 1 ends
  // up with two battles, 101 and 102, and 101 keeps its 3 stars.
  module_battle::PBStageBattleInfo entry;
  *entry.mutable_stage_info() = Stage(1, 1);
  *entry.add_battle_info() = Battle(101, 3);
  *entry.add_battle_info() = Battle(999);
  data.setStageBattleInfo({entry});
  data.setBattles(Battle(102, 1));
  std::optional<module_battle::PBStageBattleInfo> stage1 = data.getStageBattleInfo(1);
  ASSERT_TRUE(stage1.has_value());
  ASSERT_EQ(stage1->battle_info_size(), 2);
  EXPECT_EQ(stage1->battle_info(0).star(), 3);
  ASSERT_NE(data.getBattleInfoByBattleId(102), nullptr);

  // Reduces the stage records to their ids, so that the lists can be compared by content and
  // order.
  auto ids = [](const std::vector<const module_battle::PBStageInfo*>& stages) {
    std::vector<int32_t> out;
    for (const auto* s : stages) out.push_back(s->id());
    return out;
  };
  EXPECT_EQ(ids(data.getStageInfoList(BattleType::Elite)), std::vector<int32_t>({2}));
  EXPECT_EQ(ids(data.getStageInfoList(BattleType::Normal)), std::vector<int32_t>({1}));
  // Stage 3 was sent with battle type 0 and is expected in the Activity list.
  EXPECT_EQ(ids(data.getStageInfoList(BattleType::Activity)), std::vector<int32_t>({3}));
  EXPECT_EQ(data.getStageInfoDict(BattleType::Elite).count(2), 1u);
  EXPECT_EQ(PlayerFbData::getBattleTypeByBattleId(201), BattleType::Elite);
  EXPECT_EQ(PlayerFbData::getBattleTypeByBattleId(101), BattleType::Normal);
  // A battle without a table row counts as Normal.
  EXPECT_EQ(PlayerFbData::getBattleTypeByBattleId(777), BattleType::Normal);

  module_battle::PBStarAwardList awards;
  awards.add_rece_star_award(5);
  data.setStageAwards(1, awards);
  // Stage 42 was never stored; the call has to return without harm to stage 1, whose award count
  // is checked next.
  data.setStageAwards(42, awards);
  EXPECT_EQ(data.getStageInfoByStageId(1)->star_award_list().rece_star_award_size(), 1);

  // Stage 1 is sent again, now with box 9. The box update that follows carries only the box id, so
  // its stage has to come from the box table: box 9 leads to stage 1.
  module_battle::PBStageInfo withBox = Stage(1, 1);
  withBox.add_stage_box_info()->set_stage_box_id(9);
  data.setStages(&withBox);
  module_battle::PBStageBox box;
  box.set_stage_box_id(9);
  box.set_status(2);
  data.setStageBox(box);
  EXPECT_EQ(data.getStageInfoByStageId(1)->stage_box_info(0).status(), 2);
  box.set_stage_box_id(8);
  data.setStageBox(box);  // its stage is not stored: ignored
  data.Clear();
  EXPECT_EQ(data.getStageInfoByStageId(1), nullptr);
}

TEST_F(PetsStagesEnergyTest, TheEnergyOfferUsesTheLargerItemOrAsksToBuy) {
  OpenTables();
  Texts("Use_Item_Energy=Use an energy item?\n");
  struct Row {
    const char* name;
    std::vector<module_props::PBPropsGrid2> bag;
    bool checkItem;
    int32_t alertPos;  // -1: no alert, the purchase information is asked for
  };
  // Each row gives the bag, whether items may be used, and the grid expected to be spent. When
  // both items are held, 20602 at position 9 wins over 20601 at position 4; item 100 does not
  // count as an energy item.
  const std::vector<Row> rows = {
      {"both items held", {Grid(4, 20601), Grid(9, 20602)}, true, 9},
      {"only the small item", {Grid(4, 20601)}, true, 4},
      {"no energy item", {Grid(4, 100)}, true, -1},
      {"items are not looked at", {Grid(9, 20602)}, false, -1},
  };
  for (const Row& row : rows) {
    FillBag(row.bag);
    // Alerts are emptied for each row, while frames are judged by how many were added since
    // framesBefore.
    ui->alerts.clear();
    const size_t framesBefore = Sent().size();
    PlayerEnergyData::showAddEnergy(row.checkItem);
    std::vector<net::ClientFrame> frames = Sent();
    // Without a usable item no alert may appear, and exactly one frame has to ask for the purchase
    // information.
    if (row.alertPos < 0) {
      EXPECT_TRUE(ui->alerts.empty()) << row.name;
      ASSERT_EQ(frames.size(), framesBefore + 1) << row.name;
      EXPECT_EQ(frames.back().id, 1075) << row.name;
      module_core::PBMsgVipBuyInfoReq req;
      ASSERT_TRUE(req.ParseFromString(frames.back().body));
      EXPECT_EQ(req.buy_type(), 1) << row.name;
      EXPECT_EQ(req.param(), 0) << row.name;
      continue;
    }
    ASSERT_EQ(ui->alerts.size(), 1u) << row.name;
    const AlertData& alert = *ui->alerts[0];
    EXPECT_EQ(alert.title, "") << row.name;
    EXPECT_EQ(alert.content, "Use an energy item?") << row.name;
    EXPECT_TRUE(alert.containsCancel) << row.name;
    EXPECT_TRUE(alert.focusOK) << row.name;
    EXPECT_EQ(alert.alertMode, AlertMode::none) << row.name;
    // Showing the alert must not send anything yet; the request goes out only once the OK handler
    // runs, and it names the bag position of the chosen item.
    EXPECT_EQ(frames.size(), framesBefore) << row.name;
    ASSERT_TRUE(alert.okHandler);
    alert.okHandler->notify();
    frames = Sent();
    ASSERT_EQ(frames.size(), framesBefore + 1) << row.name;
    EXPECT_EQ(frames.back().id, 2096) << row.name;
    module_hero::PBMsgUsePropsInfoReq req;
    ASSERT_TRUE(req.ParseFromString(frames.back().body));
    EXPECT_EQ(req.pack_pos(), row.alertPos) << row.name;
  }
}

}  // namespace
