// The arena's, the ranking lists' and the kungfu trial's replies: what they
// keep, what they post and which screen they open; and the trial's requests.
#include <memory>
#include <string>
#include <vector>

#include "arena/module_arena.pb.h"
#include "battle/report/fight_report_provider.h"
#include "core/msg_id.h"
#include "fight/module_fight.pb.h"
#include "handlers/handler_test_support.h"
#include "kungfuexam/module_kungfuexam.pb.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/activity/active_data.h"
#include "player/pvp/military_info.h"
#include "rank/module_rank.pb.h"

namespace handlertest {
namespace {

// The handlers' fight reports: the provider goes into the bundle as the start-up puts it.
class ProviderReports final : public FightReports {
 public:
  // The empty string tells the handler that the report can be played. A text would be the reason
  // for a refusal, and then no fight starts.
  std::string PutFightReport(Bundle& bundle, const module_fight::PBFightReport& report,
                             std::optional<std::vector<module_drop::PBDropList>> boxes) override {
    // The pointer is declared with the interface's type because the trial's fight test reads the
    // key "report" back as shared_ptr<IFightReportProvider>; value and reader then name the same
    // type.
    std::shared_ptr<IFightReportProvider> provider = std::make_shared<FightReportProvider>(report, std::move(boxes));
    bundle.setValue("report", provider);
    return {};
  }
  void PutReplayReport(Bundle&, const module_fight::PBFightEndReport&) override {}
};

// The fixture gives each test an empty MilitaryInfo singleton, the provider above as the handlers'
// fights, and one recorder for the arena, rank and trial events. Replies go in through Receive;
// the tests then read the player data, Trial(), seen and screens.
class PvpReceiveTest : public HandlerTest {
 protected:
  PvpReceiveTest() {
    MilitaryInfo::clearInstance();
    HandlerServices::SetFights(std::make_shared<ProviderReports>());
    // Just these ids reach seen. The tests compare whole id lists with it, so a new test that
    // expects another event must add its id here. Registering seen at this point works because
    // members are constructed before the constructor's body runs.
    for (int id : {MsgID::PANELENTER_ARENA, MsgID::ARENA_FIGHT_RES, MsgID::ARENA_REPLAYER, MsgID::ARENA_TOKEN_REFRESH,
                   MsgID::ARENA_CLEAR_CD, MsgID::RANK_CHANGE_TAB, MsgID::PANELENTER_MILITARY, MsgID::MILITARY_RESET,
                   MsgID::MILITARY_CURE, MsgID::MILITARY_REFELASH, MsgID::MILITARY_BUY_RESET_NUM,
                   MsgID::FIGHT_START_NOTIFY, MsgID::FIGHT_START})
      MsgManager::Instance().AddMsgHandler(id, &seen);
  }
  // The singleton outlives the test, so its state is dropped here as well and cannot reach a test
  // of another fixture in the same process.
  ~PvpReceiveTest() override { MilitaryInfo::clearInstance(); }

  // Keeps the bundle as it was posted, null included, so that a test can tell an event without a
  // bundle from one whose bundle is empty.
  struct Seen : IMsgHandler {
    void HandleMessage(int id, const BundlePtr& bundle) override { events.emplace_back(id, bundle); }
    std::vector<std::pair<int, BundlePtr>> events;
    std::vector<int> ids() const {
      std::vector<int> out;
      for (const auto& e : events) out.push_back(e.first);
      return out;
    }
  } seen;

