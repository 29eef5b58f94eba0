/*
 * Plays the server's side of the arena, its fight reports, its token shops and its result popup:
 * text-format protobuf replies are fed in by message id, and the requests, positions and label
 * texts that follow are checked. ArenaTest sets up the clock, the player and the texts, and the
 * report, shop and result fixtures build on it, each adding a helper that opens its popup or
 * writes its goods and award groups. A typical test opens a screen, waits for its clone under the
 * canvas, acts on it and reads the widgets back. SentIds() hands over the ids sent since its last
 * call, so a bare call drops earlier traffic before an exact comparison.
 */
#include <gtest/gtest.h>
#include <google/protobuf/text_format.h>

#include "arena/module_arena.pb.h"
#include "battle/report/fight_report_provider.h"
#include "core/module_core.pb.h"
#include "core/time_util.h"
#include "engine/debug.h"
#include "engine/time.h"
#include "fight/module_fight.pb.h"
#include "player/activity/active_data.h"
#include "player/model/player_data.h"
#include "pvp/arena/arena_page.h"
#include "pvp/arena/arena_report_popup.h"
#include "pvp/arena/arena_result_popup.h"
#include "pvp/arena/arena_shop_popup.h"
#include "prefab_kit/layout_test_support.h"
#include "pvp/pvp_test_support.h"
#include "ui/overlay/alert.h"
#include "ui/panel_manager.h"
#include "uikit/draw_order.h"
#include "widgets/controls/ui_label_count_down.h"
#include "widgets/render/ui_sprites.h"

namespace {

// In milliseconds, while activity and shop times on the wire are in seconds, hence the divisions
// by 1000 below. The log times in OpenReports() are literals measured from this instant, so moving
// it changes their expected ages.
constexpr int64_t kNowMs = 1798300000000;  // the tests' wall clock, 2026-12-27

// Ranks arrive as 3, 1, 2, so a page that kept the server's order would fail the sorting test. The
// player is not in the list: rank 4 comes from role_info alone, and the page adds that entry
// itself.
const char* kLadder =
    "arena_rank { rank_list { base_info { arena_role { role_type: E_ARENA_NPC role_id: 1 } rank: 3 "
    "role_display { role_id: 1 role_name: \"x\" face_id: 1 power: 9000 } } hero_info { hero_list { hero_id: 500001 hero_level: 30 } } } "
    "rank_list { base_info { arena_role { role_type: E_ARENA_ROLE role_id: 10002 } rank: 1 guild_name: \"Plum\" "
    "role_display { role_id: 10002 role_name: \"Lady Rong\" face_id: 10002 vip_lvl: 5 is_month_active: 1 } } "
    "hero_info { hero_list { hero_id: 10002 hero_level: 40 } hero_list { hero_id: 10001 hero_level: 38 } } } "
    "rank_list { base_info { arena_role { role_type: E_ARENA_ROLE role_id: 10003 } rank: 2 "
    "role_display { role_id: 10003 role_name: \"Lady Qiao\" face_id: 10002 } } } } "
    "role_info { rank: 4 win_combo: 2 }";

// Whether a label's printed text lies over the small card beside it (its ground picture).
bool PrintedOverCard(const uikit::UILabel* label, const engine::Transform* holder) {
  // The holder may carry either kind of card, so the hero card is tried first and the item card
  // second. Both are looked up by the name of the instantiated clone.
  const engine::Transform* card = holder->Find("HeroCardS(Clone)/Bg");
  if (card == nullptr) card = holder->Find("ItemCardS(Clone)/Bg");
  if (card == nullptr) {
    // Callers expect false, so a missing card would pass unnoticed if it were not recorded as a
    // failure here.
    ADD_FAILURE() << holder->gameObject()->name() << " holds no small card";
    return false;
  }
  return prefab_kit::layout::Overlap(prefab_kit::layout::PrintedArea(label), prefab_kit::layout::Area(card));
}

class ArenaTest : public pvptest::PvpScene {
 protected:
  // Runs before the constructor of a derived fixture and before the test body, so each of them can
  // rely on the fixed clock and on the player being Lady Wen with role id 10001.
  ArenaTest() {
    // Short templates keep the expected strings exact: a win as challenger reads "Atk-" plus
    // "won", and a gap of two ranks reads "beat Gate guards +2".
    Texts("Arena_My_Rank=Rank {0}\nArena_My_Power=Power {0}\nArena_Token_Time=Left {0}\nCommon_Refresh_Time=At {0}\n"
          "Arena_Token_Next_Time=Wait {0}\nArena_Can_Challenge=Ready\nHeroLevel=Lv.{0}\nArena_Fright=Reports\n"
          "Arena_Attack=Atk-\nArena_Defence=Def-\nArena_Success=won\nArena_Lose=lost\nArena_Moment_Ago=now\n"
          "Arena_Hour_Ago={0}h\nArena_Day_Ago1={0}d\nArena_Report_Atk_Win=beat {0} +{1}\nArena_Report_Atk_Lose=lost to {0}\n"
          "Arena_Report_Def_Win={0} lost\nArena_Report_Def_Lose={0} won -{1}\nCommon_Num=x{0}\nCommon_Ten_Thousand=w\n"
          "Arena_Best_Award_Content=Best {0}\nArena_Best_Award_Ok=Mail\nArena_Best_Award_Cancel=Later\n");
    // The wall clock and TimeUtil are set to the same instant, and the zone offset to zero, so
    // texts made from times do not depend on the machine running the tests.
    engine::WallClock::SetFixedUtcMs(kNowMs);
    engine::WallClock::SetTimeZoneOffsetMinutes(0);
    TimeUtil::init(kNowMs);
    // Id and name must match the replies: the result tests give Lady Wen as one of the two sides
    // and expect her in the left-hand place.
    player().roleId = 10001;
    player().roleName = "Lady Wen";
    AddHeroes({playertest::Hero(1, 10001, 35)});
    SetTeam({playertest::TeamEntry(0, 1, 0)});
  }
  // The fixed time is held statically, so it would carry over into whatever test runs next if it
  // were not released here.
  ~ArenaTest() override { engine::WallClock::UseRealClock(); }

