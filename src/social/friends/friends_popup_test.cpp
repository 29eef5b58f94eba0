// The friends popup, the role card, the friend fight's result and the
// recommendations, driven by the server's friend replies.
#include "social/friends/friends_popup.h"

#include <gtest/gtest.h>

#include "battle_view/fight_data.h"
#include "config/config_test_support.h"
#include "core/msg_id.h"
#include "engine/instantiate.h"
#include "engine/math.h"
#include "engine/resources.h"
#include "engine/texture.h"
#include "guide/tutorial/guide_keys.h"
#include "player/model/player_data.h"
#include "prefab_kit/layout_test_support.h"
#include "social/friends/friend_detail_popup.h"
#include "social/friends/friend_list_cells.h"
#include "social/friends/recommend_friend_popup.h"
#include "social/mail/mail_content_popup.h"
#include "social/mail/mail_popup.h"
#include "social/social_test_support.h"
#include "uikit/ui_input.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_test_driver.h"
#include "uikit/ui_texture.h"
#include "uikit/ui_widget.h"
#include "widgets/cards/hero_card.h"

namespace {

// Writes one friend as protobuf text, braces included, to be put after a field name such as
// friend_list. The arguments run id, status, online, level, power. The name goes in unescaped, so
// it must not contain a quote or a backslash.
std::string Friend(int id, int status, int online, int level, int power, const std::string& name = "R") {
  return "{ status: " + std::to_string(status) + " online_flag: " + std::to_string(online) +
         " role_display { role_id: " + std::to_string(id) + " role_name: \"" + name + "\" role_lvl: " +
         std::to_string(level) + " power: " + std::to_string(power) + " } }";
}

// Base of the friend tests: it supplies the tables and texts their assertions rest on. A test
// opens a popup, feeds it a reply by number with Receive, lets frames pass, and then looks at the
// rows and at the ids of the messages sent.
class FriendsTest : public socialtest::Scene {
 protected:
  FriendsTest() {
    // The opening level of 20 is the border the palace test checks with friends of level 19 and
    // 20.
    AddRows(ConfigFile::module_unlock_config, "row { ModuleKey: \"Palace\" OpenLevel: 20 }\n");
    // The two heroes differ in colour, so that faces 101 and 102 give names of different quality
    // colours.
    AddRows(ConfigFile::hero_config,
            "row { HeroId: 101 HeroName: \"Li\" ResId: 501 Color: 4 }\nrow { HeroId: 102 HeroName: \"Wu\" ResId: 502 Color: 3 }\n");
    OpenTables();
    Texts("Friend_Num=Friends {0}/{1}\nFriend_Get_Num=Energy {0}/{1}\nFriend_Nofriend=No friends\n"
          "Friend_No_Application=No requests\nFriend_Finish_Get=All collected\nFriend_Agree_Toast=Friends now\n"
          "Friend_Palace_No_open=Palace closed\nFriend_No_Oline=Offline\nFriend_Del_Alert=Remove?\n"
          "Friend_ID={0} #{1}\nFriend_Power=Power {0}\nFriend_Guild=Guild {0}\nFriend_No_Guild=none\n");
  }
  FriendsPopup* OpenFriends() {
    FriendsPopup* popup = Show<FriendsPopup>(FriendsPopup::kPath);
    // Reading the sent ids also empties the record. The requests made on opening are dropped here,
    // so that a later check sees just what its own action sent.
    SentIds();
    return popup;
  }
  // Ids in list order, which after a Refresh is the order on screen, so comparing them checks
  // sorting and membership together.
  static std::vector<int> Ids(const std::vector<engine::Ref<FriendsItem>>& rows) {
    std::vector<int> ids;
    for (const auto& r : rows)
      if (r) ids.push_back(r->mroleId);
    return ids;
  }
  // A hidden notice reads as empty text, so a stale label under a switched-off notice does not
  // pass for a visible one.
  std::string NoticeText(FriendsPopup* p) { return p->notice->activeSelf() ? p->noticeLabel->text() : ""; }
  // A row makes an energy button when its state first shows it.
  static bool Shown(const engine::Ref<engine::GameObject>& button) { return button && button->activeInHierarchy(); }
};

TEST_F(FriendsTest, WithoutFriendsEachPageSaysSo) {
  FriendsPopup* p = Show<FriendsPopup>(FriendsPopup::kPath);
  ASSERT_NE(p, nullptr);
  // Opening sends exactly one message, the list request. This test calls Show itself because
  // OpenFriends would have dropped that id.
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{3073});
  // The reply has a limit but no friends and no applications, so both lists stay empty and either
  // page has to show its own notice.
  Receive(3074, "max_friend_num: 30");
  Frames(1);
  EXPECT_EQ(NoticeText(p), "No friends");
  // The chosen list's tab is drawn lit, the other plain.
  auto lit = [](const engine::Ref<engine::GameObject>& tab) {
    // The lit look is a child named "On". A tab that lacks it counts as plain, so the positive
    // checks below also prove that the child exists.
    const engine::Transform* on = tab ? tab->transform()->Find("On") : nullptr;
    return on && on->gameObject()->activeInHierarchy();
  };
  EXPECT_TRUE(lit(p->_tabFriends));
  EXPECT_FALSE(lit(p->_tabApplication));
  p->SetTabIndex(FTabIndex::FriendApplication);
  EXPECT_EQ(NoticeText(p), "No requests");
  EXPECT_FALSE(lit(p->_tabFriends));
  EXPECT_TRUE(lit(p->_tabApplication));
  // Pages are hidden by the scale of the list's parent, so the check reads the scale and not the
  // active flag.
  EXPECT_EQ(p->_FriendTrasroot->parent()->localScale(), engine::Vector3::zero());
  EXPECT_EQ(p->_ApplicationTrasroot->parent()->localScale(), engine::Vector3::one());
}

