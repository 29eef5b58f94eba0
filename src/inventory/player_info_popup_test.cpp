/*
 * Checks the player card and its rename popup inside a scripted scene rather than against a live
 * account. The fixture lays down config rows, texts and one player record, and the tests then open
 * a popup, change that record or press something, let some frames pass and read the widgets.
 * Popups are opened and closed through the panel manager, and the frames in between are needed
 * because lookups and closings are checked after them. Results are also read from sent messages,
 * the last toast, the recorded hooks and a golden description.
 */
#include "inventory/player_info_popup.h"

#include <gtest/gtest.h>

#include "core/time_util.h"
#include "guild/module_guild.pb.h"
#include "inventory/inventory_test_support.h"
#include "inventory/face_change_popup.h"
#include "inventory/player_setting_popup.h"
#include "change_info/module_change_info.pb.h"
#include "prefab_kit/layout_test_support.h"
#include "prefab_kit/tap_test_support.h"
#include "uikit/ui_button.h"
#include "uikit/ui_describe.h"
#include "uikit/ui_test_driver.h"
#include "widgets/controls/ui_label_count_down.h"
#include "uikit/golden_test_support.h"

namespace {

// Shared scene for the card and the rename popup. The constructor fills the player before anything
// is shown, so a test that wants another starting state changes player() first and calls OpenInfo
// afterwards.
class PlayerInfoTest : public invtest::Scene {
 protected:
  PlayerInfoTest() {
    // Config must be in place before the popup reads it. The team's hero uses row 101, while 102
    // is there as a second id that a wrong lookup could show.
    AddRows(ConfigFile::hero_config,
            "row { HeroId: 101 HeroName: \"Li\" ResId: 501 Color: 4 Sex: 1 }\n"
            "row { HeroId: 102 HeroName: \"Wu\" ResId: 502 Color: 3 Sex: 2 }\n");
    // Level 12 starts at 600 total experience. With exp 780 and upgradeExp 900 the card shows 780
    // - 600 = 180 out of 900 - 600 = 300.
    AddRows(ConfigFile::hero_exp_config, "row { NextLevel: 12 Exp: 100 roleExp: 600 }\n");
    AddRows(ConfigFile::item_config,
            "row { ItemId: 3 ItemType: 0 ItemName: \"Gold\" ItemResSmall: \"icon_gold\" }\n"
            "row { ItemId: 2 ItemType: 0 ItemName: \"Silver\" ItemResSmall: \"icon_silver\" }\n");
    OpenWith({"HeroResConfig"});
    // Short stand-alone texts make the expected strings exact: "Friends {0}" with 7 gives "Friends
    // 7". The name lists are comma separated, and no female given name occurs inside a male full
    // name, which RenameRules relies on.
    Texts("Text_Role_Content={0} (ID {1})\nCommon_Friend=Friends {0}\nText_Power=Power {0}\nText_Level=Lv.{0}\n"
          "Common_Num1OfNum2={0}/{1}\nGuild_Name_Info=Guild {0}\nGuild_None=No guild\nCommon_Tili={0}/{1}\n"
          "Common_TiLiFull=Energy is full\nText_Tili_Refresh=Refill in {0}\nVip_Function17=Hidden\nCommon_Num={0}\n"
          "Common_Value_Gold=Gold\nCommon_Value_Silver=Silver\nCommon_Value_Honour=Honour\nCommon_Value_Prestige=Prestige\n"
          "Common_Value_XinJi=Keepsake\nCommon_Value_SoulX=Soul\nLabel_Role_Info=Role\nCommon_Unopened=Not open yet\n"
          "Name_Last=Li,Wang\nName_Male=Ming,Hao\nName_Female=Lan,Mei\nPlayerInfo_Face=Face\nPlayerInfo_Rename=Rename\n");
    // Registers a panel for this path so that the Buttons test can see it open and close without
    // the real popup's content.
    for (const char* path : {"panels/ChangeFacePopup"}) uitest::RegisterPanel(path);
    PlayerData& p = player();
    p.roleName = "Consort Wu";
    p.roleId = 1207;
    p.level = 12;
    p.exp = 780;
    p.upgradeExp = 900;
    p.power = 12345;
    p.FriendNum = 7;
    p.vipLevel = 3;
    p.gold = 980;
    p.honour = 40;
    p.silver = 1234567;
    // A negative amount is the case in which the card prints the Vip_Function17 text, here
    // "Hidden", instead of a number.
    p.weiwang = -1;
    p.xinjiExp = 5;
    p.soulValue = 60;
    p.energy = 40;
    p.energyMax = 60;
    // The time is in milliseconds, so the refill lies 90 seconds ahead. That leaves the countdown
    // in its 00:01 minute for the first half minute of the test.
    p.energyRefreshTime = TimeUtil::getUTCTimeNow() + 90'000;
    // The one hero held is also the one in the team, and the picture on the card is expected to
    // show its config id, 101.
    AddHeroes({playertest::Hero(1, 101, 12)});
    SetTeam({playertest::TeamEntry(0, 1, 0)});
  }
  // Gives the popup three frames to start and fill itself before it is looked up. Callers check
  // the result for null before they touch its widgets.
  PlayerInfoPopup* OpenInfo() {
    pm().ShowPopup(PlayerInfoPopup::kPath, nullptr);
    Frames(3);
    return Open<PlayerInfoPopup>(PlayerInfoPopup::kPath);
  }
};

TEST_F(PlayerInfoTest, TheCardIsFilledFromThePlayer) {
  PlayerInfoPopup* p = OpenInfo();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->m_name->text(), "[c800ff]Consort Wu (ID 1207)[-]");
  EXPECT_EQ(p->m_friend->text(), "Friends 7");
  EXPECT_EQ(p->m_textPower->text(), "Power 12345");
  EXPECT_EQ(p->m_textLevel->text(), "Lv.12");
  EXPECT_EQ(p->mSpritesVipLevel->spriteNames(), std::vector<std::string>{"txt_vip_3"});
  EXPECT_EQ(p->m_textExperience->text(), "180/300");
  EXPECT_EQ(p->m_labelGuildName->text(), "No guild");
  // The order is that of the card's money rows, not of the fields in the fixture: gold, honour,
  // silver, weiwang, xinjiExp, soulValue. The fourth is "Hidden" because weiwang is -1.
  const char* values[] = {"980", "40", "1234567", "Hidden", "5", "60"};
  ASSERT_EQ(p->m_moneyArray.size(), 6u);
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(p->m_moneyArray[i]->m_textValue->text(), values[i]) << i;
  EXPECT_EQ(p->m_moneyArray[0]->m_label->text(), "Gold");
  EXPECT_EQ(p->m_moneyArray[0]->m_icon->spriteName(), "icon_gold");
  EXPECT_EQ(p->m_Tili->text(), "40/60");
  // Energy is 40 of 60, below the maximum, so a running countdown component has to sit on the
  // label's object.
  auto* countDown = p->m_textMaxTili->gameObject()->GetComponent<UILabelCountDown>();
  ASSERT_NE(countDown, nullptr);
  EXPECT_TRUE(countDown->isRunning());
  // A match at position 0 tests the start of the text. The seconds are left out because they
  // depend on how long the test has run.
  EXPECT_EQ(p->m_textMaxTili->text().rfind("Refill in 00:01:", 0), 0u) << p->m_textMaxTili->text();
  ASSERT_NE(p->heroImage(), nullptr);
  EXPECT_EQ(p->heroImage()->heroId(), 101);
  // The VIP button waits for the show-VIP switch.
  EXPECT_FALSE(p->m_buttonVip->activeSelf());
  EXPECT_FALSE(p->m_vipPoint->activeSelf());
}

