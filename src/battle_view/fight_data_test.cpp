/*
 * Checks the end of a fight from outside: each test stores start values in the shared `FightData`,
 * calls `SetStar` or `FightEnd`, and compares what the fixture's recorder logged or what came over
 * the message bus. Messages sent with a delay arrive only while `Run` advances the frames, so a
 * check before `Run` sees just the immediate effects. The record and the recorder are shared by
 * the rows of a table, so the loops set or clear what they depend on first.
 */
#include "battle_view/fight_data.h"

#include <gtest/gtest.h>

#include "arena/module_arena.pb.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "battle_view/test_support/view_fixture.h"
#include "fight/module_fight.pb.h"
#include "friend/module_friend.pb.h"
#include "battle/module_battle.pb.h"
#include "guild/module_guild.pb.h"
#include "plunder/module_plunder.pb.h"

namespace {

using battle_view_test::BattleViewFixture;

class FightEndTable : public BattleViewFixture {};

TEST_F(FightEndTable, StarsGradeTheOwnLossesOfAWinAndTheEnemyLossesOfADefeat) {
  struct Row {
    bool win;
    int srcDie, decDie, stars;
  };
  // The rows sit on the edges of the grades: 0, 1, 3 and 4 dead. Where the other side has losses
  // too, as in 0 own and 5 enemy dead on a win, counting the wrong side would change the stars.
  const Row rows[] = {
      {true, 0, 5, 3}, {true, 1, 0, 2}, {true, 3, 0, 2}, {true, 4, 0, 1},
      {false, 6, 0, 3}, {false, 0, 1, 2}, {false, 0, 3, 2}, {false, 0, 4, 1},
  };
  for (const Row& r : rows) {
    FightData::Instance().SetStar(r.win, r.srcDie, r.decDie);
    EXPECT_EQ(FightData::Instance().Star, r.stars) << r.win << " " << r.srcDie << " " << r.decDie;
  }
}

// Builds the start bundle under the keys and types `FightEnd` reads for each fight type. Types
// without a case get an empty bundle rather than null, which is enough for `PalaceFight`, as that
// branch only tests that a bundle exists.
BundlePtr StartBundle(FightData::BattleType type, bool won) {
  auto b = std::make_shared<Bundle>();
  switch (type) {
    case FightData::BattleType::Plunder: {
      auto res = std::make_shared<module_plunder::PBPlunderChallengeResultRes>();
      // Only 1 means won to `FightEnd`; 2 stands here for any other result.
      res->mutable_end_report()->set_fight_result(won ? 1 : 2);
      b->setValue("FightData", res);
      break;
    }
    case FightData::BattleType::Arena: {
      auto res = std::make_shared<module_arena::PBMsgArenaFightRes>();
      res->set_fight_result(won ? 1 : 2);
      b->setValue("res", res);
      break;
    }
    case FightData::BattleType::GuildBoss: {
      auto res = std::make_shared<module_guild::PBMsgGuildFightRes>();
      res->set_damage(1234);
      // The boss counts as fallen below 1 hit point, so 0 is a kill and 50 is not.
      res->set_boss_cur_hp(won ? 0 : 50);
      res->mutable_fight_drop()->add_props_list()->set_props_num(3000);
      b->setValue("res", res);
      break;
    }
    case FightData::BattleType::Friend: {
      auto res = std::make_shared<module_friend::PBMsgS2CFriendFightRes>();
      res->mutable_end_report()->set_fight_result(won ? 1 : 2);
      b->setValue("res", res);
      break;
    }
    case FightData::BattleType::Active: b->setValue("battle_id", 77); break;
    // With 31 the end reports `loop`, which the table test sets to 12.
    case FightData::BattleType::ActiveQingliang: b->setValue("activeBattleId", 31); break;
    default: break;
  }
  return b;
}

TEST_F(FightEndTable, EachFightTypeEndsWithItsRequestScreenOrEvent) {
  struct Row {
    FightData::BattleType type;
    bool win;
    bool replay;
    std::vector<std::string> expected;  // what the end did, in order
    int fightEndEvents;                 // bus events 1212 in later frames
  };
  // The recorder writes "now" for a negative delay and otherwise the delay in tenths of a second,
  // so 0.5 reads "queued 5" and 1.0 "queued 10". Every row ends with 2 own and 0 enemy dead, hence
  // 2 stars in "PassBattle 0 2" for the win and 3 in "PassBattle -1 3" for the loss.
  const Row rows[] = {
      {FightData::BattleType::FirstBattle, true, false, {"DisableCamera"}, 1},
      {FightData::BattleType::Normal, true, false, {"PassBattle 0 2"}, 0},
      {FightData::BattleType::Normal, false, false, {"PassBattle -1 3", "open panels/BattleLosePopup now"}, 0},
      {FightData::BattleType::Plunder, true, true, {"open panels/PlunderResultPopup queued 5"}, 0},
      {FightData::BattleType::Plunder, true, false, {"open panels/PlunderResultPopup queued 0 bundle"}, 0},
      {FightData::BattleType::Plunder, false, false, {"open panels/BattleLosePopup queued 10"}, 0},
      {FightData::BattleType::Arena, true, false, {"open panels/ArenaResultPopup now bundle"}, 0},
      {FightData::BattleType::Arena, false, false, {"open panels/BattleLosePopup now bundle"}, 0},
      {FightData::BattleType::Active, true, false, {"ActiveBattlePass 77 -1"}, 0},
      {FightData::BattleType::Active, false, false, {"open panels/BattleLosePopup queued 10"}, 0},
      {FightData::BattleType::Military, true, false, {"Military win"}, 0},
      {FightData::BattleType::GuildBoss, false, false, {"open panels/BattleWinPopup now bundle"}, 0},
      {FightData::BattleType::WhereGo, false, false, {"WhereGo 55 lose"}, 0},
      {FightData::BattleType::PalaceFight, true, false, {"Palace"}, 0},
      {FightData::BattleType::ActiveQingliang, false, false, {"ActiveBattlePass 55 31 data 12"}, 0},
      {FightData::BattleType::ServerFight, true, false, {}, 1},
      {FightData::BattleType::Friend, true, false, {"open panels/friends/FriendFrightResultPopup now bundle"}, 0},
      {FightData::BattleType::Friend, false, false, {"open panels/BattleLosePopup queued 10"}, 0},
  };
  module_fight::PBFightEndReportList reports;
  // One blank report is enough to pass the check for an empty list in the `Military` and `WhereGo`
  // branches.
  reports.add_end_report();
  for (const Row& r : rows) {
    rec.log.clear();
    fightEnds = 0;
    FightData& data = FightData::Instance();
    data.SetFightData(StartBundle(r.type, r.win), 55, r.type, r.replay);
    // Set after `SetFightData`, which leaves `loop` alone; the value shows up as "data 12" in the
    // `ActiveQingliang` row.
    data.loop = 12;
    data.FightEnd(r.win, &reports, 2, 0);
    // Lets delayed messages arrive within their own row, so they are not counted in the next one.
    Run(0.2f);
    std::vector<std::string> got;
    // `rfind` with position 0 is a prefix test: entries starting with "story" are left out of the
    // comparison.
    for (const std::string& e : rec.log)
      if (e.rfind("story", 0) != 0) got.push_back(e);
    EXPECT_EQ(got, r.expected) << static_cast<int>(r.type) << " win " << r.win;
    EXPECT_EQ(fightEnds, r.fightEndEvents) << static_cast<int>(r.type);
  }
}

TEST_F(FightEndTable, AWinTheServerRefusesLeavesTheFightAsLost) {
  // Won here, refused there with an error frame: the drops never come, and the
  // player leaves through the lose popup rather than stay on the fight.
  struct Row {
    const char* name;
    bool win;
    bool dropsCame;
    bool nextFight;
    int losePopups;
  } rows[] = {
      {"a refused win", true, false, false, 1},
      {"a win whose drops came", true, true, false, 0},
      {"a win followed by another fight", true, false, true, 0},
      {"a loss opens its popup once", false, false, false, 1},
  };
  for (const Row& r : rows) {
    rec.log.clear();
    FightData& data = FightData::Instance();
    // A null bundle will do, because the `Normal` branch never reads the start values.
    data.SetFightData(nullptr, 55, FightData::BattleType::Normal, false);
    data.FightEnd(r.win, nullptr, 0, 0);
    // The drops or the next fight come before the error, and each must disarm the watch. In the
    // last row the watch was never armed, so the one popup is the one `FightEnd` opened.
    if (r.dropsCame) data.PassResultArrived();
    if (r.nextFight) MsgManager::Instance().SendMsg(MsgID::FIGHT_START, std::make_shared<Bundle>());
    MsgManager::Instance().SendMsg(MsgID::ON_SERVER_ERROR, std::make_shared<Bundle>());
    // Only the answer to that result counts: a later error opens nothing more.
    MsgManager::Instance().SendMsg(MsgID::ON_SERVER_ERROR, std::make_shared<Bundle>());
    // No `Run` is needed: a message sent without a delay reaches its handlers during the call.
    EXPECT_EQ(rec.Count("open panels/BattleLosePopup now"), r.losePopups) << r.name;
  }
}

TEST_F(FightEndTable, ALostCampaignFightRaisesBothGuideTriggersInLaterFrames) {
  std::vector<std::pair<int, int>> seen;
  // A trigger that came without its bundle would be recorded as -1 and fail the comparison with
  // 1203.
  FuncMsgHandler guide([&seen](int id, const BundlePtr& b) { seen.emplace_back(id, b ? b->getValue<int>("battleId") : -1); });
  MsgManager::Instance().AddMsgHandler(45, &guide);
  MsgManager::Instance().AddMsgHandler(34, &guide);
  FightData::Instance().SetFightData(nullptr, 1203, FightData::BattleType::Normal, false);
  FightData::Instance().FightEnd(false, nullptr, 0, 0);
  // Nothing may arrive during `FightEnd` itself; after some frames both triggers are there, 45
  // before 34.
  EXPECT_TRUE(seen.empty());
  Run(0.1f);
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{45, 1203}, {34, 1203}}));
}

