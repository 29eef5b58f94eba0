// The guild's two counted activities: the building donations (two kinds, the
// count of builds left) and the study with the master's silver to collect.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guild/activities/guild_info_popups.h"
#include "guild/guild_prefabs.h"
#include "guild/module_guild.pb.h"
#include "social/social_test_support.h"
#include "widgets/controls/button_common.h"

namespace {

// Each test plays the server: it feeds a text-form message in through Receive, runs a few frames,
// opens the popup, then checks its labels and the ids the client sent back.
class GuildActivityTest : public socialtest::Scene {
 protected:
  GuildActivityTest() {
    // The expected label strings below are built from these templates, so changing one breaks
    // them: with 2 and 3, "{0} of {1} left" reads "2 of 3 left".
    Texts("Common_Num1OfNum2_C={0} of {1} left\nCommon_Num1OfNum2={0} of {1}\nGuild_Build_Contribution=+{0} merit\n"
          "Guild_Study_Role_Exp=Learnt {0}\nGuild_Study_Gain_Silver=Collected {0}\nGuild_Member_Build=Building\n");
    GuildPrefabs::Register();
  }
  // The body of the last frame the client sent with that id.
  template <class Msg>
  Msg LastSent(uint16_t id) {
    // Each matching frame is parsed over the one before, so the last one wins. If none matches,
    // the message comes back with its defaults, so check SentIds first to know that something was
    // sent.
    Msg msg;
    NetManager::Instance().Update(0);
    for (const auto& f : world.peer->frames())
      if (f.id == id) msg.ParseFromString(f.body);
    return msg;
  }
  GuildBuildPopup* OpenBuild(const std::string& text) {
    // The data arrives before the popup is opened, so the popup is tested on filling itself from
    // what was already received.
    Receive(14096, text);
    Frames(3);
    return Open<GuildBuildPopup>(GuildBuildPopup::kPath);
  }
  GuildStudyPopup* OpenStudy(const std::string& text) {
    Receive(14090, text);
    Frames(3);
    return Open<GuildStudyPopup>(GuildStudyPopup::kPath);
  }
};

// Kind 2 is listed before kind 1 on purpose: a popup that placed its entries by kind instead of by
// list order would fail. One build of three is done, which leaves 2.
const char* kTwoKinds =
    "build_list { build_list { build_type: 2 need_money: 100 role_get_contribution: 30 } "
    "build_list { build_type: 1 need_money: 5000 role_get_contribution: 10 } } cur_build_num: 1 total_build_num: 3";

TEST_F(GuildActivityTest, TheBuildEntriesFollowTheListOrderAndEachSendsItsOwnKind) {
  GuildBuildPopup* popup = OpenBuild(kTwoKinds);
  ASSERT_NE(popup, nullptr);
  // The first entry sits left whatever its kind says.
  ASSERT_NE(popup->m_silverItem, nullptr);
  EXPECT_EQ(popup->m_silverItem->BuildType(), 2);
  EXPECT_EQ(popup->m_silverItem->m_labelCost->text(), "100");
  EXPECT_EQ(popup->m_silverItem->m_labelGain->text(), "+30 merit");
  EXPECT_EQ(popup->m_goldItem->BuildType(), 1);
  EXPECT_EQ(popup->m_goldItem->m_labelCost->text(), "5000");
  EXPECT_EQ(popup->m_labelBuildNum->text(), "2 of 3 left");
  // Reading the ids also empties the list, so this call drops whatever opening the popup sent and
  // the next one sees the tap alone.
  SentIds();
  ASSERT_TRUE(uikit::UITestDriver::Tap(popup->m_goldItem->m_btnBuild.get()));
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{14097});
  // Both entries send the same id, so only the body tells which kind was asked for.
  EXPECT_EQ(LastSent<module_guild::PBMsgGuildBuildReq>(14097).build_type(), 1);
  // The reply counts the builds done; used up, the entries stay tappable and the server decides.
  Receive(14098, "cur_guild_num: 3");
  Frames(2);
  // The reply carries only the new count of builds done; the total of 3 is kept from the first
  // message, giving 3 - 3 = 0.
  EXPECT_EQ(popup->m_labelBuildNum->text(), "0 of 3 left");
  ASSERT_TRUE(uikit::UITestDriver::Tap(popup->m_silverItem->m_btnBuild.get()));
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{14097});
  EXPECT_EQ(LastSent<module_guild::PBMsgGuildBuildReq>(14097).build_type(), 2);
}