TEST_F(FriendsTest, RowsAreOrderedByStateOnlineLevelPowerAndId) {
  FriendsPopup* p = OpenFriends();
  ASSERT_NE(p, nullptr);
  // Role 2 leads with status 0 although it is offline and weakest. Among the status 1 roles, 5
  // comes last for being offline despite level 40 and power 900. Role 6 wins by level 31, 4 and 3
  // tie on power 200 and the larger id goes first, and 1 follows with power 100.
  Receive(3074, "max_friend_num: 30 cur_get_energy_num: 2 max_get_energy_num: 10 friend_list " +
                    Friend(1, 1, 1, 30, 100) + " friend_list " + Friend(2, 0, 0, 10, 50) + " friend_list " +
                    Friend(3, 1, 1, 30, 200) + " friend_list " + Friend(4, 1, 1, 30, 200) + " friend_list " +
                    Friend(5, 1, 0, 40, 900) + " friend_list " + Friend(6, 1, 1, 31, 1) + " to_add_list " +
                    Friend(9, 3, 1, 5, 5));
  Frames(1);
  EXPECT_EQ(Ids(p->friendItems()), (std::vector<int>{2, 6, 4, 3, 1, 5}));
  EXPECT_EQ(Ids(p->applicationItems()), std::vector<int>{9});
  // Six rows against the limit of 30: the applicant, role 9, is not counted as a friend.
  EXPECT_EQ(p->_FriendsNum->text(), "Friends 6/30");
  EXPECT_EQ(p->_GetEneryNum->text(), "Energy 2/10");
  EXPECT_EQ(PlayerData::Instance().FriendNum, 6);
  // Index 2 lies two steps of -174 down, at y -348, which shows that the rows were placed after
  // sorting and not in the order of the reply.
  EXPECT_FLOAT_EQ(p->friendItems()[2]->transform()->localPosition().y, 2 * FriendsPopup::ITEM_SPACE);
  EXPECT_FLOAT_EQ(p->friendItems()[2]->transform()->localPosition().x, FriendsPopup::ITEM_OFFSET_X);
  // The buttons follow the energy state.
  FriendsItem* collect = p->friendItems()[0].get();
  EXPECT_TRUE(Shown(collect->_getBtn));
  EXPECT_FALSE(Shown(collect->_giveBtn));
  EXPECT_FALSE(Shown(collect->_goPalace));
  EXPECT_EQ(collect->_getBtn->transform()->parent(), collect->friendBtnRoot->transform());
  // The button is a copy of a hidden original and has to bear that original's name, since parts
  // are looked up by name.
  EXPECT_EQ(collect->_getBtn->name(), "Get");
  // An application row has agree and refuse, and no energy buttons.
  FriendsItem* request = p->applicationItems()[0].get();
  // The friend buttons of an application row may be missing or hidden; the check accepts both. The
  // agree and refuse part below has to exist and be visible.
  EXPECT_FALSE(request->friendBtnRoot && request->friendBtnRoot->activeInHierarchy());
  ASSERT_TRUE(request->applicationBtnRoot);
  EXPECT_TRUE(request->applicationBtnRoot->activeInHierarchy());
  EXPECT_TRUE(request->_agreeBtn && request->_refuseBtn);
  EXPECT_FALSE(collect->applicationBtnRoot && collect->applicationBtnRoot->activeInHierarchy());
}

