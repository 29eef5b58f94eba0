// The palace replies reaching the palace model: production arithmetic, reply
// routing by role, the fight's held-back refreshes and broadcasts, prices and
// the log.
#include <gtest/gtest.h>

#include "core/msg_id.h"
#include "core/time_util.h"
#include "engine/time.h"
#include "fight/module_fight.pb.h"
#include "handlers/handler_test_support.h"
#include "palace/module_palace.pb.h"
#include "player/palace/palace_struggle.h"

namespace {

// Today's fixed time in seconds; the clocks take milliseconds, hence the factor of 1000 in the
// constructor. It stays below the int32 limit of 2147483647, so a start time derived from it
// survives the cast to int32_t, even the one 7300 s ahead.
constexpr int64_t kNow = 1'800'000'000;  // server seconds

// Fixture for the palace replies: a fixed clock, three palace rows, three heroes and the own role
// 10001. Fights are caught in a vector instead of being started, and the chosen palace events are
// recorded in palaceBus. The manager is a singleton with static callbacks, so both the constructor
// and the destructor clear it to keep one test's state out of the next.
class PalaceReceiveTest : public handlertest::HandlerTest {
 protected:
  PalaceReceiveTest() {
    CPalaceStruggleManager::clearInstance();
    // Both clocks get the same instant, so elapsed times come out as exact numbers, whichever of
    // the two a calculation reads.
    engine::WallClock::SetFixedUtcMs(kNow * 1000);
    TimeUtil::init(kNow * 1000);
    // Each row serves a different calculation. Row 10001 has five different extern awards, so the
    // robbable value shows which star was used. Row 10002 sets just the third, so five stars there
    // are worth 0. Row 10003 has a period of 0 to reach the division guard.
    AddRows(ConfigFile::palace_config,
            "row { PalaceID: 10001 PalaceName: \"Jade Palace\" BaseAward1: 100 BaseAward2: 200 BaseAward3: 300 "
            "BaseAward4: 400 BaseAward5: 500 ExternAward1: 10 ExternAward2: 20 ExternAward3: 30 ExternAward4: 40 "
            "ExternAward5: 50 TimePeriod: 3600 }\n"
            "row { PalaceID: 10002 PalaceName: \"Pearl Palace\" ExternAward3: 36 TimePeriod: 14400 }\n"
            "row { PalaceID: 10003 PalaceName: \"Broken Palace\" ExternAward1: 9 TimePeriod: 0 }\n");
    AddRows(ConfigFile::hero_config,
            "row { HeroId: 10001 HeroName: \"Lady Mei\" }\nrow { HeroId: 10002 HeroName: \"General Zhao\" }\n"
            "row { HeroId: 10003 HeroName: \"Scholar Lin\" }\n");
    Open({"PalaceNewConfig", "HeroConfig", "NaughtyConfig", "NPCConfig"});
    // Replies whose req_role_id equals this number belong to the host. The same number also occurs
    // as a hero id and as a palace row id, which are unrelated to the role.
    player().roleId = 10001;
    CPalaceStruggleManager::fightStarter = [this](const BundlePtr& b) { fights.push_back(b); };
  }
  // The static fightStarter captures this fixture and broadcastShower captures locals of a test,
  // so both are dropped here; otherwise a later call would reach destroyed objects. The real clock
  // is put back for tests that run afterwards.
  ~PalaceReceiveTest() override {
    CPalaceStruggleManager::fightStarter = nullptr;
    CPalaceStruggleManager::broadcastShower = nullptr;
    CPalaceStruggleManager::clearInstance();
    engine::WallClock::UseRealClock();
  }