TEST_F(PlayerInfoTest, EdgesOfExperienceAndEnergy) {
  // 500 - 600 would be -100, and the card must clamp it to 0. The span stays 900 - 600 = 300,
  // since it does not depend on exp.
  player().exp = 500;  // below the level's base
  // Energy equal to the maximum counts as full, so the label carries fixed text and no countdown
  // component is added.
  player().energy = 60;
  PlayerInfoPopup* p = OpenInfo();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->m_textExperience->text(), "0/300");
  EXPECT_EQ(p->m_textMaxTili->text(), "Energy is full");
  EXPECT_EQ(p->m_textMaxTili->gameObject()->GetComponent<UILabelCountDown>(), nullptr);
}

// Follows one pattern throughout: change the player record, send the matching message, let a frame
// pass, then read the widget. The message carries no data here, so the card has to read the new
// values from the player again.
TEST_F(PlayerInfoTest, BusEventsKeepItCurrent) {
  PlayerInfoPopup* p = OpenInfo();
  ASSERT_NE(p, nullptr);
  player().power = 20000;
  // Both the player's VIP flag and the show-VIP switch are set before the message, so that one
  // refresh finds everything the button needs. The switch is set directly, without asking the
  // server.
  player().isVipOpen = true;
  SwitchMnager::Instance().setSwichData(SwitchType::IsShowVIP, true);
  MsgManager::Instance().SendMsg(MsgID::UPDATE_ROLE_BASE_INFO);
  Frames(1);
  EXPECT_EQ(p->m_textPower->text(), "Power 20000");
  EXPECT_TRUE(p->m_buttonVip->activeSelf());
  player().VipAwardNum = 2;
  MsgManager::Instance().SendMsg(MsgID::VIP_NOTIFY);
  Frames(1);
  EXPECT_TRUE(p->m_vipPoint->activeSelf());
  module_core::PBRoleGuildBase guild;
  guild.set_guild_id(5);
  guild.set_guild_name("Lotus");
  player().guildBase = guild;
  MsgManager::Instance().SendMsg(MsgID::GUILD_BASE_NOTIFY);
  Frames(1);
  EXPECT_EQ(p->m_labelGuildName->text(), "Guild Lotus");
  // The picture follows the team's hero, not the chosen face: after face 102 is set and announced
  // it must still show 101.
  player().cur_face_id = 102;
  MsgManager::Instance().SendMsg(MsgID::LOCALPHOTO_CHANGE);
  Frames(1);
  EXPECT_EQ(p->heroImage()->heroId(), 101);
}

