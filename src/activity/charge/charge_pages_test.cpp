// The hall's kitchen, recharge, spending, month-card and ranking pages, each
// opened in the hall and fed the server's answers.
#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>

#include <initializer_list>

#include "active/module_active.pb.h"
#include "active_yy/module_active_yy.pb.h"
#include "activity/activity_test_support.h"
#include "activity/charge/charge_active_page.h"
#include "activity/charge/consume_active_page.h"
#include "activity/charge/kitchen_page.h"
#include "activity/charge/month_card_page.h"
#include "activity/charge/rank_active_page.h"
#include "activity/tasks/seven_day_notice_popup.h"
#include "charge/module_charge.pb.h"
#include "core/module_core.pb.h"
#include "core/time_util.h"
#include "engine/background_jobs.h"
#include "engine/box_collider.h"
#include "engine/fresh_process_test_support.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "inventory/pack_item_base.h"
#include "plunder/module_plunder.pb.h"
#include "prefab_kit/layout_test_support.h"
#include "store/store_prefabs.h"
#include "uikit/ui_event_listener.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/button_common.h"
#include "widgets/render/ui_sprites.h"

namespace {

constexpr int64_t kNowMs = 1798300000000;  // a fixed afternoon, UTC

// A ranking of `tiers` reward tiers and `players` players, the own place `self`.
module_active_yy::PBYYActiveRank Ranking(int tiers, int players, int self);

// Each test follows one path: Activities() puts activity records in place, ShowPage() opens the
// hall at one of them, Receive() delivers a server message written as protobuf text, and the
// checks read the page's widgets and the ids of the requests it sent. The configuration rows,
// texts and player state are laid down once in the constructor, so a test states just what differs
// from them.
class ChargePagesTest : public acttest::Scene {
 protected:
  ChargePagesTest() {
    // 1798300000 seconds are 20813 whole days and 56800 seconds, so with the zero offset the time
    // of day is 15:46:40. The kitchen test adds up to 7200 seconds to that, giving 64000, which
    // stays below the 86400 of one day, so no meal window there crosses midnight.
    engine::WallClock::SetFixedUtcMs(kNowMs);
    engine::WallClock::SetTimeZoneOffsetMinutes(0);
    StorePrefabs::Register();
    // AwardId is the number the tests use as active_id, as the argument of ShowPage() and in
    // Hall()->page(). An activity used by a test needs its row here.
    AddRows(ConfigFile::award_config,
            "row { AwardId: 11 AwardType: 11 AwardSort: 1 AwardName: \"Kitchen\" AwardIcon: \"icon_kitchen\" }\n"
            "row { AwardId: 39 AwardType: 14 AwardSort: 2 AwardName: \"Recharge\" AwardIcon: \"icon_charge\" }\n"
            "row { AwardId: 36 AwardType: 13 AwardSort: 3 AwardName: \"Month card\" AwardIcon: \"icon_month\" }\n"
            "row { AwardId: 37 AwardType: 13 AwardSort: 4 AwardName: \"First charge\" AwardIcon: \"icon_first\" }\n"
            "row { AwardId: 41 AwardType: 16 AwardSort: 5 AwardName: \"Spending\" AwardIcon: \"icon_spend\" }\n"
            "row { AwardId: 50 AwardType: 17 AwardSort: 6 AwardName: \"Rankings\" AwardIcon: \"icon_rank\" }\n");
    // The content passes through two levels of escaping: the C++ literal yields two backslashes
    // before the n, and the protobuf text parser makes one of them. The stored text therefore
    // holds a backslash and an n, not a line break, and the page turns the pair into a break when
    // the rules open. Goal types 0 and 2 have rows; type 9, used further down, has none on
    // purpose.
    AddRows(ConfigFile::award_consume_active_config,
            "row { AwardId: 41 GoalType: 0 ConsumeDesc: \"Spend!\" TaskConditions: \"Plunder {0} times\" BtnLabelGo: "
            "\"Go\" BtnLabelGet: \"Take\" ExplainTitle: \"Rules\" ExplainContent: \"  one\\\\ntwo \" }\n"
            "row { AwardId: 41 GoalType: 2 TaskConditions: \"Elite {0}\" BtnLabelGo: \"Go\" BtnLabelGet: \"Take\" }\n");
    // Every key opens at level 1 and the player below is level 40, so no page here is held back by
    // its unlock level. The keys must match the code's spelling exactly, odd letters included.
    std::string unlocks;
    for (const char* key : {"ACTIVE_EMPEROR_KITCHEN", "ACTIVE_CHARGE_ACTIVE", "ACTIVE_MONTH_CARD",
                            "ACTIVE_FIRST_CHARGE_GIFT", "ACTIVE_XIAOHAO", "ACITVE_YY_RANK"})
      unlocks += std::string("row { ModuleKey: \"") + key + "\" OpenLevel: 1 }\n";
    AddRows(ConfigFile::module_unlock_config, unlocks);
    OpenWith({"AwardConsumeActiveConfig"});
    // Expected strings in the tests are these templates filled in: "{0}/{1}" with 100 and 980
    // gives "100/980". A changed template changes the expectations that quote it. Gift_Day is a
    // comma-separated list, from which the rankings take "first" for the first place.
    Texts("Kitchen_Lunch=[{0}]Lunch {1}-{2}\nKitchen_Supper=[{0}]Supper {1}-{2}\nKitchen_Night=[{0}]Night {1}-{2}\n"
          "Kitchen_ready=Eat now\nKitchen_already=Eaten\nKitchen_notEnough=Not meal time\nKitchen_energy=+{0} energy\n"
          "Charge_Active_Need={0}/{1}\nCharge_Active_DailyTitle2=Recharge {0}\nCharge_Active_AmountTitle2=Total {0}\n"
          "Vip_MaxLevel=15\nCommon_Num1OfNum2={0}/{1}\nVip_NextLevel1={0} more\nCommon_Num1_Num2={0}/{1}\n"
          "Charge_Month_Already=Taken today\nCharge_Month_DeadTime=Until {0}\nCharge_Month_DeadTimeFormat={YYYY}-{MM}-{DD}\n"
          "Gift_Day=first,second,third\nRank_Active_Title={0} place\nRank_Active_Other_Title=Places {0}-{1}\n"
          "Rank_UnRanks=Unranked\nRank_Active_Fight_RankInfo=Place: {0}\nRank_Active_Arena_RankInfo=Arena place: {0}\n"
          "Ranks_Npc_Tip=A court lady\nRank_Active_Power=Power {0}\n"
          "Rank_Active_NoticeTitle=Ranking rules\nRank_Active_NoticeContent=Rise in power.\n");
    player().level = 40;
    player().isVipOpen = true;
    player().isChargeOpen = true;
    // Reading the sent frames also uses them up: the next call returns just what was sent after
    // this one. Whatever the setup sent is dropped here, so that a test's first Sent() starts with
    // the requests of its own page.
    SentFrames();
  }
  // The clock is set through static calls and would outlive the fixture; without this, later tests
  // in the same process would go on at the frozen time.
  ~ChargePagesTest() override { engine::WallClock::UseRealClock(); }