  // Builds the text form of one palace. The hero id, not the palace id, selects the config row. A
  // startedAgo of 0 leaves the start time out altogether, which means no production rather than
  // one starting now, and a negative value puts the start ahead of the clock: -7300 gives kNow +
  // 7300.
  static std::string Palace(int id, int hero, int64_t startedAgo, int robbed = 0, const std::string& more = "") {
    std::string text = "palace_id: " + std::to_string(id) + " is_opened: true hero_id: " + std::to_string(hero);
    if (startedAgo != 0) text += " produce_begin_time: " + std::to_string(kNow - startedAgo);
    if (robbed) text += " plundered_num: " + std::to_string(robbed);
    return text + " " + more;
  }

  C_PSHost& host() { return CPalaceStruggleManager::Instance().HostPlayer(); }
  C_PSTarget& target() { return CPalaceStruggleManager::Instance().TargetPlayer(); }
  std::vector<uint16_t> SentIds() {
    std::vector<uint16_t> ids;
    for (const auto& f : Sent()) ids.push_back(f.id);
    return ids;
  }

  // Records just the ids listed here. A check that the list of events is empty or exact therefore
  // says nothing about other messages on the bus.
  net::BusRecorder palaceBus{{MsgID::PALACE_INNER_FLUSH_DATA, MsgID::PALACE_REFRESH_PLUNDER_CD,
                              MsgID::PALACE_LOG_NOTIFY, MsgID::PALACE_LOG_RES, MsgID::PALACE_CURSE_PLAYER,
                              MsgID::INNER_MSG_GET_GOODS_CONSUME}};
  std::vector<BundlePtr> fights;
};

// Every case compares whole periods, stars, robbable value, time text and state. Periods are the
// elapsed seconds divided by the row's TimePeriod, rounded down and capped at five; stars are the
// periods minus the robberies, never below 0; the robbable value is the extern award of the last
// star. A run lasts five periods, and the time text counts down to its end.
TEST_F(PalaceReceiveTest, ProductionArithmeticFollowsTheClockAndTheRow) {
  struct Case {
    int hero;
    int64_t ago;
    int robbed;
    int periods;
    int stars;
    int robbable;
    std::string left;  // the time text of a single-palace refresh: the time left
    E_PALACE_STATE state;
  };
  const Case cases[] = {
      {10001, 7199, 0, 1, 1, 10, "03:00:01", e_InProduce},
      {10001, 18000, 0, 5, 5, 50, "", e_ProduceCmp},
      {10001, 10800, 3, 3, 0, 0, "02:00:00", e_InProduce},
      {10001, 10800, 1, 3, 2, 20, "02:00:00", e_InProduce},
      // A 30 h run is never more than five periods.
      {10002, 108000, 0, 5, 5, 0, "", e_ProduceCmp},
      {10002, 3 * 14400, 0, 3, 3, 36, "08:00:00", e_InProduce},
      // A period of 0 counts nothing rather than dividing by it.
      {10003, 5000, 0, 0, 0, 0, "", e_InProduce},
      // A start ahead of the clock counts no periods and no stars.
      {10001, -7300, 1, 0, 0, 0, "07:01:40", e_InProduce},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hero) + " started " + std::to_string(c.ago) + " s ago");
    // All cases reuse palace 1, so each reply has to overwrite what the previous case left behind.
    Receive(module_palace::ID_S2C_PALACE_RES, "palace { " + Palace(1, c.hero, c.ago, c.robbed) + " } req_role_id: 10001");
    CPalace* palace = host().GetPalaceAccordingPalaceID(1);
    ASSERT_NE(palace, nullptr);
    // The palace is flushed a second time, directly and with the same data, because the time text
    // checked below is the one that a single-palace refresh writes.
    palace->FlushCurrPalaceInfo(
        [&] {
          module_palace::PBPalace p;
          p.set_palace_id(1);
          p.set_is_opened(true);
          p.set_hero_id(c.hero);
          p.set_produce_begin_time(static_cast<int32_t>(kNow - c.ago));
          p.set_plundered_num(c.robbed);
          return p;
        }());
    const auto& info = palace->IdentityAndProduceInfo();
    EXPECT_EQ(info.m_iCurrProducePeriodNum, c.periods);
    EXPECT_EQ(info.m_iCurrStarNum, c.stars);
    EXPECT_EQ(info.m_iCurrCouldBeenRobXinjiValue, c.robbable);
    EXPECT_EQ(info.m_sProduceTimeLengthFormat, c.left);
    EXPECT_EQ(info.m_ePalaceState, c.state);
  }
  // Hours are neither wrapped into days nor cut to two digits: 360000 / 3600 is 100.
  EXPECT_EQ(CPalace::GetTimeFormatFromSec(360000), "100:00:00");
  EXPECT_EQ(CPalace::GetUnlockCondition(3), "level_30");
  EXPECT_EQ(CPalace::GetUnlockCondition(6), "");
}

