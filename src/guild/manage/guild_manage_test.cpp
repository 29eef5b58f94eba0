// The guild's management screens: the overview's heads, the member page's
// buttons and quit texts, the manage buttons a role may use, the apply limit's
// request and the palace titles.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/msg_id.h"
#include "guild/manage/guild_applicant_manage_popup.h"
#include "guild/manage/guild_manage_popups.h"
#include "guild/hall/guild_member_page.h"
#include "guild/hall/guild_overview_page.h"
#include "guild/hall/guild_panel.h"
#include "guild/guild_prefabs.h"
#include "net/net_test_support.h"
#include "player/model/player_data.h"
#include "social/social_test_support.h"
#include "world/scene_manager.h"

namespace {

// Builds one member entry in protobuf text format, so the field names must match the message
// definition letter for letter, "memeber_list" included. The name goes between quotes without
// escaping, so it must not contain a quote or a backslash. Entries are joined with spaces to make
// a longer list.
std::string ManagedMember(int id, int position, const std::string& name, int title = 0) {
  return "memeber_list { guild_position: " + std::to_string(position) + " guild_title: " + std::to_string(title) +
         " role_display { role_id: " + std::to_string(id) + " role_name: \"" + name + "\" face_id: 101 } }";
}

// Shared setup for the tests below: a small hero and guild configuration, the texts they compare
// against, and a player with role id 1 whose guild position each test picks.
class GuildManageTest : public socialtest::Scene {
 protected:
  GuildManageTest() {
    // HeroId 101 is the face_id that ManagedMember gives to its members.
    AddRows(ConfigFile::hero_config, "row { HeroId: 101 HeroName: \"Li\" ResId: 501 Color: 4 }\n");
    // The limit of 20 at level 1 is the second number in the "3/20" and "4/20" counts checked
    // further down.
    AddRows(ConfigFile::guild_config, "row { GuildLevel: 1 GuildExp: 0 MemberLimit: 20 }\n");
    WrapperTest::Open({"ItemConfig", "HeroConfig", "GuildConfig", "GovernmentClassConfig"});
    SceneManager::ResetForTests();
    // Entering the guild changes the scene, so the roots that exist now are marked to outlive that
    // change.
    for (const auto& root : engine::GameObject::SceneRoots()) engine::Object::DontDestroyOnLoad(root.get());
    Texts("Guild_Quit=Quit as manager?\nGuild_Quit_Common=Quit?\nGuild_Apply_Limit_Toast3=Unchanged\n"
          "Guild_Title_5=Consort\n");
    GuildPrefabs::Register();
    // A member with role id 1 is therefore the player's own entry in the lists below.
    PlayerData::Instance().roleId = 1;
  }
  // Scene state lives outside the fixture object, so it is reset here as well to keep one test's
  // scene from reaching the next.
  ~GuildManageTest() override { SceneManager::ResetForTests(); }