  // Opens the hall at the given activity and returns its page's component. The result is null when
  // the hall did not open, when it has no such page, or when the page carries no component of type
  // Page, so callers assert on it before use.
  template <class Page>
  Page* ShowPage(int id) {
    ShowHall(id);
    AwardPopup* hall = Hall();
    if (!hall || !hall->page(id)) return nullptr;
    return hall->page(id)->GetComponent<Page>();
  }
  // The rankings page given a power ranking of `tiers` tiers and `players` players, laid out.
  AwardTemplateRankAvtive* RankedPage(int tiers, int players) {
    // The list is set up before the hall opens, since the hall builds its tabs from it. The answer
    // carries a power ranking alone, with the own place 12, so the page stays on its power tab.
    Activities({"active_id: 50 open: 1"});
    auto* page = ShowPage<AwardTemplateRankAvtive>(50);
    if (!page) return nullptr;
    module_active_yy::PBMsgYYActiveRankRes res;
    *res.mutable_active_rank_power() = Ranking(tiers, players, 12);
    Receive<module_active_yy::PBMsgYYActiveRankRes>(16136, res.ShortDebugString());
    // Lets the new rows be laid out; the callers measure areas, and those are meaningful only
    // after layout.
    Frames(2);
    return page;
  }
  // Each reward under the row's `rewards` lies on the row's ground, its name (a long one) too,
  // and clear of the row's widgets named in `clearOf`.
  static void ExpectRewardsOnTheRowsGround(const engine::Transform* row, const char* rewards,
                                           std::initializer_list<const char*> clearOf = {}) {
    // The ASSERT macros return from this function alone, which is why it returns void; the calling
    // test carries on with its next row after such a failure.
    const engine::Transform* ground = row->Find("Background");
    const engine::Transform* icons = row->Find(rewards);
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(icons, nullptr);
    // Without a reward the loop below would check nothing and the test would pass on an empty row.
    ASSERT_GT(icons->childCount(), 0);
    for (int r = 0; r < icons->childCount(); ++r) {
      const engine::Transform* name = icons->GetChild(r)->Find("Name");
      ASSERT_NE(name, nullptr);
      // The longest name the shipped items give, at a size a player reads (12 pixels and up).
      auto* label = name->GetComponent<uikit::UILabel>();
      label->set_text("Experience scroll");
      // The final font size belongs to the text last processed, so the new text has to be
      // processed before the size is read.
      label->ProcessText();
      // The screen height of one unit of the label. A label 20 units high that covers 15 pixels
      // gives 0.75, so a final font size of 16 prints 12 pixels high and just passes.
      const float pixels = prefab_kit::layout::Area(name).size.y / static_cast<float>(label->height());
      EXPECT_GE(static_cast<float>(label->finalFontSize()) * pixels, 12.0f)
          << "reward " << r << "'s name printed at " << label->finalFontSize() << " points";
      EXPECT_EQ(prefab_kit::layout::Overhang(ground, name), "") << "reward " << r << "'s name";
      EXPECT_EQ(prefab_kit::layout::Overhang(ground, icons->GetChild(r)), "") << "reward " << r;
      for (const char* other : clearOf) {
        // A name the row does not have is skipped. That lets one list serve rows of different
        // make, such as the tiers' two titles and the goals' single one.
        if (const engine::Transform* t = row->Find(other)) {
          EXPECT_FALSE(prefab_kit::layout::Overlap(t, icons->GetChild(r))) << "reward " << r << " on " << other;
        }
      }
    }
  }
  std::vector<uint16_t> Sent() { return SentIdsOnly(); }
  // The second of the day as the game's own time helper sees it, 56800 under the frozen clock: 15
  // * 3600 + 46 * 60 + 40. The kitchen's windows are given in the same unit.
  static int NowOfDay() {
    const DateTime t = TimeUtil::getDateTimeNow();
    return t.Hour() * 3600 + t.Minute() * 60 + t.Second();
  }
  // Reads the object's own switch and not its parents': a button inside a hidden view still counts
  // as shown if it is itself switched on. The first-charge test relies on this to look into a
  // hidden view. Null counts as not shown.
  static bool Shown(engine::GameObject* go) { return go && go->activeSelf(); }
  static bool Shown(engine::Component* c) { return c && c->gameObject()->activeSelf(); }
};

// ---- The kitchen

TEST_F(ChargePagesTest, MealTimesPrintAsHoursAndMinutes) {
  struct Row {
    int seconds;
    const char* text;
  };
  // Hours print without a leading zero, minutes with one, and seconds are dropped, not rounded:
  // 25500 gives 7:05, 64859 gives 18:00, and 86399 stays 23:59 instead of turning into 24:00.
  for (const Row& r : {Row{0, "0:00"}, Row{86399, "23:59"}, Row{43200, "12:00"}, Row{3600 * 7 + 300, "7:05"},
                       Row{3600 * 18 + 59, "18:00"}})
    EXPECT_EQ(AwardTemplateKitchenDetail::calcTime(r.seconds), r.text) << r.seconds;
}

// A hall listing a recharge, spending or ranking page has that page's module's types built on
// the worker a few frames after it shows, before a tap builds the page and sends its first
// request; modules no listed page asks stay unbuilt.
TEST_F(ChargePagesTest, TheHallBuildsTheTypesOfItsListedPagesModulesAhead) {
  // Other tests of this program show these pages: in a process where none has.
  engine::InAFreshProcess([this] {
    // Generated descriptors are built lazily, once per process, and stay built.
    // InternalIsFileLoaded() tells whether that has happened without causing it, whereas looking a
    // type up by name would build the file and spoil the check.
    const auto& pool = *google::protobuf::DescriptorPool::generated_pool();
    ASSERT_FALSE(pool.InternalIsFileLoaded("charge/module_charge.proto"));
    ASSERT_FALSE(pool.InternalIsFileLoaded("active_yy/module_active_yy.proto"));
    // The spending activity 41 needs the active_yy module, and nothing listed needs the charge
    // module. The kitchen is the page opened, so a type built here was built because of the list
    // and not because its page was shown.
    Activities({"active_id: 11 open: 1", "active_id: 41 open: 1"});
    ASSERT_NE(ShowPage<AwardTemplateKitchen>(11), nullptr);
    Frames(3);
    // The frames give the hall time to hand the work over, and Finish() waits for the worker to
    // end it; without the wait the result would depend on thread timing.
    engine::BackgroundJobs::Finish();
    EXPECT_TRUE(pool.InternalIsFileLoaded("active_yy/module_active_yy.proto"));
    EXPECT_FALSE(pool.InternalIsFileLoaded("charge/module_charge.proto"));
    // The month card brings in the charge module, so the check that it is not loaded has to come
    // before this second hall: once built, it cannot be unbuilt in this process.
    pm().ClosePopup(AwardPopup::kPath);
    Frames(2);
    Activities({"active_id: 11 open: 1", "active_id: 36 open: 1"});
    ASSERT_NE(ShowPage<AwardTemplateKitchen>(11), nullptr);
    Frames(3);
    engine::BackgroundJobs::Finish();
    EXPECT_TRUE(pool.InternalIsFileLoaded("charge/module_charge.proto"));
  });
}

TEST_F(ChargePagesTest, TheKitchenMarksTheWindowTheClockIsIn) {
  Activities({"active_id: 11 open: 1"});
  auto* page = ShowPage<AwardTemplateKitchen>(11);
  ASSERT_NE(page, nullptr);
  // Showing the page sends the request for the kitchen's state by itself; 11305, received below,
  // is its answer.
  EXPECT_EQ(Sent(), (std::vector<uint16_t>{11304}));
  const int now = NowOfDay();
  struct Row {
    const char* name;
    int lunchFrom, lunchTo;  // relative to now
    bool canObtain;
    const char* talk;
    bool eatable;
    bool lunchMarked;
  };
  // A window is open strictly between its two ends. With now at 56800, both 56800 to 56860 and
  // 56740 to 56800 count as closed. Having eaten takes away the meal but not the marking of the
  // current window, which is why the last two columns differ in the second row.
  const Row rows[] = {
      {"inside, still to eat", -60, 60, true, "Eat now", true, true},
      {"inside, eaten", -60, 60, false, "Eaten", false, true},
      {"begins now", 0, 60, true, "Not meal time", false, false},
      {"ends now", -60, 0, true, "Not meal time", false, false},
      {"outside every window", 60, 120, true, "Not meal time", false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    module_active::PBMsgEmperorKitchenRes res;
    auto* info = res.mutable_kitchen_info();
    auto* lunch = info->add_time_space_list();
    lunch->set_begin_time(now + r.lunchFrom);
    lunch->set_end_time(now + r.lunchTo);
    // The second window starts an hour from now and so never contains the clock; only the first
    // can be marked. It is there to show that a listed window gets its row whether or not it is
    // open.
    auto* night = info->add_time_space_list();
    night->set_begin_time(now + 3600);
    night->set_end_time(now + 7200);
    info->set_can_obtained(r.canObtain);
    auto* energy = info->mutable_drop_list()->add_props_list();
    energy->set_props_num(60);
    // One page takes all five answers in turn, so each answer has to set every widget both ways; a
    // state left over from the row before would show up as a failure here.
    Receive<module_active::PBMsgEmperorKitchenRes>(11305, res.ShortDebugString());
    EXPECT_EQ(page->_talkText->text(), r.talk);
    EXPECT_EQ(page->eatable(), r.eatable);
    EXPECT_EQ(page->_btnOk->GetComponent<ButtonCommon>()->isEnabled(), r.eatable);
    EXPECT_EQ(page->_btnChicken->GetComponent<engine::BoxCollider>()->enabled, r.eatable);
    EXPECT_EQ(Shown(page->_kitchenTexs[0].get()), r.eatable);
    EXPECT_EQ(Shown(page->_energy->transform()->parent()->gameObject()), r.eatable);
    // The amount is written even while the widget around it is hidden, so this check does not
    // depend on whether a meal is on.
    EXPECT_EQ(page->_energy->text(), "+60 energy");
    EXPECT_EQ(Shown(page->_timeDetails[0]->_toggle.get()), r.lunchMarked);
    // The label begins with the colour tag that fills {0}, eight characters with its brackets:
    // green for the window the clock is in, white for the others.
    EXPECT_EQ(page->_timeDetails[0]->_detail->text().substr(0, 8), r.lunchMarked ? "[00FF0C]" : "[FFFFFF]");
    EXPECT_TRUE(Shown(page->_timeDetails[1].get()));
    EXPECT_FALSE(Shown(page->_timeDetails[2].get())) << "two windows, two rows";
  }
}

TEST_F(ChargePagesTest, ADoubleTapEatsOnceAndTheAnswerOrARefusalOpensTheKitchenAgain) {
  Activities({"active_id: 11 open: 1"});
  auto* page = ShowPage<AwardTemplateKitchen>(11);
  ASSERT_NE(page, nullptr);
  // Drops the 11304 the page sent when it was shown, so that the next check sees the taps alone.
  Sent();
  page->OnEat();
  // The request of the first tap is still unanswered, and that holds the second one back; without
  // it a double tap would send 11306 twice.
  page->OnEat();
  EXPECT_EQ(Sent(), (std::vector<uint16_t>{11306}));
  // The answer names no window, so the talk line falls to "Not meal time" although can_obtained is
  // false: "Eaten" needs a window that contains the clock. OnEat() below sends again all the same,
  // so it is the pending request that blocks a tap and not the meal time.
  Receive<module_active::PBMsgEmperorKitchenObtainRes>(11307, "kitchen_info { can_obtained: false }");
  EXPECT_TRUE(page->btnStatus());
  EXPECT_EQ(page->_talkText->text(), "Not meal time");
  page->OnEat();
  EXPECT_EQ(Sent(), (std::vector<uint16_t>{11306}));
  // A refusal comes as the general error message and not as 11307. The page has to listen for
  // both, or its button would stay locked after an error.
  Receive<module_core::PBMsgCommonErrorCode>(1039, "err_code: -1");
  EXPECT_TRUE(page->btnStatus()) << "a refused meal does not lock the kitchen";
}

TEST_F(ChargePagesTest, TheKitchenAsksAgainWhenItsActivityChanges) {
  Activities({"active_id: 11 open: 1"});
  ASSERT_NE(ShowPage<AwardTemplateKitchen>(11), nullptr);
  Sent();
  Activities({"active_id: 39 open: 1"});
  Frame();
  EXPECT_TRUE(Sent().empty());
  // Only the record's param differs from the first list, and that is enough to ask again. The
  // change to activity 39 above leaves the page quiet.
  Activities({"active_id: 11 open: 1 param: " + std::to_string(kNowMs / 1000 + 3600)});
  Frame();
  EXPECT_EQ(Sent(), (std::vector<uint16_t>{11304}));
}

// ---- The recharge activity

module_charge::PBActivityChargeItem Tier(int diamonds, int status, const std::string& id) {
  // In the tests below, status 0 shows the recharge button, 1 the claim button and 2 the mark of a
  // claimed tier. The amount already paid is 100 whatever the tier asks, so a claimable 980 tier
  // reads "100/980": the state comes from the status and is not worked out from the amounts.
  module_charge::PBActivityChargeItem t;
  t.set_diamond_amount(diamonds);
  t.set_diamond_have(100);
  t.set_award_status(status);
  t.set_item_id(id);
  for (int i = 0; i < 2; ++i) {
    auto* p = t.mutable_award_list()->add_props_list();
    p->set_props_type(1);
    p->set_props_id(3);
    p->set_props_info_id(3);
    p->set_props_num(10 * (i + 1));
  }
  return t;
}

// Builds the text of one answer with both lists. The type and id differ between them, 1 and 77 for
// the daily list, 2 and 88 for the total, so a claim shows which list it came from. An empty
// vector still yields its list's message, with type and id but no tiers.
std::string ChargeLists(std::vector<module_charge::PBActivityChargeItem> daily,
                        std::vector<module_charge::PBActivityChargeItem> amount) {
  module_charge::PBMsgEnterChargeActiveRes res;
  res.mutable_daily_activity()->set_charge_type(1);
  res.mutable_daily_activity()->set_charge_id(77);
  for (auto& t : daily) *res.mutable_daily_activity()->add_charge_items() = t;
  res.mutable_activity()->set_charge_type(2);
  res.mutable_activity()->set_charge_id(88);
  for (auto& t : amount) *res.mutable_activity()->add_charge_items() = t;
  return res.ShortDebugString();
}

TEST_F(ChargePagesTest, TiersAreListedClaimableFirstThenUnreachedThenClaimed) {
  Activities({"active_id: 39 open: 1"});
  auto* page = ShowPage<AwardTemplateChargeAvtive>(39);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Sent(), (std::vector<uint16_t>{12047}));
  // The tiers arrive unsorted. Claimable 980 comes first, then the two unreached ones by rising
  // amount, 120 before 300, and the claimed 60 last, although it is the smallest.
  Receive<module_charge::PBMsgEnterChargeActiveRes>(
      12048, ChargeLists({Tier(60, 2, "a"), Tier(300, 0, "b"), Tier(980, 1, "c"), Tier(120, 0, "d")}, {}));
  const auto& rows = page->_pageDaily->rows();
  ASSERT_EQ(rows.size(), 4u);
  std::vector<int> order;
  for (const auto& r : rows) order.push_back(r->Diamond());
  EXPECT_EQ(order, (std::vector<int>{980, 120, 300, 60}));
  // Rows are spaced by the height of the template row's collider, so the test follows the prefab
  // instead of fixing a number: the third row lies at minus two heights.
  const float pitch = page->_pageDaily->_item->GetComponent<engine::BoxCollider>()->size.y;
  for (size_t k = 0; k < rows.size(); ++k)
    EXPECT_FLOAT_EQ(rows[k]->transform()->localPosition().y, -pitch * static_cast<float>(k));
  EXPECT_TRUE(Shown(page->_pageDaily->_redDot.get()));
  // Each state its own control.
  EXPECT_TRUE(Shown(rows[0]->_btnGet.get()));
  EXPECT_TRUE(Shown(rows[1]->_btnCharge.get()));
  EXPECT_TRUE(Shown(rows[3]->_already.get()));
  EXPECT_EQ(rows[0]->_amount->text(), "100/980");
  EXPECT_EQ(rows[0]->rewardCount(), 2u);
}

// A new answer with the same tiers in the same order fills the rows where they stand; one that
// moves a tier, or changes its rewards, lays the list out anew.
TEST_F(ChargePagesTest, AnAnswerWithTheSameTiersFillsTheirRowsInPlace) {
  Activities({"active_id: 39 open: 1"});
  auto* page = ShowPage<AwardTemplateChargeAvtive>(39);
  ASSERT_NE(page, nullptr);
  Receive<module_charge::PBMsgEnterChargeActiveRes>(
      12048, ChargeLists({Tier(60, 2, "a"), Tier(300, 0, "b"), Tier(120, 0, "d")}, {}));
  // A reference and not a copy: it shows the list's current rows after each further answer. The
  // copy of handles below keeps the first rows for comparison.
  const auto& rows = page->_pageDaily->rows();
  ASSERT_EQ(rows.size(), 3u);
  // An engine::Ref turns false once its object is destroyed, so these handles can be asked later
  // whether the old rows are gone; raw pointers could not be.
  std::vector<engine::Ref<AwardTemplateChargeActiveItem>> first(rows.begin(), rows.end());
  engine::Transform* root = page->_pageDaily->_itemRoot.get();
  const int children = root->childCount();
  auto more = [](module_charge::PBActivityChargeItem t, int have) {
    t.set_diamond_have(have);
    return t;
  };
  // The server's order differs from that of the first answer, but sorting gives 120, 300, 60
  // again, so the rows are kept and only their texts change. The 120 tier reads "200/120" and
  // still is not claimable, because its status is 0; hence no red dot either.
  Receive<module_charge::PBMsgEnterChargeActiveRes>(
      12048, ChargeLists({more(Tier(300, 0, "b"), 200), Tier(60, 2, "a"), more(Tier(120, 0, "d"), 200)}, {}));
  ASSERT_EQ(rows.size(), 3u);
  for (size_t k = 0; k < 3; ++k) EXPECT_EQ(rows[k].get(), first[k].get()) << k;
  EXPECT_EQ(root->childCount(), children);
  EXPECT_EQ(rows[0]->_amount->text(), "200/120");
  EXPECT_EQ(rows[1]->_amount->text(), "200/300");
  EXPECT_EQ(rows[0]->rewardCount(), 2u);
  EXPECT_FALSE(Shown(page->_pageDaily->_redDot.get()));
  // The 300 tier reached: it is claimable and moves first.
  Receive<module_charge::PBMsgEnterChargeActiveRes>(
      12048, ChargeLists({more(Tier(300, 1, "b"), 300), Tier(60, 2, "a"), more(Tier(120, 0, "d"), 200)}, {}));
  // Destroyed objects disappear only at the end of a frame, so the old handles are checked after
  // some frames have passed.
  Frames(2);
  ASSERT_EQ(rows.size(), 3u);
  std::vector<int> order;
  for (const auto& r : rows) order.push_back(r->Diamond());
  EXPECT_EQ(order, (std::vector<int>{300, 120, 60}));
  for (const auto& old : first) EXPECT_FALSE(old) << "a row of the first layout is still there";
  EXPECT_TRUE(Shown(rows[0]->_btnGet.get()));
  EXPECT_TRUE(Shown(page->_pageDaily->_redDot.get()));
  // The same tiers with other rewards show the new rewards.
  std::vector<engine::Ref<AwardTemplateChargeActiveItem>> second(rows.begin(), rows.end());
  module_charge::PBActivityChargeItem fewer = more(Tier(300, 1, "b"), 300);
  // Amounts, states and order stay as they were and only the second reward is gone. Comparing the
  // tiers alone would keep rows that still show two rewards.
  fewer.mutable_award_list()->mutable_props_list()->RemoveLast();
  Receive<module_charge::PBMsgEnterChargeActiveRes>(
      12048, ChargeLists({fewer, Tier(60, 2, "a"), more(Tier(120, 0, "d"), 200)}, {}));
  Frames(2);
  ASSERT_EQ(rows.size(), 3u);
  for (const auto& old : second) EXPECT_FALSE(old) << "a row of the second layout is still there";
  EXPECT_EQ(rows[0]->rewardCount(), 1u);
}

TEST_F(ChargePagesTest, TheTabFollowsWhichListsHaveTiers) {
  Activities({"active_id: 39 open: 1"});
  auto* page = ShowPage<AwardTemplateChargeAvtive>(39);
  ASSERT_NE(page, nullptr);
  using Tab = AwardTemplateChargeAvtive::TabIndex;
  // Taken before any answer, since an answer that holds only the total moves that tab's button
  // into this place.
  const engine::Vector3 dailyAt = page->_tabDaily->transform()->localPosition();
  struct Row {
    const char* name;
    bool daily, amount;
    Tab before;  // clicked before the answer (None: left alone)
    Tab tab;
    bool dailyTab, amountTab;
  };
  // The rows run on one page and build on each other: the first leaves the total chosen, the
  // second keeps that choice though the daily list is back, and the third takes the total's tiers
  // away, which forces the page back to the daily list.
  const Row rows[] = {
      {"only the total", false, true, Tab::None, Tab::Amount, false, true},
      {"both, the total chosen", true, true, Tab::Amount, Tab::Amount, true, true},
      {"the total emptied", true, false, Tab::Amount, Tab::Daily, true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    if (r.before != Tab::None) page->setTab(r.before, false);
    Receive<module_charge::PBMsgEnterChargeActiveRes>(
        12048, ChargeLists(r.daily ? std::vector{Tier(60, 0, "a")} : std::vector<module_charge::PBActivityChargeItem>{},
                           r.amount ? std::vector{Tier(500, 0, "b")} : std::vector<module_charge::PBActivityChargeItem>{}));
    EXPECT_EQ(page->tab(), r.tab);
    EXPECT_EQ(Shown(page->_tabDaily.get()), r.dailyTab);
    EXPECT_EQ(Shown(page->_tabAmount.get()), r.amountTab);
    // The list that is not chosen is scaled to zero and not switched off, so Shown() cannot tell
    // the two apart. Only an answer without any tiers, further down, switches the lists off.
    EXPECT_EQ(page->_pageDaily->transform()->localScale().x, r.tab == Tab::Daily ? 1.0f : 0.0f);
    if (r.name == rows[0].name) {
      EXPECT_EQ(page->_tabAmount->transform()->localPosition(), dailyAt);
    }
  }
  // Nothing at all: neither tabs nor lists.
  Receive<module_charge::PBMsgEnterChargeActiveRes>(12048, ChargeLists({}, {}));
  EXPECT_FALSE(Shown(page->_tabDaily.get()));
  EXPECT_FALSE(Shown(page->_tabAmount.get()));
  EXPECT_FALSE(Shown(page->_pageDaily.get()));
  EXPECT_FALSE(Shown(page->_pageAmount.get()));
}

TEST_F(ChargePagesTest, AClaimedTierTurnsClaimedInPlace) {
  Activities({"active_id: 39 open: 1"});
  auto* page = ShowPage<AwardTemplateChargeAvtive>(39);
  ASSERT_NE(page, nullptr);
  Receive<module_charge::PBMsgEnterChargeActiveRes>(12048, ChargeLists({Tier(60, 0, "a"), Tier(300, 1, "b")}, {}));
  Sent();
  // row() finds a row by its diamond amount. The pointer is used again after the answer, which
  // works only because a claim changes the row in place; a rebuilt list would have destroyed it.
  AwardTemplateChargeActiveItem* row = page->_pageDaily->row(300);
  ASSERT_NE(row, nullptr);
  row->onGet();
  const auto frames = SentFrames();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].id, 12036);
  // The row itself knows only its tier; the charge type 1 and id 77 are those of the daily list it
  // belongs to.
  const auto req = Body<module_charge::PBChargeGetActivityAwardsReq>(frames[0]);
  EXPECT_EQ(req.item_id(), "b");
  EXPECT_EQ(req.diamond_amount(), 300);
  EXPECT_EQ(req.charge_type(), 1);
  EXPECT_EQ(req.charge_id(), 77);
  // This answer carries no charge_id, so the tier is found by what it does carry: the item id, the
  // charge type and the amount.
  Receive<module_charge::PBChargeGetActivityAwardsRes>(
      12037, "item_id: \"b\" award_status: 2 charge_type: 1 diamond_amount: 300 award_list { props_list { props_type: 1 "
             "props_id: 3 props_info_id: 3 props_num: 10 } }");
  EXPECT_TRUE(IsOpen("panels/GainPropPopup"));
  EXPECT_EQ(row->Status(), 2);
  EXPECT_TRUE(Shown(row->_already.get()));
  EXPECT_FALSE(Shown(row->_btnGet.get()));
  // Switching tabs rebuilds nothing.
  page->setTab(AwardTemplateChargeAvtive::TabIndex::Amount, false);
  EXPECT_EQ(page->_pageDaily->row(300), row);
}