  // The arena's activity: challenges left, the refill and cooldown ends (seconds), the red mark.
  void ArenaActivity(int redPoint, int64_t refillS, int64_t cooldownEndS, int red = 0) {
    // Builds the whole notify and hands it straight to ActiveData, without going through a
    // received message. The order of the three params matters: refill end, cooldown end, red mark.
    module_core::PBMsgActiveListNotify notify;
    auto* a = notify.add_active_list();
    a->set_active_id(23);
    a->set_start_time(0);
    // Later than kNowMs in seconds (1798300000), so the activity is still running at the tests'
    // time.
    a->set_end_time(2000000000);
    a->set_open(1);
    a->set_red_point(redPoint);
    // Params are 32-bit, which is enough for seconds (1798300000 + 3600 is below 2147483647) but
    // not for milliseconds.
    a->add_param(static_cast<int32_t>(refillS));
    a->add_param(static_cast<int32_t>(cooldownEndS));
    a->add_param(red);
    ActiveData::Instance().RefreshData(notify);
  }

  // The request has to come first: a reply that nobody waits for is dropped, as the first test
  // shows. The result can be null, so callers assert on it before use.
  ArenaPanel* OpenArena() {
    Request().EnterArena();
    Receive(10242, kLadder);
    return WaitFor<ArenaPanel>("ContentCanvas/ArenaPanel(Clone)");
  }
};

// Covers the life of one wait: started by a request, ended by the enter reply, by the shop's reply
// or by a server error. Replies outside a wait must leave the screen alone.
TEST_F(ArenaTest, TheEnterReplyChangesToTheArenaOnceAndRefillsItWhenAlreadyThere) {
  Request().EnterArena();
  Request().EnterArena();
  EXPECT_TRUE(ArenaPanel::Waiting());
  Receive(10242, kLadder);
  EXPECT_FALSE(ArenaPanel::Waiting());
  ArenaPanel* arena = WaitFor<ArenaPanel>("ContentCanvas/ArenaPanel(Clone)");
  ASSERT_NE(arena, nullptr) << pm().GetCurrentScenePath();
  // Both requests went out, yet the single reply ended the wait and opened one screen.
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{10241, 10241}));
  EXPECT_EQ(pm().GetCurrentScenePath(), ArenaPanel::kPath);
  // The second reply finds no watcher: nothing changes.
  Receive(10242, "role_info { rank: 9 }");
  ASSERT_NE(arena->m_textRank, nullptr);
  EXPECT_EQ(arena->m_textRank->text(), "Rank 4");
  // Entering again while there refills the open screen in place.
  Request().EnterArena();
  Receive(10242, "role_info { rank: 2 }");
  Frames(2);
  // The same pointer proves that the open panel was refilled and not replaced by a new clone.
  EXPECT_EQ(UI("ContentCanvas/ArenaPanel(Clone)")->GetComponent<ArenaPanel>(), arena);
  EXPECT_EQ(arena->m_textRank->text(), "Rank 2");
  // The shop's enter reply changes nothing on the open screen.
  int initialized = 0;
  // Counts ARENA_INITIALIZE, the message that would refill the screen. It is registered only now,
  // so the refills above are not counted.
  FuncMsgHandler watch([&](int, const BundlePtr&) { ++initialized; });
  MsgManager::Instance().AddMsgHandler(MsgID::ARENA_INITIALIZE, &watch);
  Request().EnterArena();
  auto shop = std::make_shared<Bundle>();
  // Sent by hand with the isShop mark while a wait is running: the wait ends, but no initialize
  // message may follow.
  shop->setValue("isShop", true);
  shop->setValue("arenaRes", std::make_shared<module_arena::PBMsgEnterArenaRes>());
  MsgManager::Instance().SendMsg(MsgID::PANELENTER_ARENA, shop);
  EXPECT_EQ(initialized, 0);
  EXPECT_FALSE(ArenaPanel::Waiting());
  // A server error ends a wait as well.
  Request().EnterArena();
  MsgManager::Instance().SendMsg(MsgID::ON_SERVER_ERROR);
  EXPECT_FALSE(ArenaPanel::Waiting());
}

