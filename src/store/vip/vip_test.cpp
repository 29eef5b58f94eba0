/*
 * Checks the VIP screen and the purchase offer from the server's message to the widgets and back
 * to the request sent. The fixture loads small config and text tables, and OpenVip and OpenOffer
 * deliver a reply in text form and return the popup it opened. The tests then call the popup's
 * methods directly and read labels, visibility and sent frames. Layout tests look at the built
 * prefab: what is drawn over what, and what stays inside its box.
 */
#include <gtest/gtest.h>

#include "core/module_core.pb.h"
#include "store/store_test_support.h"
#include "inventory/award_select_popup.h"
#include "store/vip/vip_award_choice.h"
#include "store/vip/vip_popup.h"
#include "prefab_kit/layout_test_support.h"
#include "uikit/draw_order.h"

namespace {

// One level of the reply in text form, with the given award flag, optional privileges and a reward
// of a single item.
std::string Level(int level, int flag, const std::string& privileges = "") {
  return "vips_info { vip_lvl: " + std::to_string(level) + " award_flag: " + std::to_string(flag) + " " +
         privileges + " award_list { props_list { props_type: 2 props_id: 3001 props_info_id: 3001 props_num: 1 } } }";
}

class VipTest : public storetest::Scene {
 protected:
  VipTest() {
    // Ids 2 and 3 open together at level 3 and differ in priority; 5 and 6 do the same at level 0.
    // That gives each colour a group whose order can be checked.
    AddRows(ConfigFile::vip_privilege_config,
            "row { ID: 1 OPENLEVEL: 1 PRIORITY: 1 }\n"
            "row { ID: 2 OPENLEVEL: 3 PRIORITY: 5 }\n"
            "row { ID: 3 OPENLEVEL: 3 PRIORITY: 2 }\n"
            "row { ID: 5 OPENLEVEL: 0 PRIORITY: 1 }\n"
            "row { ID: 6 OPENLEVEL: 0 PRIORITY: 3 }\n");
    // Type 4 has its own row, and -1 is the fallback for the others. Their texts differ, so a test
    // can tell which row was used.
    AddRows(ConfigFile::vip_buy_config,
            "row { ModuleType: 4 HasContent: \"{0} {1} for {2}\" NoneContent: \"None\" UnLockContent: \"Locked\" "
            "OperationTitle: \"Exchanges\" }\n"
            "row { ModuleType: -1 HasContent: \"pay {1}\" NoneContent: \"none\" UnLockContent: \"top\" "
            "OperationTitle: \"More\" }\n");
    AddRows(ConfigFile::item_config,
            "row { ItemId: 3 ItemType: 1 ItemName: \"Gold\" ItemColor: 4 ItemRes: \"icon_gold\" ItemResSmall: \"icon_gold\" }\n"
            "row { ItemId: 3001 ItemType: 2 ItemName: \"Scroll\" ItemColor: 2 ItemRes: \"s\" }\n");
    OpenWith({"VipPrivilegeConfig", "VipBuyConfig", "HeroResConfig"});
    // The short texts repeat their arguments, so an expected line shows number, privilege and
    // value at once.
    Texts("Vip_MaxLevel=15\nVip_Level=VIP {0}\nCommon_Cn_Pause=.\nVip_Function1=One {0}\nVip_Function2=Two {0}\n"
          "Vip_Function3=Three {0}\nVip_Function5=Five {0}\nVip_Function6=Six {0}\n"
          "Vip_Buy_Info_CurrentInfo={0} {1}/{2}\nVip_Buy_Info_NextInfo={0} {1}\nCantBuy=cannot\nCanBuy=can\n");
  }
  // The reply goes through the installed message handler, which opens the popup; the extra frames
  // let it get through its start before it is read.
  VipPopup* OpenVip(const std::string& text) {
    Receive<module_core::PBMsgRoleVipRes>(module_core::ID_S2C_ROLE_VIP_RES, text);
    Frames(3);
    return Open<VipPopup>(VipPopup::kPath);
  }
  VipBuyInfoPopup* OpenOffer(const std::string& text) {
    Receive<module_core::PBMsgVipBuyInfoRes>(module_core::ID_VIP_BUY_INFO_RES, text);
    // Needs OfferFeatures installed by the test beforehand, as that is what turns the reply into a
    // popup.
    Frames(3);
    return Open<VipBuyInfoPopup>(VipBuyInfoPopup::kPath);
  }
};

// The features wired at start-up open the offer from the price reply.
class OfferFeatures final : public QuietHandlerFeatures {
 public:
  void ShowVipBuyInfo(const module_core::PBMsgVipBuyInfoRes& info) override { VipBuyInfoPopup::Show(info); }
};

// A level's award cards lie over the popup's frame.
TEST_F(VipTest, TheAwardCardsAreDrawnOverThePopupsFrame) {
  player().vipLevel = 2;
  VipPopup* p = OpenVip("vip_lvl: 2 vip_selected: 2 " + Level(2, 1));
  ASSERT_NE(p, nullptr);
  Frames(2);
  const auto* frame = p->transform()->Find("Frame")->GetComponent<uikit::UIWidget>();
  ASSERT_NE(frame, nullptr);
  // The card is cloned into the slot when the page is drawn, hence the name with "(Clone)".
  engine::Transform* card = p->transform()->Find("Award0/ItemCardS(Clone)");
  ASSERT_NE(card, nullptr);
  const auto widgets = card->gameObject()->GetComponentsInChildren<uikit::UIWidget>(false);
  // Without this an empty list would let the loop below pass with nothing checked.
  ASSERT_FALSE(widgets.empty());
  for (const uikit::UIWidget* w : widgets) EXPECT_TRUE(uikit::DrawnOver(w, frame)) << w->name();
}

// The tip for the next level lies on the frame, clear of the Recharge button, the experience and the level's digits.
TEST_F(VipTest, TheNextLevelsTipStaysInItsRoom) {
  // The fixture's short texts would fit anywhere; the room has to be measured with the real
  // wording.
  ShippedTexts();
  player().vipLevel = 2;
  // A large goal makes the number long: 123456 less 100 leaves the 123356 expected below.
  VipPopup* p = OpenVip("vip_lvl: 2 vip_selected: 2 vip_exp: 100 upgrade_exp: 123456 " + Level(2, 1));
  ASSERT_NE(p, nullptr);
  Frames(2);
  uikit::UILabel* tip = p->VipUpLevelTip.get();
  ASSERT_TRUE(tip->gameObject()->activeInHierarchy());
  EXPECT_EQ(tip->text(), "Recharge 123356 gold more for the next VIP level");
  // The printed text may exceed its box by no more than half a unit, in height and in width.
  EXPECT_LE(tip->printedSize().y, static_cast<float>(tip->height()) + 0.5f) << "the text runs out of its box";
  EXPECT_LE(tip->printedSize().x, static_cast<float>(tip->width()) + 0.5f) << "the text runs out of its box";
  using prefab_kit::layout::Overlap;
  // An empty result means that no side of the tip sticks out of the frame.
  EXPECT_EQ(prefab_kit::layout::Overhang(p->transform()->Find("Frame"), tip->transform()), "");
  for (const engine::Transform* other : {p->buttonCharge->transform(), p->expLabel->transform(), p->currentV->transform()})
    EXPECT_FALSE(Overlap(other, tip->transform())) << other->gameObject()->name();
}

// The privileges are written in green or black: they lie on a light sheet, drawn over it.
TEST_F(VipTest, ThePrivilegesAreWrittenOnALightSheet) {
  player().vipLevel = 2;
  VipPopup* p = OpenVip("vip_lvl: 2 vip_selected: 2 " + Level(2, 1));
  ASSERT_NE(p, nullptr);
  Frames(2);
  engine::Transform* sheetAt = p->transform()->Find("Sheet");
  ASSERT_NE(sheetAt, nullptr);
  const auto* sheet = sheetAt->GetComponent<uikit::UIWidget>();
  // The three channels add up to 3 for white, so more than 2.4 means an average above 0.8.
  EXPECT_GT(sheet->color().r + sheet->color().g + sheet->color().b, 2.4f);
  // The sheet's position is taken as its centre, so half its height up gives the top edge.
  const float top = sheetAt->localPosition().y + static_cast<float>(sheet->height()) / 2;
  const float bottom = top - static_cast<float>(sheet->height());
  int lines = 0;
  for (int i = 0; i < p->mRoots->childCount(); ++i) {
    const auto* line = p->mRoots->GetChild(i)->GetComponent<VipDes>();
    if (!line || !line->ShowIt()) continue;
    ++lines;
    // A line's position is relative to mRoots, so that offset is added before comparing with the
    // sheet's edges.
    const float y = line->transform()->localPosition().y + p->mRoots->localPosition().y;
    EXPECT_LT(y, top);
    EXPECT_GT(y, bottom);
    EXPECT_TRUE(uikit::DrawnOver(line->mDes.get(), sheet));
  }
  // Guards against a pass in which the loop found no line to check.
  EXPECT_GT(lines, 0);
}

TEST_F(VipTest, ItOpensOnTheFirstClaimableLevelOrThePlayersOwn) {
  player().vipLevel = 5;
  std::string levels;
  // Levels 2 and 4 can be claimed, the others up to the player's 5 are claimed, and those above
  // are not reached. Two claimable levels are needed to show that the lower one is chosen.
  for (int l = 0; l <= 15; ++l) levels += Level(l, l == 2 || l == 4 ? 1 : (l <= 5 ? 2 : 0));
  VipPopup* p = OpenVip("vip_lvl: 5 vip_exp: 10 upgrade_exp: 20 vip_selected: -9999 " + levels);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->selectLevel(), 2);
  EXPECT_EQ(p->mNewLevel->text(), "VIP 2");
  EXPECT_TRUE(p->buttonGet->activeSelf());
  // The first popup has to be gone before the second reply, or Open could find the old one.
  p->onBackKey();
  Frames(3);
  std::string none;
  // Now nothing is claimable, so the page falls back to the player's own level 5, which shows its
  // claimed mark.
  for (int l = 0; l <= 15; ++l) none += Level(l, l <= 5 ? 2 : 0);
  p = OpenVip("vip_lvl: 5 vip_selected: -9999 " + none);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->selectLevel(), 5);
  EXPECT_TRUE(p->mHaveget->activeSelf());
  EXPECT_FALSE(p->buttonGet->activeSelf());
}

