// The palace screens on the palace model: the tiles' beans and markers, the
// compound's views and its daily refresh, the target palace's buttons, the
// confirmations, the palace fight and its result, and the log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "battle/report/fight_report_provider.h"
#include "battle_view/fight_data.h"
#include "config/config_test_support.h"
#include "core/msg_id.h"
#include "engine/resources.h"
#include "hud/hud_prefabs.h"
#include "hud/money_bar.h"
#include "prefab_kit/layout_test_support.h"
#include "ui/ui_test_support.h"
#include "palace/palace_confirm_popup.h"
#include "palace/palace_fight.h"
#include "palace/palace_log_popup.h"
#include "palace/palace_player_popup.h"
#include "palace/palace_serve_popup.h"
#include "palace/palace_target_popup.h"
#include "palace/palace_test_support.h"
#include "palace/palace_tiles.h"
#include "tools/snapshot/snapshot_renderer.h"
#include "uikit/ui_atlas.h"
#include "uikit/ui_atlas_file.h"
#include "uikit/ui_test_driver.h"

namespace {

using palacetest::kNow;
using palacetest::Scene;

// Reads a bean's fill from 0 (empty) to 1 (full). The bean must exist and carry a UISprite.
float Fill(const engine::Ref<engine::GameObject>& bean) { return bean->GetComponent<uikit::UISprite>()->fillAmount(); }

// Drives the palace screens without a server: the helpers open the compound and feed replies into
// the model, and the tests then read the widgets or the ids of the requests sent. Helpers that
// return a pointer may return null, so callers assert on it before use.
class PalaceScreens : public Scene {
 protected:
  PalaceScreens() {
    // The assertions compare whole lines, so they depend on these wordings. In the two Mini lines
    // {0} is a colour tag that "[-]" closes, {1} the name and {2} the amount, as in
    // "[00b4ff]Hua[-] blessed +7".
    Texts("Palace_CouldRob=Can rob {0}\nPalace_CanNotRob=Nothing to rob\nPalace_Friend=Friends only\n"
          "Palace_TimeNotReachRobTime=No period yet\nPalace_NoPalaceLog=No log\nPalace_MiniBlessLog={0}{1}[-] blessed +{2}\n"
          "Palace_MiniRobLog={0}{1}[-] robbed {2}\nPalace_LogItem_Lose=Driven off\nPalace_LogItem_LossXinji=Lost {0}\n"
          "Palace_LogItem_Day={0} days ago\nPalace_LogItem_Just=Just now\nPalace_LogItem_Hour={0} hours ago\n"
          "Palace_TargetPlayerNameAndLevel={0} Lv.{1}\nPalace_PlunderCD2=Cooldown {0}\nPalace_PlunderCDOver=Blocked {0}\n"
          "Palace_RobCouldEnter=You can win\n");
  }
  // With `from` 0 the "From" key is left out of the bundle altogether instead of being stored as
  // 0. The frames run before the lookup, so the panel has had time to come up.
  PanelPalacePlayerPopup* OpenCompound(int from = 0) {
    auto b = std::make_shared<Bundle>();
    if (from) b->setValue("From", from);
    pm().ShowPopup(PanelPalacePlayerPopup::kPath, b);
    Frames(3);
    return Open<PanelPalacePlayerPopup>(PanelPalacePlayerPopup::kPath);
  }
  // Plays the server's answer to entering the own compound: the palaces plus the two prices the
  // screens need, an item for a blessing and 2500 for a search. It goes through the model's own
  // receive callback, so an open screen redraws as it would in play, within the two frames.
  void HostPalaces(const std::vector<module_palace::PBPalace>& palaces) {
    module_palace::PBMsgEnterPalaceRes res;
    for (const auto& p : palaces) *res.mutable_palace_info()->add_palace_list() = p;
    res.mutable_bless_consume()->add_props_list()->set_props_info_id(22011);
    res.mutable_explore_consume()->add_props_list()->set_props_num(2500);
    host().CB_ReceivedPlayerInfo(res);
    Frames(2);
  }
  // PALACE_SNAPSHOT_DIR set: the screen as a picture too, to look at.
  void Picture(const char* name) {
    // Without the variable nothing is rendered. With it, a picture that can't be written fails the
    // test but lets the remaining checks run.
    if (const char* dir = std::getenv("PALACE_SNAPSHOT_DIR")) {
      EXPECT_TRUE(snapshot::RenderPng({uiRoot}, std::filesystem::path(dir) / name));
    }
  }
  template <class T>
  T* Tile(engine::GameObject* go) {
    // A slot with no tile gives null here too, so the caller's assertion reports it instead of a
    // crash.
    return go ? go->GetComponent<T>() : nullptr;
  }
};

// Production runs for five periods of 3600 s, 18000 s in all, with one bean to a period. 7200 s is
// 7200 / 18000 = 0.4, or 2 beans; 7920 s is 0.44, or 2.2 beans, which leaves the third at 0.2.
TEST_F(PalaceScreens, BeansFillByTheRatioAndRobbedPeriodsAreMarked) {
  PanelPalacePlayerPopup* screen = OpenCompound();
  ASSERT_NE(screen, nullptr);
  HostPalaces({Palace(1, 10001, 7200, 1), Palace(2, 10001, 7920)});
  RoomInfo* robbed = Tile<RoomInfo>(screen->hostTile(1));
  RoomInfo* later = Tile<RoomInfo>(screen->hostTile(2));
  ASSERT_TRUE(robbed && later);
  // Ratio 0.4: two beans full, but the robbed second period is emptied and marked at -55.
  EXPECT_FLOAT_EQ(Fill(robbed->produceXinjiDou[0]), 1.0f);
  EXPECT_FLOAT_EQ(Fill(robbed->produceXinjiDou[1]), 0.0f);
  EXPECT_FLOAT_EQ(Fill(robbed->produceXinjiDou[2]), 0.0f);
  // Markers are keyed by period counted from 1, while the bean array counts from 0: the marker
  // under key 2 belongs to produceXinjiDou[1], the bean emptied above.
  ASSERT_EQ(robbed->robbedMarkers().size(), 1u);
  ASSERT_TRUE(robbed->robbedMarkers().count(2));
  EXPECT_FLOAT_EQ(robbed->robbedMarkers().at(2)->transform()->localPosition().x, -55.0f);
  // Ratio 0.44: bean 3 a fifth full.
  EXPECT_NEAR(Fill(later->produceXinjiDou[2]), 0.2f, 1e-4);
  EXPECT_FLOAT_EQ(Fill(later->produceXinjiDou[3]), 0.0f);
  // A redraw keeps one marker per robbed period.
  robbed->setData(host().GetPalaceAccordingPalaceID(1));
  Frames(2);
  EXPECT_EQ(robbed->robbedMarkers().size(), 1u);
  EXPECT_EQ(robbed->produceTimeRoot->activeSelf(), true);
  // Markers by period, the centre for any other index.
  EXPECT_EQ(palace_beans::GetXinjiRobedSpiritTransform(0).x, 0.0f);
  // Period 5 lies three periods after the marker at -55 and 165 units to its right, which fits a
  // spacing of 55 with period 3 in the centre.
  EXPECT_EQ(palace_beans::GetXinjiRobedSpiritTransform(5).x, 110.0f);
}

// Holds palaces 1, 3 and 5. Id 2 is a gap inside the three slots and id 5 lies beyond them, so
// drawing by position in the list instead of by id would fail here.
TEST_F(PalaceScreens, TheOwnPalacesAreDrawnByTheIdsHeldEvenWithAGap) {
  PanelPalacePlayerPopup* screen = OpenCompound();
  ASSERT_NE(screen, nullptr);
  // Opened but given no hero: this is the state of a palace that waits for a resident.
  module_palace::PBPalace open;
  open.set_palace_id(3);
  open.set_is_opened(true);
  HostPalaces({Palace(1, 10001), open, Palace(5, 10002)});
  EXPECT_NE(screen->hostTile(1), nullptr);
  EXPECT_EQ(screen->hostTile(2), nullptr) << "no palace 2 is held";
  EXPECT_NE(screen->hostTile(3), nullptr) << "a gap does not stop the drawing";
  EXPECT_EQ(screen->hostTile(5), nullptr) << "the own view has three slots";
  // The buttons count from 0 and the palace ids from 1, so palace 3 is button 2 and the missing
  // palace 2 is button 1.
  EXPECT_TRUE(screen->mBtnPalaces[0]->activeSelf());
  EXPECT_TRUE(screen->mBtnPalaces[2]->activeSelf()) << "a palace waiting for a resident is tappable";
  EXPECT_FALSE(screen->mBtnPalaces[1]->activeSelf());
  // A tap on the waiting palace asks who may move in.
  SentIds();
  // SentIds empties its record as it returns it. The bare call above drops what opening the screen
  // sent, so the comparison below sees the tap's requests alone; the other tests use it in the
  // same way.
  ASSERT_TRUE(uikit::UITestDriver::Tap(screen->mBtnPalaces[2].get()));
  Frames(1);
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{module_palace::ID_C2S_ASSIGN_PALACE_HERO_LIST_REQ}));
  Picture("palace_host.png");
}