// Follows the layout through a full cycle: all folded, one unfolding, one unfolded, then a second
// taking over. Distances are taken between neighbours, so the checks do not depend on where the
// list starts.
TEST_F(ArenaTest, EntriesStandByRankAndUnfoldOneAtATimeWhileTheOthersFollow) {
  ArenaPanel* arena = OpenArena();
  ASSERT_NE(arena, nullptr);
  ArenaPageArena* page = arena->_pageArena.get();
  ASSERT_NE(page, nullptr);
  const auto& items = page->items();
  ASSERT_EQ(items.size(), 4u);  // three from the server and the player's own
  std::vector<int> ranks;
  for (const auto& item : items) ranks.push_back(item->info().base_info().rank());
  EXPECT_EQ(ranks, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TRUE(items[3]->isSelf());
  ASSERT_NE(items[3]->m_partOther, nullptr);
  EXPECT_FALSE(items[3]->m_partOther->activeSelf());
  // Reads the position anew at each call, which is what lets the same expression be checked
  // before, during and after a tween.
  auto y = [&](size_t i) { return items[i]->transform()->localPosition().y; };
  // The spacing adds up as 150 for the strip, 10 that belongs to the item height, and a further
  // gap of 10 between entries: 160 high, 170 from one entry to the next.
  EXPECT_FLOAT_EQ(items[1]->ItemHeight(), 160.0f);  // 150 + 10
  EXPECT_FLOAT_EQ(y(1) - y(2), 170.0f);            // and the gap
  // The player's own entry takes no tap.
  ASSERT_TRUE(uikit::UITestDriver::Tap(items[3]->gameObject()));
  EXPECT_FALSE(page->tweening());
  Frames(4);
  EXPECT_FALSE(items[3]->IsShowDetail());
  // Lady Rong unfolds: during the strip's tween the entries below follow every frame.
  ASSERT_TRUE(uikit::UITestDriver::Tap(items[0]->gameObject()));
  EXPECT_TRUE(page->tweening());
  // Two frames of 0.05 s stop inside the tween, so the distance must lie strictly between the
  // folded 170 and the unfolded 320.
  Frame(0.05f);
  Frame(0.05f);
  EXPECT_GT(y(0) - y(1), 170.0f);
  EXPECT_LT(y(0) - y(1), 320.0f);
  // Holds in mid-tween too: the next entry is placed from the current height plus the gap of 10,
  // not from the height the tween will end at.
  EXPECT_FLOAT_EQ(y(0) - y(1), items[0]->ItemHeight() + 10.0f);
  Frames(3);
  EXPECT_FALSE(page->tweening());
  // Unfolding adds 150 to the folded 160, and with the gap the next entry stands 320 below.
  EXPECT_FLOAT_EQ(items[0]->ItemHeight(), 310.0f);
  EXPECT_FLOAT_EQ(y(0) - y(1), 320.0f);
  ASSERT_NE(items[0]->_details, nullptr);
  EXPECT_TRUE(items[0]->_details->activeSelf());
  // Another entry: the first folds back to 150 + 10 while the second unfolds.
  ASSERT_TRUE(uikit::UITestDriver::Tap(items[2]->gameObject()));
  ASSERT_TRUE(uikit::UITestDriver::Tap(items[1]->gameObject()));  // ignored: a tween runs
  // Enough frames for both the folding and the unfolding to finish. Entry 1, tapped while they
  // ran, must still be folded afterwards, so its tap was not queued.
  Frames(4);
  EXPECT_FALSE(items[0]->IsShowDetail());
  EXPECT_FALSE(items[1]->IsShowDetail());
  EXPECT_TRUE(items[2]->IsShowDetail());
  EXPECT_FLOAT_EQ(y(0) - y(1), 170.0f);
  EXPECT_FLOAT_EQ(y(2) - y(3), 320.0f);
  // Each hero of the unfolded line-up shows its level under its card, off the card's picture.
  int shown = 0;
  for (const ArenaHeroCard* card : items[2]->_details->GetComponentsInChildren<ArenaHeroCard>(false)) {
    ASSERT_NE(card->m_level, nullptr);
    EXPECT_FALSE(PrintedOverCard(card->m_level.get(), card->transform())) << card->m_level->text();
    ++shown;
  }
  EXPECT_EQ(shown, 1) << "the guard's one hero";
}

// An entry's widgets share one panel: drawn by depth.
TEST_F(ArenaTest, AnEntrysVipDigitsLieAboveItsFrame) {
  ArenaPanel* arena = OpenArena();
  ASSERT_NE(arena, nullptr);
  const auto& items = arena->_pageArena->items();
  ASSERT_FALSE(items.empty());
  for (const auto& item : items) {
    auto* frame = item->transform()->Find("Frame")->GetComponent<uikit::UIWidget>();
    // Strictly greater, so digits at the same depth as the frame fail as well.
    EXPECT_GT(item->m_SpritesVipLevel->depth(), frame->depth()) << item->gameObject()->name();
  }
}

// The bad entry stands first in the list and a good one follows it, so this also shows that the
// rest of the list is still read after the skip.
TEST_F(ArenaTest, AnEntryOfANegativeRankIsLeftOutAndLogged) {
  // Has to exist before the reply arrives, as the warning is written while the list is being
  // filled.
  engine::LogCapture log;
  Request().EnterArena();
  Receive(10242,
          "arena_rank { rank_list { base_info { arena_role { role_type: E_ARENA_NPC role_id: 7 } rank: -3 "
          "role_display { role_id: 7 role_name: \"y\" face_id: 1 } } } "
          "rank_list { base_info { arena_role { role_type: E_ARENA_NPC role_id: 1 } rank: 3 "
          "role_display { role_id: 1 role_name: \"x\" face_id: 1 } } } } role_info { rank: 4 }");
  ArenaPanel* arena = WaitFor<ArenaPanel>("ContentCanvas/ArenaPanel(Clone)");
  ASSERT_NE(arena, nullptr);
  ASSERT_NE(arena->_pageArena.get(), nullptr);
  std::vector<int> ranks;
  for (const auto& item : arena->_pageArena->items()) ranks.push_back(item->info().base_info().rank());
  EXPECT_EQ(ranks, (std::vector<int>{3, 4}));
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "rank -3"));
  // Entries are named by their rank, so a leftover object for rank -3 would be found under this
  // name even if items() did not list it.
  EXPECT_EQ(UI("ContentCanvas/ArenaPanel(Clone)/Center/PageArena/Root/ArenaItem_-3"), nullptr);
}