TEST_F(VipTest, PagingStopsAtLevelZeroAndTwelveAboveTheOwnLevel) {
  // One row for each upper limit: 3 + 12 meets the highest level 15, while 1 + 12 stops at 13
  // before it.
  const struct {
    int own, highest;
  } rows[] = {{3, 15}, {1, 13}};
  for (const auto& r : rows) {
    player().vipLevel = r.own;
    // The reply lists no levels at all, as the paging limits must not depend on them.
    VipPopup* p = OpenVip("vip_lvl: " + std::to_string(r.own) + " vip_selected: 0");
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->buttonPreview->activeSelf());
    int level = 0;
    // The bound of 30 ends the loop even if the button were never hidden.
    while (p->buttonNext->activeSelf() && level < 30) {
      p->onNext();
      ++level;
    }
    EXPECT_EQ(level, r.highest) << "own level " << r.own;
    EXPECT_TRUE(p->buttonPreview->activeSelf());
    p->onBackKey();
    Frames(3);
  }
}

TEST_F(VipTest, TheNewestPrivilegesComeFirstInGreenThenTheOthersByPriority) {
  // On page 4 the newest open level is 3, so ids 2 and 3 come in green, priority 5 before 2,
  // though the reply has them the other way round. Id 1 follows in black, and id 99 has no config
  // row and is left out.
  VipPopup* p = OpenVip("vip_lvl: 4 vip_selected: 4 " +
                        Level(4, 0,
                              "privilege { privilege_id: 1 privilege_value: 5 } "
                              "privilege { privilege_id: 3 privilege_value: 2 } "
                              "privilege { privilege_id: 2 privilege_value: 7 } "
                              "privilege { privilege_id: 99 privilege_value: 1 }") +
                        Level(0, 2,
                              "privilege { privilege_id: 5 privilege_value: 1 } "
                              "privilege { privilege_id: 6 privilege_value: 2 }"));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->lines(), (std::vector<std::string>{"[2e932e] 1.Two 7[-]", "[2e932e] 2.Three 2[-]",
                                                  "[000000] 3.One 5[-]"}));
  // Level 0: everything open at 0 is black.
  while (p->selectLevel() > 0) p->onPreview();
  // Priority 3 comes before 1, and the third line used on level 4 must be gone.
  EXPECT_EQ(p->lines(), (std::vector<std::string>{"[000000] 1.Six 2[-]", "[000000] 2.Five 1[-]"}));
}

