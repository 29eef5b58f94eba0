/*
 * Opens the popup over made-up hero collections and checks which heroes it lists, in what order
 * and at what height, and what a tap sends. The fixture opens the popup with a team kind and
 * position, and Rows reduces its list to pack positions so that a whole order fits in one
 * comparison. Requests are read from the frames the fake peer received, and the server's answer is
 * imitated by sending the team update message by hand.
 */
#include "hero/partner_change_popup.h"

#include <gtest/gtest.h>

#include "guide/tutorial/guide_keys.h"
#include "hero/partner_test_support.h"
#include "uikit/ui_test_driver.h"
#include "widgets/controls/frame_tpl.h"

namespace {

class PartnerChangeTest : public partnertest::Scene {
 protected:
  PartnerChangeTest() { OpenPartnerTables(); }
  // state is 1 for the battle team, 2 for the support team and 0 for neither. The frames run
  // before the lookup let the popup open and fill its list.
  PartnerChangePopup* OpenChange(int state, int teamIndex) {
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("hero", state);
    bundle->setValue("teamIndex", teamIndex);
    pm().ShowPopup(PartnerChangePopup::kPath, bundle);
    Frames(3);
    return Open<PartnerChangePopup>(PartnerChangePopup::kPath);
  }
  static std::vector<int> Rows(PartnerChangePopup* p) {
    std::vector<int> out;
    for (const auto& row : p->items()) out.push_back(row->HeroPos());
    return out;
  }
};

TEST_F(PartnerChangeTest, AFullTeamLeavesNothingToChoose) {
  // The first list fills the battle team and the second the support team, so all six heroes are
  // placed and none is left to offer.
  Collection({1, 2, 3, 4, 5}, {6});
  PartnerChangePopup* p = OpenChange(1, 2);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->items().empty());
}

TEST_F(PartnerChangeTest, WithNothingToChooseTheCloseButtonStillCloses) {
  Collection({1, 2, 3, 4, 5}, {6});
  PartnerChangePopup* p = OpenChange(1, 2);
  ASSERT_NE(p, nullptr);
  auto* frame = p->gameObject()->GetComponentInChildren<RectFrame>();
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(frame->m_btnClose, nullptr);
  EXPECT_TRUE(uikit::UITestDriver::Tap(frame->m_btnClose.get())) << "the list must not cover it";
  Frames(3);
  EXPECT_FALSE(IsOpen(PartnerChangePopup::kPath));
}

TEST_F(PartnerChangeTest, AGappedTeamListsTheOthersBestFirst) {
  // In neither team: Lin (aptitude 10, level 20), Gao (12), Lan (10, level 9) and the role's own hero.
  Collection({0, 2, 0, 4}, {});
  // A 0 in the team list is an empty position, so heroes 1, 3, 5 and 6 remain.
  PartnerChangePopup* p = OpenChange(1, 0);
  ASSERT_NE(p, nullptr);
  // The role's own hero, at position 1, leads; then aptitude 12 beats 10, and of the two tens
  // level 20 beats level 9.
  EXPECT_EQ(Rows(p), (std::vector<int>{1, 5, 3, 6}));
  for (size_t i = 0; i < p->items().size(); ++i)
    EXPECT_FLOAT_EQ(p->items()[i]->transform()->localPosition().y, -150.0f * static_cast<float>(i)) << i;
  EXPECT_EQ(p->items()[0]->m_nameLabel->text(), "Wen");
  EXPECT_EQ(p->items()[3]->m_nameLabel->text(), "Lan+2");  // an evolved hero, no text key
  EXPECT_EQ(p->items()[1]->m_atkTypeLabel->text(), "Magic");
  EXPECT_EQ(p->items()[2]->m_levelLabel->text(), "20");
  // Button keys count from 1 while items() counts from 0.
  EXPECT_EQ(ButtonBase::GetBtn("partnerchange_1"), p->items()[0]->gameObject());
}

TEST_F(PartnerChangeTest, ATapAsksForThePositionAndTheTeamUpdateCloses) {
  struct Case {
    const char* name;
    int state;
    int teamIndex;
    size_t team, support;
    int errors;
  };
  // Each of the last two cases expects one logged error and no request; the two error texts are
  // counted together, so a case does not tell which one was logged.
  const Case cases[] = {
      {"the battle team", 1, 3, 1, 0, 0},
      {"the support team", 2, 1, 0, 1, 0},
      {"no position given", 1, -1, 1, 0, 1},
      {"neither team", 0, 2, 0, 0, 1},
  };
  for (const Case& c : cases) {
    Collection({1, 2}, {});
    PartnerChangePopup* p = OpenChange(c.state, c.teamIndex);
    ASSERT_NE(p, nullptr) << c.name;
    ASSERT_FALSE(p->items().empty()) << c.name;
    ForgetSent();
    // Frames and error counts pile up over the cases, so each case compares against what was there
    // before its tap.
    const size_t before = world.peer->frames().size();
    const int logged = errorsLogged("Holy shit.") + errorsLogged("Only can set hero to team or support team.");
    p->OnClickItem(p->items()[0].get());
    // Runs the network layer once so that the tap's request is among the peer's frames read below.
    NetManager::Instance().Update(0);
    std::vector<module_hero::PBMsgSetHeroTeamReq> team;
    std::vector<module_hero::PBMsgSetSupportTeamReq> support;
    const auto frames = world.peer->frames();
    for (size_t i = before; i < frames.size(); ++i) {
      if (frames[i].id == module_hero::ID_SET_HERO_TEAM_REQ) team.emplace_back().ParseFromString(frames[i].body);
      if (frames[i].id == module_hero::ID_SET_SUPPORT_TEAM_REQ) support.emplace_back().ParseFromString(frames[i].body);
    }
    EXPECT_EQ(team.size(), c.team) << c.name;
    EXPECT_EQ(support.size(), c.support) << c.name;
    if (!team.empty()) {
      EXPECT_EQ(team[0].pack_pos(), p->items()[0]->HeroPos()) << c.name;
      EXPECT_EQ(team[0].team_pos(), c.teamIndex) << c.name;
    }
    if (!support.empty()) {
      EXPECT_EQ(support[0].support_pos(), c.teamIndex) << c.name;
    }
    EXPECT_EQ(errorsLogged("Holy shit.") + errorsLogged("Only can set hero to team or support team.") - logged, c.errors)
        << c.name;
    // Sent in the failing cases too: the popup closes on the update itself, whether or not its own
    // request went out.
    MsgManager::Instance().SendMsg(c.state == 2 ? MsgID::UPDATE_HERO_SUPPORTTEAM : MsgID::UPDATE_HERO_TEAM);
    Frames(2);
    EXPECT_FALSE(IsOpen(PartnerChangePopup::kPath)) << c.name;
  }
}

}  // namespace