TEST_F(GuildActivityTest, ABuildListWithoutExactlyTwoKindsShowsOnlyTheFrame) {
  // None, one and three kinds: both sides of the required two, and the missing list.
  for (const char* text : {"cur_build_num: 0 total_build_num: 3",
                           "build_list { build_list { build_type: 1 need_money: 10 } } total_build_num: 3",
                           "build_list { build_list { build_type: 1 } build_list { build_type: 2 } build_list { "
                           "build_type: 1 } } total_build_num: 3"}) {
    SCOPED_TRACE(text);
    // Cleared on each pass, so that exactly one error is counted per case.
    log.Clear();
    GuildBuildPopup* popup = OpenBuild(text);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(errorsLogged("Holy Shit."), 1);
    // -1 marks an entry that was never filled. The count label stays empty too, although the
    // message has a total of 3.
    EXPECT_EQ(popup->m_silverItem->BuildType(), -1);
    EXPECT_EQ(popup->m_labelBuildNum->text(), "");
    SentIds();
    // The result of the tap is ignored: whether or not it lands on the button, nothing may be
    // sent.
    uikit::UITestDriver::Tap(popup->m_silverItem->m_btnBuild.get());
    EXPECT_TRUE(SentIds().empty());
    // Closed before the next pass, which opens the popup again with its own data.
    popup->onBackKey();
    Frames(2);
  }
}

TEST_F(GuildActivityTest, TheStudyCountsDownAndIsDisabledOnceUsedUp) {
  GuildStudyPopup* popup = OpenStudy("total_study_num: 2 cur_study_num: 1 master_get_silver: 0 student_get_role_exp: 80");
  ASSERT_NE(popup, nullptr);
  // The label shows what is left, not what is done: 2 - 1 = 1 here, and 2 - 2 = 0 after the reply
  // below.
  EXPECT_EQ(popup->m_remainTimes->text(), "1 of 2");
  EXPECT_EQ(popup->m_expAward->text(), "80");
  EXPECT_FALSE(popup->m_btnGain->activeSelf()) << "no silver owed";
  auto* study = popup->m_btnStudy->GetComponent<ButtonCommon>();
  ASSERT_NE(study, nullptr);
  EXPECT_TRUE(study->isEnabled());
  SentIds();
  popup->OnClickStudy();
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{14091});
  Receive(14092, "student_get_role_exp: 80 cur_study_num: 2");
  Frames(2);
  EXPECT_EQ(popup->m_remainTimes->text(), "0 of 2");
  EXPECT_FALSE(study->isEnabled());
  EXPECT_EQ(LastToast(), "Learnt 80");
}

TEST_F(GuildActivityTest, AStudyWithoutExperienceSendsNothingThoughEnabled) {
  GuildStudyPopup* popup = OpenStudy("total_study_num: 2 cur_study_num: 0 master_get_silver: 0 student_get_role_exp: 0");
  ASSERT_NE(popup, nullptr);
  // The button follows the remaining count alone, here 2 of 2, so the check for zero experience
  // has to sit in the click handler.
  EXPECT_TRUE(popup->m_btnStudy->GetComponent<ButtonCommon>()->isEnabled());
  SentIds();
  popup->OnClickStudy();
  // Called directly because the collect button is hidden when no silver is owed; the handler must
  // refuse by itself.
  popup->OnClickGain();
  EXPECT_TRUE(SentIds().empty());
}

TEST_F(GuildActivityTest, CollectingMoreThanOwedLeavesNothingOwedAndSaysSo) {
  GuildStudyPopup* popup = OpenStudy("total_study_num: 2 cur_study_num: 0 master_get_silver: 300 student_get_role_exp: 10");
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->m_btnGain->activeSelf());
  EXPECT_EQ(popup->m_goldReceive->text(), "300");
  SentIds();
  ASSERT_TRUE(uikit::UITestDriver::Tap(popup->m_btnGain.get()));
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{14093});
  // 300 owed less 500 collected gives the -200 in the logged error. What is owed is then held at
  // 0, while the toast still reports the full 500 received.
  Receive(14094, "get_silver: 500");
  Frames(2);
  EXPECT_EQ(popup->study()->master_get_silver(), 0);
  EXPECT_EQ(popup->m_goldReceive->text(), "0");
  EXPECT_FALSE(popup->m_btnGain->activeSelf());
  EXPECT_EQ(errorsLogged("PBMsgGetStudyAwardRes.master_get_silver : -200"), 1);
  EXPECT_EQ(LastToast(), "Collected 500");
}

}  // namespace

namespace {

// Each popup lies on a paper of its own: nothing of the guild screen shows through its text.
TEST_F(GuildActivityTest, ThePopupsLieOnAPaperOfTheirOwn) {
  GuildBuildPopup* build = OpenBuild(kTwoKinds);
  ASSERT_NE(build, nullptr);
  engine::Transform* paper = build->transform()->Find("Center/Backdrop");
  ASSERT_NE(paper, nullptr);
  auto* ground = paper->gameObject()->GetComponent<uikit::UITexture>();
  ASSERT_NE(ground, nullptr);
  // Full alpha is what keeps the screen behind from showing through.
  EXPECT_EQ(ground->color().a, 1.0f);
  EXPECT_GE(ground->width(), 520);
  GuildStudyPopup* study = OpenStudy("total_study_num: 2 cur_study_num: 1");
  ASSERT_NE(study, nullptr);
  // Here the paper hangs directly under the popup's root, not under Center as in the build popup.
  EXPECT_NE(study->transform()->Find("Backdrop"), nullptr);
}

}  // namespace