TEST_F(PalaceScreens, TheDailyRefreshIsArmedUnderOneNameUntilTenAtNight) {
  PanelPalacePlayerPopup* screen = OpenCompound();
  ASSERT_NE(screen, nullptr);
  // kNow stands at nine in the morning, so nine hours back is that day's midnight, from which the
  // times below are counted.
  const int64_t midnight = kNow - 9 * 3600;
  SetClock(midnight + 22 * 3600 + 4);
  screen->RegisterRefreshTen();
  screen->RegisterRefreshTen();
  // The count covers every registered timer, so a second one from the repeated call, under
  // whatever name, would show here.
  EXPECT_EQ(WQTime::Count(), 1);
  const TimeMeter* meter = WQTime::Find(PanelPalacePlayerPopup::kRefreshTimer);
  ASSERT_NE(meter, nullptr);
  // The clock is set in seconds but the timer's target is in milliseconds. At 22:00:04 a distance
  // of 1000 puts the refresh at 22:00:05, five seconds past ten.
  EXPECT_EQ(meter->targetTime - TimeUtil::getUTCTimeNow(), 1000);
  SetClock(midnight + 22 * 3600 + 6);
  screen->RegisterRefreshTen();
  // At 22:00:06 the moment has passed by a second. Registering again must also take away the timer
  // armed before, not merely decline to add a new one.
  EXPECT_FALSE(WQTime::IsRegistered(PanelPalacePlayerPopup::kRefreshTimer));
}

TEST_F(PalaceScreens, ASearchedTargetShowsItsPalacesAndTheRobbableValue) {
  PanelPalacePlayerPopup* screen = OpenCompound();
  ASSERT_NE(screen, nullptr);
  HostPalaces({Palace(1, 10001)});
  // 7300 s covers two whole periods and 600 s not even one, so the first palace has something to
  // rob and the second has nothing.
  Visit({Palace(1, 10001, 7300), Palace(2, 10002, 600)}, 1);
  Frames(2);
  // The flag tells whose palaces are on view and why: 0 the player's own, 1 a search, 2 a revenge,
  // 4 a friend. The popups get the same numbers under "From".
  EXPECT_EQ(screen->bFlagFrom, 1);
  EXPECT_EQ(screen->_labelAttackPlayerName->text(), "Consort Su Lv.34");
  TargetRoomInfo* rich = Tile<TargetRoomInfo>(screen->targetTile(1));
  TargetRoomInfo* young = Tile<TargetRoomInfo>(screen->targetTile(2));
  ASSERT_TRUE(rich && young);
  EXPECT_EQ(rich->robLine(), "Can rob 20");
  EXPECT_EQ(young->robLine(), "Nothing to rob");
  // The two roots take turns: a visit hides the own side and shows the target's, and going back
  // brings the own side up again.
  EXPECT_FALSE(screen->HostPalaceInfoRoot->activeSelf());
  EXPECT_TRUE(screen->TargetPalaceInfoRoot->activeSelf());
  Picture("palace_target_view.png");
  // Back: the own palaces again, the target's tiles gone.
  screen->onClickBack();
  Frames(2);
  EXPECT_EQ(screen->bFlagFrom, 0);
  EXPECT_EQ(screen->targetTile(1), nullptr);
  EXPECT_TRUE(screen->HostPalaceInfoRoot->activeSelf());
}