TEST_F(ChargePagesTest, TheListOutOfSightMakesItsRowsWhenItsTabIsChosen) {
  Activities({"active_id: 39 open: 1"});
  auto* page = ShowPage<AwardTemplateChargeAvtive>(39);
  ASSERT_NE(page, nullptr);
  using Tab = AwardTemplateChargeAvtive::TabIndex;
  const auto diamonds = [](const AwardTemplateChargeActivePage* list) {
    std::vector<int> out;
    // A destroyed row left in the list would show as -1 instead of being read through an empty
    // handle.
    for (const auto& r : list->rows()) out.push_back(r ? r->Diamond() : -1);
    return out;
  };
  Receive<module_charge::PBMsgEnterChargeActiveRes>(
      12048, ChargeLists({Tier(60, 0, "a")}, {Tier(500, 0, "b"), Tier(1000, 1, "c")}));
  ASSERT_EQ(page->tab(), Tab::Daily);
  EXPECT_EQ(diamonds(page->_pageDaily.get()), std::vector<int>{60});
  // The hidden list keeps the answer's tiers but makes no rows, so the cost of building them waits
  // until its tab is chosen. Code that reads rows() or row() before that gets nothing.
  EXPECT_TRUE(page->_pageAmount->rows().empty());
  // The hidden list's red dot does not wait for its rows.
  EXPECT_FALSE(Shown(page->_pageDaily->_redDot.get()));
  EXPECT_TRUE(Shown(page->_pageAmount->_redDot.get()));
  page->setTab(Tab::Amount, false);
  EXPECT_EQ(diamonds(page->_pageAmount.get()), (std::vector<int>{1000, 500}));
  EXPECT_TRUE(Shown(page->_pageAmount->rows()[0]->_btnGet.get()));
  EXPECT_EQ(page->_pageAmount->row(500)->transform()->localPosition().y,
            -page->_pageAmount->_item->GetComponent<engine::BoxCollider>()->size.y);
  // Back and forth rebuilds nothing.
  AwardTemplateChargeActiveItem* daily = page->_pageDaily->row(60);
  AwardTemplateChargeActiveItem* amount = page->_pageAmount->row(500);
  page->setTab(Tab::Daily, false);
  page->setTab(Tab::Amount, false);
  EXPECT_EQ(page->_pageDaily->row(60), daily);
  EXPECT_EQ(page->_pageAmount->row(500), amount);
  // A new answer while the total is shown: the daily list drops its old rows
  // at once and shows the new ones when its tab comes back.
  Receive<module_charge::PBMsgEnterChargeActiveRes>(
      12048, ChargeLists({Tier(120, 1, "d"), Tier(60, 2, "a")}, {Tier(500, 0, "b")}));
  ASSERT_EQ(page->tab(), Tab::Amount);
  EXPECT_EQ(diamonds(page->_pageAmount.get()), std::vector<int>{500});
  EXPECT_TRUE(page->_pageDaily->rows().empty());
  // Looking up a tier gives null while its list has no rows, although the stored answer contains
  // that tier; callers have to allow for it.
  EXPECT_EQ(page->_pageDaily->row(60), nullptr);
  EXPECT_TRUE(Shown(page->_pageDaily->_redDot.get()));
  EXPECT_FALSE(Shown(page->_pageAmount->_redDot.get()));
  page->setTab(Tab::Daily, false);
  EXPECT_EQ(diamonds(page->_pageDaily.get()), (std::vector<int>{120, 60}));
  EXPECT_TRUE(Shown(page->_pageDaily->row(60)->_already.get()));
}