TEST_F(FriendsTest, TheLastCollectShowsTheGainsAsksForTheListAgainAndSaysSo) {
  FriendsPopup* p = OpenFriends();
  ASSERT_NE(p, nullptr);
  Receive(3074, "cur_get_energy_num: 9 max_get_energy_num: 10 friend_list " + Friend(1, 0, 1, 30, 100));
  Frames(1);
  // Calls the row's method directly; tapping through the screen has a test of its own. The request
  // is sent at once, with no frame in between.
  p->friendItems()[0]->getEnery();
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{3091});
  // No collects remain, which is the condition for asking for the list again and for the toast.
  // The status goes from 0 to 1, so the row has to swap its collect button for the give button.
  Receive(3092, "role_id: 1 remain_times: 0 status: 1 drop_list { props_list { props_type: 1 props_info_id: 2 props_num: 5 } }");
  Frames(2);
  const std::vector<uint16_t> sent = SentIds();
  // Looks for the ids among what was sent rather than comparing the whole list, because this step
  // sends more than one request and their order does not matter here.
  EXPECT_NE(std::find(sent.begin(), sent.end(), 3073), sent.end()) << "the list is asked for again";
  EXPECT_NE(std::find(sent.begin(), sent.end(), 1069), sent.end()) << "and the energy dot";
  EXPECT_EQ(LastToast(), "All collected");
  EXPECT_EQ(p->friendItems()[0]->mstatus, 1);
  EXPECT_TRUE(Shown(p->friendItems()[0]->_giveBtn));
  EXPECT_FALSE(Shown(p->friendItems()[0]->_getBtn));
  // A later list only re-fills the rows; the energy label keeps the first reply's value.
  Receive(3074, "cur_get_energy_num: 10 max_get_energy_num: 10 friend_list " + Friend(1, 3, 1, 30, 100));
  Frames(1);
  EXPECT_EQ(p->_GetEneryNum->text(), "Energy 9/10");
  EXPECT_FALSE(Shown(p->friendItems()[0]->_giveBtn));
}

TEST_F(FriendsTest, ARowsButtonsAnswerTapsAndFollowItsState) {
  FriendsPopup* p = OpenFriends();
  ASSERT_NE(p, nullptr);
  Receive(3074, "friend_list " + Friend(1, 1, 1, 30, 100) + " to_add_list " + Friend(9, 3, 1, 5, 5));
  Frames(1);
  FriendsItem* row = p->friendItems()[0].get();
  ASSERT_TRUE(Shown(row->_giveBtn));
  // Goes through the simulated tap, so it also proves that the button can be reached on screen and
  // is wired to its action, which a direct call to the row's method would not.
  EXPECT_TRUE(uikit::UITestDriver::Tap(row->_giveBtn.get()));
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{module_friend::ID_C2S_FRIENDS_SEND_PROPS_REQ});
  // The palace visit the reply's state offers is made then, in the give button's place.
  Receive(3090, "role_id: 1 remain_times: 3 status: 2");
  Frames(1);
  EXPECT_FALSE(Shown(row->_giveBtn));
  ASSERT_TRUE(Shown(row->_goPalace));
  // The give button is hidden but still exists, so its position can serve as the reference.
  EXPECT_EQ(row->_goPalace->transform()->localPosition(), row->_giveBtn->transform()->localPosition());
  EXPECT_EQ(row->transform()->Find("FriendButtons/Palace"), row->_goPalace->transform());
  // The application page is scaled to zero until its tab is chosen, so its agree button could not
  // be tapped before this.
  p->SetTabIndex(FTabIndex::FriendApplication);
  Frames(1);
  EXPECT_TRUE(uikit::UITestDriver::Tap(p->applicationItems()[0]->_agreeBtn.get()));
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{module_friend::ID_C2S_FRIENDS_AGREE_ADD_REQ});
}

// A friend's name, in his face's quality colour, reads on the plate beneath it, not on the row's brown.
TEST_F(FriendsTest, ARowsNameReadsOnItsOwnPlate) {
  FriendsPopup* p = OpenFriends();
  ASSERT_NE(p, nullptr);
  // The faces are the two heroes of the fixture, so the legibility check runs on two quality
  // colours and not just on one.
  Receive(3074, "friend_list { status: 1 online_flag: 1 role_display { role_id: 1 role_name: \"Li\" face_id: 101 } }"
                " friend_list { status: 1 online_flag: 1 role_display { role_id: 2 role_name: \"Wu\" face_id: 102 } }");
  Frames(1);
  for (int id : {1, 2}) {
    FriendsItem* row = p->find(id);
    ASSERT_NE(row, nullptr) << id;
    engine::Transform* plateAt = row->transform()->Find("NamePlate");
    ASSERT_NE(plateAt, nullptr) << id;
    auto* plate = plateAt->gameObject()->GetComponent<uikit::UIWidget>();
    ASSERT_NE(plate, nullptr) << id;
    // An empty result means that the name does not stick out of the plate. The lower depth checked
    // next puts the plate behind the text.
    EXPECT_EQ(prefab_kit::layout::Overhang(plateAt, row->_name->transform()), "") << id;
    EXPECT_LT(plate->depth(), row->_name->depth()) << id;
    EXPECT_GE(prefab_kit::layout::Contrast(row->_name->color(), plate->color()), 3.0f) << id;
  }
}