// Slows the game's time to a quarter and expects the countdown to ignore it.
TEST_F(ArenaTest, TheCooldownCountsDownOnRealTimeUnderASlowedTimeScale) {
  ArenaPanel* arena = OpenArena();
  ASSERT_NE(arena, nullptr);
  // The activity's refresh after the screen is up: the cooldown ends in 90 s.
  const int64_t now = TimeUtil::getUTCTimeNow() / 1000;
  // Sent while the panel is already open, so the label must react to the activity's change and not
  // only to its first fill. The 90 seconds show as 01:30.
  ArenaActivity(3, now + 3600, now + 90, 1);
  ASSERT_NE(arena->m_textNextTime, nullptr);
  EXPECT_EQ(ArenaPanel::getCDTime(), 90);
  EXPECT_EQ(arena->m_textNextTime->text(), "Wait 01:30");
  EXPECT_TRUE(arena->m_textNextTime->gameObject()->activeSelf());
  EXPECT_FALSE(arena->m_textRefresh->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(arena->m_textNextTime->color().r, 1.0f);  // param[2] 1: red
  engine::Time::setTimeScale(0.25f);
  // 40 frames of 0.25 s make 10 s, so 01:30 becomes 01:20. A countdown on scaled time would have
  // lost only 2.5 s by then.
  for (int i = 0; i < 40; ++i) Frame(0.25f);  // ten seconds of real time
  // The scale is global, so it is put back before the remaining frames and before other tests run.
  engine::Time::setTimeScale(1.0f);
  EXPECT_EQ(arena->m_textNextTime->text(), "Wait 01:20");
  // 330 frames of 0.25 s are 82.5 s, just past the 80 s still left, so the label must have
  // switched to its ready text.
  for (int i = 0; i < 330; ++i) Frame(0.25f);
  EXPECT_EQ(arena->m_textNextTime->text(), "Ready");
}

// Walks the whole exchange in order: price request 10519, its reply 10520, clear 10521, its reply
// 10528, fight 10247, its reply 10248. Each request is sent only after the reply before it.
TEST_F(ArenaTest, AChallengeAsksThePriceThenFightsAndTheReplyStartsAReplayOfTypeThree) {
  ArenaActivity(2, kNowMs / 1000 + 3600, 0);
  ArenaPanel* arena = OpenArena();
  ASSERT_NE(arena, nullptr);
  // Drops the enter request, so the comparisons below see nothing but the challenge's own
  // messages.
  SentIds();
  const auto& items = arena->_pageArena->items();
  ASSERT_TRUE(uikit::UITestDriver::Tap(UI("ContentCanvas/ArenaPanel(Clone)/Center/PageArena/Root/ArenaItem_3/FightButtons/ButtonFight")));
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{10519});
  EXPECT_EQ(LastSent<module_arena::PBArenaClearCDConsumeReq>(10519).cd_sec(), 0);
  // A cooldown of price 0 clears at once; the clear's reply asks for the fight.
  Receive(10520, "can_fight: 1 consume { props_list { props_num: 0 } }");
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{10521});
  Receive(10528, "");
  EXPECT_TRUE(arena->clearedCD());
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{10247});
  const auto req = LastSent<module_arena::PBMsgArenaFightReq>(10247);
  // Role id and rank both come from the tapped entry, the guard at rank 3 in kLadder.
  EXPECT_EQ(req.arena_role().role_id(), 1);
  EXPECT_EQ(req.arena_rank(), 3);
  EXPECT_EQ(items.size(), 4u);
  // The fight reply: its report is held, and the replay starts with it.
  Receive(10248,
          "fight_result: 1 cur_rank: 3 fight_report { report_id: 77 report { map_id: 4 fight_result: 1 "
          "src_client { Herolist { HeroID: 10001 HeroIndex: 1 } Name: \"Lady Wen\" face_id: 10001 } "
          "dec_client { Herolist { HeroID: 500001 HeroIndex: 20 } Name: \"Gate guards\" } } }");
  EXPECT_NE(player().GetFightEndReport(77), nullptr);
  ASSERT_EQ(fights.bundles.size(), 1u);
  const BundlePtr& start = fights.bundles[0];
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->getValue<int32_t>("fightType"), 3);
  // The rank from before the fight, as the result popup needs it beside the reply's cur_rank of 3
  // to show the change.
  EXPECT_EQ(start->getValue<int>("playRank"), 4);
  auto provider = start->getValue<std::shared_ptr<IFightReportProvider>>("report");
  ASSERT_NE(provider, nullptr);
  EXPECT_NE(dynamic_cast<FightReportReplayProvider*>(provider.get()), nullptr);
  EXPECT_EQ(provider->mapId(), 4);
  // Set from the moment the fight starts, which is why the next refresh must not reach the labels
  // yet.
  EXPECT_TRUE(arena->delayRefresh());
  // A refresh during the fight is kept, and shown when the screen is shown again.
  Receive(10257, "res { role_info { rank: 3 } }");
  EXPECT_EQ(arena->m_textRank->text(), "Rank 4");
  // Showing the panel again applies the kept refresh and clears the delay: rank 4 turns into rank
  // 3 only at this call.
  arena->SetPanelVisiableByScale(true);
  EXPECT_EQ(arena->m_textRank->text(), "Rank 3");
  EXPECT_FALSE(arena->delayRefresh());
}

// The other branch of a tap on the fight button: with no challenges left and can_fight 0, the
// price reply leads to the token offer's request and not to a clear or a fight.
TEST_F(ArenaTest, WithoutChallengesLeftTheTokenOfferFollowsTheCooldownPrice) {
  ArenaActivity(0, kNowMs / 1000 + 3600, 0);
  ArenaPanel* arena = OpenArena();
  ASSERT_NE(arena, nullptr);
  EXPECT_FALSE(arena->m_textNextTime->gameObject()->activeSelf());
  EXPECT_TRUE(arena->m_textRefresh->gameObject()->activeSelf());
  // The refill is due 3600 s after the fixed time. The expected text is built with the same
  // formatter, so only the choice of moment and template is tested.
  EXPECT_EQ(arena->m_textRefresh->text(), "At " + LanguageUtil::FormatTime(TimeUtil::getDateTime(kNowMs + 3600000), "{hh}:{mm}"));
  SentIds();
  ASSERT_TRUE(uikit::UITestDriver::Tap(UI("ContentCanvas/ArenaPanel(Clone)/Center/PageArena/Root/ArenaItem_1/FightButtons/ButtonFight")));
  Receive(10520, "can_fight: 0");
  // 10519 goes out even with no challenges left; 10258 follows only once its reply is in.
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{10519, 10258}));
}