// The tab buttons outlive the page's behaviour when it is destroyed alone:
// their taps then reach nothing.
TEST_F(ChargePagesTest, TheTabButtonsChooseTheirListWhileThePageLives) {
  Activities({"active_id: 39 open: 1"});
  auto* page = ShowPage<AwardTemplateChargeAvtive>(39);
  ASSERT_NE(page, nullptr);
  using Tab = AwardTemplateChargeAvtive::TabIndex;
  Receive<module_charge::PBMsgEnterChargeActiveRes>(
      12048, ChargeLists({Tier(60, 0, "a")}, {Tier(500, 0, "b"), Tier(1000, 1, "c")}));
  ASSERT_EQ(page->tab(), Tab::Daily);
  engine::GameObject* amountTab = page->_tabAmount.get();
  engine::GameObject* dailyTab = page->_tabDaily.get();
  ASSERT_TRUE(amountTab && dailyTab);
  // Goes through the button's listener, as a tap does, rather than calling setTab(), so the wiring
  // between button and page is tested too.
  uikit::UIEventListener::Get(amountTab)->OnClick();
  EXPECT_EQ(page->tab(), Tab::Amount);
  uikit::UIEventListener::Get(dailyTab)->OnClick();
  EXPECT_EQ(page->tab(), Tab::Daily);
  engine::Ref<engine::GameObject> kept(amountTab);
  // Destroys the page's component alone; its game object and the buttons stay. A click handler
  // that still held the page would now touch a destroyed object. The destruction takes effect at
  // the end of the frame, hence the frame below.
  engine::Object::Destroy(page);
  Frames(1);
  ASSERT_TRUE(kept);
  Sent();
  uikit::UIEventListener::Get(kept.get())->OnClick();
  EXPECT_EQ(Sent(), std::vector<uint16_t>{});
}