TEST_F(FriendsTest, ARowMakesTheMonthCardAndVipMarksWhenItFirstShowsThem) {
  FriendsPopup* p = OpenFriends();
  ASSERT_NE(p, nullptr);
  // Role 1 has both marks and role 2 has neither, so one reply shows that marks are made for the
  // row that needs them and left unmade for the other.
  Receive(3074, "friend_list { status: 1 role_display { role_id: 1 role_name: \"Li\" vip_lvl: 2 is_month_active: 1 } }"
                " friend_list " + Friend(2, 1, 1, 10, 5));
  Frames(1);
  FriendsItem* marked = p->find(1);
  FriendsItem* plain = p->find(2);
  ASSERT_TRUE(marked && plain);
  // Tests the references themselves: for the plain row the marks must not exist at all, which is
  // stricter than being hidden.
  EXPECT_FALSE(plain->MonthCard || plain->VipRoot);
  ASSERT_TRUE(marked->MonthCard && marked->VipRoot && marked->m_SpritesVipLevel);
  EXPECT_TRUE(marked->MonthCard->activeInHierarchy());
  EXPECT_TRUE(marked->VipRoot->activeInHierarchy());
  EXPECT_EQ(marked->MonthCard->transform()->parent(), marked->transform());
  // The month card after the name, the VIP digits after the card.
  const float nameEnd = marked->_name->transform()->localPosition().x + marked->_name->printedSize().x;
  EXPECT_FLOAT_EQ(marked->MonthCard->transform()->localPosition().x, nameEnd);
  // The 40 is the width of the month-card sprite: ShowVIP puts the digits at the card's x plus its
  // width.
  EXPECT_FLOAT_EQ(marked->VipRoot->transform()->localPosition().x, nameEnd + 40);
  // Filled again without them, the row hides them.
  module_friend::PBFriend bare;
  bare.set_status(1);
  bare.mutable_role_display()->set_role_id(1);
  bare.mutable_role_display()->set_role_name("Li");
  marked->setItem(&bare, FriendsItem::kFriendRow);
  EXPECT_FALSE(marked->MonthCard->activeInHierarchy());
  EXPECT_FALSE(marked->VipRoot->activeInHierarchy());
}

TEST_F(FriendsTest, GivingToARoleWithoutARowChangesNothing) {
  FriendsPopup* p = OpenFriends();
  ASSERT_NE(p, nullptr);
  Receive(3074, "friend_list " + Friend(1, 1, 1, 30, 100));
  Frames(1);
  // Role 77 has no row, so RefreshFriendList returns without touching anything. With three gives
  // left there is no list request either whose answer could alter role 1.
  Receive(3090, "role_id: 77 remain_times: 3 status: 2");
  Frames(1);
  EXPECT_EQ(p->friendItems()[0]->mstatus, 1);
}

TEST_F(FriendsTest, AgreeingMovesTheRoleToTheFriendPage) {
  FriendsPopup* p = OpenFriends();
  ASSERT_NE(p, nullptr);
  Receive(3074, "friend_list " + Friend(1, 1, 1, 30, 100) + " to_add_list " + Friend(9, 3, 1, 5, 5));
  Frames(1);
  p->applicationItems()[0]->agreeFriend();
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{3081});
  // The reply brings role 9 with a friend's status of 1 in place of the 3 it had as an applicant.
  // At level 5 it sorts behind role 1 of level 30, and its application row is removed by the same
  // id.
  Receive(3082, "friend_info " + Friend(9, 1, 1, 5, 5));
  Frames(1);
  EXPECT_EQ(Ids(p->friendItems()), (std::vector<int>{1, 9}));
  EXPECT_TRUE(p->applicationItems().empty());
  EXPECT_EQ(LastToast(), "Friends now");
}

TEST_F(FriendsTest, APalaceVisitNeedsTheFriendsPalaceOpen) {
  FriendsPopup* p = OpenFriends();
  ASSERT_NE(p, nullptr);
  // Both friends have the status that offers a visit and differ only in level, 19 and 20. The
  // refusal for the first and the visit for the second show that the friend's level counts and
  // that the opening level itself is enough.
  Receive(3074, "friend_list " + Friend(1, 2, 1, 19, 100) + " friend_list " + Friend(2, 2, 1, 20, 100));
  Frames(1);
  p->find(1)->goPalace();
  EXPECT_EQ(LastToast(), "Palace closed");
  // The refused visit must not reach the palace feature, so the call recorded further down comes
  // from role 2 alone.
  EXPECT_TRUE(hudFeatures->calls.empty());
  p->find(2)->goPalace();
  EXPECT_EQ(hudFeatures->calls, std::vector<std::string>{"EnterPalace:4:bundle"});
  EXPECT_TRUE(SentIds().empty()) << "the palace sends its own request";
}

TEST_F(FriendsTest, TheBlacklistTabOnlySaysItIsNotOpenAndDotsFollowTheirEvent) {
  FriendsPopup* p = OpenFriends();
  ASSERT_NE(p, nullptr);
  p->BlackNoOpen();
  EXPECT_EQ(LastToast(), "Open Soon");
  // The tap leaves the chosen page alone: the blacklist has no page to switch to.
  EXPECT_EQ(p->tabIndex(), FTabIndex::Friend);
  auto dot = [](engine::GameObject* tab) { return tab->transform()->Find("Dot")->localScale(); };
  for (bool on : {true, false}) {
    auto b = std::make_shared<Bundle>();
    b->setValue("mainmenu", on);
    // Type 1 means the friend tab, although FTabIndex numbers that tab 0. The application tab's
    // dot, type 0, gets no message here and must stay hidden to the end.
    b->setValue("DotType", 1);
    MsgManager::Instance().SendMsg(MsgID::MAINMENU_FRIEND_DOT, b);
    EXPECT_EQ(dot(p->_tabFriends.get()), on ? engine::Vector3::one() : engine::Vector3::zero());
  }
  EXPECT_EQ(dot(p->_tabApplication.get()), engine::Vector3::zero());
}

