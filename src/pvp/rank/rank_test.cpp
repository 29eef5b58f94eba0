/*
 * Drives the rank list popup, its rows and the hub panel in a test scene, feeding in server
 * replies and reading back labels, colours, visibility and the message ids sent. Most rank tests
 * build a reply with RankReply, pass it in through Open and then page or switch tabs; the star
 * row, NPC row and fitting tests build their objects by hand without the popup. The hub tests set
 * the player's level and the activities or bag before they open the panel. Reading SentIds also
 * empties its record, so a bare call clears earlier ids ahead of a check.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/module_core.pb.h"
#include "player/activity/active_data.h"
#include "player/model/player_data.h"
#include "pvp/hub/pvp_panel.h"
#include "pvp/pvp_test_support.h"
#include "pvp/rank/rank_items.h"
#include "pvp/rank/rank_list_popup.h"
#include "ui/panel_manager.h"
#include "uikit/draw_order.h"
#include "widgets/colors/const_define.h"
#include "widgets/render/ui_sprites.h"

namespace {

// A list of `count` players; the player herself at `self` (0: unranked).
std::string RankReply(int type, int count, int self) {
  std::string text = "rank { rank_type: " + std::to_string(type);
  // Entries are in rank order with role ids from 20001. Only entry 2 has a VIP level, 12, so a
  // list of three covers both the two-digit case and the zero case.
  for (int i = 1; i <= count; ++i)
    text += " rank_list { param: " + std::to_string(100 + i) + " role_display { role_id: " + std::to_string(20000 + i) +
            " role_name: \"P" + std::to_string(i) + "\" face_id: 10001 main_hero_id: 10001 vip_lvl: " +
            std::to_string(i == 2 ? 12 : 0) + " role_lvl: 40 power: 900 } }";
  return text + " role_cur_rank: " + std::to_string(self) + " param: 3 }";
}

class RankTest : public pvptest::PvpScene {
 protected:
  RankTest() {
    Texts("Ranks_Rank=No.{0}\nRank_UnRanks=Unranked\nRank_Parm_Arena=Ladies\nRank_Parm_Level=Levels\n"
          "Ranks_Npc_Tip=No team\nRank_Guild_Member_Num={0}/{1}\n");
  }
  // The popup opens because the reply arrives, with no request made first. Callers check the
  // result for null before using it.
  RankListPopup* Open(const std::string& reply) {
    Receive(1282, reply);
    return WaitFor<RankListPopup>("PopupCanvas/RankListPopup(Clone)");
  }
  // Reads the object's own flag and ignores hidden parents; an unset reference counts as not
  // shown.
  bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
};

TEST_F(RankTest, ListsAreShownTenAPageAndPagedLocallyWithTheOwnRankMarked) {
  // 25 entries make pages starting at 1, 11 and 21, the last with five rows; rank 7 puts the
  // player's own row on the first page.
  RankListPopup* popup = Open(RankReply(3, 25, 7));
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(player().RankIsOpen);
  // A list's type is not its tab number: type 3 belongs to tab 4.
  EXPECT_EQ(popup->curIndex(), 4);
  RanksBase* part = popup->currentPart();
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->curStartIndex(), 1);
  EXPECT_EQ(popup->mLabelRankNum->text(), "7");
  EXPECT_FALSE(Shown(popup->mBtnPreview));
  EXPECT_TRUE(Shown(popup->mBtnNext));
  ASSERT_NE(part->row(7), nullptr);
  ASSERT_NE(part->row(8), nullptr);
  // Ranks 7, 1 and 8 cover the three cases in turn: the player's own row, a top rank, and a plain
  // row right beside her own.
  EXPECT_EQ(part->row(7)->mWidgetBg->color(), ConstDefine::_COLOR_SELF);
  EXPECT_EQ(part->row(1)->mWidgetBg->color(), ConstDefine::_COLOR_TOP_1);
  EXPECT_EQ(part->row(8)->mWidgetBg->color(), ConstDefine::_COLOR_COMMON);
  // Rows are built page by page, so rank 11 has none until the second page is asked for.
  EXPECT_EQ(part->row(11), nullptr);
  // VIP 12 shows its two digits; 0 hides the group.
  ASSERT_NE(part->row(2)->mSpritesVip, nullptr);
  EXPECT_EQ(part->row(2)->mSpritesVip->spriteNames(), (std::vector<std::string>{"txt_vip_1", "txt_vip_2"}));
  // The digits' parent is what gets hidden, so the whole group goes and not just the digits.
  EXPECT_FALSE(part->row(3)->mSpritesVip->transform()->parent()->gameObject()->activeSelf());
  SentIds();
  popup->OnPage(false);
  Frames(6);
  EXPECT_TRUE(SentIds().empty()) << "no request: the list is held";
  EXPECT_EQ(part->curStartIndex(), 11);
  EXPECT_TRUE(Shown(popup->mBtnPreview));
  EXPECT_TRUE(Shown(popup->mBtnNext));
  popup->OnPage(false);
  Frames(6);
  EXPECT_EQ(part->curStartIndex(), 21);
  ASSERT_NE(part->row(25), nullptr);
  // The last page stops at the end of the list instead of filling up to rank 30.
  EXPECT_EQ(part->row(26), nullptr);
  EXPECT_FALSE(Shown(popup->mBtnNext));
  // Back: the rows built before slide back without a rebuild.
  RanksItemBase* eleven = part->row(11);
  popup->OnPage(true);
  Frames(6);
  EXPECT_EQ(part->curStartIndex(), 11);
  // The same pointer as before shows that the row was kept and not built again.
  EXPECT_EQ(part->row(11), eleven);
  EXPECT_TRUE(eleven->gameObject()->activeSelf());
  EXPECT_FALSE(part->row(21)->gameObject()->activeSelf());
}

TEST_F(RankTest, TheNextPageShowsOnlyOnceTheGoingPageHasSlidOut) {
  RankListPopup* popup = Open(RankReply(3, 25, 7));
  ASSERT_NE(popup, nullptr);
  RanksBase* part = popup->currentPart();
  ASSERT_NE(part, nullptr);
  popup->OnPage(false);
  // One frame of 0.05 seconds covers a quarter of the 0.2 second slide, so the checks below fall
  // in the middle of it.
  Frames(1, 0.05f);
  ASSERT_TRUE(part->sliding());
  // The going page slides out alone: the next page's rows are not heaped over it.
  for (int r = 1; r <= 10; ++r) EXPECT_TRUE(part->row(r)->gameObject()->activeInHierarchy()) << r;
  for (int r = 11; r <= 20; ++r) {
    // The next page's rows already exist during the slide but are inactive, hence a null check
    // first and a visibility check after it.
    ASSERT_NE(part->row(r), nullptr) << r;
    EXPECT_FALSE(part->row(r)->gameObject()->activeInHierarchy()) << r;
  }
  Frames(6);
  EXPECT_FALSE(part->sliding());
  for (int r = 1; r <= 10; ++r) EXPECT_FALSE(part->row(r)->gameObject()->activeInHierarchy()) << r;
  for (int r = 11; r <= 20; ++r) {
    EXPECT_TRUE(part->row(r)->gameObject()->activeInHierarchy()) << r;
    // Positions count from the page's first rank, not from rank 1: rank 11 is at y 200, rank 12 at
    // 112 and rank 20 at -592.
    EXPECT_FLOAT_EQ(part->row(r)->transform()->localPosition().y, 200 - RanksBase::mDistance * static_cast<float>(r - 11)) << r;
  }
}

TEST_F(RankTest, AVipRowsDigitsAreDrawnOverItsGround) {
  RankListPopup* popup = Open(RankReply(3, 3, 1));
  ASSERT_NE(popup, nullptr);
  Frames(2);
  RanksItemBase* row = popup->currentPart()->row(2);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(uikit::DrawnOver(row->mSpritesVip.get(), row->mWidgetBg.get()));
}

TEST_F(RankTest, ATabAsksForItsListWhichArrivesWhileTheListIsOpen) {
  // Ten entries fill exactly one page, so there is no next page, and an own rank of 0 reads as
  // unranked.
  RankListPopup* popup = Open(RankReply(3, 10, 0));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->mLabelRankNum->text(), "Unranked");
  EXPECT_FALSE(Shown(popup->mBtnNext));
  SentIds();
  popup->OnTab(4);
  EXPECT_TRUE(SentIds().empty()) << "the tab shown asks for nothing";
  popup->OnTab(1);
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{1281});
  // Eleven entries are the smallest list with a second page, which brings the next arrow back.
  Receive(1282, RankReply(1, 11, 2));
  Frames(6);
  EXPECT_EQ(popup->curIndex(), 1);
  EXPECT_EQ(popup->mLabelRankNum->text(), "2");
  // The chosen tab is drawn lit, the others plain.
  const engine::Ref<engine::GameObject>* tabs[] = {&popup->mBtnTabLevel, &popup->mBtnTabPower, &popup->mBtnTabStars,
                                                   &popup->mBtnTabPlunder, &popup->mBtnTabGuild};
  // Tabs count from 1 and the array from 0, hence the minus one.
  for (int tab = 1; tab <= RankListPopup::kTabs; ++tab) {
    ASSERT_TRUE(*tabs[tab - 1]) << tab;
    const engine::Transform* lit = (*tabs[tab - 1])->transform()->Find("On");
    ASSERT_NE(lit, nullptr) << tab;
    EXPECT_EQ(lit->gameObject()->activeInHierarchy(), tab == 1) << tab;
  }
  EXPECT_TRUE(Shown(popup->mBtnNext));
  // Passing true counts inactive popups too, so a hidden duplicate would also be found.
  EXPECT_EQ(uiRoot->GetComponentsInChildren<RankListPopup>(true).size(), 1u) << "no second popup";
  // A list no tab carries changes nothing.
  Receive(1282, RankReply(5, 3, 1));
  EXPECT_EQ(popup->curIndex(), 1);
  popup->onBackKey();
  Frames(6);
  EXPECT_FALSE(player().RankIsOpen);
}

TEST_F(RankTest, StarRowsReadTheEntryTheListHandsThem) {
  engine::GameObject* go = engine::GameObject::Create("Row");
  auto* row = go->AddComponent<FBStarRankItem>();
  row->mLabelName = engine::GameObject::Create("Name", go->transform())->AddComponent<uikit::UILabel>();
  row->mLabelStar = engine::GameObject::Create("Star", go->transform())->AddComponent<uikit::UILabel>();
  auto entry = std::make_shared<module_rank::PBS2CRankInfo>();
  entry->set_param(42);
  entry->mutable_role_display()->set_role_name("Lady Su");
  entry->mutable_role_display()->set_face_id(10001);
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("data", entry);
  // The row finds its entry in the bundle under "data", and rank 3 is passed separately since the
  // entry does not carry it.
  row->onSetRanks(3, 5, bundle);
  EXPECT_EQ(row->mLabelName->text(), "Lady Su");
  EXPECT_EQ(row->mLabelStar->text(), "42");
  EXPECT_EQ(row->mLabelName->color(), ConstDefine::GetColor(4));
  // An entry without a display shows only its rank.
  auto bare = std::make_shared<Bundle>();
  bare->setValue("data", std::make_shared<module_rank::PBS2CRankInfo>());
  row->onSetRanks(4, 5, bare);
  EXPECT_TRUE(errorsLogged(" PBRoleDisplay is null "));
}

TEST_F(RankTest, NpcRowsShowATipAndRowsOfOthersAskForTheirTeam) {
  engine::GameObject* go = engine::GameObject::Create("Row");
  auto* row = go->AddComponent<LevelRankItem>();
  // No role id in this test is -1, so the value still being there means the callback never ran.
  int asked = -1;
  row->onRole = [&](int roleId) { asked = roleId; };
  auto entry = std::make_shared<module_rank::PBS2CRankInfo>();
  entry->mutable_role_display()->set_role_id(1);
  entry->mutable_role_display()->set_is_npc(true);
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("data", entry);
  row->onSetRanks(1, 0, bundle);
  row->OnClick();
  EXPECT_EQ(asked, -1);
  Frames(2);
  EXPECT_EQ(LastToast(), "No team");
  // The bundle shares this entry, so changing it and calling onSetRanks again with the same bundle
  // gives the row its new role.
  entry->mutable_role_display()->set_is_npc(false);
  entry->mutable_role_display()->set_role_id(20001);
  row->onSetRanks(1, 0, bundle);
  row->canClick = false;
  row->OnClick();
  EXPECT_EQ(asked, -1);
  row->canClick = true;
  row->OnClick();
  EXPECT_EQ(asked, 20001);
}

TEST(RankScreenFitting, BlockersAndClipsGrowFrom960To1136) {
  // Between heights 960 and 1136 the sizes grow in proportion: 1048 is halfway, giving 220 + 40 =
  // 260 for the blocker and 730 + 50 = 780 for the clip. 800 and 1300 lie outside the range and
  // get the values of the nearer end.
  struct Case {
    float height, blocker, clip;
  } cases[] = {{960, 220, 730}, {1048, 260, 780}, {1136, 300, 830}, {1300, 300, 830}, {800, 220, 730}};
  for (const Case& c : cases) {
    engine::GameObject* go = engine::GameObject::Create("Fit");
    auto* fix = go->AddComponent<RankItemClipFix>();
    fix->_topCollider = engine::GameObject::Create("Top", go->transform())->AddComponent<engine::BoxCollider>();
    fix->fixPanelClippingSize(c.height);
    EXPECT_FLOAT_EQ(fix->_topCollider->size.y, c.blocker) << c.height;
    auto* menu = go->AddComponent<RankMenuClipFix>();
    engine::GameObject* panelGo = engine::GameObject::Create("Panel", go->transform());
    menu->_panel = panelGo->AddComponent<uikit::UIPanel>();
    auto* box = panelGo->AddComponent<engine::BoxCollider>();
    menu->fixPanelClippingSize(640, c.height);
    EXPECT_FLOAT_EQ(menu->_panel->baseClipRegion().w, c.clip) << c.height;
    // The collider on the panel's object must follow the clip height, so that the touch area
    // matches what is visible.
    EXPECT_FLOAT_EQ(box->size.y, c.clip) << c.height;
    // No frame runs here to end a deferred destroy: the panel must go before the process does.
    engine::Object::DestroyImmediate(go);
  }
}

class HubTest : public pvptest::PvpScene {
 protected:
  HubTest() { Texts("Pvp_Lock=Closed\nPvp_Lock_Tip=Not yet\nPvp_Lock_Level=From level {0}\nCommon_Unopened=Later\n"); }
  void Activities(int arenaRedPoint, int otherId) {
    module_core::PBMsgActiveListNotify notify;
    for (int id : {23, otherId}) {
      auto* a = notify.add_active_list();
      a->set_active_id(id);
      a->set_end_time(2000000000);
      a->set_open(1);
      // The arena's red point number is what its entry shows as tries left, so 3 reads "Tries
      // 3/5"; the other activity has a fixed 1.
      a->set_red_point(id == 23 ? arenaRedPoint : 1);
    }
    ActiveData::Instance().RefreshData(notify);
  }
  PvpItem* Item(int type) {
    engine::GameObject* go = UI("ContentCanvas/PvpPanel(Clone)/Items/PvpItem" + std::to_string(type));
    return go ? go->GetComponent<PvpItem>() : nullptr;
  }
};

TEST_F(HubTest, EntriesCountLockAndEnterAsTheirRowsAndEventsSay) {
  player().level = 10;
  Activities(3, 31);
  pm().ChangePanel(PvpPanel::kPath, nullptr);
  ASSERT_NE(WaitFor<PvpPanel>("ContentCanvas/PvpPanel(Clone)"), nullptr);
  PvpItem* arena = Item(1);
  PvpItem* plunder = Item(2);
  PvpItem* trial = Item(3);
  PvpItem* exam = Item(4);
  ASSERT_TRUE(arena && plunder && trial && exam);
  EXPECT_EQ(arena->_count->text(), "Tries 3/5");
  EXPECT_EQ(plunder->_count->text(), "From level 20");  // below plunder's level: no token count
  EXPECT_EQ(trial->_count->text(), "Closed");
  EXPECT_TRUE(trial->_LockLabel->gameObject()->activeSelf());
  EXPECT_FALSE(trial->_tipLabel->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(trial->_background->saturation, 0.0f);
  // A locked entry is drawn grey and its collider is off, so it takes no taps.
  EXPECT_FALSE(trial->gameObject()->GetComponent<engine::BoxCollider>()->enabled);
  // An activity refresh naming the arena brings its new count.
  Activities(1, 31);
  // No frame runs between the refresh and this check, so the label has to change within the
  // refresh call itself.
  EXPECT_EQ(arena->_count->text(), "Tries 1/5");
  // The arena entry enters the arena, the exam's asks for the exam's hub.
  SentIds();
  arena->OnClick();
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{10241});
  exam->OnClick();
  Frames(2);
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{14337});
  EXPECT_EQ(Toasts(), 0u);
}

TEST_F(HubTest, ThePlunderCountFollowsTheBag) {
  player().level = 30;
  FillBag({playertest::Grid(1, 21706, 4)});
  pm().ChangePanel(PvpPanel::kPath, nullptr);
  ASSERT_NE(WaitFor<PvpPanel>("ContentCanvas/PvpPanel(Clone)"), nullptr);
  PvpItem* plunder = Item(2);
  ASSERT_NE(plunder, nullptr);
  EXPECT_EQ(plunder->_count->text(), "Plunder token: 4");
  FillBag({playertest::Grid(1, 21706, 9)});
  // The bag is refilled first because the label is read again while this message is being handled;
  // the check after it runs no frame in between.
  MsgManager::Instance().SendMsg(MsgID::PACK_UPDATE);
  EXPECT_EQ(plunder->_count->text(), "Plunder token: 9");
  SentIds();
  plunder->OnClick();
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{11009});
}

}  // namespace