TEST_F(FightEndTable, TheGuildBossWinScreenSaysWhetherTheBossFell) {
  // Keeps the bundle itself, as the log only notes that there was one.
  struct Hook : battle_view_test::Recorder {
    BundlePtr shown;
    void OpenPanel(const std::string&, BundlePtr b, float) override { shown = b; }
  } hook;
  // The cast selects the `Set` overload for the end actions.
  BattleServices::Set(static_cast<IFightEndActions*>(&hook));
  for (bool killed : {true, false}) {
    FightData::Instance().SetFightData(StartBundle(FightData::BattleType::GuildBoss, killed), 1, FightData::BattleType::GuildBoss, false);
    // The outcome is a win in both passes, so "isKilledBoss" can only follow the boss's hit
    // points.
    FightData::Instance().FightEnd(true, nullptr, 0, 0);
    ASSERT_NE(hook.shown, nullptr);
    EXPECT_EQ(hook.shown->getValue<bool>("isKilledBoss"), killed);
    EXPECT_EQ(hook.shown->getValue<int64_t>("BossDamage"), 1234);
    EXPECT_TRUE(hook.shown->getValue<bool>("isGuildBoss"));
    auto drop = hook.shown->getValue<std::shared_ptr<module_battle::PBMsgPassBattleDrop>>("drop");
    ASSERT_TRUE(drop) << "the win popup reads a stage's drop record";
    // The single prop put into the reply's drop has to come out of the drop list built for the
    // popup.
    EXPECT_EQ(drop->battle_drop().drop_list().props_list_size(), 1);
  }
}