  // Sets the player's own position: 1 is the leader, 2 an elder, 3 a common member. The guild id
  // 31 is the one that Enter sends. Call it before Enter or Show, since the screens decide by
  // position which buttons to show.
  void Position(int pos) {
    module_core::PBRoleGuildBase base;
    base.set_guild_id(31);
    base.set_position(pos);
    PlayerData::Instance().guildBase = base;
  }
  // Plays the server's guild detail message and lets six frames pass so that the guild scene can
  // come up. Returns null when there is no current scene or it has no GuildPanel, so callers
  // assert on the result before using it.
  GuildPanel* Enter(const std::string& members) {
    Receive(14088, "guild_detail_info { brief_info { guild_id: 31 guild_level: 1 } member_list { " + members + " } }");
    Frames(6);
    engine::GameObject* scene = pm().curScene();
    return scene ? scene->GetComponent<GuildPanel>() : nullptr;
  }
  // Gives an empty string when no alert is open or its text node is not found, so a missing alert
  // shows up as a failed comparison.
  std::string AlertText() {
    engine::GameObject* alert = pm().curAlert();
    engine::Transform* t = alert ? alert->transform()->Find("offset/TextContent") : nullptr;
    return t ? t->GetComponent<uikit::UILabel>()->text() : "";
  }
  // Does nothing to the alert when none is open, but the two frames pass either way.
  void CloseAlert() {
    if (engine::GameObject* alert = pm().curAlert()) pm().CloseAlert(alert);
    Frames(2);
  }
};

// The leader comes fourth in the list sent and must still take the first head. The elders then
// follow in the order they were sent until the five heads are full, so E5 and E6 drop out, and the
// player, a common member, gets no head.
TEST_F(GuildManageTest, TheOverviewShowsTheLeaderFirstAndFourElders) {
  Position(3);
  GuildPanel* p = Enter(ManagedMember(2, 2, "E1") + " " + ManagedMember(3, 2, "E2") + " " + ManagedMember(4, 2, "E3") + " " +
                        ManagedMember(5, 1, "Boss") + " " + ManagedMember(6, 2, "E4") + " " + ManagedMember(7, 2, "E5") + " " +
                        ManagedMember(8, 2, "E6") + " " + ManagedMember(1, 3, "Me"));
  ASSERT_NE(p, nullptr);
  GuildOverviewPage* page = p->m_overviewPage.get();
  ASSERT_NE(page, nullptr);
  std::vector<std::string> names;
  for (int i = 0; i < GuildOverviewPage::MAX_MANAGER_COUNT; ++i) {
    ASSERT_NE(page->head(i), nullptr);
    names.push_back(page->head(i)->m_labelName->text());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Boss", "E1", "E2", "E3", "E4"}));
  EXPECT_FALSE(page->m_btnModify->activeSelf()) << "a common member may not edit the notice";
  // A common member's tap on a head opens nothing.
  page->ClickManagerHead(page->head(0));
  Frames(2);
  EXPECT_FALSE(IsOpen(GuildAppointPopup::kPath));
}

// The leader's tap on another's head opens the title popup for her: her title chosen, her name in
// the tip, and a confirm titles her. Her own head and an empty one open nothing.
TEST_F(GuildManageTest, TheLeaderTitlesAManagerFromHerHead) {
  Texts("Guild_SetTitle_Tip={0} titles {1}\nGuild_Title_7=Beauty\n");
  Position(1);
  GuildPanel* p = Enter(ManagedMember(1, 1, "Me") + " " + ManagedMember(2, 2, "Qin", 5) + " " + ManagedMember(3, 3, "Su"));
  ASSERT_NE(p, nullptr);
  GuildOverviewPage* page = p->m_overviewPage.get();
  ASSERT_NE(page, nullptr);
  // Head 0 is the player's own. Head 2 is empty: Su has position 3, so only the leader and Qin
  // fill heads.
  for (int nobody : {0, 2}) {
    SCOPED_TRACE(nobody);
    ASSERT_NE(page->head(nobody), nullptr);
    ASSERT_TRUE(uikit::UITestDriver::Tap(page->head(nobody)->gameObject()));
    Frames(2);
    EXPECT_FALSE(IsOpen(GuildAppointPopup::kPath));
  }
  ASSERT_EQ(page->head(1)->m_labelName->text(), "Qin");
  ASSERT_TRUE(uikit::UITestDriver::Tap(page->head(1)->gameObject()));
  Frames(3);
  auto* popup = Open<GuildAppointPopup>(GuildAppointPopup::kPath);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->buttons().size(), 22u);
  // The popup takes the choice from Qin's current title, the 5 given in the member list above.
  EXPECT_EQ(GuildAppointItem::SelectedTitle(), 5);
  EXPECT_NE(popup->m_tip->text().find("Qin"), std::string::npos) << popup->m_tip->text();
  for (const auto& button : popup->buttons())
    if (button->titleId() == 7) button->OnClickItem();
  // Reading the sent ids also clears them, so the next reading holds nothing but what the confirm
  // sends.
  SentIds();
  popup->OnClickConfirm();
  ASSERT_EQ(SentIds(), std::vector<uint16_t>{14125});
  module_guild::PBMsgSetGuildTitleReq req;
  // The confirm sent a single message, so the last frame the peer received is that request.
  ASSERT_TRUE(req.ParseFromString(world.peer->frames().back().body));
  EXPECT_EQ(req.role_id(), 2);
  EXPECT_EQ(req.guild_title(), 7);
}

// Runs the same page once for each position: leader and elder get the manage and apply buttons and
// the manager's quit text, a common member gets neither button and the plain text.
TEST_F(GuildManageTest, TheMemberPageButtonsAndQuitTextFollowThePosition) {
  struct Row {
    int position;
    bool managerButtons;
    const char* alert;
  };
  for (const Row& r : {Row{1, true, "Quit as manager?"}, Row{2, true, "Quit as manager?"}, Row{3, false, "Quit?"}}) {
    SCOPED_TRACE(r.position);
    Position(r.position);
    // Keeps exactly one leader in the guild: the other member is common when the player leads, and
    // the leader otherwise.
    GuildPanel* p = Enter(ManagedMember(1, r.position, "Me") + " " + ManagedMember(2, r.position == 1 ? 3 : 1, "Other"));
    ASSERT_NE(p, nullptr);
    p->ShowPage(true);
    Frames(1);
    GuildMemberPage* page = p->m_memberPage.get();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_btnManage->activeSelf(), r.managerButtons);
    EXPECT_EQ(page->m_btnApply->activeSelf(), r.managerButtons);
    EXPECT_EQ(page->items().size(), 2u);
    page->OnClickQuit();
    Frames(2);
    EXPECT_EQ(AlertText(), r.alert);
    // The alert has to go before the next round, or AlertText could read the text left from this
    // one.
    CloseAlert();
  }
}