// The run starts 3590 s ago, 10 s before its first period of 3600 ends. The first update must stay
// quiet; after 11 s the elapsed time is 3601 s, and two further updates may send just one request
// between them. Without that limit, an update called repeatedly would flood the server.
TEST_F(PalaceReceiveTest, APeriodBoundaryAsksForThePalaceOnce) {
  Receive(module_palace::ID_S2C_PALACE_RES, "palace { " + Palace(2, 10001, 3590) + " } req_role_id: 10001");
  // Drops whatever was sent so far, so the checks below count just the frames that the updates
  // cause.
  Sent();
  CPalace* palace = host().GetPalaceAccordingPalaceID(2);
  ASSERT_NE(palace, nullptr);
  palace->UpdateProduceTime(10001);
  EXPECT_TRUE(SentIds().empty());
  engine::WallClock::AdvanceMs(11'000);
  palace->UpdateProduceTime(10001);
  palace->UpdateProduceTime(10001);
  const auto frames = Sent();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].id, module_palace::ID_C2S_PALACE_REQ);
  module_palace::PBMsgPalaceReq req;
  ASSERT_TRUE(req.ParseFromString(frames[0].body));
  EXPECT_EQ(req.palace_id(), 2);
  EXPECT_EQ(req.role_id(), 10001);
  // The period count moves on with the local clock, while the stars wait for the reply to the
  // request, since a robbery may have changed them.
  EXPECT_EQ(palace->IdentityAndProduceInfo().m_iCurrProducePeriodNum, 1);
  EXPECT_EQ(palace->IdentityAndProduceInfo().m_iCurrStarNum, 0) << "stars follow only the server's copy";
}

// The req_role_id decides where a palace goes: 10001 is the own role, so palace 1 lands at the
// host, and 777 is someone else, so palace 3 lands at the target. Neither side may see the other's
// palace. Palace 3 is named after the row of its hero 10002, and both replies post the same redraw
// event.
TEST_F(PalaceReceiveTest, OnePalaceRepliesGoToTheHostOrTheTargetByRole) {
  Receive(module_palace::ID_S2C_PALACE_RES, "palace { " + Palace(1, 10001, 0) + " } req_role_id: 10001");
  Receive(module_palace::ID_S2C_PALACE_RES, "palace { " + Palace(3, 10002, 0) + " } req_role_id: 777");
  EXPECT_NE(host().GetPalaceAccordingPalaceID(1), nullptr);
  EXPECT_EQ(host().GetPalaceAccordingPalaceID(3), nullptr);
  ASSERT_NE(target().GetPalaceAccordingPalaceID(3), nullptr);
  EXPECT_EQ(target().GetPalaceAccordingPalaceID(3)->IdentityAndProduceInfo().m_sPalaceName, "Pearl Palace");
  EXPECT_EQ(target().GetPalaceAccordingPalaceID(1), nullptr);
  EXPECT_EQ(palaceBus.ids(), (std::vector<int>{MsgID::PALACE_INNER_FLUSH_DATA, MsgID::PALACE_INNER_FLUSH_DATA}));
}

