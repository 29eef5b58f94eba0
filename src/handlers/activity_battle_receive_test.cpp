// The activity battles' replies: the hall opened with the list, the fight
// started by kind, the win popup with the score of the scored kinds, the
// battle notify posted.
#include <gtest/gtest.h>

#include "active_battle/module_active_battle.pb.h"
#include "battle/module_battle.pb.h"
#include "core/msg_id.h"
#include "handlers/handler_test_support.h"

namespace handlertest {
namespace {

// Records how many boxes each fight was handed (-1: a fight without boxes).
class BoxCountingReports final : public FightReports {
 public:
  // Follows the refusal convention of the real service: a non-empty string is the reason for
  // refusing, an empty one means accepted. An accepted report is copied into the bundle and its
  // box count noted, so a test can tell an absent list (-1) from an empty one (0).
  std::string PutFightReport(Bundle& bundle, const module_fight::PBFightReport& report,
                             std::optional<std::vector<module_drop::PBDropList>> boxes) override {
    // Refuses before touching the bundle or the counts, which gives the tests a report that must
    // not start a fight.
    if (report.map_id() == 404) return "no such map";
    bundle.setValue("report", std::make_shared<module_fight::PBFightReport>(report));
    boxCounts.push_back(boxes ? static_cast<int>(boxes->size()) : -1);
    return {};
  }
  void PutReplayReport(Bundle&, const module_fight::PBFightEndReport&) override {}
  std::vector<int> boxCounts;
};

class ActivityBattleReceiveTest : public HandlerTest {
 protected:
  // Members are built before this body runs, so both the report recorder and the message recorder
  // exist by the time they are handed out.
  ActivityBattleReceiveTest() {
    HandlerServices::SetFights(reports);
    for (int id : {MsgID::FIGHT_START, MsgID::ACTIVE_BATTLE_REFRESH}) MsgManager::Instance().AddMsgHandler(id, &seen);
  }
  // Keeps id and bundle in order of arrival. Events stay until a test clears them, so a test that
  // sends several replies has to reset the list between them.
  struct Seen : IMsgHandler {
    void HandleMessage(int id, const BundlePtr& bundle) override { events.emplace_back(id, bundle); }
    std::vector<std::pair<int, BundlePtr>> events;
  } seen;
  std::shared_ptr<BoxCountingReports> reports = std::make_shared<BoxCountingReports>();
};

// The whole reply travels in the bundle under "Res", so the check reads a field back from the
// stored message and not just the panel's path.
TEST_F(ActivityBattleReceiveTest, TheBattleListChangesToTheHallWithTheReply) {
  Receive(13058, "active_type: 3 active_list { active_id: 3 }");
  ASSERT_EQ(screens->shown.size(), 1u);
  EXPECT_EQ(screens->shown[0].kind, "panel");
  EXPECT_EQ(screens->shown[0].path, "panels/ActiveBattlePanel");
  ASSERT_NE(screens->shown[0].bundle, nullptr);
  auto res = screens->shown[0].bundle->getValue<std::shared_ptr<module_active_battle::PBMsgActiveBattleListRes>>("Res");
  ASSERT_NE(res, nullptr);
  EXPECT_EQ(res->active_type(), 3);
}

// Runs one enter reply per row. The first row has a box_drop and still expects -1, which shows
// that scored kinds ignore boxes even when the server sends some; the last row has none and
// expects 0, an empty list that is still present.
TEST_F(ActivityBattleReceiveTest, TheEnterReplyStartsTheFightOfItsKind) {
  struct Case {
    const char* name;
    std::string text;
    int fightType;
    int boxes;          // -1: none at all
    int activeBattleId;  // 0: not in the bundle
  } cases[] = {
      {"cool platform", "active_battle_id: 31001 active_type: 31 common_enter_res { box_drop { } }", 9, -1, 31},
      {"challenge", "active_battle_id: 32001 active_type: 32", 9, -1, 32},
      {"inner court", "active_battle_id: 30001 active_type: 3 common_enter_res { box_drop { } box_drop { } }", 4, 2, 0},
      {"kitchen without boxes", "active_battle_id: 40001 active_type: 4", 4, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both recorders are reset for each row, since the checks below expect exactly one event and
    // one box count.
    seen.events.clear();
    reports->boxCounts.clear();
    Receive(13060, c.text);
    ASSERT_EQ(seen.events.size(), 1u);
    EXPECT_EQ(seen.events[0].first, MsgID::FIGHT_START);
    const BundlePtr& b = seen.events[0].second;
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getValue<int32_t>("fightType"), c.fightType);
    EXPECT_TRUE(b->contains("report"));
    EXPECT_EQ(b->contains("activeBattleId"), c.activeBattleId != 0);
    // For the plain kinds this reads a key that is not there and expects 0, the same value the
    // table uses for "not in the bundle".
    EXPECT_EQ(b->getValue<int32_t>("activeBattleId"), c.activeBattleId);
    EXPECT_EQ(reports->boxCounts, std::vector<int>{c.boxes});
  }
  // A report the rules refuse starts nothing.
  seen.events.clear();
  Receive(13060, "active_battle_id: 30001 active_type: 3 fight_report { map_id: 404 }");
  EXPECT_TRUE(seen.events.empty());
}

// Sends four pass replies first and checks the popups afterwards by position: 0 is a plain fight,
// 1 and 2 are the scored kinds with a drop, and 3 is a scored kind without one.
TEST_F(ActivityBattleReceiveTest, TheResultOpensTheWinPopupAndTheScoredKindsCarryTheirScore) {
  const std::string drop =
      "active_battle_drop { drop_list { props_list { props_type: 1 props_id: 3 props_num: 50 } } "
      "drop_detail { hero_detail { } } }";
  Receive(13062, "active_battle_id: 30001 active_type: 3 " + drop);
  Receive(13062, "active_battle_id: 31001 active_type: 31 qing_liang_tai_fight_res { survive_round: 14 } " + drop);
  // 6000000000 does not fit in 32 bits, so this row fails if the damage is ever narrowed on its
  // way to the popup.
  Receive(13062, "active_battle_id: 32001 active_type: 32 tiao_zhan_moge_fight_res { damage: 6000000000 } " + drop);
  Receive(13062, "active_battle_id: 31001 active_type: 31");
  ASSERT_EQ(screens->shown.size(), 4u);
  for (const auto& shown : screens->shown) {
    EXPECT_EQ(shown.path, "panels/BattleWinPopup");
    ASSERT_NE(shown.bundle, nullptr);
    ASSERT_NE(shown.bundle->getValue<std::shared_ptr<module_battle::PBMsgPassBattleDrop>>("drop"), nullptr);
  }
  auto dropOf = [&](int i) { return screens->shown[i].bundle->getValue<std::shared_ptr<module_battle::PBMsgPassBattleDrop>>("drop"); };
  // A plain fight keeps the whole drop, with its detail, and nothing else.
  EXPECT_EQ(dropOf(0)->battle_id(), 30001);
  EXPECT_EQ(dropOf(0)->battle_drop().drop_detail().hero_detail_size(), 1);
  // One entry means only "drop" was set; a plain fight must not carry the score keys.
  EXPECT_EQ(screens->shown[0].bundle->size(), 1u);
  // The scored kinds show the drop list only, with their score.
  EXPECT_EQ(dropOf(1)->battle_drop().drop_list().props_list_size(), 1);
  // The reply did contain a drop_detail, so its absence here shows that only the drop list was
  // copied.
  EXPECT_FALSE(dropOf(1)->battle_drop().has_drop_detail());
  EXPECT_EQ(screens->shown[1].bundle->getValue<int32_t>("ActiveBattleId"), 31);
  EXPECT_EQ(screens->shown[1].bundle->getValue<int32_t>("ActiveRoundOrDamage"), 14);
  EXPECT_EQ(screens->shown[2].bundle->getValue<int32_t>("ActiveBattleId"), 32);
  EXPECT_EQ(screens->shown[2].bundle->getValue<int64_t>("ActiveRoundOrDamage"), 6000000000LL);
  // Without its drop: nothing gained, the default round count still shown.
  EXPECT_EQ(dropOf(3)->battle_drop().drop_list().props_list_size(), 0);
  // The reply has no fight result either, so the 1 comes from the message's default for
  // survive_round.
  EXPECT_EQ(screens->shown[3].bundle->getValue<int32_t>("ActiveRoundOrDamage"), 1);
}

// Two entries are sent and read back as a plain vector; the active_num of 2 on the first shows
// that order and contents survive the copy.
TEST_F(ActivityBattleReceiveTest, TheBattleNotifyIsPostedWithItsList) {
  Receive(13063, "active_list { active_id: 3 active_num: 2 } active_list { active_id: 4 }");
  ASSERT_EQ(seen.events.size(), 1u);
  EXPECT_EQ(seen.events[0].first, MsgID::ACTIVE_BATTLE_REFRESH);
  ASSERT_NE(seen.events[0].second, nullptr);
  const auto list = seen.events[0].second->getValue<std::vector<module_active_battle::PBActive>>("Res");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].active_num(), 2);
}

}  // namespace
}  // namespace handlertest