// The target's three columns, their buttons too, lie on the frame's ground, clear of its rollers.
TEST_F(PalaceScreens, TheTargetsColumnsLieOnTheFramesGround) {
  // The compound screen isn't opened here. The popup draws from the model, which the two replies
  // fill.
  HostPalaces({Palace(1, 10001)});
  Visit({Palace(1, 10001, 7300)}, 1);
  auto b = std::make_shared<Bundle>();
  b->setValue("SelfPalaceID", 1);
  b->setValue("From", 1);
  pm().ShowPopup(PanelTargetPopup::kPath, b);
  Frames(3);
  PanelTargetPopup* popup = Open<PanelTargetPopup>(PanelTargetPopup::kPath);
  ASSERT_NE(popup, nullptr);
  const engine::Transform* frame = popup->transform()->Find("Frame/ScrollFrame(Clone)");
  ASSERT_NE(frame, nullptr);
  for (const char* column : {"Body/Bless", "Body/Curse", "Body/Rob", "Body/Name", "Body/Power"}) {
    const engine::Transform* at = popup->transform()->Find(column);
    ASSERT_NE(at, nullptr) << column;
    // OffFrame answers with text describing what sticks out, or an empty string when nothing does.
    // Comparing with "" therefore prints the offending part when the check fails.
    EXPECT_EQ(prefab_kit::layout::OffFrame(frame, at), "") << column;
  }
}