// Starting a rob sets both delay flags and sends the request. While they are set, new data is
// stored without a redraw, so the screen doesn't give away the outcome before the fight has been
// shown. ReleaseDelays clears the flags, then shows the held broadcasts in their order and empties
// the cache.
TEST_F(PalaceReceiveTest, ARobHoldsBackRefreshesAndBroadcastsUntilTheFightEnds) {
  std::vector<std::string> shown;
  CPalaceStruggleManager::broadcastShower = [&](const std::string& t) { shown.push_back(t); };
  CPalaceStruggleManager& m = CPalaceStruggleManager::Instance();
  m.TargetPlayer().PlayerInfo.m_iRoleID = 20002;
  m.TargetPlayer().GiveStruggle(1, 1);
  EXPECT_TRUE(m.C_DelayRefresh);
  EXPECT_TRUE(m.C_DelayBroadcast);
  const auto frames = Sent();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].id, module_palace::ID_C2S_PLUNDER_REQ);
  // The own palace data arrives silently while the fight is pending.
  Receive(module_palace::ID_S2C_PLAYER_PALACE_INFO_RES,
          "palace_info { palace_list { " + Palace(1, 10001, 0) + " } plunder_cd: 0 }");
  EXPECT_TRUE(palaceBus.events.empty());
  EXPECT_EQ(host().PlayerInfo.m_iRobTimer, 1) << "a cooldown of 0 ends one second on";
  // The cache is filled by hand, so the test covers the release and not the way broadcasts get
  // into it.
  m.m_BroadcastCache = {"first", "second"};
  m.ReleaseDelays();
  EXPECT_FALSE(m.C_DelayRefresh);
  EXPECT_FALSE(m.C_DelayBroadcast);
  EXPECT_EQ(shown, (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(m.m_BroadcastCache.empty());
}

// A refused rob has no fight whose end could lift the delays. The server error must do it instead,
// or the held broadcasts would stay in the cache.
TEST_F(PalaceReceiveTest, ARefusedRobReleasesTheBroadcastsToo) {
  std::vector<std::string> shown;
  CPalaceStruggleManager::broadcastShower = [&](const std::string& t) { shown.push_back(t); };
  CPalaceStruggleManager& m = CPalaceStruggleManager::Instance();
  m.HostPlayer();  // listens for server errors from here on
  m.TargetPlayer().GivePlunderPlayer(2);
  m.m_BroadcastCache = {"held"};
  MsgManager::Instance().SendMsg(MsgID::ON_SERVER_ERROR, nullptr);
  EXPECT_FALSE(m.C_DelayRefresh);
  EXPECT_FALSE(m.C_DelayBroadcast);
  EXPECT_EQ(shown, (std::vector<std::string>{"held"}));
}

// A search supplies the target, then the rob's reply starts one fight and updates both sides: the
// gain of 20 and the stolen value at the target, the new search price and the cooldown at the
// host. The cooldown of 500 is kept as 501, one second longer than the server's figure, as with
// the 0 that becomes 1 in the rob test above.
TEST_F(PalaceReceiveTest, RobRepliesStartTheReplayWithTheirBundle) {
  Receive(module_palace::ID_S2C_EXPLORE_RES,
          "palace_list { palace_list { " + Palace(1, 10001, 7300) + " } } target_type: 1 "
          "role_display { role_id: 20002 role_name: \"Consort Su\" role_lvl: 30 power: 9000 }");
  Receive(module_palace::ID_S2C_PLUNDER_RES,
          "fight_report { fight_result: 1 } fight_drop { props_list { props_info_id: 33 props_num: 20 } } "
          "palace { " + Palace(1, 10001, 7300, 1, "plundered: true") + " } "
          "explore_consume { props_list { props_info_id: 1 props_num: 3000 } } plunder_cd: 500");
  ASSERT_EQ(fights.size(), 1u);
  EXPECT_FALSE(fights[0]->getValue<bool>("PlunderPlayerSuccess")) << "a palace rob never marks a player win";
  EXPECT_EQ(target().PlayerInfo.m_iPlunderedGain, 20);
  EXPECT_EQ(target().GetPalaceAccordingPalaceID(1)->IdentityAndProduceInfo().m_iCurrBeenStolenXinjiValue, 20);
  ASSERT_TRUE(host().SearchConsume);
  EXPECT_EQ(host().SearchConsume->props_num(), 3000);
  EXPECT_EQ(host().PlayerInfo.m_iRobTimer, 501);
  EXPECT_EQ(palaceBus.ids(), (std::vector<int>{MsgID::PALACE_INNER_FLUSH_DATA})) << "only the search's redraw";

  // A forced rob is aimed at the player, so here the flag does follow fight_result: true for 1,
  // false for 2. These replies bring no drop, and the gain must fall back from the earlier 20 to
  // 0.
  for (int result : {1, 2}) {
    Receive(module_palace::ID_S2C_FORCE_PLUNDER_RES, "fight_report { fight_result: " + std::to_string(result) + " }");
    EXPECT_EQ(fights.back()->getValue<bool>("PlunderPlayerSuccess"), result == 1);
    EXPECT_EQ(target().PlayerInfo.m_iPlunderedGain, 0);
  }
}

// The same reply text takes two roads depending on its message id. A revenge reply posts an event
// with From 2 and opens nothing, while a friend's palace opens the player popup with From 4.
TEST_F(PalaceReceiveTest, TargetRepliesOpenTheScreenOrRedrawIt) {
  const std::string reply = "palace_list { palace_list { " + Palace(1, 10001, 0) + " } } target_type: 1 "
                            "role_display { role_id: 20002 role_name: \"Consort Su\" }";
  Receive(module_palace::ID_S2C_REVENGE_RES, reply);
  ASSERT_EQ(palaceBus.events.size(), 1u);
  EXPECT_EQ(palaceBus.events[0].second->getValue<int>("From"), 2);
  EXPECT_TRUE(screens->shown.empty());
  EXPECT_TRUE(ui->popups.empty());
  Receive(module_palace::ID_S2C_ENTER_FRIEND_PALACE_RES, reply);
  ASSERT_EQ(ui->popups.size(), 1u);
  EXPECT_EQ(ui->popups[0].first, "panels/palace/PalacePlayerPopup");
  EXPECT_EQ(ui->popups[0].second->getValue<int>("From"), 4);
  // No palace list: a toast, the new player and the old palaces.
  Receive(module_palace::ID_S2C_EXPLORE_RES, "target_type: 1 role_display { role_id: 30003 role_name: \"Lady Hua\" }");
  ASSERT_EQ(screens->toasts.size(), 1u);
  EXPECT_EQ(target().PlayerInfo.m_sRoleName, "Lady Hua");
  EXPECT_NE(target().GetPalaceAccordingPalaceID(1), nullptr);
  EXPECT_TRUE(target().CheckAvoid());
}

// The second reply carries no prices at all. The three stored ones must survive it, and their
// different ids and amounts would reveal one price stored in the place of another.
TEST_F(PalaceReceiveTest, EmptyPriceListsKeepTheOldPrices) {
  Receive(module_palace::ID_S2C_PLAYER_PALACE_INFO_RES,
          "avoid_war_consume { props_list { props_info_id: 20801 props_num: 1 } } "
          "bless_consume { props_list { props_info_id: 20802 props_num: 1 } } "
          "explore_consume { props_list { props_info_id: 1 props_num: 2500 } }");
  Receive(module_palace::ID_S2C_PLAYER_PALACE_INFO_RES, "palace_info { plunder_cd: 3 }");
  ASSERT_TRUE(host().AvoidConsume && host().BlessConsume && host().SearchConsume);
  EXPECT_EQ(host().AvoidConsume->props_info_id(), 20801);
  EXPECT_EQ(host().BlessConsume->props_info_id(), 20802);
  EXPECT_EQ(host().SearchConsume->props_num(), 2500);
}

// Each notification goes into the player's log, but the palace is treated by kind. Type 2 is
// appended to the palace's own log and announced. A successful type 3 leaves that log at one entry
// and requests the palace again, because its production data has changed on the server.
TEST_F(PalaceReceiveTest, LogNotificationsAppendOrAskForTheRobbedPalace) {
  Receive(module_palace::ID_S2C_PALACE_RES, "palace { " + Palace(1, 10001, 0) + " } req_role_id: 10001");
  Sent();
  // Clears the redraw event that loading the palace posted, so the exact comparisons below start
  // from nothing.
  palaceBus.events.clear();
  Receive(module_palace::ID_S2C_BE_OPERA_NOTIFY, "opera_log { opera_type: 2 palace_id: 1 time: 5 }");
  EXPECT_EQ(host().GetPalaceAccordingPalaceID(1)->m_PalaceOperaLog.size(), 1u);
  EXPECT_EQ(palaceBus.ids(), (std::vector<int>{MsgID::PALACE_LOG_NOTIFY}));
  Receive(module_palace::ID_S2C_BE_OPERA_NOTIFY, "opera_log { opera_type: 3 palace_id: 1 success: true time: 5 }");
  EXPECT_EQ(host().GetPalaceAccordingPalaceID(1)->m_PalaceOperaLog.size(), 1u);
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{module_palace::ID_C2S_PALACE_REQ}));
  EXPECT_EQ(palaceBus.events.size(), 1u) << "no log event for a robbed palace";
  // A forced rob has no palace: only the player's log.
  Receive(module_palace::ID_S2C_BE_OPERA_NOTIFY, "opera_log { opera_type: 8 success: true time: 4 }");
  ASSERT_TRUE(host().PlayerLog);
  EXPECT_EQ(host().PlayerLog->opera_log_size(), 3);
  // Entries of the same time all stay, newest first, in arrival order among equals.
  const auto sorted = host().SortedLog();
  ASSERT_EQ(sorted.size(), 3u);
  EXPECT_EQ(sorted[0].opera_type(), 2);
  EXPECT_EQ(sorted[1].opera_type(), 3);
  EXPECT_EQ(sorted[2].opera_type(), 8);
}