TEST_F(ChargePagesTest, ThePageAsksAgainAfterARechargeAndWhenTheActivityChanges) {
  Activities({"active_id: 39 open: 1"});
  ASSERT_NE(ShowPage<AwardTemplateChargeAvtive>(39), nullptr);
  Sent();
  // The notice of a finished payment makes the page ask at once, without a frame in between. The
  // changed activity below is given a frame first.
  Receive<module_charge::PBChargeStatusNotify>(12035, "charge_status: 0 refresh_info { total_charege: 60 }");
  EXPECT_EQ(Sent(), (std::vector<uint16_t>{12047}));
  Activities({"active_id: 11 open: 1"});
  Frame();
  EXPECT_TRUE(Sent().empty());
  Activities({"active_id: 39 open: 1 red_point: 1"});
  Frame();
  EXPECT_EQ(Sent(), (std::vector<uint16_t>{12047}));
}

TEST_F(ChargePagesTest, RechargeButtonsHandThePurchaseToTheRechargeScreen) {
  Activities({"active_id: 39 open: 1", "active_id: 37 open: 1", "active_id: 36 open: 1"});
  auto* page = ShowPage<AwardTemplateChargeAvtive>(39);
  ASSERT_NE(page, nullptr);
  Receive<module_charge::PBMsgEnterChargeActiveRes>(12048, ChargeLists({Tier(60, 0, "a")}, {}));
  Sent();
  page->_pageDaily->rows()[0]->mOnCharge();
  page->OnCharge();
  page->OnVip();
  // The tier's button and the page's own both send 12033, and the VIP button sends 1048. None
  // opens a screen by itself: the recharge popup appears only with the answer 12034.
  EXPECT_EQ(Sent(), (std::vector<uint16_t>{12033, 12033, 1048}));
  // Sent() has already handed out the ids, but the peer keeps its frames, so the last one can
  // still be read for its body.
  const auto vip = Body<module_core::PBMsgGetRoleVipReq>(world.peer->frames().back());
  EXPECT_EQ(vip.vip_selected(), -9999);
  Receive<module_charge::PBChargeEnterRes>(12034, "charge { charge_items { diamond_amount: 60 item_id: \"g60\" } }");
  EXPECT_TRUE(IsOpen("panels/ChargePopup"));
}

TEST_F(ChargePagesTest, TheVipAreaShowsTheWayToTheNextLevel) {
  Activities({"active_id: 39 open: 1"});
  auto* page = ShowPage<AwardTemplateChargeAvtive>(39);
  ASSERT_NE(page, nullptr);
  player().vipLevel = 3;
  player().vipExp = 1200;
  player().vipUpgradeExp = 3000;
  page->setVipInfo();
  // The bar shows the points held over the points needed, and the tip the difference: 3000 - 1200
  // = 1800.
  EXPECT_EQ(page->expLabel->text(), "1200/3000");
  EXPECT_TRUE(Shown(page->mVipTip.get()));
  auto* tip = page->mVipTip->transform()->Find("VipTip1")->GetComponent<uikit::UILabel>();
  EXPECT_EQ(tip->text(), "1800 more");
  // A line as long as the shipped one lies beside the figure, not across it.
  tip->set_text("1800 more for the next VIP level");
  Frames(1);
  // Compares the area the letters really cover, not the label's whole box, which may reach under
  // the figure without harm.
  EXPECT_FALSE(prefab_kit::layout::Overlap(prefab_kit::layout::Area(page->transform()->Find("Role")),
                                           prefab_kit::layout::PrintedArea(tip)));
  // 15 is Vip_MaxLevel in the texts above. At the top level there is no next threshold, so the bar
  // reads as full, the points over themselves, and the tip disappears, even though vipUpgradeExp
  // still holds 3000.
  player().vipLevel = 15;
  page->setVipInfo();
  EXPECT_EQ(page->expLabel->text(), "1200/1200");
  EXPECT_FALSE(Shown(page->mVipTip.get()));
}

// ---- The month card and the first-charge gift

TEST_F(ChargePagesTest, TheHallEntryPicksTheMonthCardOrTheFirstChargeView) {
  const int64_t tomorrow = kNowMs / 1000 + 86400;
  Activities({"active_id: 36 open: 1 red_point: 1 param: " + std::to_string(tomorrow),
              "active_id: 37 open: 1 red_point: 0"});
  auto* month = ShowPage<AwardTemplateMonthCard>(36);
  ASSERT_NE(month, nullptr);
  EXPECT_TRUE(Sent().empty()) << "the month card asks nothing";
  EXPECT_TRUE(Shown(month->_monthRoot.get()));
  EXPECT_FALSE(Shown(month->_firstChargeRoot.get()));
  EXPECT_EQ(month->_lebelTitle->text(), "Month card");
  // Changes the tab within the open hall, so the same page type now exists twice, once for each
  // activity, and each must show its own view.
  Hall()->onAwardClick(Hall()->tab(37), true);
  Frames(3);
  auto* first = Hall()->page(37) ? Hall()->page(37)->GetComponent<AwardTemplateMonthCard>() : nullptr;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Sent(), (std::vector<uint16_t>{12043}));
  EXPECT_FALSE(Shown(first->_monthRoot.get()));
  EXPECT_FALSE(Shown(first->_firstChargeRoot.get())) << "shown with the gift";
  // The gift's view waits for this answer: until the rewards are known, both views of the page
  // stay hidden.
  Receive<module_charge::PBEnterFirstChargeGiftRes>(
      12044, "drop_list { props_list { props_type: 3 props_id: 30002 props_info_id: 30002 props_num: 1 } "
             "props_list { props_type: 2 props_id: 2101 props_info_id: 2101 props_num: 3 } "
             "props_list { props_type: 1 props_id: 3 props_info_id: 3 props_num: 100 } }");
  AwardTemplateFirstChargeRoot* gift = first->_firstChargeRoot.get();
  EXPECT_TRUE(Shown(gift));
  EXPECT_TRUE(Shown(gift->_btnBuy.get()));
  EXPECT_FALSE(Shown(gift->_btnGet.get()));
  ASSERT_EQ(gift->cards().size(), 3u);
  for (const auto& c : gift->cards()) EXPECT_TRUE(Shown(c.get()));
  // Every shipped reward name keeps to the one line of its plate.
  const std::vector<std::string> names = ShippedItemNames();
  ASSERT_FALSE(names.empty()) << "the shipped item table is not there";
  for (const auto& c : gift->cards()) {
    const engine::Transform* nameAt = c->transform()->Find("Name");
    const engine::Transform* plateAt = c->transform()->Find("NamePlate");
    ASSERT_NE(nameAt, nullptr);
    ASSERT_NE(plateAt, nullptr);
    auto* name = nameAt->GetComponent<uikit::UILabel>();
    ASSERT_NE(name, nullptr);
    for (const std::string& text : names) {
      name->set_text(text);
      // A line break in the processed text would mean that the name had wrapped. The width check
      // after it allows half a unit for rounding.
      EXPECT_EQ(name->processedText().find('\n'), std::string::npos) << name->processedText();
      EXPECT_LE(name->printedSize().x, static_cast<float>(name->width()) + 0.5f) << text;
    }
    EXPECT_EQ(prefab_kit::layout::Overhang(plateAt, nameAt), "");
  }
  const float w = gift->_item->GetComponent<engine::BoxCollider>()->size.x;
  // The three cards lie centred around zero, one collider width apart: -w, 0 and w.
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(gift->cards()[static_cast<size_t>(i)]->transform()->localPosition().x, w * (i - 1));
  // The id is that of the middle entry, the one with props_type 2; the entries before and after it
  // are passed over.
  EXPECT_EQ(gift->GetBigWeaponId(), 2101);
  // The first payment: the claim replaces the recharge, and the cards stay.
  EXPECT_TRUE(Shown(first->_monthRoot->_btnBuy.get())) << "the hidden month-card view as the prefab has it";
  // The changed record alone switches the buttons, with no new gift answer: red point 1 means that
  // the gift can be claimed. Both views are redrawn from it, the hidden one too.
  Activities({"active_id: 37 open: 1 red_point: 1"});
  Frame();
  EXPECT_FALSE(Shown(first->_monthRoot->_btnBuy.get())) << "the hidden month-card view is redrawn too";
  EXPECT_TRUE(Shown(first->_monthRoot->_btnGet.get()));
  EXPECT_TRUE(Shown(gift->_btnGet.get()));
  EXPECT_FALSE(Shown(gift->_btnBuy.get()));
  EXPECT_EQ(gift->cards().size(), 3u);
  Sent();
  gift->onGet();
  EXPECT_EQ(Sent(), (std::vector<uint16_t>{12045}));
}