TEST_F(PalaceScreens, EachTargetButtonSendsOneRequestOrSaysWhyNot) {
  HostPalaces({Palace(1, 10001)});
  Visit({Palace(1, 10001, 7300), Palace(2, 10002, 600)}, 1);
  // One tap on one button. An empty `sent` stands for a refusal, which has to come with a toast;
  // `closes` is true when the tap also shuts the popup.
  struct Case {
    const char* name;
    int palace;
    int from;
    const char* button;  // "bless", "curse", "rob"
    std::vector<uint16_t> sent;
    bool closes;
  };
  // Palace 1 has two finished periods and palace 2 has none, so palace 2 tests the refusal for
  // want of a period. The friend rows reuse palace 1, which leaves the kind of visit as the sole
  // reason to refuse.
  const Case cases[] = {
      {"bless on a search", 1, 1, "bless", {}, false},
      {"curse on a search", 1, 1, "curse", {module_palace::ID_C2S_CURSE_METHOD_REQ}, false},
      {"rob before a period", 2, 1, "rob", {}, false},
      {"rob", 1, 1, "rob", {module_palace::ID_C2S_PLUNDER_REQ, module_palace::ID_C2S_PLAYER_PALACE_INFO_REQ}, true},
      {"rob on a friend", 1, 4, "rob", {}, false},
      {"curse on a friend", 1, 4, "curse", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The flag lives in a singleton and the successful rob sets it. Without this reset the friend
    // rows would start with refreshes still held back.
    CPalaceStruggleManager::Instance().C_DelayRefresh = false;
    auto b = std::make_shared<Bundle>();
    // Despite its name, this key takes the id of the visited palace: id 2 selects the target's
    // second palace, while the player holds only palace 1.
    b->setValue("SelfPalaceID", c.palace);
    b->setValue("From", c.from);
    pm().ShowPopup(PanelTargetPopup::kPath, b);
    Frames(3);
    PanelTargetPopup* popup = Open<PanelTargetPopup>(PanelTargetPopup::kPath);
    ASSERT_NE(popup, nullptr);
    SentIds();
    // Counted after the popup has opened, so a toast from opening can't pass for the refusal's
    // own.
    const size_t toasts = Toasts();
    // The conversion to std::string compares the characters; comparing the two const char* would
    // compare addresses.
    engine::GameObject* button = std::string(c.button) == "bless"   ? popup->_btnBless.get()
                                 : std::string(c.button) == "curse" ? popup->_btnCurse.get()
                                                                    : popup->_btnStruggle.get();
    ASSERT_TRUE(uikit::UITestDriver::Tap(button));
    Frames(2);
    // The order counts as well: a rob sends the plunder request first and then asks for the
    // player's palaces.
    EXPECT_EQ(SentIds(), c.sent);
    if (c.sent.empty()) {
      EXPECT_GT(Toasts(), toasts) << "a toast says why";
    }
    EXPECT_EQ(IsOpen(PanelTargetPopup::kPath), !c.closes);
    if (c.closes) {
      EXPECT_TRUE(CPalaceStruggleManager::Instance().C_DelayRefresh) << "the rob holds back refreshes";
    }
    // A refused tap leaves the popup open. It is closed here, and given the frames below to go
    // away, so the next row opens its own with a new bundle.
    if (!c.closes) popup->onClose();
    Frames(3);
  }
}

TEST_F(PalaceScreens, TheCurrencyBarShowsItsThreeCellsAndASpecialTargetGlows) {
  // Three different amounts, so cells in the wrong order would show up in the comparison below.
  // They are set before the screen opens and reads them.
  player().xinjiExp = 345;
  player().silver = 128400;
  player().gold = 860;
  HudPrefabs::Register();  // the currency bar's prefab
  PanelPalacePlayerPopup* screen = OpenCompound();
  ASSERT_NE(screen, nullptr);
  std::vector<std::string> cells;
  // Cells without a label are passed over; the others must come out as xinjiExp, silver and gold,
  // in that order.
  for (MoneyCell* cell : screen->_moneyBar->GetComponentsInChildren<MoneyCell>())
    if (cell->m_label) cells.push_back(cell->m_label->text());
  EXPECT_EQ(cells, (std::vector<std::string>{"345", "128400", "860"}));
  // The gold room's effect: made once on the first slot, shown only for a special target.
  HostPalaces({Palace(1, 10001)});
  // The third argument makes the target a special one. The later call leaves it out and gets an
  // ordinary target.
  Visit({Palace(1, 10001, 7300)}, 1, module_palace::E_TARGET_TYPE_SPECIAL_NPC);
  Frames(2);
  engine::Transform* glow = screen->mBtnPalaces[0]->transform()->Find("gold_palace(Clone)");
  ASSERT_NE(glow, nullptr);
  EXPECT_TRUE(glow->gameObject()->activeSelf());
  EXPECT_EQ(glow->localPosition().y, 65.0f);
  // `glow` is used again after this visit, so the effect has to be hidden and kept, not destroyed.
  Visit({Palace(1, 10001, 7300)}, 1);
  Frames(2);
  EXPECT_FALSE(glow->gameObject()->activeSelf());
  // Find returns a single child, so a duplicate effect of the same name would go unnoticed.
  // Walking all the children counts every copy.
  int made = 0;
  for (int i = 0; i < screen->mBtnPalaces[0]->transform()->childCount(); ++i)
    made += screen->mBtnPalaces[0]->transform()->GetChild(i)->gameObject()->name() == "gold_palace(Clone)";
  EXPECT_EQ(made, 1);
}

TEST_F(PalaceScreens, AnOverflowedCooldownBlocksTheRobButNotARevenge) {
  PanelPalacePlayerPopup* screen = OpenCompound();
  ASSERT_NE(screen, nullptr);
  HostPalaces({Palace(1, 10001)});
  // The cooldown is passed as its end time in seconds, here one hour ahead, and not as a length.
  host().RefreshPlayerPlunderCd(static_cast<int32_t>(kNow + 3600), true, true);
  Frames(1);
  ASSERT_NE(screen->cd(), nullptr);
  // rfind with position 0 is a starts-with test. It leaves the last digit of the seconds open, and
  // the full text is printed on failure.
  EXPECT_EQ(screen->_labelRobTimer->text().rfind("Blocked 01:00:0", 0), 0u) << screen->_labelRobTimer->text();
  Visit({Palace(1, 10001, 7300)}, 1);
  Frames(2);
  // 1 is a search, which the cooldown must stop; 2 is a revenge, which must go through while the
  // same cooldown is still running.
  for (int from : {1, 2}) {
    SCOPED_TRACE(from);
    auto b = std::make_shared<Bundle>();
    b->setValue("SelfPalaceID", 1);
    b->setValue("From", from);
    // The popup borrows the screen's own countdown component instead of making another, so it has
    // to return it when it closes, as the end of this test checks.
    b->setValue("CD", engine::Ref<UILabelCountDown>(screen->cd()));
    pm().ShowPopup(PanelTargetPopup::kPath, b);
    Frames(3);
    PanelTargetPopup* popup = Open<PanelTargetPopup>(PanelTargetPopup::kPath);
    ASSERT_NE(popup, nullptr);
    SentIds();
    if (from == 1) {
      EXPECT_EQ(popup->_labelRobTopLabel->text().rfind("Cooldown 01:00:0", 0), 0u) << popup->_labelRobTopLabel->text();
      ASSERT_TRUE(uikit::UITestDriver::Tap(popup->_btnStruggle.get()));
      Frames(2);
      // During the cooldown the same button asks what lifting it would cost, and no plunder
      // request goes out.
      EXPECT_EQ(SentIds(), (std::vector<uint16_t>{module_palace::ID_C2S_ClEAR_PLUNDER_CD_INFO_REQ}));
      // The search popup stays open after its tap and is closed by hand, handing the countdown
      // back before the revenge popup borrows it.
      popup->onClose();
      Frames(3);
    } else {
      EXPECT_EQ(popup->_labelRobTopLabel->text(), "You can win") << "a revenge ignores the cooldown";
      ASSERT_TRUE(uikit::UITestDriver::Tap(popup->_btnStruggle.get()));
      Frames(2);
      EXPECT_EQ(SentIds(), (std::vector<uint16_t>{module_palace::ID_C2S_PLUNDER_REQ, module_palace::ID_C2S_PLAYER_PALACE_INFO_REQ}));
    }
  }
  // The popups gave the countdown back: the screen's own line still follows it.
  engine::WallClock::AdvanceMs(2000);
  // Two seconds off one hour gives 00:59:58, hence the "00:5" below. If a popup had kept the
  // countdown, the screen's line would still read 01:00:0x.
  Frames(20);
  EXPECT_EQ(screen->_labelRobTimer->text().rfind("Blocked 00:5", 0), 0u) << screen->_labelRobTimer->text();
}

TEST_F(PalaceScreens, ConfirmationsSendTheirActionOrCloseWithoutData) {
  HostPalaces({Palace(1, 10001)});
  // A shield on the player's own palace, raised by hand so that the rob among the cases has one to
  // give up; the check after the loop looks at it.
  host().m_dTotalPalaces.at(1)->m_bUseShield = true;
  Visit({Palace(1, 10001, 7300)}, 4);
  struct Case {
    int type;
    int palace;
    bool withConsume;
    std::vector<uint16_t> sent;
  };
  // Type 1 blesses, 2 robs, 3 forces a curse and 6 clears the cooldown. The last two come with a
  // price, and they name no real palace, with -1 and 0 for the id.
  const Case cases[] = {
      {1, 1, false, {module_palace::ID_C2S_BLESS_REQ}},
      {2, 1, false, {module_palace::ID_C2S_PLUNDER_REQ, module_palace::ID_C2S_PLAYER_PALACE_INFO_REQ}},
      {3, -1, true, {module_palace::ID_C2S_FORCE_CURSE_REQ}},
      {6, 0, true, {module_palace::ID_C2S_ClEAR_PLUNDER_CD_REQ}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    auto b = std::make_shared<Bundle>();
    b->setValue("Type", c.type);
    b->setValue("PalaceId", c.palace);
    b->setValue("From", 4);
    b->setValue("NaughtyId", 1);
    if (c.withConsume) {
      auto consume = std::make_shared<module_drop::PBConsume>();
      consume->add_props_list()->set_props_num(5);
      b->setValue("Consume", consume);
    }
    pm().ShowPopup(PalaceConfirmPopup::kPath, b);
    Frames(3);
    PalaceConfirmPopup* popup = Open<PalaceConfirmPopup>(PalaceConfirmPopup::kPath);
    ASSERT_NE(popup, nullptr);
    SentIds();
    ASSERT_TRUE(uikit::UITestDriver::Tap(popup->_btnOk.get()));
    Frames(3);
    EXPECT_EQ(SentIds(), c.sent);
    // Whatever its type, a confirmed popup closes itself, so the loop has nothing to tidy up
    // before the next case.
    EXPECT_FALSE(IsOpen(PalaceConfirmPopup::kPath));
  }
  EXPECT_FALSE(host().m_dTotalPalaces.at(1)->m_bUseShield) << "robbing gave the shield up at once";
  // A speed-up offer without its gain closes by itself.
  auto b = std::make_shared<Bundle>();
  b->setValue("Type", 5);
  b->setValue("PalaceId", 1);
  auto consume = std::make_shared<module_drop::PBConsume>();
  consume->add_props_list()->set_props_num(5);
  b->setValue("Consume", consume);
  pm().ShowPopup(PalaceConfirmPopup::kPath, b);
  // Nothing is tapped here. The bundle does carry a price, so it is the missing gain that makes
  // the popup close within these frames.
  Frames(4);
  EXPECT_FALSE(IsOpen(PalaceConfirmPopup::kPath));
}

// A rob holds back refreshes and broadcasts until its outcome is known. Three stages follow: an
// error that refuses the rob, an error with no rob asked, and an error while the fight is running,
// which must leave the hold to the fight's end.
TEST_F(PalaceScreens, OnlyTheRobsOwnRefusalOrTheFightsEndLetsGoOfTheHold) {
  std::vector<std::string> shown;
  // Broadcasts go out through a static hook. This one records the texts, so the test can tell when
  // held ones are let through and in what order.
  CPalaceStruggleManager::broadcastShower = [&](const std::string& t) { shown.push_back(t); };
  uitest::RegisterPanel("panels/BattleLosePopup");  // a lost fight's end
  // The starter is static and would outlive the test, so the old one is put back on the last line.
  // The checks in between are EXPECTs, which don't return early and skip that.
  const auto starter = CPalaceStruggleManager::fightStarter;
  // An empty starter lets StartPalaceFight change the manager's state without launching a battle.
  CPalaceStruggleManager::fightStarter = [](const BundlePtr&) {};
  CPalaceStruggleManager& m = CPalaceStruggleManager::Instance();
  // Sends a server error with an empty bundle: nothing in it says which request failed, so the
  // manager has to judge by its own state whether the rob was refused.
  auto error = [this] {
    MsgManager::Instance().SendMsg(MsgID::ON_SERVER_ERROR, std::make_shared<Bundle>());
    Frames(1);
  };
  // The rob is refused: its error lets go.
  m.FightAsked();
  m.m_BroadcastCache = {"held"};
  error();
  EXPECT_FALSE(m.C_DelayRefresh || m.C_DelayBroadcast);
  EXPECT_EQ(shown, std::vector<std::string>{"held"});
  // An error with no rob asked changes nothing.
  m.C_DelayRefresh = m.C_DelayBroadcast = true;
  // The flags were set by hand, without FightAsked, so no rob is waiting for an answer and the
  // error must not be taken for a refusal.
  error();
  EXPECT_TRUE(m.C_DelayRefresh && m.C_DelayBroadcast);
  // Lets go by hand of the hold that the error rightly left in place, so the next stage starts
  // without it.
  m.ReleaseDelays();
  // The fight has begun: an unrelated error in it keeps the hold and the broadcasts.
  shown.clear();
  m.FightAsked();
  // From here the rob counts as accepted. The error that follows is the same as in the first
  // stage, but now it must not let go.
  C_PSTarget::StartPalaceFight(module_fight::PBFightEndReport(), true, module_drop::PBDropList(), false);
  m.m_BroadcastCache = {"after the fight"};
  error();
  EXPECT_TRUE(m.C_DelayRefresh && m.C_DelayBroadcast);
  EXPECT_TRUE(shown.empty());
  // The end gets no start bundle at all and must release the hold all the same, or refreshes would
  // stay blocked after the fight.
  PalaceFight::FightEnd(nullptr, true);
  Frames(2);
  EXPECT_FALSE(m.C_DelayRefresh || m.C_DelayBroadcast);
  EXPECT_EQ(shown, std::vector<std::string>{"after the fight"});
  CPalaceStruggleManager::fightStarter = starter;
}

TEST_F(PalaceScreens, APalaceFightIsAReplayAndItsEndShowsTheResult) {
  std::vector<std::string> shown;
  CPalaceStruggleManager::broadcastShower = [&](const std::string& t) { shown.push_back(t); };
  // The recorder keeps these four messages, so the comparisons below check their order without
  // other traffic on the bus getting in.
  net::BusRecorder fightBus{{MsgID::FIGHT_START, MsgID::PALACE_INNER_FLUSH_DATA, MsgID::PALACE_REFRESH_PLUNDER_CD,
                             MsgID::PALACE_PLUNDERPLAYER_WIN}};
  module_fight::PBFightEndReport report;
  // Result 1 is the player's victory; the second half of the test sets 2 for a defeat.
  report.set_fight_result(1);
  report.mutable_src_client()->set_face_id(10001);
  report.mutable_dec_client()->set_name("Consort Su");
  report.mutable_dec_client()->set_isplayer(true);
  report.mutable_dec_client()->set_face_id(10002);
  module_drop::PBDropList drop;
  for (int i = 0; i < 3; ++i) drop.add_props_list()->set_props_num(10 + i);
  // Installs the real starter, so StartPalaceFight runs through to the FIGHT_START message whose
  // bundle is examined next.
  CPalaceStruggleManager::fightStarter = PalaceFight::StartFight;
  C_PSTarget::StartPalaceFight(report, false, drop, true);
  // An ASSERT, since the next line reads the first event and would go out of range on an empty
  // list.
  ASSERT_EQ(fightBus.events.size(), 1u);
  const BundlePtr start = fightBus.events[0].second;
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->getValue<int>("fightType"), 8);
  // The fight plays from a finished report handed over through a provider, yet its isReplay flag
  // stays false.
  EXPECT_FALSE(start->getValue<bool>("isReplay"));
  auto provider = start->getValue<std::shared_ptr<IFightReportProvider>>("report");
  ASSERT_NE(provider, nullptr);
  EXPECT_EQ(provider->mapId(), PalaceFight::kMapId);
  EXPECT_TRUE(start->getValue<bool>("PlunderPlayerSuccess"));
  // The end lets go of what was held, in order, and shows the victory.
  CPalaceStruggleManager& m = CPalaceStruggleManager::Instance();
  // The hold and two waiting broadcasts are set up by hand, so the end of the fight has something
  // to release.
  m.C_DelayRefresh = m.C_DelayBroadcast = true;
  m.m_BroadcastCache = {"one", "two"};
  // Drops the FIGHT_START recorded above, so the later comparison holds just what the end of the
  // fight sends.
  fightBus.events.clear();
  // The result popup picks its title sprite by this count, so it must be set before FightEnd opens
  // the popup. Three gives "txt_wansheng"; one and two are checked further down.
  FightData::Instance().Star = 3;
  PalaceFight::FightEnd(start, true);
  Frames(3);
  EXPECT_EQ(shown, (std::vector<std::string>{"one", "two"}));
  EXPECT_FALSE(m.C_DelayRefresh || m.C_DelayBroadcast);
  EXPECT_EQ(fightBus.ids(), (std::vector<int>{MsgID::PALACE_INNER_FLUSH_DATA, MsgID::PALACE_REFRESH_PLUNDER_CD,
                                               MsgID::PALACE_PLUNDERPLAYER_WIN}));
  PalaceAttackRltPopup* result = Open<PalaceAttackRltPopup>(PalaceAttackRltPopup::kPath);
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->mIsWin);
  // RoleInfo2 is the target's side, filled from dec_client and shown as fallen after a win;
  // RoleInfo1 is the player's side, with the face id from src_client.
  EXPECT_EQ(result->RoleInfo2->RoleName, "Consort Su");
  EXPECT_TRUE(result->RoleInfo2->Isdied);
  EXPECT_EQ(result->RoleInfo1->RoleIconId, 10001);
  auto* stars = At(result, "Offset/WinLabel/Sprite")->GetComponent<uikit::UISprite>();
  EXPECT_EQ(stars->spriteName(), "txt_wansheng");
  // Three loot cards centred one collider width apart.
  std::vector<float> xs;
  for (int i = 0; i < result->_root->transform()->childCount(); ++i)
    xs.push_back(result->_root->transform()->GetChild(i)->localPosition().x);
  // The row is centred on 0: with three cards 110 wide, the first sits at -(3 - 1) / 2 * 110 =
  // -110 and the others follow at 0 and 110.
  EXPECT_EQ(xs, (std::vector<float>{-110, 0, 110}));
  Picture("palace_fight_result.png");
  EXPECT_EQ(PalaceAttackRltPopup::StarSprite(1), "txt_xiansheng");
  EXPECT_EQ(PalaceAttackRltPopup::StarSprite(2), "txt_shengli");
  // A lost fight opens the common loss screen instead.
  report.set_fight_result(2);
  // The keys differ by case: "report" holds the provider that plays the fight, "Report" the raw
  // report with its result. The latter is replaced by a copy that now says the fight was lost.
  start->setValue("Report", std::make_shared<module_fight::PBFightEndReport>(report));
  // The victory popup has to go first, or the last check couldn't tell an old one from one opened
  // by the defeat.
  pm().ClosePopup(PalaceAttackRltPopup::kPath);
  uitest::RegisterPanel("panels/BattleLosePopup");
  Frames(3);
  PalaceFight::FightEnd(start, false);
  Frames(3);
  EXPECT_TRUE(IsOpen("panels/BattleLosePopup"));
  EXPECT_FALSE(IsOpen(PalaceAttackRltPopup::kPath));
}