// An empty list and a null pointer take the same way out: an error is logged, and no request or
// panel follows.
TEST_F(FightEndTable, TrialFightsWithoutEndReportsSendNothing) {
  for (FightData::BattleType type : {FightData::BattleType::Military, FightData::BattleType::WhereGo}) {
    rec.log.clear();
    module_fight::PBFightEndReportList empty;
    FightData::Instance().SetFightData(nullptr, 1, type, false);
    FightData::Instance().FightEnd(true, &empty, 0, 0);
    FightData::Instance().FightEnd(true, nullptr, 0, 0);
    EXPECT_TRUE(rec.log.empty());
  }
}

TEST_F(FightEndTable, TheStartValuesAreKeptAndForgotten) {
  auto b = std::make_shared<Bundle>();
  b->setValue("audioId", 205);
  FightData& data = FightData::Instance();
  data.SetFightData(b, 12, FightData::BattleType::Arena, true);
  EXPECT_EQ(data.mAudioId, 205);
  EXPECT_EQ(data.battleId, 12);
  EXPECT_TRUE(data.isBattleReplay);
  // A second start without a bundle must fall back to audio 101 and not keep the 205 of the fight
  // before.
  data.SetFightData(nullptr, 13, FightData::BattleType::Normal, false);
  EXPECT_EQ(data.mAudioId, 101);
  data.ClearCurrentData();
  EXPECT_EQ(data.battleId, -1);
  EXPECT_EQ(data.decId, -1);
  EXPECT_EQ(data.fightData, nullptr);
  EXPECT_EQ(data.fightType, FightData::BattleType::Normal);  // the type is kept
}

}  // namespace