// Checks the rule on who may manage whom. The leader manages everybody else, an elder everybody
// else but the leader, including fellow elders, and a common member nobody. A player's own row
// shows the quit button in place of the manage button.
TEST_F(GuildManageTest, ManageButtonsShowOnTheRowsARoleMayManage) {
  struct Row {
    int position;
  };
  for (const Row& r : {Row{1}, Row{2}, Row{3}}) {
    SCOPED_TRACE(r.position);
    Position(r.position);
    auto list = std::make_shared<module_guild::PBGuildMemberList>();
    for (auto [id, pos] : std::vector<std::pair<int, int>>{{10, 1}, {11, 2}, {12, 3}, {1, r.position}}) {
      auto* m = list->add_memeber_list();
      m->set_guild_position(pos);
      m->mutable_role_display()->set_role_id(id);
    }
    // The player is the leader in this round, so member 10 is made an elder to avoid a second
    // leader.
    if (r.position == 1) list->mutable_memeber_list(0)->set_guild_position(2);
    auto b = std::make_shared<Bundle>();
    b->setValue("memberList", list);
    b->setValue("guildBriefInfo", std::make_shared<module_guild::PBGuildBriefInfo>());
    auto* popup = Show<GuildMemberManagePopup>(GuildMemberManagePopup::kPath, b);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->memberRows().size(), 4u);
    int managed = 0;
    for (const auto& row : popup->memberRows()) {
      const auto& m = row->GuildMember();
      const bool own = m.role_display().role_id() == 1;
      // For an elder this gives: 10 is the leader, so no; 11 and 12 yes; 1 is the player's own
      // row, so no.
      const bool expect = !own && (r.position == 1 || (r.position == 2 && m.guild_position() != 1));
      EXPECT_EQ(row->m_btnManager->activeSelf(), expect) << m.role_display().role_id();
      EXPECT_EQ(row->m_btnQuit->activeSelf(), own);
      managed += row->m_btnManager->activeSelf();
    }
    // A count written out apart from the rule above: the leader manages 10, 11 and 12, an elder 11
    // and 12, a common member none.
    EXPECT_EQ(managed, r.position == 3 ? 0 : (r.position == 1 ? 3 : 2));
    pm().CloseAllPopups();
    Frames(2);
  }
}