TEST_F(PalaceScreens, TheLogListsNewestFirstWithRevengeForUnavengedRobberies) {
  pm().ShowPopup(PanelLogPopup::kPath, nullptr);
  Frames(3);
  // Opening the panel is what asks the server for the log; the rows appear once the answer is fed
  // in below.
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{module_palace::ID_C2S_OPERA_INFO_REQ}));
  auto log = std::make_shared<module_palace::PBMsgOperaInfoRes>();
  // Adds one log entry `ago` seconds before kNow. Type 3 is a robbery and 2 a blessing; the gain
  // is negative, as a loss to the player.
  auto entry = [&](int type, int64_t ago, bool success, const char* name, int64_t link) {
    module_palace::PBPalaceOperaLog* e = log->add_opera_log();
    e->set_opera_type(type);
    e->set_time(static_cast<int32_t>(kNow - ago));
    e->set_success(success);
    e->set_gain(-40);
    e->set_link_id(link);
    e->mutable_role_display()->set_role_name(name);
    e->mutable_role_display()->set_face_id(10002);
  };
  entry(3, 59 * 60, false, "Failed", 1);
  entry(3, 25 * 3600, true, "Robber", 2);
  entry(2, 59 * 60, true, "Same time", 3);
  host().GetLogListFromNet(log);
  Frames(2);
  PanelLogPopup* popup = Open<PanelLogPopup>(PanelLogPopup::kPath);
  ASSERT_NE(popup, nullptr);
  // Two entries are both 59 minutes old, so a container keyed by time alone would drop one of
  // them.
  ASSERT_EQ(popup->rows().size(), 3u) << "entries of the same time are all kept";
  auto row = [&](size_t i) { return popup->rows()[i]->GetComponent<LogRankItem>(); };
  EXPECT_EQ(row(0)->_LabelName->text(), "Failed");
  // Entries of equal age keep the order they arrived in: "Failed" was added before "Same time".
  // "Robber", 25 hours old, comes last although it was added second.
  EXPECT_EQ(row(1)->_LabelName->text(), "Same time");
  EXPECT_EQ(row(2)->_LabelName->text(), "Robber");
  // A larger y is higher on the screen, so the positive 120 puts the newest row on top, one row
  // height above the next.
  EXPECT_FLOAT_EQ(popup->rows()[0]->transform()->localPosition().y - popup->rows()[1]->transform()->localPosition().y, 120);
  EXPECT_EQ(row(0)->_LabelRobState->text(), "Driven off");
  EXPECT_FALSE(row(0)->_ToRevenge->activeSelf());
  // Ages are cut down to whole units: 59 minutes is less than an hour and reads "Just now", and 25
  // hours gives 1 day with the odd hour dropped.
  EXPECT_EQ(row(0)->_RevengeTime->text(), "Just now");
  EXPECT_EQ(row(2)->_RevengeTime->text(), "1 days ago");
  // This robbery succeeded and has not been avenged, so it offers revenge. The failed one above
  // offers none, since nothing was lost.
  EXPECT_TRUE(row(2)->_ToRevenge->activeSelf());
  Picture("palace_log.png");
  SentIds();
  ASSERT_TRUE(uikit::UITestDriver::Tap(row(2)->_ToRevenge.get()));
  Frames(3);
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{module_palace::ID_C2S_REVENGE_REQ}));
  EXPECT_FALSE(IsOpen(PanelLogPopup::kPath));
}