class ArenaReportTest : public ArenaTest {
 protected:
  // The three ages from kNowMs are 3600 s, 86400 s and 1000 s, which must show as 1h, 1d and now.
  // Log id 5 occurs twice on purpose: each line still gets its own item.
  ArenaReportPopup* OpenReports() {
    Receive(10252,
            "battle_log { log_list { log_id: 5 is_win: true is_challenger: true rank_change: 2 enemy_role_type: E_ARENA_NPC "
            "enemy_face_id: 1 enemy_name: \"ignored\" time: 1798296400 } "
            "log_list { log_id: 6 is_win: false is_challenger: false rank_change: -3 enemy_name: \"Lady Rong\" time: 1798213600 } "
            "log_list { log_id: 5 is_win: true is_challenger: true time: 1798299000 } }");
    return WaitFor<ArenaReportPopup>("PopupCanvas/ArenaReportPopup(Clone)");
  }
};

TEST_F(ArenaReportTest, ALogShowsEachFightAndKeepsOnlyItsReports) {
  player().AddFightEndReport(5, module_fight::PBFightEndReport());
  // No line of the log names report 9, so it must be gone once the log has arrived.
  player().AddFightEndReport(9, module_fight::PBFightEndReport());
  ArenaReportPopup* popup = OpenReports();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(player().GetFightEndReport(9), nullptr);
  ASSERT_EQ(popup->items().size(), 3u);
  const ArenaReportItem* first = popup->items()[0].get();
  EXPECT_EQ(first->_result->text(), "Atk-won");
  EXPECT_EQ(first->_time->text(), "1h");
  // For a guard the name sent by the server ("ignored") is not used; the shown name is found on
  // the client.
  EXPECT_EQ(first->_des->text(), "beat Gate guards +2");
  const ArenaReportItem* second = popup->items()[1].get();
  EXPECT_EQ(second->_time->text(), "1d");
  // The template already holds the minus sign, so the change of -3 has to be put in as 3;
  // otherwise the text would end in "--3".
  EXPECT_EQ(second->_des->text(), "Lady Rong won -3");
  EXPECT_EQ(popup->items()[2]->_time->text(), "now");
}

TEST_F(ArenaReportTest, AReplayPlaysTheHeldReportOrAsksTheServerForIt) {
  module_fight::PBFightEndReport held;
  // A map id that marks this report, so the check below can tell that the held one is played.
  held.set_map_id(8);
  player().AddFightEndReport(5, held);
  ArenaReportPopup* popup = OpenReports();
  ASSERT_NE(popup, nullptr);
  SentIds();
  popup->items()[0]->OnClickReplay();
  // A held report is played at once, without a request to the server.
  EXPECT_TRUE(SentIds().empty());
  ASSERT_EQ(fights.bundles.size(), 1u);
  EXPECT_TRUE(fights.bundles[0]->getValue<bool>("isReplay"));
  auto res = fights.bundles[0]->getValue<std::shared_ptr<module_arena::PBMsgArenaFightRes>>("res");
  ASSERT_NE(res, nullptr);
  EXPECT_EQ(res->fight_result(), 1);
  EXPECT_EQ(fights.bundles[0]->getValue<std::shared_ptr<IFightReportProvider>>("report")->mapId(), 8);
  // Not held: 1053 asks for it, and its reply starts the replay as the line's outcome.
  popup->items()[1]->OnClickReplay();
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{1053});
  EXPECT_EQ(LastSent<module_fight::PBMsgC2SLoadFightReport>(1053).report_id(), 6);
  Receive(1054, "report_id: 6 report { map_id: 3 }");
  ASSERT_EQ(fights.bundles.size(), 2u);
  EXPECT_EQ(fights.bundles[1]->getValue<std::shared_ptr<module_arena::PBMsgArenaFightRes>>("res")->fight_result(), 2);
  // The loaded report is now held too, as one kept from a fight would be.
  EXPECT_NE(player().GetFightEndReport(6), nullptr);
  // A reply that names no line is replayed as a loss.
  Receive(1054, "report_id: 42 report { map_id: 3 }");
  ASSERT_EQ(fights.bundles.size(), 3u);
  EXPECT_EQ(fights.bundles[2]->getValue<std::shared_ptr<module_arena::PBMsgArenaFightRes>>("res")->fight_result(), 2);
}

class ArenaShopTest : public ArenaTest {
 protected:
  ArenaShopTest() {
    Texts("Arena_Shop=Shop\nArena_Shop_Honour=Honour {0}\nArena_Shop_Ling=Tokens {0} for {1}\n"
          "Yuanbao_Shop_Ling=Gold {0} for {1}\nShop_RefreshTime=New in {0}\n");
    player().honour = 1250;
  }
  // Writes one shop_goods entry in text format. The parameter kind becomes the props_type of the
  // price, which the ordering looks at before the price itself.
  static std::string Goods(int id, int item, int kind, int price, int limit, int bought) {
    return "shop_goods { goods_id: " + std::to_string(id) + " goods_props { props_type: 2 props_info_id: " +
           std::to_string(item) + " props_num: 1 } goods_consume { props_list { props_type: " + std::to_string(kind) +
           " props_info_id: 17 props_num: " + std::to_string(price) + " } } goods_num_limit: " + std::to_string(limit) +
           " goods_buy_num: " + std::to_string(bought) + " }";
  }
};

