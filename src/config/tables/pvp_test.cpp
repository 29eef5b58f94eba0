/*
 * Checks when each PVP wrapper reads its table and what it returns when rows or whole tables are
 * absent. Each test adds its rows first, then opens the one wrapper it needs. Log and read counts
 * tell a load that happens once from a check that is repeated on each call.
 */
#include "config/tables/pvp.h"

#include "config/config_test_support.h"

namespace {

class PvpTest : public WrapperTest {};

TEST_F(PvpTest, HallEntriesInTableOrderReadOnce) {
  AddRows(ConfigFile::pvp_config, R"(
    row { PvpType: 2 PvpName: "Plunder" PvpTip: "Steal" PvpCount: "3/5" PvpMaxNum: 5 PvpBackground: "bg2" IsOpen: 1 }
    row { PvpType: 1 PvpName: "Arena" }
    row { PvpType: 4 PvpName: "Quiz" }
  )");
  Open({"PvpConfig"});
  auto& pvp = Proto<PvpConfig>();
  std::vector<const config::pvp_config*> first = pvp.getAllPvpConfig();
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first[0]->pvpname(), "Plunder");
  EXPECT_EQ(first[0]->pvpcount(), "3/5");
  EXPECT_EQ(first[0]->isopen(), 1);
  EXPECT_EQ(first[1]->pvpname(), "Arena");
  EXPECT_EQ(first[2]->pvpname(), "Quiz");
  // The vectors hold pointers, so equality means the same row objects are returned, not just equal
  // rows.
  EXPECT_EQ(pvp.getAllPvpConfig(), first);
  EXPECT_EQ(pvp.getPvpConfig(PvpType::Arena), first[1]);
  EXPECT_FALSE(pvp.getPvpConfig(PvpType::Military));
  // Four getter calls of both kinds share one read of the table.
  EXPECT_EQ(wholeReads(ConfigFile::pvp_config), 1);
}

TEST_F(PvpTest, WithoutTheHallTableThereAreNoEntries) {
  Open({"PvpConfig"});
  EXPECT_TRUE(Proto<PvpConfig>().getAllPvpConfig().empty());
  EXPECT_TRUE(Proto<PvpConfig>().getAllPvpConfig().empty());
  // Two calls give one warning: the failed read is not tried again.
  EXPECT_EQ(warningsLogged("DBProtoManager can not find the ConfigFile : pvp_config"), 1);
}

TEST_F(PvpTest, ArenaAwardsAreAllReturned) {
  std::string rows;
  // Twelve ranks go well past the five in the getter's name, to show that the list is not cut.
  for (int rank = 1; rank <= 12; ++rank)
    rows += "row { ArenaRank: " + std::to_string(rank) + " AwardDescription: \"rank " + std::to_string(rank) + "\" }\n";
  AddRows(ConfigFile::arena_award_config, rows);
  Open({"ArenaAwardConfig"});
  const auto* awards = Proto<ArenaAwardConfig>().GetArenaTop5Awards();
  ASSERT_TRUE(awards);
  ASSERT_EQ(awards->size(), 12u);
  EXPECT_EQ((*awards)[11].arenaRank, 12);
  EXPECT_EQ((*awards)[0].awardDecription, "rank 1");
  EXPECT_EQ(errorsLogged("arena_award_config error."), 0);
}

TEST_F(PvpTest, NoArenaAwardsIsAnErrorEachTime) {
  Open({"ArenaAwardConfig"});
  EXPECT_FALSE(Proto<ArenaAwardConfig>().GetArenaTop5Awards());
  EXPECT_FALSE(Proto<ArenaAwardConfig>().GetArenaTop5Awards());
  // Unlike the hall table's single warning, this error comes once per call, so two calls give two.
  EXPECT_EQ(errorsLogged("arena_award_config error."), 2);
}

TEST_F(PvpTest, QuizAnswersKeepTheirColumn) {
  // Question 1 leaves out Answer2, which makes a gap in the columns; question 2 has no answers at
  // all and must still be found.
  AddRows(ConfigFile::imperialexam_config, R"(
    row { QuestionId: 1 AnswerTime: 15 QuestionContent: "Q1" Answer1: "a" Answer3: "c" Answer4: "d" }
    row { QuestionId: 2 QuestionContent: "Q2" }
  )");
  Open({"ImperialexamConfig"});
  auto& quiz = Proto<ImperialexamConfig>();
  const ImperialexamConfigData* one = quiz.getImperialexamConfigData(1);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->AnswerTime, 15);
  EXPECT_EQ(one->QuestionContent, "Q1");
  ASSERT_EQ(one->AnswerList.size(), 3u);
  EXPECT_EQ(one->AnswerList[0].index, 1);
  EXPECT_EQ(one->AnswerList[1].index, 3);
  EXPECT_EQ(one->AnswerList[1].answer, "c");
  EXPECT_EQ(one->AnswerList[2].index, 4);
  ASSERT_TRUE(quiz.getImperialexamConfigData(2));
  EXPECT_TRUE(quiz.getImperialexamConfigData(2)->AnswerList.empty());
  EXPECT_EQ(quiz.getImperialexamConfigData(1), one);
  EXPECT_FALSE(quiz.getImperialexamConfigData(3));
  EXPECT_FALSE(quiz.getImperialexamConfigData(3));
  // Questions 1 and 2 cost one lookup each however often they are asked for, and the two misses of
  // question 3 cost one each.
  EXPECT_EQ(lookups(ConfigFile::imperialexam_config), 4);
}

}  // namespace