// A row's time stands clear of the robber's VIP badge (two digits of it), and the button that
// closes the log lies on the log's frame, above its foot.
TEST_F(PalaceScreens, TheLogRowsTimeClearsTheVipBadgeAndItsButtonLiesOnTheFrame) {
  // The badge's sprites at their shipped sizes.
  const std::filesystem::path art = ShippedConfigSources().parent_path() / "Raw" / "textures" / "ui_atlas";
  // The badge takes its size from its sprites, so the overlap check means something only with the
  // real atlas loaded.
  uikit::UIAtlas* ui = uikit::MakeAtlas("ui", uikit::ReadAtlasFiles((art / "ui.png").string(), (art / "ui.txt").string()));
  ASSERT_NE(ui, nullptr);
  // The fallback atlas is global. The guard below takes it away again when the test ends, also
  // when an ASSERT returns early.
  uikit::SetFallbackAtlas([ui] { return ui; });
  struct Forget {
    ~Forget() { uikit::SetFallbackAtlas(nullptr); }
  } forget;
  pm().ShowPopup(PanelLogPopup::kPath, nullptr);
  Frames(3);
  auto log = std::make_shared<module_palace::PBMsgOperaInfoRes>();
  module_palace::PBPalaceOperaLog* e = log->add_opera_log();
  e->set_opera_type(3);
  e->set_time(static_cast<int32_t>(kNow - 2 * 3600));
  e->set_success(true);
  e->set_gain(-40);
  e->mutable_role_display()->set_role_name("Lady Hua");
  e->mutable_role_display()->set_face_id(10002);
  // A level of two digits makes the badge wider than a single digit would, which is the harder
  // case for the time beside it.
  e->mutable_role_display()->set_vip_lvl(12);
  host().GetLogListFromNet(log);
  Frames(2);
  PanelLogPopup* popup = Open<PanelLogPopup>(PanelLogPopup::kPath);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->rows().size(), 1u);
  auto* row = popup->rows()[0]->GetComponent<LogRankItem>();
  EXPECT_EQ(row->_RevengeTime->text(), "2 hours ago");
  const engine::Bounds vip = prefab_kit::layout::Area(row->_vipLevel->transform());
  // The time is measured by its printed text and not by its label's box, which may be larger than
  // what is seen.
  const engine::Bounds time = prefab_kit::layout::PrintedArea(row->_RevengeTime.get());
  // Guards the next check: a badge drawn without art would have next to no size and could never
  // overlap anything.
  EXPECT_GT(vip.size.x, 70) << "the badge is drawn from the shipped art";
  EXPECT_FALSE(prefab_kit::layout::Overlap(vip, time)) << "the VIP badge over the time";
  // Overhang returns an empty string when the second area lies wholly inside the first, so moving
  // the time clear of the badge must not push it out of the row.
  EXPECT_EQ(prefab_kit::layout::Overhang(prefab_kit::layout::Area(row->transform()), time), "");
  const engine::Transform* frame = popup->transform()->Find("Center/ScrollFrame(Clone)/bg");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(prefab_kit::layout::Overhang(frame, popup->_btnKnownState->transform()), "");
}