TEST_F(ArenaShopTest, GoodsStandByQualityThenPriceAndPurchasesUpdateTheirCounts) {
  // 3661 s ahead, which reads as 01:01:01 on the countdown.
  const int64_t renewal = TimeUtil::getUTCTimeNow() / 1000 + 3661;
  // Every sort key decides once. Goods 2 leads by quality, 5 by its price kind 0, 3 by its price
  // of 300, and 4 stands before 1 only through the larger id, as kind and price are equal.
  Receive(2570, "shop_type: SHOP_TYPE_ARENA refresh_time: " + std::to_string(renewal) +
                    " refresh_consume { props_list { props_info_id: 20813 props_num: 2 } } arena_goods { " +
                    Goods(1, 3001, 1, 100, 5, 0) + Goods(2, 3002, 1, 50, 5, 0) + Goods(3, 3001, 1, 300, 5, 0) +
                    Goods(4, 3001, 1, 100, 5, 4) + Goods(5, 3001, 0, 10, 1, 0) + " }");
  ArenaShopPopup* shop = WaitFor<ArenaShopPopup>("PopupCanvas/ArenaShopPopup(Clone)");
  ASSERT_NE(shop, nullptr);
  std::vector<int> order;
  for (const auto& cell : shop->cells()) order.push_back(cell->goods().goods_id());
  // The pill's quality first; then the cheapest kind, the dearest price, the largest id.
  EXPECT_EQ(order, (std::vector<int>{2, 5, 3, 4, 1}));
  // Two columns mirrored about the middle; the third cell opens the second row, 120 lower.
  EXPECT_FLOAT_EQ(shop->cells()[0]->transform()->localPosition().x, -shop->cells()[1]->transform()->localPosition().x);
  EXPECT_FLOAT_EQ(shop->cells()[2]->transform()->localPosition().y, -120.0f);
  EXPECT_EQ(shop->m_textCurrentMoney->text(), "Honour 1250");
  // The item named in refresh_consume picks the wording: 20813 gives the token text, while item 3
  // in the renewal reply below gives the gold text.
  EXPECT_EQ(shop->m_textLingPai->text(), "Tokens 0 for 2");
  // Searching backwards from position 0 can match only at the very start. The last digit is left
  // open because the countdown may tick while the popup opens.
  EXPECT_EQ(shop->_refreshTime->text().rfind("New in 01:01:0", 0), 0u) << shop->_refreshTime->text();
  // Only the bought count is sent for goods 1: its limit of 5 must survive, leaving 5 - 3 = 2.
  // Goods 99 is not on offer and may not add a cell, and goods 4 keeps its 5 - 4 = 1.
  Receive(2572, "code: 0 goods_info { shop_goods { goods_id: 1 goods_buy_num: 3 } shop_goods { goods_id: 99 goods_buy_num: 1 } }");
  ASSERT_EQ(shop->cells().size(), 5u);
  EXPECT_EQ(shop->cells()[4]->goods().goods_id(), 1);
  EXPECT_EQ(shop->cells()[4]->MaxNum(), 2);
  EXPECT_EQ(shop->cells()[3]->MaxNum(), 1);
  // An early renewal asks at once, and its reply renews the offer.
  SentIds();
  shop->OnClickRefresh();
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{2587});
  Receive(2588, "arena_goods { " + Goods(7, 3001, 1, 10, 1, 0) +
                    " } refresh_consume { props_list { props_info_id: 3 props_num: 20 } } refresh_time: " +
                    std::to_string(renewal));
  // The new offer replaces the old one whole, so four of the five cells have to go.
  ASSERT_EQ(shop->cells().size(), 1u);
  EXPECT_EQ(shop->m_textLingPai->text(), "Gold 0 for 20");
}

// Each token shop asks for its own goods when its refresh time comes, and its button refreshes that shop.
TEST_F(ArenaShopTest, EachShopsTimerAndButtonAskForThatShop) {
  for (const char* type : {"SHOP_TYPE_ARENA", "SHOP_TYPE_GUILD", "SHOP_TYPE_KUNGFU"}) {
    SCOPED_TRACE(type);
    // Worked out anew in each round, since the previous round moved the clock forward by 3 s.
    const int64_t renewal = TimeUtil::getUTCTimeNow() / 1000 + 2;
    Receive(2570, std::string("shop_type: ") + type + " refresh_time: " + std::to_string(renewal) + " arena_goods { " +
                      Goods(1, 3001, 1, 100, 5, 0) + " }");
    ArenaShopPopup* shop = WaitFor<ArenaShopPopup>("PopupCanvas/ArenaShopPopup(Clone)");
    ASSERT_NE(shop, nullptr);
    // The expected value is parsed from the same name that goes into the reply, so the two cannot
    // drift apart.
    module_shop::eShopType expected{};
    ASSERT_TRUE(module_shop::eShopType_Parse(type, &expected));
    SentIds();
    // Moves the clock one second past the renewal; the frames after it give the countdown its
    // chance to notice.
    engine::WallClock::AdvanceMs(3000);
    Frames(30);
    // Comparing the whole list also shows that the request goes out once and is not repeated in
    // later frames.
    ASSERT_EQ(SentIds(), std::vector<uint16_t>{module_shop::ID_ARENA_SHOP_GOODS_REQ}) << "at the refresh time";
    EXPECT_EQ(LastSent<module_shop::PBMsgArenaShopGoodsReq>(module_shop::ID_ARENA_SHOP_GOODS_REQ).shop_type(), expected);
    shop->OnClickRefresh();
    ASSERT_EQ(SentIds(), std::vector<uint16_t>{module_shop::ID_ARENA_SHOP_REFRESH_REQ});
    EXPECT_EQ(LastSent<module_shop::PBMsgArenaShopRefreshReq>(module_shop::ID_ARENA_SHOP_REFRESH_REQ).shop_type(), expected);
    // Without this the next round could find the old popup still open and test it under the wrong
    // shop type.
    pm().CloseAllPopups();
    Frames(3);
  }
}