// The hall's header names the page; the page prints its name no second time (its tab's caption
// aside).
TEST_F(ChargePagesTest, TheMonthCardAndTheFirstChargePrintTheirNameOnce) {
  const int64_t tomorrow = kNowMs / 1000 + 86400;
  Activities({"active_id: 36 open: 1 red_point: 1 param: " + std::to_string(tomorrow),
              "active_id: 37 open: 1 red_point: 0"});
  // Counts what a player can read: labels that are enabled and active with all their parents, and
  // whose text matches in full. Labels whose parent's name begins with "Tab" are left out, as the
  // tabs show the same words.
  auto printed = [this](const std::string& text) {
    int n = 0;
    for (const uikit::UILabel* label : Hall()->gameObject()->GetComponentsInChildren<uikit::UILabel>())
      if (label->gameObject()->activeInHierarchy() && label->enabled() && label->text() == text &&
          !label->transform()->parent()->name().starts_with("Tab"))
        ++n;
    return n;
  };
  ASSERT_NE(ShowPage<AwardTemplateMonthCard>(36), nullptr);
  EXPECT_EQ(printed("Month card"), 1);
  Hall()->onAwardClick(Hall()->tab(37), true);
  Frames(3);
  Receive<module_charge::PBEnterFirstChargeGiftRes>(
      12044, "drop_list { props_list { props_type: 1 props_id: 3 props_info_id: 3 props_num: 100 } }");
  Frames(2);
  EXPECT_EQ(printed("First charge"), 1);
}