TEST_F(PalaceScreens, TheLogExtractShowsTheTwoNewestLines) {
  auto one = [](int type, int64_t ago, const char* name) {
    module_palace::PBPalaceOperaLog e;
    e.set_opera_type(type);
    e.set_time(static_cast<int32_t>(kNow - ago));
    e.set_gain(-7);
    e.set_success(true);
    e.mutable_role_display()->set_role_name(name);
    e.mutable_role_display()->set_face_id(10001);
    return e;
  };
  EXPECT_EQ(palace_log_text::Content({}, "Palace_Mini", 2, "Palace_NoPalaceLog"), "No log");
  // The sign of the gain is dropped: -7 is printed as 7, and the plus comes from the template. One
  // entry under a limit of two still ends in a line break.
  EXPECT_EQ(palace_log_text::Content({one(2, 10, "Hua")}, "Palace_Mini", 2, "Palace_NoPalaceLog"),
            "[00b4ff]Hua[-] blessed +7\n");
  const std::string five = palace_log_text::Content(
      {one(2, 50, "A"), one(3, 10, "B"), one(2, 40, "C"), one(3, 5, "D"), one(2, 30, "E")}, "Palace_Mini", 2,
      "Palace_NoPalaceLog");
  // The entries come in unsorted, with ages 50, 10, 40, 5 and 30 s. The newest two are D at 5 and
  // B at 10, and no line break follows the last line allowed.
  EXPECT_EQ(five, "[00b4ff]D[-] robbed 7\n[00b4ff]B[-] robbed 7");
}