// Opens the role card with handmade data instead of going through a friend row, so that friendship
// and online state can be chosen freely.
class FriendDetailTest : public FriendsTest {
 protected:
  FriendDetailPopup* OpenCard(bool isFriend, int online) {
    auto data = std::make_shared<FriendsDetilData>();
    data->RoleId = 42;
    data->FriendName = "Shu";
    data->OnlineFlag = online;
    data->IsFriend = isFriend;
    // The role id and name are given twice, in the plain fields and in the display message, as
    // trnasData does for a real row; keep the two alike.
    data->display.set_role_id(42);
    data->display.set_role_name("Shu");
    auto bundle = std::make_shared<Bundle>();
    // The card looks for this exact key, and the value is a shared pointer to the data, not the
    // data itself.
    bundle->setValue("friendDetil", data);
    FriendDetailPopup* card = Show<FriendDetailPopup>(FriendDetailPopup::kPath, bundle);
    // Drops whatever opening the card has sent, so that the tests count from the user's first
    // action.
    SentIds();
    return card;
  }
};

TEST_F(FriendDetailTest, AFriendOffersDeleteAndFightAnyoneElseTheRequest) {
  for (bool isFriend : {true, false}) {
    FriendDetailPopup* card = OpenCard(isFriend, 1);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->_add->activeSelf(), !isFriend);
    EXPECT_EQ(card->_deleteBtn->activeSelf(), isFriend);
    // _blackBtn is the fight button here: blackBtnGo sends the fight request in a test below. That
    // is why it goes with friendship, like the delete button.
    EXPECT_EQ(card->_blackBtn->activeSelf(), isFriend);
    EXPECT_EQ(card->nameAddID->text(), "Shu #42");
    card->close();
    // The frames let the first card finish closing before the loop opens the second under the same
    // path.
    Frames(3);
  }
}

TEST_F(FriendDetailTest, ChatWithAnOfflineFriendOnlySaysSo) {
  FriendDetailPopup* card = OpenCard(true, 0);
  ASSERT_NE(card, nullptr);
  // The friend is offline, so the chat must stop at the toast, and the card has to stay open for
  // another choice.
  card->chatBtnGo();
  Frames(2);
  EXPECT_EQ(LastToast(), "Offline");
  EXPECT_TRUE(IsOpen(FriendDetailPopup::kPath));
}

TEST_F(FriendDetailTest, TheDeleteIsConfirmedAndItsReplyClosesTheCard) {
  FriendDetailPopup* card = OpenCard(true, 1);
  ASSERT_NE(card, nullptr);
  card->deleteBtnGo();
  EXPECT_TRUE(SentIds().empty()) << "nothing before the confirmation";
  // Stands for the player's yes in the confirmation. Before it nothing may have been sent, as a
  // delete goes out only with this answer.
  card->SendDeleteMsg(true);
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{3079});
  // The reply names the card's own role, 42. Sending the request alone does not close the card;
  // the check for that comes after this reply.
  Receive(3080, "role_id: 42");
  Frames(3);
  EXPECT_FALSE(IsOpen(FriendDetailPopup::kPath));
}

TEST_F(FriendDetailTest, TheFightIsAskedOfTheServerAndItsReplyClosesTheCard) {
  FriendDetailPopup* card = OpenCard(true, 1);
  ASSERT_NE(card, nullptr);
  // The recorder has to exist before the reply arrives, or it would miss the event that starts the
  // fight.
  net::BusRecorder bus{{MsgID::FIGHT_START}};
  card->blackBtnGo();
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{3100});
  Receive(3101, "end_report { fight_result: 1 }");
  Frames(3);
  EXPECT_FALSE(IsOpen(FriendDetailPopup::kPath));
  // One reply must start one fight. The count is asserted as fatal because the next line reads the
  // first event.
  ASSERT_EQ(bus.events.size(), 1u);
  EXPECT_EQ(bus.events[0].second->getValue<int32_t>("fightType"), 11);
}

// Builds fight reports with a chosen attacker against a defender who is always "Shu". The player's
// name is "Wen", so passing "Wen" makes the player the attacker, and passing another name leaves
// the attacker as someone else.
class FightResultTest : public FriendsTest {
 protected:
  FightResultTest() { PlayerData::Instance().roleName = "Wen"; }
  // The stars are kept in a singleton, and without the reset they would carry over into whichever
  // test runs next.
  ~FightResultTest() override { FightData::ResetInstance(); }
  FriendFrightResultPopup* OpenResult(const std::string& attacker) {
    auto res = std::make_shared<module_friend::PBMsgS2CFriendFightRes>();
    auto* report = res->mutable_end_report();
    report->set_fight_result(1);
    report->mutable_src_client()->set_name(attacker);
    // The two sides have different faces, 101 and 102, so a test can tell from the hero card which
    // side of the report a panel shows.
    report->mutable_src_client()->set_face_id(101);
    report->mutable_src_client()->set_level(36);
    report->mutable_dec_client()->set_name("Shu");
    report->mutable_dec_client()->set_face_id(102);
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("res", res);
    return Show<FriendFrightResultPopup>(FriendFrightResultPopup::kPath, bundle);
  }
};