TEST_F(ChargePagesTest, TheMonthCardButtonsFollowTheCardAndTodaysReward) {
  const int64_t now = kNowMs / 1000;
  struct Row {
    const char* name;
    int64_t end;
    int redPoint;
    bool buy, get, already, extend, deadTime;
  };
  // The end time decides before the red point does: in the last row a reward is marked as waiting,
  // but the card ended a minute ago, so the page offers to buy. With a running card the red point
  // chooses between claiming and "already", and the extend button shows in both cases.
  const Row rows[] = {
      {"no card yet", 0, 0, true, false, false, false, false},
      {"today's reward waiting", now + 86400, 1, false, true, false, true, true},
      {"today's reward taken", now + 86400, 0, false, false, true, true, true},
      {"the card ran out", now - 60, 1, true, false, false, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // An end of 0 stands for a player who never had a card, and the record is then written without
    // a param at all.
    Activities({"active_id: 36 open: 1 red_point: " + std::to_string(r.redPoint) +
                (r.end ? " param: " + std::to_string(r.end) : std::string())});
    auto* page = ShowPage<AwardTemplateMonthCard>(36);
    ASSERT_NE(page, nullptr);
    AwardTemplateMonthCardRoot* card = page->_monthRoot.get();
    EXPECT_EQ(Shown(card->_btnBuy.get()), r.buy);
    EXPECT_EQ(Shown(card->_btnGet.get()), r.get);
    EXPECT_EQ(Shown(card->_btnAlready.get()), r.already);
    EXPECT_EQ(Shown(card->_btnContinue.get()), r.extend);
    EXPECT_EQ(Shown(card->_labelDeadTime.get()), r.deadTime);
    // A card ever bought hides the line that offers it; the others move up once.
    EXPECT_EQ(Shown(card->_infos[0].get()), r.end == 0);
    // The line moves up by 45, from 125 to 170, as soon as an end time exists, even a past one.
    // Redrawing must set the place and not add to it, or the line would climb with every change of
    // the record.
    EXPECT_FLOAT_EQ(card->_infos[1]->transform()->localPosition().y, r.end ? 170.0f : 125.0f);
    if (r.end) {
      EXPECT_EQ(card->_labelDeadTime->text().substr(0, 6), "Until ");
    }
    Sent();
    // Calls the handler directly, also in the rows where its button is hidden. It looks at the red
    // point alone, so the card that ran out still sends 12041 in the last row.
    card->onGet();
    // The claim asks whenever the record says a reward waits; otherwise it only says so.
    const bool claims = r.redPoint >= 1;
    EXPECT_EQ(Sent(), claims ? std::vector<uint16_t>{12041} : std::vector<uint16_t>{});
    Frames(2);
    if (!claims) {
      EXPECT_EQ(LastToast(), "Taken today");
    }
    // Closes the hall so that the next row opens it anew with its own record.
    pm().ClosePopup(AwardPopup::kPath);
    Frames(3);
  }
}

// ---- The spending activity

module_active_yy::PBXiaohaoGoalInfo Goal(int id, module_active_yy::eGoalStatus status, int type = 0) {
  // Progress is 2 of 5 for every goal whatever its status, so the order of the rows can come only
  // from the status and the id. Type 0 by default picks the first spending config row, whose
  // "Plunder {0} times" is filled with the needed 5.
  module_active_yy::PBXiaohaoGoalInfo g;
  g.set_goal_id(id);
  g.set_status(status);
  g.set_goal_type(static_cast<module_active_yy::eGoalType>(type));
  g.set_cur_value(2);
  g.set_need_value(5);
  auto* p = g.mutable_reward()->add_props_list();
  p->set_props_type(1);
  p->set_props_id(3);
  p->set_props_info_id(3);
  p->set_props_num(10);
  return g;
}

TEST_F(ChargePagesTest, GoalsAreListedClaimableFirstAndAClaimMovesItsRowDown) {
  Activities({"active_id: 41 open: 1"});
  auto* page = ShowPage<AwardTemplateConsumeActive>(41);
  ASSERT_NE(page, nullptr);
  const auto frames = SentFrames();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(Body<module_active_yy::PBMsgXiaohaoActiveGetInfoReq>(frames[0]).active_id(), 41);
  // This line comes from the configuration and is there before the server has answered.
  EXPECT_EQ(page->_talk->text(), "Spend!");
  using namespace module_active_yy;
  module_active_yy::PBMsgXiaohaoActiveGetInfoRes res;
  res.set_active_id(41);
  *res.mutable_active()->add_goal_info() = Goal(1, GOAL_ING);       // A
  *res.mutable_active()->add_goal_info() = Goal(2, GOAL_END);       // B
  *res.mutable_active()->add_goal_info() = Goal(3, GOAL_COMPLETE);  // C
  *res.mutable_active()->add_goal_info() = Goal(4, GOAL_COMPLETE);  // D
  Receive<module_active_yy::PBMsgXiaohaoActiveGetInfoRes>(16132, res.ShortDebugString());
  // Reads the order from where the rows stand, top first, and not from the order of rows(). After
  // a claim the two differ: the row moves on the page but keeps its index in the vector.
  const auto places = [&] {
    std::vector<std::pair<int, float>> out;
    for (const auto& row : page->rows()) out.emplace_back(row->ItemId(), row->transform()->localPosition().y);
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<int> ids;
    for (const auto& [id, y] : out) ids.push_back(id);
    return ids;
  };
  // Complete goals come first, then those under way, then ended ones, and equal states by id.
  EXPECT_EQ(places(), (std::vector<int>{3, 4, 1, 2}));
  EXPECT_FLOAT_EQ(page->rows()[3]->transform()->localPosition().y, -450);
  EXPECT_EQ(page->rows()[0]->_title1->text(), "Plunder 5 times");
  EXPECT_EQ(page->rows()[0]->_amount->text(), "2/5");
  EXPECT_EQ(page->rows()[0]->_labelGet->text(), "Take");
  // Each goal's progress shows beside the gold it counts.
  for (const auto& row : page->rows()) EXPECT_EQ(row->_icon->spriteName(), "icon_gold") << row->ItemId();
  Sent();
  page->rows()[1]->onGet();
  EXPECT_EQ(Sent(), (std::vector<uint16_t>{16133}));
  Receive<module_active_yy::PBMsgXiaohaoActiveGetRewardRes>(
      16134, "active_id: 41 goal_id: 4 rewards { props_list { props_type: 1 props_id: 3 props_info_id: 3 props_num: 10 } }");
  // Goal 4 now counts as ended: it passes below goal 1, which is under way, but stays above goal
  // 2, because at first glance ended goals are not sorted by id here; the claimed row only moves
  // down past the open ones.
  EXPECT_EQ(places(), (std::vector<int>{3, 1, 4, 2}));
  EXPECT_TRUE(Shown(page->rows()[1]->_already.get()));
  EXPECT_TRUE(IsOpen("panels/GainPropPopup"));
  // A repeated answer only rewrites the times.
  Receive<module_active_yy::PBMsgXiaohaoActiveGetInfoRes>(16132, res.ShortDebugString());
  EXPECT_EQ(page->rows().size(), 4u);
}

// The recharge tiers' and the spending goals' rewards, their names too, lie on their row's ground.
TEST_F(ChargePagesTest, TheRechargeAndSpendingRewardsLieOnTheirRowsGround) {
  Activities({"active_id: 39 open: 1", "active_id: 41 open: 1"});
  // The titles above the rewards: the tiers' two, the goals' one.
  const auto onTheirGround = [](const std::vector<const engine::Transform*>& rows) {
    ASSERT_FALSE(rows.empty());
    for (const engine::Transform* row : rows) {
      SCOPED_TRACE(row->gameObject()->name());
      ExpectRewardsOnTheRowsGround(row, "Rewards", {"Title1", "Title2", "Goal"});
    }
  };
  auto* recharge = ShowPage<AwardTemplateChargeAvtive>(39);
  ASSERT_NE(recharge, nullptr);
  Receive<module_charge::PBMsgEnterChargeActiveRes>(12048, ChargeLists({Tier(60, 2, "a"), Tier(300, 0, "b")}, {}));
  Frames(2);
  std::vector<const engine::Transform*> tiers;
  for (const auto& row : recharge->_pageDaily->rows()) tiers.push_back(row->transform());
  {
    // The braces end this trace before the spending part starts, so a failure there is not
    // labelled as one of the tiers.
    SCOPED_TRACE("the recharge tiers");
    onTheirGround(tiers);
  }
  auto* spending = ShowPage<AwardTemplateConsumeActive>(41);
  ASSERT_NE(spending, nullptr);
  module_active_yy::PBMsgXiaohaoActiveGetInfoRes res;
  res.set_active_id(41);
  *res.mutable_active()->add_goal_info() = Goal(1, module_active_yy::GOAL_ING);
  *res.mutable_active()->add_goal_info() = Goal(2, module_active_yy::GOAL_COMPLETE);
  Receive<module_active_yy::PBMsgXiaohaoActiveGetInfoRes>(16132, res.ShortDebugString());
  Frames(2);
  std::vector<const engine::Transform*> goals;
  for (const auto& row : spending->rows()) goals.push_back(row->transform());
  SCOPED_TRACE("the spending goals");
  onTheirGround(goals);
}

TEST_F(ChargePagesTest, AGoalsGoButtonLeadsToItsFeatureAndClosesTheHall) {
  struct Row {
    const char* name;
    int goalType;
    std::vector<uint16_t> sent;
  };
  // All three close the hall. Only plundering sends a request; elite stages open on the client
  // alone, and for a type without a config row nothing is sent either.
  const Row rows[] = {
      {"plunder", 0, {module_plunder::ID_PLUNDER_ENTER_REQ}},
      {"elite stages, a screen of the client", 2, {}},
      {"a kind without a config row", 9, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The list and the page are set up again for each row, because the button just tested has
    // closed the hall.
    Activities({"active_id: 41 open: 1"});
    auto* page = ShowPage<AwardTemplateConsumeActive>(41);
    ASSERT_NE(page, nullptr);
    module_active_yy::PBMsgXiaohaoActiveGetInfoRes res;
    *res.mutable_active()->add_goal_info() = Goal(7, module_active_yy::GOAL_ING, r.goalType);
    Receive<module_active_yy::PBMsgXiaohaoActiveGetInfoRes>(16132, res.ShortDebugString());
    ASSERT_EQ(page->rows().size(), 1u);
    Sent();
    page->rows()[0]->mOnGoto();
    Frames(3);
    EXPECT_EQ(Sent(), r.sent);
    EXPECT_FALSE(IsOpen(AwardPopup::kPath));
  }
}

TEST_F(ChargePagesTest, TheRulesKeepTheirLineBreaks) {
  // A backslash followed by n becomes a line break, and white space at both ends is cut, real line
  // breaks included. A backslash at the very end has no letter after it and stays; a text of
  // blanks alone becomes empty.
  EXPECT_EQ(AwardTemplateConsumeActive::ExplainText("  one\\ntwo \n"), "one\ntwo");
  EXPECT_EQ(AwardTemplateConsumeActive::ExplainText("a\\"), "a\\");
  EXPECT_EQ(AwardTemplateConsumeActive::ExplainText(" \t"), "");
}

TEST_F(ChargePagesTest, TheSpendingAndRankingRulesOpenInTheNoticePopup) {
  struct Row {
    int id;
    std::string title, notice;
  };
  // The spending rules come from the activity's config row and the ranking rules from the text
  // table, but both end up in the same popup.
  const Row rows[] = {{41, "Rules", "one\ntwo"}, {50, "Ranking rules", "Rise in power."}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    Activities({"active_id: " + std::to_string(r.id) + " open: 1"});
    engine::GameObject* button = nullptr;
    if (r.id == 41) {
      auto* page = ShowPage<AwardTemplateConsumeActive>(r.id);
      ASSERT_NE(page, nullptr);
      button = page->explainBtn.get();
    } else {
      auto* page = ShowPage<AwardTemplateRankAvtive>(r.id);
      ASSERT_NE(page, nullptr);
      button = page->_ExplainBtn.get();
    }
    ASSERT_NE(button, nullptr);
    button->SendMessage("OnClick");
    Frames(3);
    auto* notice = Open<SevenDayNoticePopup>(SevenDayNoticePopup::kPath);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->_labelNoticeText->text(), r.notice);
    ASSERT_NE(notice->scrollFrame(), nullptr);
    ASSERT_NE(notice->scrollFrame()->m_textTitle, nullptr);
    EXPECT_EQ(notice->scrollFrame()->m_textTitle->text(), r.title);
    // The popup reports the back key as handled and closes itself alone, so the hall beneath it
    // stays open.
    EXPECT_TRUE(notice->onBackKey());
    Frames(3);
    EXPECT_FALSE(IsOpen(SevenDayNoticePopup::kPath));
    EXPECT_TRUE(IsOpen(AwardPopup::kPath)) << "the hall stays under the rules";
    pm().ClosePopup(AwardPopup::kPath);
    Frames(3);
  }
}

TEST_F(ChargePagesTest, TheFirstChargeButtonsFollowItsActivityBeforeAnyGift) {
  // The prefab is used without the hall, so there is neither an activity record nor a gift answer
  // yet, a state the tests that go through the hall do not reach.
  auto* go = engine::Resources::Load<engine::GameObject>("panels/award/AwardTemplateMonthCard");
  ASSERT_NE(go, nullptr);
  engine::GameObject* copy = engine::Instantiate(go, uiRoot->transform());
  auto* gift = copy->GetComponent<AwardTemplateMonthCard>()->_firstChargeRoot.get();
  ASSERT_NE(gift, nullptr);
  copy->SetActive(true);
  gift->gameObject()->SetActive(true);
  Frames(1);
  // A null gift redraws the buttons from the activity record alone. Without a record both are
  // hidden; with one whose red point is 0 the recharge button appears, still without cards.
  gift->setData(nullptr);
  EXPECT_FALSE(Shown(gift->_btnBuy.get())) << "no first-charge activity: no buttons";
  EXPECT_FALSE(Shown(gift->_btnGet.get()));
  Activities({"active_id: 37 open: 1 red_point: 0"});
  gift->setData(nullptr);
  EXPECT_TRUE(Shown(gift->_btnBuy.get()));
  EXPECT_TRUE(gift->cards().empty()) << "no gift yet: no cards";
  Sent();
  gift->onBuy();
  EXPECT_EQ(Sent(), (std::vector<uint16_t>{12033}));
  // The copy hangs directly under the UI root, where closing the hall would not remove it, so the
  // test destroys it itself.
  engine::Object::Destroy(copy);
  Frames(1);
}

// ---- The ranking activity

module_active_yy::PBYYActiveRank Ranking(int tiers, int players, int self) {
  module_active_yy::PBYYActiveRank r;
  r.set_self_rank(self);
  for (int i = 0; i < tiers; ++i) {
    auto* a = r.add_award_list();
    // The first three tiers are single places. From the fourth on they are ranges whose "from" is
    // the larger number: index 3 gives 30 to 24, index 4 gives 40 to 34. The page has to print the
    // smaller number first.
    a->set_rank_lvl_from(i < 3 ? i + 1 : 10 * i);
    a->set_rank_lvl_to(i < 3 ? i + 1 : 10 * i - 6);
    auto* p = a->mutable_award()->add_props_list();
    p->set_props_type(1);
    p->set_props_id(3);
    p->set_props_info_id(3);
    p->set_props_num(100);
  }
  for (int i = 0; i < players; ++i) {
    auto* d = r.mutable_rank_list()->add_rank_role_list()->mutable_role_display();
    d->set_role_id(500 + i);
    d->set_role_name("Lady " + std::to_string(i));
    d->set_face_id(10001);
    // The first player has VIP level 12 and an active month card, the third is an NPC, and the
    // others are plain players, so a list of three covers each kind of row.
    d->set_vip_lvl(i == 0 ? 12 : 0);
    d->set_is_npc(i == 2);
    d->set_is_month_active(i == 0 ? 1 : 0);
  }
  return r;
}

TEST_F(ChargePagesTest, TheLeadingTiersShowTheirHoldersAndTheRestTheirPlaces) {
  Activities({"active_id: 50 open: 1"});
  auto* page = ShowPage<AwardTemplateRankAvtive>(50);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Sent(), (std::vector<uint16_t>{16135}));
  module_active_yy::PBMsgYYActiveRankRes res;
  *res.mutable_active_rank_power() = Ranking(6, 3, 12);
  Receive<module_active_yy::PBMsgYYActiveRankRes>(16136, res.ShortDebugString());
  EXPECT_EQ(page->tab(), AwardTemplateRankAvtive::TabIndex::FightTab);
  EXPECT_TRUE(Shown(page->_tabFight.get()));
  // The answer holds no arena ranking, so the arena gets no tab.
  EXPECT_FALSE(Shown(page->_tabArena.get()));
  EXPECT_EQ(page->_rankTex->text(), "Place: 12");
  const auto& rows = page->_pageFight->rows();
  ASSERT_EQ(rows.size(), 6u);
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_FLOAT_EQ(rows[i]->transform()->localPosition().y, -150.0f * static_cast<float>(i));
    // The first three tiers use the row that shows a player, the later ones the row that shows a
    // range of places. Each kind has its own component, and asking for the other gives null.
    EXPECT_EQ(rows[i]->GetComponent<AwardTemplateRankActiveItem>() != nullptr, i < 3) << i;
  }
  auto* firstRow = rows[0]->GetComponent<AwardTemplateRankActiveItem>();
  ASSERT_NE(firstRow, nullptr);
  EXPECT_EQ(firstRow->_title1->text(), "first place");
  EXPECT_EQ(firstRow->playerName->text(), "Lady 0");
  EXPECT_TRUE(Shown(firstRow->yueKaIcon.get()));
  EXPECT_TRUE(Shown(firstRow->vipSpr.get()));
  EXPECT_FALSE(Shown(rows[1]->GetComponent<AwardTemplateRankActiveItem>()->vipSpr.get()));
  auto* range = rows[3]->GetComponent<AwardTemplateRankActiveOtherItem>();
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(range->_title1->text(), "Places 24-30");
  // A player's row asks for her team; an NPC's only says who she is.
  Sent();
  firstRow->OnClick();
  const auto frames = SentFrames();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].id, 1072);
  EXPECT_EQ(Body<module_core::PBMsgHeroDetailInfoReq>(frames[0]).role_id(), 500);
  // The count is taken before the click, so that the check sees the NPC's message alone.
  const size_t toasts = Toasts();
  rows[2]->GetComponent<AwardTemplateRankActiveItem>()->OnClick();
  Frames(2);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Toasts(), toasts + 1);
}