  NetGameRequest& Request() { return NetManager::Instance().GameRequest(); }
  // Parses each sent frame with this id into the same message. ParseFromString clears the message
  // first, so the last such frame wins. When none was sent, the result is a message with default
  // values, not an error.
  template <class T>
  T LastSent(uint16_t id) {
    T message;
    for (const auto& frame : Sent())
      if (frame.id == id) message.ParseFromString(frame.body);
    return message;
  }
  MilitaryInfo& Trial() { return MilitaryInfo::Instance(); }
};

TEST_F(PvpReceiveTest, AnArenaFightKeepsItsReportAndTheTenNewestStay) {
  // Eleven fights arrive and ten reports are kept, so id 1, the oldest, goes and id 11 is held.
  // map_id repeats the id, which shows that a stored report belongs to its number.
  for (int i = 1; i <= 11; ++i)
    Receive(10248, "fight_result: 1 fight_report { report_id: " + std::to_string(i) + " report { map_id: " +
                       std::to_string(i) + " } }");
  EXPECT_EQ(player().GetFightEndReport(1), nullptr);
  ASSERT_NE(player().GetFightEndReport(11), nullptr);
  EXPECT_EQ(player().GetFightEndReport(11)->map_id(), 11);
  EXPECT_EQ(seen.ids(), std::vector<int>(11, MsgID::ARENA_FIGHT_RES));
  ASSERT_NE(seen.events.back().second, nullptr);
  EXPECT_NE(seen.events.back().second->getValue<std::shared_ptr<module_arena::PBMsgArenaFightRes>>("res"), nullptr);
}

TEST_F(PvpReceiveTest, AFightLogNamingAReportTwiceKeepsItOnceAndOpensTheReports) {
  // Reports 3 and 4 are held before the log arrives. The log names 3 twice and also 8, which is
  // not held: 3 stays, and 4 goes because the log does not name it.
  player().AddFightEndReport(3, module_fight::PBFightEndReport());
  player().AddFightEndReport(4, module_fight::PBFightEndReport());
  Receive(10252, "battle_log { log_list { log_id: 3 } log_list { log_id: 3 } log_list { log_id: 8 } }");
  EXPECT_NE(player().GetFightEndReport(3), nullptr);
  EXPECT_EQ(player().GetFightEndReport(4), nullptr);
  ASSERT_EQ(screens->shown.size(), 1u);
  EXPECT_EQ(screens->shown[0].path, "panels/ArenaReportPopup");
  auto log = screens->shown[0].bundle->getValue<std::shared_ptr<module_arena::PBMsgArenaFightLogRes>>("arenaFightLog");
  ASSERT_NE(log, nullptr);
  // The popup gets the log as it was sent: the repeated 3 still counts, so there are three entries
  // for two different ids.
  EXPECT_EQ(log->battle_log().log_list_size(), 3);
}

// A report named twice by the log takes one place among the ten kept, whether its names are
// side by side or another report's lies between them: a new fight's report then pushes none
// of the log's reports out.
TEST_F(PvpReceiveTest, AReportNamedTwiceByTheLogTakesOnePlaceOfTheTenKept) {
  // Each row names ten entries but nine different ids, 1 to 9. If the repeated 1 took two places,
  // the list would be full at ten and report 20 would push one of the nine out. With one place for
  // each id, 20 is the tenth.
  struct Row {
    const char* name;
    std::vector<int> named;
  };
  const Row rows[] = {
      {"side by side", {1, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"another between", {1, 2, 1, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Both rows share one player, so the ids left by the first are emptied before the second fills
    // the list again.
    player().SetFightReportIds({});
    for (int i = 1; i <= 9; ++i) player().AddFightEndReport(i, module_fight::PBFightEndReport());
    std::string log = "battle_log { ";
    for (int id : row.named) log += "log_list { log_id: " + std::to_string(id) + " } ";
    Receive(10252, log + "}");
    Receive(10248, "fight_result: 1 fight_report { report_id: 20 report { map_id: 20 } }");
    ASSERT_NE(player().GetFightEndReport(20), nullptr);
    for (int i = 1; i <= 9; ++i) EXPECT_NE(player().GetFightEndReport(i), nullptr) << i;
  }
}

TEST_F(PvpReceiveTest, RepliesWithoutFieldsPostTheirEventsWithoutABundle) {
  // 10528 gives ARENA_CLEAR_CD and 10261 ARENA_TOKEN_REFRESH, both with a null bundle, so their
  // listeners must not read one. The entry reply 10242 does bring a bundle, with isShop false.
  Receive(10528, "");
  Receive(10261, "");
  ASSERT_EQ(seen.ids(), (std::vector<int>{MsgID::ARENA_CLEAR_CD, MsgID::ARENA_TOKEN_REFRESH}));
  EXPECT_EQ(seen.events[0].second, nullptr);
  EXPECT_EQ(seen.events[1].second, nullptr);
  Receive(10242, "role_info { rank: 5 }");
  ASSERT_EQ(seen.events.back().first, MsgID::PANELENTER_ARENA);
  EXPECT_FALSE(seen.events.back().second->getValue<bool>("isShop"));
}

TEST_F(PvpReceiveTest, ARankReplyOpensTheListOrReachesTheOpenOne) {
  Receive(1282, "");
  EXPECT_TRUE(screens->shown.empty());
  // With two lists in one reply, the first goes into the popup's bundle: rank_type 3 here, not 1.
  Receive(1282, "rank { rank_type: 3 role_cur_rank: 7 } rank { rank_type: 1 }");
  ASSERT_EQ(screens->shown.size(), 1u);
  EXPECT_EQ(screens->shown[0].path, "panels/RankListPopup");
  auto list = screens->shown[0].bundle->getValue<std::shared_ptr<module_rank::PBS2CRankList>>("rank");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->rank_type(), 3);
  EXPECT_EQ(screens->shown[0].bundle->getValue<int>("begain"), 1);
  // The flag decides where the next reply goes: once it is set, the list reaches the open screen
  // as RANK_CHANGE_TAB and no second popup is shown.
  player().RankIsOpen = true;
  Receive(1282, "rank { rank_type: 6 }");
  EXPECT_EQ(screens->shown.size(), 1u);
  ASSERT_EQ(seen.ids(), std::vector<int>{MsgID::RANK_CHANGE_TAB});
}

TEST_F(PvpReceiveTest, TheTrialEntryKeepsItsStateBeforeItsEvent) {
  Receive(13394,
          "kungfu_info { cur_battle_num: 4 } pop_alert: true drop_list { } drop_list { } vip_lvl: 3 next_cure_cost: 20 "
          "remain_reset_num: 9 remain_cure_num: 3 buy_reset_consume { props_list { props_num: 50 } } remain_buy_reset_num: 1");
  ASSERT_NE(Trial().KungfuInfo, nullptr);
  EXPECT_EQ(Trial().KungfuInfo->cur_battle_num(), 4);
  EXPECT_EQ(Trial().dropList.size(), 2u);
  EXPECT_EQ(Trial().BaseInfo.next_cure_cost, 20);
  EXPECT_EQ(Trial().BaseInfo.remain_cure_num, 3);
  // The price is the props_num of the item in buy_reset_consume. The later reply 13417 has no such
  // list and must leave this 50 in place, while its reset count of 2 is taken.
  EXPECT_EQ(Trial().BaseInfo.buy_reset_num_cost, 50);
  EXPECT_EQ(Trial().BaseInfo.left_buy_reset_num, 1);
  EXPECT_EQ(Trial().BaseInfo.remain_reset_num2, 0);  // the entry's reset count is not kept
  ASSERT_EQ(seen.ids(), std::vector<int>{MsgID::PANELENTER_MILITARY});
  EXPECT_TRUE(seen.events[0].second->getValue<bool>("alert"));
  // A bought reset without a price keeps the last one.
  Receive(13417, "remain_reset_num: 2 remain_buy_reset_num: 0");
  EXPECT_EQ(Trial().BaseInfo.remain_reset_num2, 2);
  EXPECT_EQ(Trial().BaseInfo.buy_reset_num_cost, 50);
  EXPECT_EQ(seen.events.back().first, MsgID::MILITARY_BUY_RESET_NUM);
}

TEST_F(PvpReceiveTest, TheTrialFightPlaysOnTheMapOfItsBattleNumber) {
  struct Case {
    int battle;
    int mapId;
  } cases[] = {{0, 17}, {1, 17}, {5, 17}, {6, 15}, {10, 15}, {11, 16}, {15, 16}};
  // The cases sit on the edges of the ranges: up to battle 5 the map is 17, from 6 to 10 it is 15,
  // from 11 it is 16. The number comes from the state held before the reply, and the report's own
  // map_id 99 must not come through.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.battle);
    Trial().KungfuInfo = std::make_shared<module_kungfuexam::PBKungfuInfo>();
    Trial().KungfuInfo->set_cur_battle_num(c.battle);
    seen.events.clear();
    Receive(13405, "fight_report { map_id: 99 }");
    ASSERT_EQ(seen.ids(), (std::vector<int>{MsgID::FIGHT_START_NOTIFY, MsgID::FIGHT_START}));
    const BundlePtr& start = seen.events[1].second;
    // Both events carry the same bundle object, so a listener of the first that changes it also
    // changes what the second delivers.
    EXPECT_EQ(start, seen.events[0].second);
    EXPECT_EQ(start->getValue<int32_t>("fightType"), 5);
    auto provider = start->getValue<std::shared_ptr<IFightReportProvider>>("report");
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->mapId(), c.mapId);
  }
  // A reply without its report starts nothing.
  seen.events.clear();
  Receive(13405, "");
  EXPECT_TRUE(seen.events.empty());
}

TEST_F(PvpReceiveTest, AWonTrialFightOpensTheVictoryWithTheDropsAndALostOneTheLosePopup) {
  Trial().KungfuInfo = std::make_shared<module_kungfuexam::PBKungfuInfo>();
  Receive(13407, "fight_result: 1 kungfu_info { cur_battle_num: 7 } kungfu_drop { props_list { props_num: 5 } }");
  ASSERT_EQ(screens->shown.size(), 1u);
  EXPECT_EQ(screens->shown[0].path, "panels/MilitaryResultPopup");
  EXPECT_TRUE(screens->shown[0].bundle->getValue<bool>("result"));
  auto info = screens->shown[0].bundle->getValue<std::shared_ptr<module_kungfuexam::PBKungfuInfo>>("info");
  ASSERT_NE(info, nullptr);
  // The reply has kungfu_drop beside kungfu_info, but the popup finds it in the info's own
  // drop_list, so the handler has to put it there before it opens the popup.
  EXPECT_EQ(info->drop_list().props_list(0).props_num(), 5);
  ASSERT_EQ(seen.ids(), std::vector<int>{MsgID::MILITARY_REFELASH});
  EXPECT_EQ(seen.events[0].second->getValue<std::shared_ptr<module_kungfuexam::PBKungfuInfo>>("info")->cur_battle_num(), 7);
  Receive(13407, "fight_result: 2 kungfu_info { cur_battle_num: 6 }");
  ASSERT_EQ(screens->shown.size(), 2u);
  EXPECT_EQ(screens->shown[1].path, "panels/BattleLosePopup");
  EXPECT_EQ(screens->shown[1].bundle, nullptr);
  // A lost fight still posts its refresh event, which makes two in all.
  EXPECT_EQ(seen.ids().size(), 2u);
}

TEST_F(PvpReceiveTest, AResetWithItsAlertPostsOnlyWhenConfirmed) {
  Receive(13401, "kungfu_info { cur_battle_num: 1 } pop_alert: true next_cure_cost: 10 remain_cure_num: 4");
  // The new state is stored before the player answers the alert, so a cancel does not take it
  // back; the event alone waits for the answer.
  EXPECT_EQ(Trial().BaseInfo.remain_cure_num, 4);
  EXPECT_TRUE(seen.events.empty());
  ASSERT_EQ(screens->alerts.size(), 1u);
  ASSERT_NE(screens->alerts[0]->cancelHandler, nullptr);
  screens->alerts[0]->cancelHandler->notify();
  EXPECT_TRUE(seen.events.empty());
  ASSERT_EQ(screens->shown.size(), 1u);
  EXPECT_EQ(screens->shown[0].path, "panels/PvpPanel");
  ASSERT_NE(screens->alerts[0]->okHandler, nullptr);
  screens->alerts[0]->okHandler->notify();
  ASSERT_EQ(seen.ids(), std::vector<int>{MsgID::MILITARY_RESET});
  // Without pop_alert there is no question and the event goes out at once, the second after the
  // confirmed one.
  Receive(13401, "kungfu_info { cur_battle_num: 1 }");
  EXPECT_EQ(seen.ids().size(), 2u);
}

TEST_F(PvpReceiveTest, ACureNamesItsKindAndHeroAndTheReplyConfirmsWhatWasHealed) {
  Request().getCure(1, 3);
  const auto req = LastSent<module_kungfuexam::PBMsgKungfuCureHeroReq>(13398);
  EXPECT_EQ(req.cure_type(), 1);
  EXPECT_EQ(req.hero_index(), 3);
  // A reply that names no hero confirms the cure that was asked for.
  Trial().pendingCure = {1, 3};
  // The reply names neither kind nor hero, so both are filled in from pendingCure before the event
  // goes out. The pending cure is then cleared to 0, so that it cannot confirm a later reply.
  Receive(13399, "remain_cure_num: 2 next_cure_cost: 30");
  EXPECT_EQ(Trial().BaseInfo.remain_cure_num, 2);
  EXPECT_EQ(Trial().BaseInfo.next_cure_cost, 30);
  ASSERT_EQ(seen.ids(), std::vector<int>{MsgID::MILITARY_CURE});
  auto cured = seen.events[0].second->getValue<std::shared_ptr<module_kungfuexam::PBMsgKungfuCureHeroRes>>("info");
  ASSERT_NE(cured, nullptr);
  EXPECT_EQ(cured->cure_type(), 1);
  EXPECT_EQ(cured->hero_index(), 3);
  EXPECT_EQ(Trial().pendingCure.cure_type, 0);
  // The reply's own word wins.
  Trial().pendingCure = {1, 3};
  Receive(13399, "remain_cure_num: 1 cure_type: 2 hero_index: -1");
  cured = seen.events.back().second->getValue<std::shared_ptr<module_kungfuexam::PBMsgKungfuCureHeroRes>>("info");
  EXPECT_EQ(cured->cure_type(), 2);
  // The cure offer's request names its kind and hero too.
  Request().getCureInfo(1, 4);
  const auto info = LastSent<module_kungfuexam::PBMsgKungfuCureHeroInfoReq>(13396);
  EXPECT_EQ(info.cure_type(), 1);
  EXPECT_EQ(info.hero_index(), 4);
}

TEST_F(PvpReceiveTest, TheFightEndWritesBothTeamsHealthAndBuildsTheResult) {
  Trial().KungfuInfo = std::make_shared<module_kungfuexam::PBKungfuInfo>();
  // The second trial hero sat the fight out; the report's own indexes differ
  // from the trial's, so only the hero id ties them.
  google::protobuf::TextFormat::ParseFromString(
      "player { hero_list { "
      "hero_list { simple_info { hero_id: 11 } hero_index: 1 hp: 100 max_hp: 500 } "
      "hero_list { simple_info { hero_id: 12 } hero_index: 2 hp: 400 max_hp: 400 } "
      "hero_list { simple_info { hero_id: 13 } hero_index: 3 hp: 250 max_hp: 300 } } } "
      "enemy { owner_id: 77 hero_list { hero_list { simple_info { hero_id: 21 } hero_index: 20 hp: 300 max_hp: 300 } } }",
      Trial().KungfuInfo.get());
  module_fight::PBFightEndReportList report;
  google::protobuf::TextFormat::ParseFromString(
      "end_report { src_client { "
      "Herolist { HeroID: 13 HeroIndex: 0 SquarePoint: 4 ArmyCount: 90 Anger: 10 } "
      "Herolist { HeroID: 11 HeroIndex: 9 SquarePoint: 0 ArmyCount: 60 Anger: 40 } } "
      "dec_client { Herolist { HeroID: 21 HeroIndex: 5 SquarePoint: 1 ArmyCount: 0 Anger: 100 } } } "
      "end_report { src_client { Herolist { HeroID: 11 SquarePoint: 2 ArmyCount: 1 Anger: 1 } } "
      "dec_client { Herolist { HeroID: 21 SquarePoint: 2 ArmyCount: 7 Anger: 1 } } }",
      &report);
  // The result follows the trial's own hero order and takes the values from the first end report.
  // A hero found there by id gets ArmyCount as its health, its Anger, and SquarePoint plus one as
  // its square.
  const auto req = Trial().FightEnd(true, report);
  ASSERT_TRUE(req.has_value());
  EXPECT_EQ(req->fight_result(), 1);
  EXPECT_EQ(req->owner_id(), 77);
  struct Row {
    int hero_index, square_pos, cur_hp, cur_anger;
  };
  // Hero 11 stood on SquarePoint 0 and gets square 1; hero 13 goes from 4 to 5. Square 0 is thus
  // left for hero 12, which did not fight and keeps its 400 health with anger 0.
  const std::vector<Row> own = {{1, 1, 60, 40}, {2, 0, 400, 0}, {3, 5, 90, 10}};
  ASSERT_EQ(req->role_hp().cur_hp_size(), static_cast<int>(own.size()));
  for (size_t i = 0; i < own.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& hp = req->role_hp().cur_hp(static_cast<int>(i));
    EXPECT_EQ(hp.hero_index(), own[i].hero_index);
    EXPECT_EQ(hp.square_pos(), own[i].square_pos);
    EXPECT_EQ(hp.cur_hp(), own[i].cur_hp);
    EXPECT_EQ(hp.cur_anger(), own[i].cur_anger);
  }
  ASSERT_EQ(req->enemy_hp().cur_hp_size(), 1);
  // The enemy keeps its trial index 20, not the report's 5. The second end report, which gives it
  // 7 health, is not used.
  EXPECT_EQ(req->enemy_hp().cur_hp(0).hero_index(), 20);
  EXPECT_EQ(req->enemy_hp().cur_hp(0).square_pos(), 2);
  EXPECT_EQ(req->enemy_hp().cur_hp(0).cur_hp(), 0);
  // The record follows the first report; the hero that sat out keeps its health.
  EXPECT_EQ(Trial().KungfuInfo->player().hero_list().hero_list(0).hp(), 60);
  EXPECT_EQ(Trial().KungfuInfo->player().hero_list().hero_list(1).hp(), 400);
  EXPECT_EQ(Trial().KungfuInfo->player().hero_list().hero_list(2).hp(), 90);
  EXPECT_EQ(Trial().KungfuInfo->enemy().hero_list().hero_list(0).hp(), 0);
  const auto lost = Trial().FightEnd(false, report);
  ASSERT_TRUE(lost.has_value());
  EXPECT_EQ(lost->fight_result(), 2);
  // Without a report nothing is sent.
  EXPECT_FALSE(Trial().FightEnd(false, module_fight::PBFightEndReportList()).has_value());
  EXPECT_TRUE(errorsLogged("PBFightEndReportList.Count = 0"));
  // Without a record only the error is logged.
  Trial().KungfuInfo = nullptr;
  EXPECT_FALSE(Trial().FightEnd(true, report).has_value());
  // The lists in req were built while the record was still held, so they can be passed on here;
  // the call logs the error and changes nothing.
  Trial().fightResultReport(&req->role_hp(), &req->enemy_hp());
  EXPECT_TRUE(errorsLogged("fightResultReport mKungfuInfo is null"));
}

TEST(MilitaryRules, TheBattleNumberGivesTheSceneTheStepAndTheBoss) {
  struct Case {
    int battle;
    const char* scene;
    int step;
    bool boss;
  } cases[] = {{1, "map_zhenfu_02", 0, false}, {5, "map_zhenfu_02", 4, true}, {6, "map_yhy_01", 0, false},
               {10, "map_yhy_01", 4, true},    {11, "map_hg_02", 0, false},   {15, "map_hg_02", 4, true},
               {0, "map_hg_02", 4, true}};
  // The battles come in scenes of five. The step is (battle - 1) % 5, so 6 gives 0 and 10 gives 4,
  // and step 4 is the boss. Battle 0 gives the same answers as 15.
  for (const Case& c : cases) {
    EXPECT_EQ(MilitaryInfo::SceneOfBattle(c.battle), c.scene) << c.battle;
    EXPECT_EQ(MilitaryInfo::StepOfBattle(c.battle), c.step) << c.battle;
    EXPECT_EQ(MilitaryInfo::IsBossBattle(c.battle), c.boss) << c.battle;
  }
  // 520 * 7 / 15 is 242.67, and the fraction is dropped. With the last argument true the full
  // width comes back, although the battle number is 3.
  EXPECT_EQ(MilitaryInfo::ProgressWidth(520, 7, false), 242);
  EXPECT_EQ(MilitaryInfo::ProgressWidth(520, 0, false), 0);
  EXPECT_EQ(MilitaryInfo::ProgressWidth(520, 3, true), 520);
}

}  // namespace
}  // namespace handlertest