TEST_F(VipTest, LineTenHasNoLeadingSpace) {
  // The line is tested on its own, with just a label, since its text needs nothing from the popup.
  auto* go = engine::GameObject::Create("Line");
  auto* line = go->AddComponent<VipDes>();
  line->mDes = go->AddComponent<uikit::UILabel>();
  EXPECT_TRUE(line->InitDes(9, 1, 3, false));
  // The space after the colour code belongs to the one-digit number.
  EXPECT_EQ(line->mDes->text(), "[000000] 9.One 3[-]");
  EXPECT_TRUE(line->InitDes(10, 1, 3, true));
  EXPECT_EQ(line->mDes->text(), "[2e932e]10.One 3[-]");
  EXPECT_FALSE(line->InitDes(1, 77, 3, false));  // no text for the privilege
}

TEST_F(VipTest, AClaimIsKeptAsClaimedWhenPagingAwayAndBack) {
  player().vipLevel = 3;
  // Level 2 is already claimed and level 3 is claimable, so there is a neighbouring page to turn
  // to.
  VipPopup* p = OpenVip("vip_lvl: 3 vip_selected: 3 " + Level(2, 2) + Level(3, 1));
  ASSERT_NE(p, nullptr);
  // Drops the frames sent while opening, so the next call returns the claim alone.
  SentFrames();
  p->onGetAward();
  const auto sent = SentFrames();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, module_core::ID_C2S_ROLE_VIP_GET_AWARD_REQ);
  EXPECT_EQ(Body<module_core::PBMsgVipGetAwardReq>(sent[0]).vip_lvl(), 3);
  // The server's confirmation, not the click, is what marks the reward as claimed.
  Receive<module_core::PBMsgVipGetAwardRes>(module_core::ID_S2C_ROLE_VIP_GET_AWARD_RES,
                                            "vip_lvl: 3 award_flag: 2 real_award_list { }");
  EXPECT_TRUE(p->mHaveget->activeSelf());
  // Turning the page away and back draws level 3 again from the stored reply, which must have kept
  // the new flag.
  p->onPreview();
  p->onNext();
  EXPECT_TRUE(p->mHaveget->activeSelf());
  EXPECT_FALSE(p->buttonGet->activeSelf());
}