TEST_F(PlayerInfoTest, Buttons) {
  PlayerInfoPopup* p = OpenInfo();
  ASSERT_NE(p, nullptr);
  // The face popup stays shut until the photo data flag is set. The same button is tried before
  // and after, which shows that the flag decides it.
  p->OnclickFace(nullptr);
  Frames(2);
  EXPECT_FALSE(IsOpen("panels/ChangeFacePopup"));
  player().isPhotoDataOpen = true;
  p->m_face->gameObject()->SendMessage("OnClick");
  Frames(2);
  EXPECT_TRUE(IsOpen("panels/ChangeFacePopup"));
  pm().ClosePopup("panels/ChangeFacePopup");
  p->m_btnSettings->SendMessage("OnClick");
  Frames(3);
  EXPECT_TRUE(IsOpen(PlayerSettingPopup::kPath));
  pm().ClosePopup(PlayerSettingPopup::kPath);
  p->onRename(nullptr);
  Frames(2);
  EXPECT_EQ(LastToast(), "Not open yet");
  p->ConfirmQuitGuild(nullptr);
  // The last message is the one examined, because opening the card may have sent others before it.
  const auto sent = Sent();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back().id, 14101);
  module_guild::PBMsgGuildMemberManageReq quit;
  ASSERT_TRUE(quit.ParseFromString(sent.back().body));
  // Quitting goes out as a member-manage request about oneself, so role_id must be the player's
  // own 1207.
  EXPECT_EQ(quit.manage_type(), 5);
  EXPECT_EQ(quit.role_id(), 1207);
  p->m_btnLogout->SendMessage("OnClick");
  // The order matters as well as the content: the player's data is cleared before the login panel
  // is asked for.
  EXPECT_EQ(world.hooks->calls, (std::vector<std::string>{"ClearDataByLogout", "ChangeLoginPanel:1"}));
  p->onBackKey();
  Frames(5);
  EXPECT_FALSE(IsOpen(PlayerInfoPopup::kPath));
}

TEST_F(PlayerInfoTest, DescribedPlayerInfo) {
  PlayerInfoPopup* p = OpenInfo();
  ASSERT_NE(p, nullptr);
  const std::string described = uikit::DescribeUI(p->gameObject());
  // Compares the whole described tree with the stored text, so any change to what the description
  // covers shows up here even if no other test reads that widget.
  EXPECT_EQ(described, golden::Text("src/inventory/testdata/player_info_popup.txt", described));
}

TEST_F(PlayerInfoTest, RenameRules) {
  pm().ShowPopup(PlayerRenamePopup::kPath, nullptr);
  Frames(3);
  auto* r = Open<PlayerRenamePopup>(PlayerRenamePopup::kPath);
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->isMale());
  auto* ok = r->buttonOK->GetComponent<uikit::UIButton>();
  ASSERT_NE(ok, nullptr);
  // An empty name cannot be confirmed. The button's state has to follow the input both ways,
  // whether the text is typed or set from code, as the next steps check.
  EXPECT_FALSE(ok->isEnabled());
  // The restriction refuses the seven characters and stops at 12 bytes.
  uikit::UITestDriver::Type(r->inputName.get(), "a%b/c.d", false);
  EXPECT_EQ(r->inputName->value(), "abcd");
  EXPECT_TRUE(ok->isEnabled());
  r->inputName->set_value("");
  EXPECT_FALSE(ok->isEnabled());
  // The name is drawn at random, so one draw proves little; twenty make a wrong list likely to
  // show. A valid result starts with Li or Wang and, as the popup is set to male, holds neither
  // female given name.
  for (int i = 0; i < 20; ++i) {
    r->onRandom(nullptr);
    const std::string name = r->inputName->value();
    const bool family = name.rfind("Li", 0) == 0 || name.rfind("Wang", 0) == 0;
    EXPECT_TRUE(family) << name;
    EXPECT_EQ(name.find("Lan"), std::string::npos) << name;
    EXPECT_EQ(name.find("Mei"), std::string::npos) << name;
  }
  EXPECT_TRUE(ok->isEnabled());
  r->onOK(nullptr);
  Frames(2);
  // Confirming does not close the popup by itself; the back key does, once the closing frames have
  // passed.
  EXPECT_TRUE(IsOpen(PlayerRenamePopup::kPath));
  r->onBackKey();
  Frames(5);
  EXPECT_FALSE(IsOpen(PlayerRenamePopup::kPath));
}