// The awards are written in black on a light sheet inside the frame, each rank on its own line.
TEST_F(ArenaTest, TheRewardTextsReadOnTheirSheetOneRankALine) {
  // None of the fixture's short templates holds the [000000] mark that the check below counts.
  ShippedTexts();
  pm().ShowPopup(ArenaRewardPopup::kPath, nullptr);
  auto* popup = WaitFor<ArenaRewardPopup>("PopupCanvas/ArenaRewardPopup(Clone)");
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->_arenaDesc, nullptr);
  const std::string text = popup->_arenaDesc->text();
  std::vector<std::string> lines;
  for (size_t start = 0;;) {
    const size_t end = text.find('\n', start);
    // On the last line end is npos, and substr cuts the oversized length at the end of the text.
    // The loop must leave before end + 1, which would wrap to 0 and start over.
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  int awards = 0;
  for (const std::string& line : lines) {
    // The colour mark opens an award. Lines without it are passed over, and a second mark in one
    // line means that two ranks ran together.
    const size_t ink = line.find("[000000]");
    if (ink == std::string::npos) continue;
    ++awards;
    EXPECT_EQ(line.find("[000000]", ink + 1), std::string::npos) << "one award a line: " << line;
  }
  EXPECT_EQ(awards, 3) << text;
  engine::Transform* sheet = popup->transform()->Find("Center/Sheet");
  engine::Transform* frame = popup->transform()->Find("Center/Bg");
  ASSERT_TRUE(sheet && frame);
  auto* ground = sheet->gameObject()->GetComponent<uikit::UIWidget>();
  ASSERT_NE(ground, nullptr);
  // An empty result means that nothing sticks out: the sheet lies within the frame, and the text
  // within the sheet.
  EXPECT_EQ(prefab_kit::layout::Overhang(frame, sheet), "");
  EXPECT_EQ(prefab_kit::layout::Overhang(sheet, popup->_arenaDesc->transform()), "");
  EXPECT_LT(ground->depth(), popup->_arenaDesc->depth());
  // Both the label's own colour and the awards' black read on the sheet.
  EXPECT_GE(prefab_kit::layout::Contrast(popup->_arenaDesc->color(), ground->color()), 4.5f);
  EXPECT_GE(prefab_kit::layout::Contrast(engine::Color(0, 0, 0, 1), ground->color()), 4.5f);
}

TEST(ArenaAwardCount, CountsAboveTenThousandAreShownInTenThousands) {
  // The fraction is cut after two digits, not rounded: 10099 is 1.0099 and shows 1, where rounding
  // would give 1.01. Trailing zeros go as well, so 21000 shows 2.1.
  struct Row {
    int n;
    const char* text;
  } rows[] = {{9999, "9999"}, {10000, "1"}, {10100, "1.01"}, {10099, "1"}, {12345, "1.23"}, {20000, "2"}, {21000, "2.1"}};
  for (const Row& row : rows) {
    std::string expected = row.text;
    // The unit is looked up the way the code under test does it, so the rows hold whatever text is
    // loaded at the time.
    if (row.n >= 10000) expected += LanguageUtil::Get("Common_Ten_Thousand");
    EXPECT_EQ(ArenaResultMoneyAndHonour::CountText(row.n), expected) << row.n;
  }
}

}  // namespace

namespace {

class ArenaResultTest : public ArenaTest {
 protected:
  // Opens the popup directly with the two values it reads, the fight reply and the rank before the
  // fight, so no ladder and no challenge are needed.
  ArenaResultPopup* OpenResult(const std::string& res, int playRank) {
    auto fight = std::make_shared<module_arena::PBMsgArenaFightRes>();
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot be used
    // in a function that returns a pointer.
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(res, fight.get()));
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("res", fight);
    bundle->setValue("playRank", playRank);
    pm().ShowPopup(ArenaResultPopup::kPath, bundle);
    return WaitFor<ArenaResultPopup>("PopupCanvas/ArenaResultPopup(Clone)");
  }
  // Writes one award group holding the same item as many times as asked, so a test can choose how
  // many cards stand in the group.
  static std::string Drop(int type, int value, int items) {
    std::string text = "arena_drop { drop_type: " + std::to_string(type) + " value: " + std::to_string(value) + " drop {";
    for (int i = 0; i < items; ++i) text += " props_list { props_type: 2 props_info_id: 3001 props_num: 10 }";
    return text + " } }";
  }
};