TEST_F(VipTest, TheOfferShowsThePriceOrWhyNoneIsLeft) {
  HandlerServices::SetFeatures(std::make_shared<OfferFeatures>());
  // Two digits, so the sprites must be the label, the tens 1 and the units 2.
  player().vipLevel = 12;
  // The rows cover purchases left, none left with a higher level to reach, none left at the top,
  // and a type that cannot be bought at this level. The last one has a maximum of -1 and no config
  // row, so it also shows the fallback's text.
  const struct {
    const char* reply;
    bool buy;
    const char* content;
    const char* current;
    bool nextShown;
  } rows[] = {
      {"buy_type: 4 cur_buy_num: 1 max_buy_num: 3 next_vip_lvl: 5 next_vip_max_buy_num: 9 "
       "consume { props_list { props_info_id: 3 props_num: 20 } } drop { props_list { props_num: 2 } }",
       true, "icon_gold 20 for 2", "Exchanges 1/3", true},
      {"buy_type: 4 cur_buy_num: 3 max_buy_num: 3 next_vip_lvl: 5", false, "None", "Exchanges 3/3", true},
      {"buy_type: 4 cur_buy_num: 3 max_buy_num: 3 next_vip_lvl: 0", false, "Locked", "Exchanges 3/3", false},
      {"buy_type: 42 cur_buy_num: 0 max_buy_num: -1 next_vip_lvl: 2", false, "none", "cannot", true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.reply);
    VipBuyInfoPopup* p = OpenOffer(r.reply);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->_btnBuy->activeSelf(), r.buy);
    // The two buttons exclude each other, so the second is expected to be the opposite of the
    // first.
    EXPECT_EQ(p->_btnInfo->activeSelf(), !r.buy);
    EXPECT_EQ(p->_currentAmount->text(), r.current);
    EXPECT_EQ(p->_next->activeSelf(), r.nextShown);
    EXPECT_EQ(p->_content->text(), r.content);
    EXPECT_EQ(p->_currentVip->spriteNames(), (std::vector<std::string>{"txt_vip_label", "txt_vip_1", "txt_vip_2"}));
    // Each offer is closed before the next reply, so that every row reads a fresh popup.
    p->onBackKey();
    Frames(3);
  }
}