// Follows three applications through the separate list: 22 is accepted, 21 refused, and 23 remains
// both on screen and after the list is opened again.
TEST_F(GuildManageTest, TheApplicantListOpensFromTheRequestsAndDropsWhatIsHandled) {
  Texts("Common_LevelShort=Lv.{0}\nCommon_Num1_Num2={0}/{1}\n");
  Position(1);
  auto list = std::make_shared<module_guild::PBGuildMemberList>();
  // Three members make the 3 of the "3/20" count.
  for (int id : {1, 10, 11}) list->add_memeber_list()->mutable_role_display()->set_role_id(id);
  auto brief = std::make_shared<module_guild::PBGuildBriefInfo>();
  // Level 1 selects the configured row with the limit of 20.
  brief->set_guild_level(1);
  auto b = std::make_shared<Bundle>();
  b->setValue("memberList", list);
  b->setValue("guildBriefInfo", brief);
  auto* manage = Show<GuildMemberManagePopup>(GuildMemberManagePopup::kPath, b);
  ASSERT_NE(manage, nullptr);
  ASSERT_NE(manage->m_btnApplicantList, nullptr);
  // Before the server's list there is nothing to show.
  manage->OpenApplicantList();
  Frames(3);
  EXPECT_EQ(Open<GuildApplicantManagePopup>(GuildApplicantManagePopup::kPath), nullptr);
  Receive(14110,
          "application_list { application_list { role_id: 21 role_level: 30 role_name: \"Lady Qin\" } "
          "application_list { role_id: 22 role_level: 12 role_name: \"Lady Su\" } "
          "application_list { role_id: 23 role_level: 40 role_name: \"Lady Mei\" } }");
  Frames(2);
  manage->SetTabIndex(GuildMemberManagePopup::TabIndex::MemberCheck);
  Frames(1);
  ASSERT_TRUE(uikit::UITestDriver::Tap(manage->m_btnApplicantList.get()));
  Frames(3);
  auto* popup = Open<GuildApplicantManagePopup>(GuildApplicantManagePopup::kPath);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->rows().size(), 3u);
  EXPECT_EQ(popup->rows()[1]->m_labelName->text(), "Lady Su");
  EXPECT_EQ(popup->rows()[1]->m_labelLevel->text(), "Lv.12");
  // Rows lie 100 apart going down, so the third is at -200.
  EXPECT_EQ(popup->rows()[2]->transform()->localPosition().y, -200);
  EXPECT_EQ(popup->m_labelMemberNum->text(), "3/20");
  // Accepting sends the role and the kind of answer.
  SentIds();
  ASSERT_TRUE(uikit::UITestDriver::Tap(popup->rows()[1]->m_btnAccept.get()));
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{14099});
  // The server's reply, not the tap, is what the test expects to remove the row. Handle type 1
  // also means a new member, so the count goes from 3 to 4.
  Receive(14100, "handle_type: 1 role_id: 22");
  Frames(2);
  ASSERT_EQ(popup->rows().size(), 2u);
  EXPECT_EQ(popup->rows()[1]->RoleId(), 23);
  // The row of 23 has moved up from -200 into the place 22 left.
  EXPECT_EQ(popup->rows()[1]->transform()->localPosition().y, -100);
  EXPECT_EQ(popup->m_labelMemberNum->text(), "4/20");
  // A refusal only takes the row away.
  Receive(14100, "handle_type: 2 role_id: 21");
  Frames(2);
  ASSERT_EQ(popup->rows().size(), 1u);
  EXPECT_EQ(popup->m_labelMemberNum->text(), "4/20");
  // Someone joined: closing asks the member lists to redraw.
  net::BusRecorder bus{{MsgID::GUILD_REFRESH_MEMBER_LIST}};
  EXPECT_TRUE(popup->onBackKey());
  Frames(2);
  EXPECT_EQ(bus.ids(), std::vector<int>{MsgID::GUILD_REFRESH_MEMBER_LIST});
  // Opened again, the list follows what was handled.
  manage->OpenApplicantList();
  Frames(3);
  // Looked up again because the earlier pointer belongs to the popup that was just closed.
  popup = Open<GuildApplicantManagePopup>(GuildApplicantManagePopup::kPath);
  ASSERT_NE(popup, nullptr);
  // One row of three: the handled applications must leave the stored list as well as the screen,
  // or 21 and 22 would come back here.
  ASSERT_EQ(popup->rows().size(), 1u);
  EXPECT_EQ(popup->rows()[0]->RoleId(), 23);
}