TEST_F(ArenaResultTest, AWinShowsTheRankChangeAndItsAwardGroupsSideBySide) {
  ArenaResultPopup* popup = OpenResult(
      "fight_result: 1 cur_rank: 3 fight_drop { " + Drop(2, 3, 4) + Drop(1, 0, 1) + Drop(3, 5, 2) + " } "
      "fight_report { report { src_client { Name: \"Lady Wen\" face_id: 10001 Level: 36 Power: 14700 } "
      "dec_client { Name: \"x\" IsPlayer: false Level: 30 Power: 9000 face_id: 1 } dec_id: 1 } }",
      4);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->isWin());
  pvptest::ExpectGlowSpins(popup->m_titleWin.get());
  EXPECT_EQ(popup->_before->text(), "4");
  EXPECT_EQ(popup->_now->text(), "3");
  ASSERT_NE(popup->RoleInfo1, nullptr);
  EXPECT_EQ(popup->RoleInfo1->_roleNameLabel->text(), "Lady Wen");
  EXPECT_FALSE(popup->RoleInfo1->Isdied());
  // The defender is no player, so the client's name for the guards replaces the "x" of the report.
  EXPECT_EQ(popup->RoleInfo2->_roleNameLabel->text(), "Gate guards");
  EXPECT_TRUE(popup->RoleInfo2->Isdied());
  std::vector<float> xs;
  for (int i = 0; i < 3; ++i) {
    engine::Transform* group = popup->m_awardRoot->transform()->Find("Award" + std::to_string(i));
    ASSERT_NE(group, nullptr);
    xs.push_back(group->localPosition().x);
  }
  // Three groups at steps of 280, centred on the root, so the middle one stands at 0.
  EXPECT_EQ(xs, (std::vector<float>{-280, 0, 280}));
  // Four cards of one group fan out right, left, right, left.
  engine::Transform* first = popup->m_awardRoot->transform()->Find("Award0");
  std::vector<float> cards;
  for (int i = 0; i < 4; ++i) cards.push_back(first->Find("Card" + std::to_string(i))->localPosition().x);
  // Cards are 100 apart and start half a step from the centre, so each pair is symmetric: 50 and
  // -50, then 150 and -150.
  EXPECT_EQ(cards, (std::vector<float>{50, -50, 150, -150}));
  for (int i = 0; i < 4; ++i) {
    const engine::Transform* card = first->Find("Card" + std::to_string(i));
    const auto* count = card->Find("Count")->GetComponent<uikit::UILabel>();
    EXPECT_FALSE(count->text().empty()) << i;
    EXPECT_FALSE(PrintedOverCard(count, card)) << "the count under card " << i;
  }
  // Closing ends the fight as won.
  BundlePtr ended;
  FuncMsgHandler watch([&](int, const BundlePtr& b) { ended = b; });
  MsgManager::Instance().AddMsgHandler(MsgID::FIGHT_END, &watch);
  popup->OnClickClose();
  ASSERT_NE(ended, nullptr);
  EXPECT_TRUE(ended->getValue<bool>("win"));
}

// The award cards are drawn over the popup's ground, not under it.
TEST_F(ArenaResultTest, TheAwardCardsAreDrawnOverTheGround) {
  ArenaResultPopup* popup = OpenResult("fight_result: 1 cur_rank: 3 fight_drop { " + Drop(2, 3, 2) + " }", 4);
  ASSERT_NE(popup, nullptr);
  Frames(2);
  auto* ground = popup->transform()->Find("Center/Bg")->GetComponent<uikit::UIWidget>();
  engine::Transform* card = popup->m_awardRoot->transform()->Find("Award0/Card1");
  ASSERT_NE(ground, nullptr);
  ASSERT_NE(card, nullptr);
  // Guards against an empty loop: a card without widgets would otherwise pass.
  int drawn = 0;
  for (uikit::UIWidget* w : card->gameObject()->GetComponentsInChildren<uikit::UIWidget>(false)) {
    EXPECT_TRUE(uikit::DrawnOver(w, ground)) << w->gameObject()->name();
    ++drawn;
  }
  EXPECT_GE(drawn, 3) << "the card's ground, frame and count";
}

// The player is the defender here, yet stands in RoleInfo1, and a fight_result of 1 counts as her
// win: the challenger, Lady Rong, is the one shown as beaten.
TEST_F(ArenaResultTest, ADefenceShowsThePlayerLeftAndNoRankChangeHidesTheRanks) {
  ArenaResultPopup* popup = OpenResult(
      "fight_result: 1 cur_rank: 0 fight_report { report { src_client { Name: \"Lady Rong\" face_id: 10002 Level: 40 } "
      "dec_client { Name: \"Lady Wen\" IsPlayer: true face_id: 10001 Level: 36 } } }",
      4);
  ASSERT_NE(popup, nullptr);
  // cur_rank 0 stands for no change, so the ranks stay hidden although a playRank of 4 was passed
  // in.
  EXPECT_FALSE(popup->RankChange->activeSelf());
  // The reply has no fight_drop, so there is nothing to lay out and the whole award root is off.
  EXPECT_FALSE(popup->m_awardRoot->activeSelf());
  EXPECT_EQ(popup->RoleInfo1->_roleNameLabel->text(), "Lady Wen");
  EXPECT_EQ(popup->RoleInfo2->_roleNameLabel->text(), "Lady Rong");
  EXPECT_TRUE(popup->RoleInfo2->Isdied());
  // The replay button starts the report again as an arena fight.
  popup->OnClickReplay();
  ASSERT_EQ(fights.bundles.size(), 1u);
  EXPECT_EQ(fights.bundles[0]->getValue<int32_t>("fightType"), 3);
}

TEST_F(ArenaTest, TheBestRankAlertComesHalfASecondAfterTheArenaIsShownAgain) {
  ArenaPanel* arena = OpenArena();
  ASSERT_NE(arena, nullptr);
  Receive(10248, "fight_result: 1 history_award { best_rank: 2 } fight_report { report_id: 5 report { } }");
  arena->SetPanelVisiableByScale(true);
  // 2 frames of 0.2 s are 0.4 s, still short of the half second.
  Frames(2, 0.2f);
  EXPECT_EQ(pm().curAlert(), nullptr);
  // Brings the total to 1.6 s, well past the delay.
  Frames(6, 0.2f);
  engine::GameObject* alert = pm().curAlert();
  ASSERT_NE(alert, nullptr);
  AlertBase* base = alert->GetComponent<AlertBase>();
  ASSERT_NE(base, nullptr);
  ASSERT_NE(base->data(), nullptr);
  // The label tells this alert apart from any other that might be open.
  EXPECT_EQ(base->data()->labelOK, std::optional<std::string>(LanguageUtil::Get("Arena_Best_Award_Ok")));
}

}  // namespace