// Three price replies each open a form. Clearing the cooldown has Type 6, PalaceId 0 as no palace
// is involved, and no Drop key at all; finishing at once has Type 5, its palace and the drop. The
// shop reply opens the buy form and is the one that also posts an event.
TEST_F(PalaceReceiveTest, ConfirmFormsAndTheShopCarryTheirKeys) {
  Receive(module_palace::ID_S2C_CLEAR_PLUNDER_CD_INFO_RES, "consume { props_list { props_info_id: 2 props_num: 50 } }");
  Receive(module_palace::ID_S2C_FINISH_NOW_INFO_RES,
          "palace_id: 2 consume { props_list { props_num: 5 } } drop { props_list { props_num: 9 } }");
  Receive(2630, "info_id: 20801 consume { props_list { props_num: 100 } }");
  ASSERT_EQ(screens->shown.size(), 3u);
  EXPECT_EQ(screens->shown[0].path, "panels/palace/PalaceConfirmPopup");
  EXPECT_EQ(screens->shown[0].bundle->getValue<int>("Type"), 6);
  EXPECT_EQ(screens->shown[0].bundle->getValue<int>("PalaceId"), 0);
  EXPECT_FALSE(screens->shown[0].bundle->contains("Drop"));
  EXPECT_EQ(screens->shown[1].bundle->getValue<int>("Type"), 5);
  EXPECT_EQ(screens->shown[1].bundle->getValue<int>("PalaceId"), 2);
  EXPECT_TRUE(screens->shown[1].bundle->contains("Drop"));
  EXPECT_EQ(screens->shown[2].path, "panels/palace/PalaceBuyPopup");
  EXPECT_TRUE(screens->shown[2].bundle->contains("getResume"));
  EXPECT_EQ(palaceBus.ids(), (std::vector<int>{MsgID::INNER_MSG_GET_GOODS_CONSUME}));
}

}  // namespace