TEST_F(GuildManageTest, TheApplyLimitSendsTheModeAndTenThousandsOfPower) {
  Position(1);
  auto brief = std::make_shared<module_guild::PBGuildBriefInfo>();
  // Starts in mode 0, so pressing Check is a real change of mode.
  brief->set_apply_type(0);
  auto b = std::make_shared<Bundle>();
  b->setValue("guildBriefInfo", brief);
  auto* popup = Show<GuildApplyLimitPopup>(GuildApplyLimitPopup::kPath, b);
  ASSERT_NE(popup, nullptr);
  popup->PressMode(GuildApplyLimitPopup::TabIndex::Check);
  popup->m_labelPower->set_value("5");
  SentIds();
  popup->OnClickConfirm();
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{14105});
  module_guild::PBMsgGuildApplyLevelLimitReq req;
  ASSERT_TRUE(req.ParseFromString(world.peer->frames().back().body));
  EXPECT_EQ(req.apply_type(), 1);
  // The typed 5 is multiplied by 10000 on the way out.
  EXPECT_EQ(req.power_limit(), 50000);
  // The reply changes the brief the guild screen holds and closes the popup.
  Receive(14106, "apply_type: 1 power_limit: 50000");
  Frames(3);
  // Read from the test's own pointer, which shows that the reply was written into the shared
  // brief. The reply calls the field power_limit, the brief need_role_power.
  EXPECT_EQ(brief->need_role_power(), 50000);
  EXPECT_FALSE(IsOpen(GuildApplyLimitPopup::kPath));
}

// Starts with title 5 already held and confirms twice: first unchanged, which must send nothing,
// then with the title taken away, which must send.
TEST_F(GuildManageTest, TheTitlePopupSelectsTheCurrentTitleAndRefusesNoChange) {
  Position(1);
  auto b = std::make_shared<Bundle>();
  b->setValue("guild_title", 5);
  b->setValue("roleid", 7);
  b->setValue("rolename", std::string("Qin"));
  auto* popup = Show<GuildAppointPopup>(GuildAppointPopup::kPath, b);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->buttons().size(), 22u);
  EXPECT_EQ(popup->buttons().front()->titleId(), 3);
  Frames(2);
  int selected = 0;
  // Adds up the ids of the selected buttons. The lowest two titles, 3 and 4, already make 7, so a
  // sum of 5 can only mean that title 5 alone is selected.
  for (const auto& button : popup->buttons()) selected += button->Selected() ? button->titleId() : 0;
  EXPECT_EQ(selected, 5);
  SentIds();
  popup->OnClickConfirm();
  // The chosen title equals the one she has, so a toast takes the place of a request.
  EXPECT_TRUE(SentIds().empty());
  EXPECT_EQ(LastToast(), "Unchanged");
  // Tapping the selected title takes it away; confirming sends title 0.
  for (const auto& button : popup->buttons())
    if (button->titleId() == 5) button->OnClickItem();
  Frames(2);
  EXPECT_EQ(GuildAppointItem::SelectedTitle(), 0);
  // The choice is now 0 against her 5, so this counts as a change and the request goes out.
  popup->OnClickConfirm();
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{14125});
}

}  // namespace