TEST_F(FightResultTest, TheTitleFollowsTheStars) {
  const std::pair<int, const char*> rows[] = {{1, "txt_xiansheng"}, {3, "txt_wansheng"}, {2, "txt_shengli"}};
  for (const auto& [stars, sprite] : rows) {
    // The stars come from FightData and not from the reply, so they must be set before the popup
    // is opened. The fight result in the report is the same in all three passes.
    FightData::Instance().Star = stars;
    FriendFrightResultPopup* result = OpenResult("Wen");
    ASSERT_NE(result, nullptr);
    auto* title = At(result, "Center/WinLabel/Sprite")->GetComponent<uikit::UISprite>();
    EXPECT_EQ(title->spriteName(), sprite) << stars;
    result->onClose();
    Frames(3);
  }
}

TEST_F(FightResultTest, ThePlayerIsOnTheLeftAliveWhicheverSideAttacked) {
  FriendFrightResultPopup* result = OpenResult("Wen");
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->RoleInfo1->_roleNameLabel->text(), "Wen");
  EXPECT_FALSE(result->RoleInfo1->Isdied());
  EXPECT_EQ(result->RoleInfo2->_roleNameLabel->text(), "Shu");
  EXPECT_TRUE(result->RoleInfo2->Isdied());
  result->onClose();
  Frames(3);
  // Mirrored: the defender on the left alive, the attacker on the right dead.
  result = OpenResult("Gao");
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->RoleInfo1->_roleNameLabel->text(), "Shu");
  EXPECT_FALSE(result->RoleInfo1->Isdied());
  EXPECT_EQ(result->RoleInfo2->_roleNameLabel->text(), "Gao");
  EXPECT_TRUE(result->RoleInfo2->Isdied());
  auto* card = dynamic_cast<HeroCard*>(result->RoleInfo2->card());
  ASSERT_NE(card, nullptr);
  // Hero 101 is the attacker's face. It has to move to the right panel along with the name, which
  // would fail if only the names were exchanged.
  EXPECT_EQ(card->heroId(), 101);
  // Made after the first popup was closed, so the single event counted below belongs to the second
  // one. No frame passes before the check: the event is posted inside onClose.
  net::BusRecorder bus{{MsgID::FIGHT_END}};
  result->onClose();
  ASSERT_EQ(bus.events.size(), 1u);
  EXPECT_TRUE(bus.events[0].second->getValue<bool>("win"));
}

class RecommendTest : public FriendsTest {};

TEST_F(RecommendTest, RowsFollowEachReplyAndARequestedRoleCloseUp) {
  auto* popup = Show<RecommendFriendPopup>(RecommendFriendPopup::kPath);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{3096});
  // Role 2 comes first as the higher of the two online roles, 40 against 30. Role 3 goes last for
  // being offline although its level of 50 is the highest.
  Receive(3097, "friend_info " + Friend(1, 0, 1, 30, 10) + " friend_info " + Friend(2, 0, 1, 40, 10) +
                    " friend_info " + Friend(3, 0, 0, 50, 10));
  Frames(1);
  auto ids = [&] {
    std::vector<int> out;
    for (const auto& r : popup->rows())
      if (r && r->del == 1) out.push_back(r->mroleId);
    return out;
  };
  EXPECT_EQ(ids(), (std::vector<int>{2, 1, 3}));
  popup->rows()[0]->addFriend();
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{3077});
  // The top row was role 2. After the reply its row moves to the back of the list and is switched
  // off, and the others close up.
  Receive(3078, "role_id: 2");
  Frames(1);
  EXPECT_EQ(ids(), (std::vector<int>{1, 3}));
  EXPECT_FALSE(popup->rows().back()->gameObject()->activeSelf());
  // The tutorial's key 1 is always on the top row's add button.
  engine::GameObject* top = ButtonBase::GetBtn("recommendfriend_btnadd_1");
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->transform()->parent()->parent(), popup->rows()[0]->transform());
  // A shorter reply hides the surplus rows; a longer one adds rows.
  Receive(3097, "friend_info " + Friend(7, 0, 1, 1, 1));
  Frames(1);
  EXPECT_EQ(ids(), std::vector<int>{7});
  EXPECT_EQ(popup->rows().size(), 3u);
  Receive(3097, "friend_info " + Friend(7, 0, 1, 1, 1) + " friend_info " + Friend(8, 0, 1, 1, 1) + " friend_info " +
                    Friend(9, 0, 1, 1, 1) + " friend_info " + Friend(10, 0, 1, 1, 1));
  Frames(1);
  EXPECT_EQ(popup->rows().size(), 4u);
  EXPECT_EQ(ids().size(), 4u);
}