// The card's Face button asks for the granted faces (or opens them when they are held); its Rename says the
// feature is not open. Both are captioned and lie apart from the card's other rows and buttons.
TEST_F(PlayerInfoTest, TheFaceAndRenameButtonsLeadWhereTheySay) {
  PlayerInfoPopup* p = OpenInfo();
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(p->m_btnChangeFace && p->m_btnRename);
  // Empties the list of sent messages, so that the single message counted below can come from the
  // tap alone.
  Sent();
  ASSERT_TRUE(uikit::UITestDriver::Tap(p->m_btnChangeFace.get()));
  Frames(2);
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, module_change_info::ID_C2S_FACE_INFO_REQ);
  module_change_info::PBFace face;
  face.set_face_type(1);
  face.set_face_id(101);
  // With one face held, the same button opens the popup instead of sending a request.
  player().mCommonFaces = {face};
  ASSERT_TRUE(uikit::UITestDriver::Tap(p->m_btnChangeFace.get()));
  Frames(3);
  EXPECT_TRUE(IsOpen(FaceChangePopup::kPath));
  pm().ClosePopup(FaceChangePopup::kPath);
  Frames(3);
  ASSERT_TRUE(uikit::UITestDriver::Tap(p->m_btnRename.get()));
  Frames(2);
  EXPECT_EQ(LastToast(), "Not open yet");
  using prefab_kit::layout::Overlap;
  for (engine::GameObject* button : {p->m_btnChangeFace.get(), p->m_btnRename.get()}) {
    const auto* caption = button->GetComponentInChildren<uikit::UILabel>(false);
    ASSERT_NE(caption, nullptr);
    EXPECT_FALSE(caption->text().empty());
    // The other widgets are checked in two lists because these two are components and the next
    // three are game objects.
    for (const engine::Component* other :
         std::initializer_list<const engine::Component*>{p->m_Tili.get(), p->m_textMaxTili.get()})
      EXPECT_FALSE(Overlap(button->transform(), other->transform())) << button->name() << " " << other->gameObject()->name();
    for (engine::GameObject* other : {p->m_btnSettings.get(), p->m_btnNotice.get(), p->m_btnLogout.get()})
      EXPECT_FALSE(Overlap(button->transform(), other->transform())) << button->name() << " " << other->name();
  }
  EXPECT_FALSE(Overlap(p->m_btnChangeFace->transform(), p->m_btnRename->transform()));
}

// The rename popup is titled and lies over a mask.
TEST_F(PlayerInfoTest, TheRenamePopupIsTitledOverAMask) {
  // Replaces the fixture's short texts with the shipped ones, so that the title is checked with
  // the words players see.
  ShippedTexts();
  pm().ShowPopup(PlayerRenamePopup::kPath, nullptr);
  Frames(3);
  auto* r = Open<PlayerRenamePopup>(PlayerRenamePopup::kPath);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(prefab_kit::taps::NotHeldBy(r->transform()), "");
  const engine::Transform* frame = r->transform()->Find("Frame");
  const engine::Transform* title = r->transform()->Find("Title");
  ASSERT_TRUE(frame && title);
  EXPECT_FALSE(title->GetComponent<uikit::UILabel>()->text().empty());
  // An empty result means that nothing sticks out of the frame; otherwise the text tells what
  // does.
  EXPECT_EQ(prefab_kit::layout::Overhang(frame, title), "");
  for (engine::GameObject* part : {r->inputName->gameObject(), r->buttonRandom.get(), r->buttonOK.get(), r->buttonCancel.get()}) {
    EXPECT_FALSE(prefab_kit::layout::Overlap(title, part->transform())) << part->name();
    EXPECT_EQ(prefab_kit::layout::Overhang(frame, part->transform()), "") << part->name();
  }
}

}  // namespace