TEST_F(VipTest, TheOffersBuyRepeatsTheTypeAndParameterOfTheReply) {
  HandlerServices::SetFeatures(std::make_shared<OfferFeatures>());
  // Type 25 has no row in the fixture's table, and the parameter is an arbitrary value that has to
  // come back untouched.
  VipBuyInfoPopup* p = OpenOffer("buy_type: 25 cur_buy_num: 0 max_buy_num: 2 param: 100104");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->_buyBtnLabel->text(), "More");  // the default row
  SentFrames();
  p->OnBuy();
  const auto sent = SentFrames();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, module_core::ID_VIP_BUY_REQ);
  const auto req = Body<module_core::PBMsgVipBuyReq>(sent[0]);
  EXPECT_EQ(req.buy_type(), 25);
  EXPECT_EQ(req.param(), 100104);
  // Closing takes a few frames, so the popup is looked for only after them.
  Frames(3);
  EXPECT_FALSE(IsOpen(VipBuyInfoPopup::kPath));
}

TEST_F(VipTest, AChoiceOfRewardsIsClaimedWithTheChosenIndex) {
  player().vipLevel = 5;
  // Three alternatives give the last one index 2, which differs from the 0 sent for a reward
  // without a choice.
  const std::string choice =
      "vips_info { vip_lvl: 5 award_flag: 1 multi_award_list { "
      "drop_list { drop_index: 0 drop_list { props_list { props_type: 2 props_id: 3001 props_info_id: 3001 props_num: 1 } } } "
      "drop_list { drop_index: 1 drop_list { props_list { props_type: 2 props_id: 3001 props_info_id: 3001 props_num: 2 } } } "
      "drop_list { drop_index: 2 drop_list { props_list { props_type: 2 props_id: 3001 props_info_id: 3001 props_num: 3 } } } } }";
  VipPopup* p = OpenVip("vip_lvl: 5 vip_selected: 5 " + choice);
  ASSERT_NE(p, nullptr);
  SentFrames();
  // A reward with alternatives opens the choice popup in place of sending a claim.
  p->onGetAward();
  Frames(3);
  EXPECT_TRUE(SentFrames().empty()) << "nothing is claimed before the choice";
  auto* select = Open<AwardSelectPopup>(AwardSelectPopup::kPath);
  ASSERT_NE(select, nullptr);
  ASSERT_TRUE(select->bundle() && select->bundle()->contains("callback"));
  // The popup reports the alternative confirmed.
  select->bundle()->getValue<AwardSelectPopup::FCallBackInt>("callback")(2);
  const auto sent = SentFrames();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, module_core::ID_C2S_ROLE_VIP_GET_AWARD_REQ);
  const auto req = Body<module_core::PBMsgVipGetAwardReq>(sent[0]);
  EXPECT_EQ(req.vip_lvl(), 5);
  EXPECT_EQ(req.drop_index(), 2);
}

// Calls the callback object directly, with no popup around it.
TEST_F(VipTest, TheChoiceCallbackSendsTheRowsLevelAndTheIndexOrNothingWithoutARow) {
  SentFrames();
  VipAwardChoice(VipGridRow{5})(1);
  VipAwardChoice{std::nullopt}(1);
  const auto sent = SentFrames();
  // Two calls but one frame: the one without a row must have sent nothing.
  ASSERT_EQ(sent.size(), 1u);
  const auto req = Body<module_core::PBMsgVipGetAwardReq>(sent[0]);
  EXPECT_EQ(req.vip_lvl(), 5);
  EXPECT_EQ(req.drop_index(), 1);
}

}  // namespace
