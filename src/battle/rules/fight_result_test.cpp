/*
 * Checks the digest of played fights and the bookkeeping behind it. The Digest tests play whole
 * fights through the manager with constant dice, so the loop in which each wave ends is known
 * beforehand, and then compare the digest text, the key and the message fields. The last two tests
 * drive CFightVerify and CFightResult directly, without a fight.
 */
#include "battle/rules/fight_result.h"

#include <gtest/gtest.h>

#include "battle/test_support/battle_fixture.h"
#include "battle/test_support/template_lines.h"

namespace {

using namespace battle_test::tpl;
using battle_test::ReportBuilder;
using battle_test::ScriptedDice;

class Digest : public battle_test::BattleFixture {
 protected:
  // The prefix and the role id source are static, so they outlive a test; TearDown takes them back
  // to keep one test's values out of the next.
  void SetUp() override {
    BattleFixture::SetUp();
    CFightVerify::SetDigestPrefix("TST");
    CFightVerify::SetRoleIdSource([] { return int64_t{4200001}; });
  }
  void TearDown() override {
    CFightVerify::SetDigestPrefix(std::nullopt);
    CFightVerify::SetRoleIdSource({});
    BattleFixture::TearDown();
  }
  // Source hero 1 (acting first) kills the hero of wave i in loop waves[i]; a wave
  // with 0 is lost at the loop limit.
  void PlayWaves(const std::vector<int>& waves, int verifyType = 1, int loopMax = 30) {
    LoadTemplates({Skill(20001, {Entry("skill_target_des_one", {Act("common_damage", {{"coeff", 10000}})}, 0)}),
                   Skill(20009, {})});
    ReportBuilder report;
    report.Src(5000, 1).Hero(0, 1).Common(20001, 10000, 20001).Army(1000000);
    for (size_t i = 0; i < waves.size(); ++i) {
      // 200 damage per loop: an army of 200 x (n - 1) + 1 falls in loop n.
      const int army = waves[i] > 0 ? 200 * (waves[i] - 1) + 1 : 1000000;
      // The second number given to Dec, 1001 for the first wave and 1002 for the second, is the
      // one that comes back in the digest's target list.
      report.Dec(4000, 1001 + static_cast<int>(i)).Hero(0, 2 + static_cast<int>(i)).Common(20009, 10000, 20009).Army(army);
      report.Wave(0, static_cast<int>(i));
    }
    report.LoopMax(loopMax).Verify(verifyType, 20240102, 77);
    StartFight(report.Build(), std::make_shared<ScriptedDice>(ScriptedDice::Constant(0)));
    for (size_t w = 0; w < waves.size(); ++w) {
      // Waves after the first have to be set up here before they can be stepped.
      if (w > 0) {
        module_fight::PBClientSquareAll squares;
        int a = 0, b = 0;
        ASSERT_EQ(manager().InitFight(squares, a, b), 0);
      }
      Ret r = Ret::Success;
      // Success and Repeated mean the wave goes on; any other result ends it. The guard stops
      // after 200 steps, so a wave that never ends cannot hang the test.
      for (int guard = 0; guard < 200 && (r == Ret::Success || r == Ret::Repeated); ++guard) r = Step();
      // A lost wave ends the fight, so the waves behind it are not played.
      if (r == Ret::Lose) break;
    }
  }
};

TEST_F(Digest, TwoWonWavesGiveTheSummedLoopsAndTheTargetList) {
  // The armies are 200 x 5 + 1 = 1001 and 200 x 3 + 1 = 601, which fall in loops 6 and 4, so the
  // digest carries the sum 10.
  PlayWaves({6, 4});
  const CFightVerify& verify = manager().FightVerify();
  EXPECT_EQ(verify.Loop(), 10);
  EXPECT_EQ(verify.TargetList2String(), "1001:1002:");
  EXPECT_EQ(verify.MakeFightVerifyText(fight()), "TST;4200001;20240102;1001:1002:;true;10;77");
  module_fight::PBFightVerify pb;
  manager().GetFightVerifyPB(pb);
  // md5 of "TST;4200001;20240102;1001:1002:;true;10;77", computed outside the client.
  EXPECT_EQ(pb.key(), "76975A7D22DA86C60DFAAF91BE7E0B33");
  EXPECT_EQ(pb.key().size(), 32u);
  EXPECT_EQ(pb.index(), 10);
  EXPECT_EQ(pb.fight_result(), 1);
  // Sent twice without a new fight: the same key.
  module_fight::PBFightVerify again;
  manager().GetFightVerifyPB(again);
  EXPECT_EQ(again.key(), pb.key());
}

TEST_F(Digest, LostLastWaveSaysFalse) {
  // The first army is 801 and falls in loop 5, within the limit of 6. The second, of 1000000,
  // outlasts the limit, yet its target and its loops are recorded like those of a won wave.
  PlayWaves({5, 0}, 1, 6);
  const CFightVerify& verify = manager().FightVerify();
  EXPECT_EQ(verify.Loop(), 11);  // 5, then lost at the first step of loop 6
  EXPECT_EQ(verify.MakeFightVerifyText(fight()), "TST;4200001;20240102;1001:1002:;false;11;77");
  module_fight::PBFightVerify pb;
  manager().GetFightVerifyPB(pb);
  EXPECT_EQ(pb.fight_result(), 0);
}

TEST_F(Digest, Md5OfAKnownText) {
  EXPECT_EQ(CFightVerify::Md5Hex(""), "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_EQ(CFightVerify::Md5Hex("TST;42;123;1001:1002:;true;10;77"), "2A678EB068A06C5E7D201716155B0426");
  EXPECT_EQ(CFightVerify::Md5Hex("The quick brown fox jumps over the lazy dog"), "9E107D9D372BB6826BD81D3542A419D6");
}

TEST_F(Digest, OnlyVerifyTypeOneGetsADigest) {
  // Type 2 leaves the key empty, while the loop sum and the outcome are still reported.
  PlayWaves({3}, 2);
  module_fight::PBFightVerify pb;
  manager().GetFightVerifyPB(pb);
  EXPECT_EQ(pb.key(), "");
  EXPECT_EQ(pb.index(), 3);
  EXPECT_EQ(pb.fight_result(), 1);
}

TEST_F(Digest, NoPrefixNoDigest) {
  // Undoes what SetUp did. The fight itself plays normally without a prefix; just the making of
  // the digest fails and logs.
  CFightVerify::SetDigestPrefix(std::nullopt);
  PlayWaves({3});
  module_fight::PBFightVerify pb;
  manager().GetFightVerifyPB(pb);
  EXPECT_EQ(pb.key(), "");
  EXPECT_TRUE(Logged("no digest prefix"));
}

TEST(FightVerify, LoopsBelowOneAreNotRecorded) {
  CFightVerify verify;
  EXPECT_EQ(verify.TargetList2String(), "");
  // A loop count of 0 drops the target as well, so 1001 is missing from the list and the next call
  // returns 1. Target ids are not checked: -5 is kept.
  EXPECT_EQ(verify.AddFightLoop(1001, 0), 0);
  EXPECT_EQ(verify.AddFightLoop(1002, 3), 1);
  EXPECT_EQ(verify.AddFightLoop(-5, 2), 2);
  EXPECT_EQ(verify.Loop(), 5);
  EXPECT_EQ(verify.TargetList2String(), "1002:-5:");
}

TEST(FightResultTotals, HurtOfEachSideAndLargeTotals) {
  CFightResult result;
  result.SetSrcNum(6);
  // With SrcNum 6, hero 7 is on the other side, so its hurt counts as damage dealt. Effect id 3 is
  // the hurt.
  result.SetResult(7, 3, 500);
  result.AddReport(3, 7, 3, 200);
  result.SetResult(7, 5, 900);  // not a hurt
  EXPECT_EQ(result.SrcKillDamage(), 500);
  EXPECT_EQ(result.SrcGetDamage(), 200);
  // Three times 2000000000 plus the earlier 500 exceeds 32 bits, which shows that the total is
  // kept in 64.
  for (int i = 0; i < 3; ++i) result.SetResult(9, 3, 2000000000);
  EXPECT_EQ(result.SrcKillDamage(), 6000000500LL);
}

}  // namespace