// The list shows its rows on the frame's ground, under its title bar and clear of its close
// button, so that neither is covered by a row.
TEST_F(RecommendTest, TheListLiesOnTheFrameUnderItsTitle) {
  auto* popup = Show<RecommendFriendPopup>(RecommendFriendPopup::kPath);
  ASSERT_NE(popup, nullptr);
  // Three rows are needed, since the loop at the end compares each with the frame and would pass
  // without checking anything on an empty list.
  Receive(3097, "friend_info " + Friend(1, 0, 1, 30, 10) + " friend_info " + Friend(2, 0, 1, 40, 10) +
                    " friend_info " + Friend(3, 0, 0, 50, 10));
  Frames(1);
  ASSERT_EQ(popup->rows().size(), 3u);
  const engine::Transform* frame = popup->transform()->Find("Center/RectFrame(Clone)");
  ASSERT_NE(frame, nullptr);
  const auto* clip = popup->transform()->Find("List")->GetComponent<uikit::UIPanel>();
  ASSERT_NE(clip, nullptr);
  namespace layout = prefab_kit::layout;
  // The visible part of the list is its clip area, so overlaps are measured against that and not
  // against the full height of its rows.
  const engine::Bounds list = layout::ClipArea(clip);
  // The frame's ground has to contain the list, whereas the title bar, the close button and the
  // refresh button below must not touch it.
  EXPECT_EQ(layout::Overhang(layout::Area(frame->Find("bg")), list), "");
  EXPECT_FALSE(layout::Overlap(layout::Area(frame->Find("top/title_bar")), list));
  EXPECT_FALSE(layout::Overlap(layout::Area(frame->Find("btn_close")), list));
  EXPECT_FALSE(layout::Overlap(layout::Area(popup->_refresh->transform()), list));
  for (const auto& row : popup->rows()) EXPECT_EQ(layout::OffFrame(frame, row->transform()), "") << row->mroleId;
}

TEST_F(RecommendTest, AddingByIdSendsOnlyAWholeNumber) {
  auto* popup = Show<AddFriendPopup>(AddFriendPopup::kPath);
  ASSERT_NE(popup, nullptr);
  // The field is still untouched here: a confirmation without an id must send nothing.
  popup->addFriend();
  EXPECT_TRUE(SentIds().empty());
  // The first has letters after its digits, so a parse that stops at the first letter would
  // wrongly accept 12. The second is all digits but exceeds 2147483647, the largest 32-bit id.
  // Both leave the popup open for a correction.
  for (const char* typed : {"12ab", "99999999999"}) {
    popup->_friendId->set_value(typed);
    popup->addFriend();
    EXPECT_TRUE(SentIds().empty()) << typed;
    EXPECT_TRUE(IsOpen(AddFriendPopup::kPath));
  }
  popup->_friendId->set_value("10061");
  popup->addFriend();
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{3077});
  // The popup remembers the id it sent, which shows that the typed text arrived as the number
  // 10061.
  EXPECT_EQ(popup->lastId(), 10061);
  Frames(3);
  EXPECT_FALSE(IsOpen(AddFriendPopup::kPath));
}

}  // namespace

namespace {

// The friends popup's decorative picture and the add-friend popup's picture are given
// none: neither shows as a blank; the add-friend picture shows once one arrives.
TEST_F(RecommendTest, PicturesWithoutArtStayHiddenUntilOneArrives) {
  FriendsPopup* friends = Show<FriendsPopup>(FriendsPopup::kPath);
  // The object must exist and yet be inactive: a missing one would also show no blank, but would
  // not prove the hiding.
  ASSERT_TRUE(friends && friends->BgGirl);
  EXPECT_FALSE(friends->BgGirl->activeInHierarchy());
  auto* popup = Show<AddFriendPopup>(AddFriendPopup::kPath);
  ASSERT_TRUE(popup && popup->_tex);
  EXPECT_FALSE(popup->_tex->gameObject()->activeInHierarchy());
  // The 120 by 80 size is unequal on purpose of the checks below, which would otherwise not notice
  // exchanged width and height.
  engine::Texture2D* picture = engine::Texture2D::Create(120, 80);
  popup->onloaded(picture, 0);
  EXPECT_TRUE(popup->_tex->gameObject()->activeInHierarchy());
  EXPECT_EQ(popup->_tex->mainTexture(), picture);
  EXPECT_EQ(popup->_tex->width(), 120);
  EXPECT_EQ(popup->_tex->height(), 80);
  // The picture was created by this test and not loaded by the popup, so the test destroys it.
  engine::Object::Destroy(picture);
}

class OtherRowsTest : public FriendsTest {};

// Builds both kinds of row by hand with just the parts they need, and so checks them apart from
// the popups that hold them.
TEST_F(OtherRowsTest, TheSmallerRowsSendTheRequestOrOpenTheCard) {
  engine::GameObject* list = engine::GameObject::Create("List");
  engine::GameObject* a = engine::GameObject::Create("Recomme");
  auto* recomme = a->AddComponent<RecommeFriendItem>();
  recomme->_addFriendBtn = engine::GameObject::Create("Add", a->transform());
  recomme->_dragObject = list;
  recomme->mroleId = 5;
  engine::GameObject* b = engine::GameObject::Create("AddRow");
  auto* row = b->AddComponent<FriendsAddItem>();
  row->mroleId = 6;
  row->mfriendName = "Qin";
  // The flag travels with the row's data to the card, where it decides that the add button is
  // shown.
  row->set_IsFriend(false);
  // Lets the rows run their start-up before they are used.
  Frames(1);
  // With a drag object set, presses and drags go to the list; a row without one would name itself.
  EXPECT_EQ(recomme->dragRoot(), list);
  recomme->addFriendApplication();
  row->addFriend();
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{3077, 3077}));
  row->OnClick();
  Frames(3);
  auto* card = Open<FriendDetailPopup>(FriendDetailPopup::kPath);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->roleId(), 6);
  EXPECT_TRUE(card->_add->activeSelf());
}

}  // namespace