// A tap on a target's palace opens its popup, unless a search or revenge finds it shielded,
// empty or robbed by the player already.
TEST_F(PalaceScreens, ATargetPalaceOpensOrATouchSaysWhyNot) {
  Texts("Palace_TargetAvoidTip=Shielded\nPalace_CantPlunder=Nothing yet\nPalace_Plundered=Robbed already\n"
        "Palace_NotInProduce=Idle\n");
  PanelPalacePlayerPopup* screen = OpenCompound();
  ASSERT_NE(screen, nullptr);
  HostPalaces({Palace(1, 10001)});
  // The shielded and the robbed palace both have two finished periods, so the flag alone can be
  // the reason for the refusal.
  module_palace::PBPalace shielded = Palace(1, 10001, 7300);
  shielded.set_avoid_war(true);
  module_palace::PBPalace robbed = Palace(1, 10001, 7300);
  robbed.set_plundered(true);
  struct Row {
    const char* name;
    module_palace::PBPalace palace;
    int from;
    const char* toast;  // "" when the popup opens
  };
  // The third row shows that a revenge, which does ignore the cooldown, is still stopped by a
  // shield.
  const Row rows[] = {
      {"robbable", Palace(1, 10001, 7300), 1, ""},
      {"shielded", shielded, 1, "Shielded"},
      {"shielded on a revenge", shielded, 2, "Shielded"},
      {"no period yet", Palace(1, 10001, 600), 1, "Nothing yet"},
      {"robbed by me", robbed, 1, "Robbed already"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Each row visits a palace with the same id 1, so its data replaces the previous row's and the
    // compound screen can stay open throughout.
    Visit({r.palace}, r.from);
    Frames(2);
    screen->onEntryTargetPalace(1);
    Frames(3);
    const bool opened = IsOpen(PanelTargetPopup::kPath);
    EXPECT_EQ(opened, std::string(r.toast).empty());
    if (*r.toast) {
      // The exact text matters here: several refusals are possible, and a toast with the wrong
      // reason would otherwise pass.
      EXPECT_EQ(LastToast(), r.toast);
    }
    // Only an opened popup needs closing; a refused tap left none behind.
    if (opened) Open<PanelTargetPopup>(PanelTargetPopup::kPath)->onClose();
    Frames(3);
  }
}

// The next search costs its silver: exactly the price held is enough; one less asks to buy silver.
TEST_F(PalaceScreens, TheNextSearchGoesWhenTheSilverHeldCoversItsPrice) {
  PanelPalacePlayerPopup* screen = OpenCompound();
  ASSERT_NE(screen, nullptr);
  HostPalaces({Palace(1, 10001)});  // a search costs 2500
  struct Row {
    int64_t silver;
    bool searches;
  };
  // 2500 is the price HostPalaces sets. Holding exactly that much must do, so a strict "more than"
  // comparison would fail the first row, and 2499 tests the other side of the limit.
  for (const Row r : {Row{2500, true}, Row{2499, false}, Row{100000, true}}) {
    SCOPED_TRACE(r.silver);
    player().silver = r.silver;
    SentIds();
    screen->onSearchNext();
    Frames(10);
    const std::vector<uint16_t> sent = SentIds();
    // The comparison itself yields a bool, which is matched with the row, so one line serves both
    // outcomes.
    EXPECT_EQ(sent == std::vector<uint16_t>{module_palace::ID_C2S_EXPLORE_REQ}, r.searches);
    EXPECT_EQ(pm().curAlert() != nullptr, !r.searches) << "the alert offers silver";
    // The alert of the 2499 row has to be closed, or the next row, which expects none, would find
    // it still up.
    if (pm().curAlert()) pm().CloseAlert(pm().curAlert());
    Frames(3);
  }
}

// A palace's state by its periods, and its stars never below 0 when more periods were robbed than done.
TEST_F(PalaceScreens, APalacesStateAndStarsFollowItsPeriods) {
  // Palace() makes an opened palace even with hero 0, so the locked one needs the flag cleared by
  // hand.
  module_palace::PBPalace locked = Palace(3, 0);
  locked.set_is_opened(false);
  struct Row {
    const char* name;
    module_palace::PBPalace palace;
    E_PALACE_STATE state;
    int stars;
  };
  // The extra 10 s put each row just past the end of a period. Stars are finished periods less
  // robbed ones: 4 - 0 = 4, 5 - 0 = 5, and 1 - 3 = -2, which is shown as 0. The fifth period
  // completes production and changes the state.
  const Row rows[] = {
      {"locked", locked, e_Locked, 0},
      {"no resident", Palace(3, 0), e_CouldBeOpen, 0},
      {"resident idle", Palace(3, 10001), e_Opened, 0},
      {"four periods", Palace(3, 10001, 4 * 3600 + 10), e_InProduce, 4},
      {"five periods", Palace(3, 10001, 5 * 3600 + 10), e_ProduceCmp, 5},
      {"one period robbed three times", Palace(3, 10001, 3600 + 10, 3), e_InProduce, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Each row overwrites palace 3 in the same model, so a state or star count left from the row
    // before would show up. The palace is looked up again after each update.
    host().FlushPalaceBaseInfo(r.palace);
    CPalace* palace = host().GetPalaceAccordingPalaceID(3);
    ASSERT_NE(palace, nullptr);
    EXPECT_EQ(palace->IdentityAndProduceInfo().m_ePalaceState, r.state);
    EXPECT_EQ(palace->IdentityAndProduceInfo().m_iCurrStarNum, r.stars);
  }
}

// A robbery told by the server brings the robbed palace anew; a failed one only joins its log.
TEST_F(PalaceScreens, ARobberyNoticeAsksForThePalaceOnlyWhenItSucceeded) {
  HostPalaces({Palace(1, 10001, 7300)});
  CPalace* palace = host().GetPalaceAccordingPalaceID(1);
  ASSERT_NE(palace, nullptr);
  // Taken once, before the loop. The failed notice comes first and adds one entry; the successful
  // one adds none here, so "logged + 1" holds in both rounds. Swapping the order would break the
  // first round.
  const size_t logged = palace->m_PalaceOperaLog.size();
  for (const bool success : {false, true}) {
    SCOPED_TRACE(success);
    module_palace::PBMsgBeOperaNotify notify;
    notify.mutable_opera_log()->set_palace_id(1);
    notify.mutable_opera_log()->set_opera_type(module_palace::E_PALACE_OPERA_TYPE_PLUNDER);
    notify.mutable_opera_log()->set_success(success);
    SentIds();
    host().GetLogListFromNet(notify);
    // After a success the palace is fetched anew from the server, so adding the entry locally as
    // well is left out; a failure changes nothing worth fetching and sends no request.
    EXPECT_EQ(SentIds(), success ? std::vector<uint16_t>{module_palace::ID_C2S_PALACE_REQ} : std::vector<uint16_t>{});
    EXPECT_EQ(palace->m_PalaceOperaLog.size(), logged + 1) << "only the failed one is added here";
  }
}

}  // namespace