TEST_F(ChargePagesTest, TheRankingOutOfSightMakesItsRowsWhenItsTabIsChosen) {
  Activities({"active_id: 50 open: 1"});
  auto* page = ShowPage<AwardTemplateRankAvtive>(50);
  ASSERT_NE(page, nullptr);
  using Tab = AwardTemplateRankAvtive::TabIndex;
  module_active_yy::PBMsgYYActiveRankRes res;
  *res.mutable_active_rank_power() = Ranking(2, 2, 12);
  *res.mutable_active_rank_arean() = Ranking(5, 1, 3);
  Receive<module_active_yy::PBMsgYYActiveRankRes>(16136, res.ShortDebugString());
  ASSERT_EQ(page->tab(), Tab::FightTab);
  EXPECT_EQ(page->_pageFight->rows().size(), 2u);
  EXPECT_TRUE(page->_pageArena->rows().empty());
  // The arena's list stays active but is scaled to zero until its tab is chosen.
  EXPECT_EQ(page->_pageArena->transform()->localScale().x, 0.0f);
  page->setTab(Tab::ArenaTab, false);
  EXPECT_EQ(page->_rankTex->text(), "Arena place: 3");
  const auto& arena = page->_pageArena->rows();
  ASSERT_EQ(arena.size(), 5u);
  for (size_t i = 0; i < arena.size(); ++i) {
    ASSERT_TRUE(arena[i]) << i;
    EXPECT_FLOAT_EQ(arena[i]->transform()->localPosition().y, -150.0f * static_cast<float>(i)) << i;
    EXPECT_EQ(arena[i]->GetComponent<AwardTemplateRankActiveItem>() != nullptr, i < 3) << i;
  }
  EXPECT_EQ(arena[0]->GetComponent<AwardTemplateRankActiveItem>()->playerName->text(), "Lady 0");
  // The arena has five tiers but one player: a leading tier without a holder keeps its row and
  // leaves the name empty.
  EXPECT_EQ(arena[1]->GetComponent<AwardTemplateRankActiveItem>()->playerName->text(), "");
  const engine::GameObject* first = arena[0].get();
  page->setTab(Tab::FightTab, false);
  page->setTab(Tab::ArenaTab, false);
  EXPECT_EQ(page->_pageArena->rows()[0].get(), first) << "back and forth rebuilds nothing";
  // A new answer while the arena is shown leaves the power list empty until its tab.
  *res.mutable_active_rank_power() = Ranking(4, 3, 12);
  Receive<module_active_yy::PBMsgYYActiveRankRes>(16136, res.ShortDebugString());
  ASSERT_EQ(page->tab(), Tab::ArenaTab);
  EXPECT_EQ(page->_pageArena->rows().size(), 5u);
  EXPECT_TRUE(page->_pageFight->rows().empty());
  page->setTab(Tab::FightTab, false);
  EXPECT_EQ(page->_pageFight->rows().size(), 4u);
  EXPECT_EQ(page->_rankTex->text(), "Place: 12");
}

// Each tier's rewards, their names too, lie on their row's ground, the players' rows and the ranges' alike.
TEST_F(ChargePagesTest, TheRankingsRewardsLieOnTheirRowsGround) {
  // Five tiers give three rows with players and two with ranges, so both layouts are measured.
  auto* page = RankedPage(5, 3);
  ASSERT_NE(page, nullptr);
  const auto& rows = page->_pageFight->rows();
  ASSERT_EQ(rows.size(), 5u);
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectRewardsOnTheRowsGround(rows[i]->transform(), "Icons");
  }
}

// The players' and the rewards' names, in quality colours, read on plates of their own over the row's brown.
TEST_F(ChargePagesTest, TheRankingsNamesReadOnTheirPlates) {
  auto* page = RankedPage(2, 2);
  ASSERT_NE(page, nullptr);
  const auto& rows = page->_pageFight->rows();
  ASSERT_EQ(rows.size(), 2u);
  // Widgets with a higher depth are drawn over those with a lower one, so a readable name needs
  // the order ground, plate, name, which the checks below compare step by step.
  const int ground = rows[0]->transform()->Find("Background")->GetComponent<uikit::UIWidget>()->depth();
  std::vector<std::pair<const engine::Transform*, const engine::Transform*>> named;  // the name's parent, the name
  for (const auto& row : rows) {
    named.emplace_back(row->transform(), row->transform()->Find("Name"));
    const engine::Transform* icons = row->transform()->Find("Icons");
    ASSERT_NE(icons, nullptr);
    // Each reward has a name and a plate of its own, with the same child names as the row, so the
    // loop below can treat players and rewards alike.
    for (int r = 0; r < icons->childCount(); ++r) named.emplace_back(icons->GetChild(r), icons->GetChild(r)->Find("Name"));
  }
  for (const auto& [parent, name] : named) {
    ASSERT_NE(name, nullptr);
    SCOPED_TRACE(parent->gameObject()->name());
    const engine::Transform* plateAt = parent->Find("NamePlate");
    ASSERT_NE(plateAt, nullptr);
    const auto* plate = plateAt->GetComponent<uikit::UIWidget>();
    EXPECT_EQ(prefab_kit::layout::Overhang(plateAt, name), "");
    EXPECT_LT(plate->depth(), name->GetComponent<uikit::UIWidget>()->depth());
    EXPECT_GT(plate->depth(), ground) << "the plate lies over the row's ground";
    // A name takes the colour of its quality, so the plate has to give a contrast of at least 3
    // with all seven colours, not just with the one shown now.
    for (int quality = 0; quality <= 6; ++quality)
      EXPECT_GE(prefab_kit::layout::Contrast(ConstDefine::GetColor(quality), plate->color()), 3.0f) << quality;
  }
}

TEST_F(ChargePagesTest, UnrankedPlacesAndVipDigits) {
  using Item = AwardTemplateRankActiveItem;
  // The label's sprite comes first, followed by one sprite for each decimal digit from left to
  // right, so 12 needs two digit sprites and 5 needs one.
  EXPECT_EQ(Item::getSpriteName(12), (std::vector<std::string>{"txt_vip_label", "txt_vip_1", "txt_vip_2"}));
  EXPECT_EQ(Item::getSpriteName(5), (std::vector<std::string>{"txt_vip_label", "txt_vip_5"}));
  Activities({"active_id: 50 open: 1"});
  auto* page = ShowPage<AwardTemplateRankAvtive>(50);
  ASSERT_NE(page, nullptr);
  module_active_yy::PBMsgYYActiveRankRes res;
  *res.mutable_active_rank_power() = Ranking(2, 1, -1);
  *res.mutable_active_rank_arean() = Ranking(4, 2, -1);
  Receive<module_active_yy::PBMsgYYActiveRankRes>(16136, res.ShortDebugString());
  EXPECT_EQ(page->_rankTex->text(), "Place: -1") << "the power tab shows a negative place as it is";
  EXPECT_EQ(page->_pageFight->rows().size(), 2u) << "fewer tiers than leading places";
  page->setTab(AwardTemplateRankAvtive::TabIndex::ArenaTab, false);
  // The same -1 reads differently on the two tabs: the arena puts the word for unranked in place
  // of a negative number, the power tab prints the number.
  EXPECT_EQ(page->_rankTex->text(), "Arena place: Unranked");
  // A third tier nobody holds yet shows its place without a player.
  auto* empty = page->_pageArena->rows()[2]->GetComponent<AwardTemplateRankActiveItem>();
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->playerName->text(), "");
  Sent();
  // The row has no player, so a tap has no role id to ask about and sends nothing.
  empty->OnClick();
  EXPECT_TRUE(Sent().empty());
}

}  // namespace