namespace {

class FriendCellsTest : public FriendsTest {};

// The delegates note the id of the cell they are handed, so the checks prove both that the call
// happened and that it carried the right cell. They write into local vectors, which must outlive
// the last call.
TEST_F(FriendCellsTest, EachCellShowsItsRoleAndCallsItsDelegate) {
  engine::GameObject* a = engine::GameObject::Create("Fans");
  auto* fans = a->AddComponent<FriendFansListItem>();
  fans->cardParent = engine::GameObject::Create("Card", a->transform())->transform();
  fans->textName = engine::GameObject::Create("Name", a->transform())->AddComponent<uikit::UILabel>();
  fans->buttonFollow = engine::GameObject::Create("Follow", a->transform());
  engine::GameObject* b = engine::GameObject::Create("Flowers");
  auto* flowers = b->AddComponent<FriendListItem>();
  flowers->textLevel = engine::GameObject::Create("Level", b->transform())->AddComponent<uikit::UILabel>();
  std::vector<int> followed, sent;
  auto fansData = std::make_shared<FriendFansListItem::ItemData>();
  fansData->friendId = 5;
  // This is a hero from the fixture's table; the card made under cardParent has to report the same
  // id.
  fansData->friendHeroId = 101;
  fansData->friendName = "Shu";
  fansData->onFollow = [&](FriendFansListItem* item) { followed.push_back(item->friendId); };
  fans->setData(fansData, {610, 116});
  auto flowersData = std::make_shared<FriendListItem::ItemData>();
  flowersData->friendId = 6;
  flowersData->friendLevel = "30";
  flowersData->onSendFlower = [&](FriendListItem* item) { sent.push_back(item->friendId); };
  flowers->setData(flowersData, {610, 116});
  Frames(2);
  EXPECT_EQ(fans->textName->text(), "Shu");
  ASSERT_NE(fans->card(), nullptr);
  EXPECT_EQ(fans->card()->heroId(), 101);
  EXPECT_EQ(flowers->textLevel->text(), "30");
  EXPECT_EQ(flowers->size(), engine::Vector2(610, 116));
  fans->onFollow();
  flowers->onSendFlower();
  EXPECT_EQ(followed, std::vector<int>{5});
  EXPECT_EQ(sent, std::vector<int>{6});
  // A cell without a delegate does nothing.
  fans->setData(std::make_shared<FriendCellData>(), {610, 116});
  fans->onFollow();
  EXPECT_EQ(followed.size(), 1u);
}

// Each popup of the mail and the friends lies on an opaque paper of its own,
// under everything else it draws, so that the screen below never shows through its text.
TEST_F(FriendsTest, ThePopupsLieOnAnOpaquePaperUnderTheirText) {
  for (const char* path : {MailPopup::kPath, MailContentPopup::kPath, FriendsPopup::kPath, FriendDetailPopup::kPath,
                           FriendFrightResultPopup::kPath, RecommendFriendPopup::kPath, AddFriendPopup::kPath}) {
    SCOPED_TRACE(path);
    // The popups are copied straight from their resources and not opened, so the check covers what
    // each is built with and needs no data or reply.
    engine::GameObject* popup = engine::Instantiate(engine::Resources::Load<engine::GameObject>(path));
    ASSERT_NE(popup, nullptr);
    const uikit::UITexture* paper = nullptr;
    // The flag includes inactive children, so a paper or a widget that is switched off at first is
    // examined too.
    for (auto* texture : popup->GetComponentsInChildren<uikit::UITexture>(true))
      if (texture->gameObject()->name() == "Backdrop") paper = texture;
    ASSERT_NE(paper, nullptr);
    // Full opacity and the minimum size belong together: a see-through or tiny paper would let the
    // screen below appear behind the text.
    EXPECT_EQ(paper->color().a, 1.0f);
    EXPECT_GE(paper->width(), 400);
    EXPECT_GE(paper->height(), 300);
    for (auto* widget : popup->GetComponentsInChildren<uikit::UIWidget>(true))
      if (widget != paper) {
        // An equal depth is accepted; what is ruled out is a widget with a lower depth, which the
        // paper would cover.
        EXPECT_GE(widget->depth(), paper->depth()) << widget->gameObject()->name();
      }
    // Destroyed at once and not at the end of the frame, because no frame passes between the
    // rounds of this loop.
    engine::Object::DestroyImmediate(popup);
  }
}

}  // namespace
