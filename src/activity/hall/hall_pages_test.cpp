// The hall's pages on their own: the gift code, the level awards, the
// sign-in calendar, the new-hand gifts and the grow fund.
#include <gtest/gtest.h>

#include <filesystem>

#include "activity/activity_test_support.h"
#include "activity/hall/award_template_exchange.h"
#include "activity/hall/award_template_grow.h"
#include "activity/hall/award_template_level.h"
#include "activity/hall/new_hand_gift_popup.h"
#include "activity/hall/sign_in_gift_popup.h"
#include "core/module_core.pb.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "invitecode/module_invitecode.pb.h"
#include "prefab_kit/layout_test_support.h"
#include "task/module_task.pb.h"
#include "ui/data_textures/data_textures.h"
#include "uikit/ui_describe.h"
#include "utf16/utf16.h"

namespace {

// Drives the activity hall's five pages through a simulated scene, in which server frames are
// handed in and the frames the client sends are read back. The constructor loads award rows,
// unlock rows and texts, so each test only has to open its activities, feed server data and call
// ShowPage, which opens the hall on an activity id and returns that page's component. Reading sent
// frames also empties the record, so tests drain it just before the action they measure. Several
// tests keep another request waiting for its reply, to show that an error releases a claim only
// when it answers that claim.
class HallPagesTest : public acttest::Scene {
 protected:
  // The config rows and texts go in before any test opens the hall, whose pages read them.
  HallPagesTest() {
    // One row for each page under test. The tests open pages by AwardId, while AwardType selects
    // the page template. The {0} in the requirement takes a task's need value, so a need of 10
    // reads "Level 10".
    AddRows(ConfigFile::award_config,
            "row { AwardId: 27 AwardType: 1 AwardSort: 1 AwardName: \"Levels\" AwardIcon: \"icon_level\" "
            "AwardRequirement: \"Level {0}\" }\n"
            "row { AwardId: 8 AwardType: 3 AwardSort: 2 AwardName: \"Sign in\" AwardIcon: \"icon_signin\" }\n"
            "row { AwardId: 12 AwardType: 4 AwardSort: 3 AwardName: \"Code\" AwardIcon: \"icon_code\" }\n"
            "row { AwardId: 9 AwardType: 12 AwardSort: 4 AwardName: \"New hand\" AwardIcon: \"icon_new\" }\n"
            "row { AwardId: 10 AwardType: 2 AwardSort: 5 AwardName: \"Fund\" AwardIcon: \"icon_fund\" }\n");
    // Each module opens at level 1 and the player is set to level 30 below, so no page is held
    // back by its unlock level.
    AddRows(ConfigFile::module_unlock_config,
            "row { ModuleKey: \"ACTIVE_LEVEL_AWARD\" OpenLevel: 1 } row { ModuleKey: \"ACTIVE_SIGNIN_AWARD\" OpenLevel: 1 }"
            "row { ModuleKey: \"ACTIVE_INVITE_CODE\" OpenLevel: 1 } row { ModuleKey: \"ACTIVE_LOGIN_AWARD\" OpenLevel: 1 }"
            "row { ModuleKey: \"ACTIVE_GROW_UP\" OpenLevel: 1 }");
    OpenWith({});
    // The comma-separated texts are word lists indexed by position: a sign-in multiple of 2 picks
    // "two", and new-hand day 2 picks "2", which its prefix and suffix turn into "Day2!".
    Texts("SignIn_Times=Signed {0}\nSignIn_SignIn=Not today\nSignIn_Number=one,two,three\nSignIn_Vip=V{0} {1}\n"
          "Gift_Day=1,2,3,4,5,6,7,8,9,10\nGift_Di=Day\nGift_Tian=!\nCommon_Multiply=x{0}\n");
    player().level = 30;
    player().isVipOpen = true;
    // Discards whatever the setup sent, so that a test's first count starts from nothing.
    SentFrames();
  }
  template <class Page>
  Page* ShowPage(int id) {
    // Gives null when the hall or the page did not come up, which is why callers assert on the
    // result before using it.
    ShowHall(id);
    AwardPopup* hall = Hall();
    if (!hall || !hall->page(id)) return nullptr;
    return hall->page(id)->GetComponent<Page>();
  }
  static TaskPtr Task(int id, int need, module_task::eTaskStatu status) {
    auto t = std::make_shared<module_task::PBTaskInfo>();
    t->set_task_id(id);
    t->set_need_value(need);
    t->set_task_statu(status);
    // Five rewards with amounts 1 to 5, more than the three cards a row shows, so the limit on
    // cards is put to the test.
    for (int i = 0; i < 5; ++i) {
      auto* p = t->mutable_reward()->add_props_list();
      p->set_props_type(2);
      p->set_props_id(3001);
      p->set_props_info_id(3001);
      p->set_props_num(i + 1);
    }
    return t;
  }
  // Builds days 1 to the given count, all with flag 1, then overrides single flags. The pairs name
  // days counted from 1, so {3, 2} sets list[2]; a day outside the month would index past the
  // list.
  static SignInList Month(int days, std::vector<std::pair<int, uint32_t>> flags = {}) {
    SignInList list;
    for (int d = 1; d <= days; ++d) {
      module_active::PBMsgSigninAward day;
      day.set_signin_index(d);
      day.set_signin_flag(1);
      auto* p = day.add_drop_info()->mutable_props_info();
      p->set_props_type(2);
      p->set_props_id(3001);
      p->set_props_info_id(3001);
      p->set_props_num(10);
      list.push_back(day);
    }
    for (const auto& [d, f] : flags) list[static_cast<size_t>(d - 1)].set_signin_flag(f);
    return list;
  }
  // A request of no page here, which awaits its reply.
  static constexpr uint16_t kOtherRequest = 1033, kOtherReply = 5124;
  // The server's error frame, which names no request.
  void Refuse() { Receive<module_core::PBMsgCommonErrorCode>(1039, "err_code: -42"); }
  // Counts the sent frames with this id and empties the record as it does so. A second call sees
  // only what was sent since the first, which is why a blocked claim later counts 0 and not 1.
  int Count(uint16_t id) {
    int n = 0;
    for (uint16_t s : SentIdsOnly()) n += s == id;
    return n;
  }
};

// ---- The hall's templates

TEST_F(HallPagesTest, APageTemplateGoesOnceItsPageIsMadeAndTheNextOpenShowsTheSamePages) {
  Activities({"active_id: 27 open: 1", "active_id: 8 open: 1", "active_id: 12 open: 1", "active_id: 9 open: 1",
              "active_id: 10 open: 1"});
  const std::vector<int> ids = {27, 8, 12, 9, 10};
  const std::vector<AwardType> types = {AwardType::LevelUp, AwardType::SignIn, AwardType::Exchange, AwardType::NewHand,
                                        AwardType::GrowUp};
  // A template must be gone from memory and yet still be registered. The second half matters
  // because the next opening has to load it again.
  const auto noPageTemplate = [&] {
    for (AwardType type : types) {
      const std::string path = AwardPopup::templatePath(type);
      EXPECT_FALSE(engine::Resources::IsPrefabLoaded(path)) << path;
      EXPECT_TRUE(engine::Resources::HasPrefab(path)) << path;
    }
  };
  // Every tab chosen in turn: what each page shows, and the templates loaded once all are made.
  size_t loadedWhileOpen = 0;
  // Returns one description per tab, or an empty list when the hall did not open, which the size
  // check after the first visit catches.
  const auto visit = [&] {
    std::vector<std::string> pages;
    ShowHall(ids.front());
    AwardPopup* hall = Hall();
    if (!hall) return pages;
    for (int id : ids) {
      hall->onAwardClick(hall->tab(id), true);
      Frames(3);
      engine::GameObject* page = hall->page(id);
      // A missing page becomes an empty string, so the list stays aligned with the ids and the
      // later search for the clone fails on the right id.
      pages.push_back(page ? uikit::DescribeUI(page) : std::string());
      noPageTemplate();
    }
    // Read while the hall is still open, since the number is compared between two openings in the
    // same state.
    loadedWhileOpen = engine::Resources::LoadedPrefabCount();
    return pages;
  };
  const std::vector<std::string> first = visit();
  ASSERT_EQ(first.size(), ids.size());
  // The clone suffix shows that the description comes from an instantiated page and not from the
  // empty string of a missing one.
  for (size_t i = 0; i < ids.size(); ++i) EXPECT_NE(first[i].find("(Clone) UIPanel"), std::string::npos) << ids[i];
  const size_t firstLoaded = loadedWhileOpen;
  pm().ClosePopup(AwardPopup::kPath);
  Frames(3);
  ASSERT_EQ(Hall(), nullptr);
  // Closing the hall must not bring a page template back into memory either.
  noPageTemplate();

  // Open again: the pages are built anew from their registrations and show the same, and no
  // more templates stay loaded than the first time.
  EXPECT_EQ(visit(), first);
  EXPECT_EQ(loadedWhileOpen, firstLoaded);
}

// ---- Gift code

TEST_F(HallPagesTest, ACodeWithAChineseCharacterGoesToTheGameServer) {
  struct Row {
    char32_t ch;
    bool chinese;
  };
  // Both edges of the range: 0x4E00 and 0x9FBB are the first and last characters counted, and
  // their outer neighbours 0x4DFF and 0x9FBC are not. The letters around the character show that
  // one such character anywhere in the text is enough.
  for (const Row& r : {Row{0x4DFF, false}, Row{0x4E00, true}, Row{0x9FBB, true}, Row{0x9FBC, false}})
    EXPECT_EQ(AwardTemolateExchange::isChaneseText("ab" + utf16::EncodeUtf8(r.ch) + "9"), r.chinese)
        << std::hex << static_cast<uint32_t>(r.ch);
  EXPECT_FALSE(AwardTemolateExchange::isChaneseText(""));
  EXPECT_FALSE(AwardTemolateExchange::isChaneseText("\xF0\x9F\x98\x80"));  // a surrogate pair counts as nothing

  Activities({"active_id: 12 open: 1"});
  auto* page = ShowPage<AwardTemolateExchange>(12);
  ASSERT_NE(page, nullptr);
  SentFrames();
  // The literal is split because a hex escape takes all hex digits that follow: joined, the "e" of
  // "egg" would be read as part of \x80. The three bytes are U+4E00, the lowest character in the
  // range.
  page->_inputExchangeCode->set_value("\xE4\xB8\x80" "egg");
  page->onExchange();
  const auto frames = SentFrames();
  // Exactly one frame goes out, and it carries the text unchanged.
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].id, 12563);
  EXPECT_EQ(Body<module_invitecode::PBMsgEasterEggReq>(frames[0]).str_key(), "\xE4\xB8\x80" "egg");
  // An empty field sends nothing.
  page->_inputExchangeCode->set_value("");
  page->onExchange();
  EXPECT_TRUE(SentFrames().empty());
}

TEST_F(HallPagesTest, LineFeedsLeaveTheValueThatIsSent) {
  Activities({"active_id: 12 open: 1"});
  auto* page = ShowPage<AwardTemolateExchange>(12);
  ASSERT_NE(page, nullptr);
  // One line feed in the middle and one at the end. The leading character keeps the code on the
  // game server's route, so the sent value can be read from a frame.
  page->_inputExchangeCode->set_value("\xE4\xB8\x80\nab\n");
  // The feeds are dropped when the value is set, not when it is sent, so the field, its label and
  // the request agree.
  EXPECT_EQ(page->_inputExchangeCode->value(), "\xE4\xB8\x80" "ab");
  EXPECT_EQ(page->_labelExchangeCode->text().find('\n'), std::string::npos);
  SentFrames();
  page->onExchange();
  const auto frames = SentFrames();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(Body<module_invitecode::PBMsgEasterEggReq>(frames[0]).str_key(), "\xE4\xB8\x80" "ab");
}

// A code without a Chinese character is handled by a coroutine owned by the page instead of a game
// server frame. The test closes the hall while that coroutine is still running.
TEST_F(HallPagesTest, TheGiftCodeRoutineEndsWithItsPage) {
  Activities({"active_id: 12 open: 1"});
  auto* page = ShowPage<AwardTemolateExchange>(12);
  ASSERT_NE(page, nullptr);
  page->_inputExchangeCode->set_value("ABC123");
  page->onExchange();
  EXPECT_TRUE(SentFrames().empty());  // not to the game server
  EXPECT_EQ(engine::World::Instance().coroutines().RunningCount(page), 1);
  // Toasts are compared with this count, so those shown earlier do not matter.
  const size_t toasts = Toasts();
  pm().ClosePopup(AwardPopup::kPath);
  Frames(3);
  // The old page pointer is only a key for the lookup here; the test does not call into the page
  // after closing the hall.
  EXPECT_EQ(engine::World::Instance().coroutines().RunningCount(page), 0);
  // Leaves time for a late result, which would show itself as a toast.
  Frames(20);
  EXPECT_EQ(Toasts(), toasts);
}

// ---- Level awards

TEST_F(HallPagesTest, SevenRowsOfTheLowestLevelsAndOneClaimUntilTheRefresh) {
  // Nine open tasks and a finished one, the highest level first: the page sorts the list in place.
  TaskList tasks;
  // Task 108 needs level 90 and stands first, so a page that kept the list's order would show it
  // in the top row.
  tasks.push_back(Task(108, 90, module_task::TASK_ING));
  // At level 5 this finished task would sort before all others, so its absence from row 0 proves
  // that finished tasks are filtered out.
  tasks.push_back(Task(200, 5, module_task::TASK_END));
  // Makes tasks 100 to 107 for levels 10 to 80, with only task 100 ready to claim. Together with
  // task 108 that is nine open tasks for seven rows, so 107 and 108 fall off the end.
  for (int i = 0; i < 8; ++i)
    tasks.push_back(Task(100 + i, 10 * (i + 1), i == 0 ? module_task::TASK_COMPLATE : module_task::TASK_ING));
  ActiveData::Instance().InitLevelTaskActive(tasks);
  auto* page = ShowPage<AwardTemplateLevel>(27);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->rows().size(), 7u);
  // The page sets nothing on its hero: it shows the picture the prefab names.
  auto* hero = page->_heroImg->GetComponent<UITextureSpecify>();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->image, "textures/heros/battle/battle_level_gift.png");
  EXPECT_EQ(page->rows()[0]->awardItemId, 100);  // level 10 first; the finished one is left out
  EXPECT_EQ(page->rows()[0]->Requirement(), "Level 10");
  EXPECT_EQ(page->rows()[6]->awardItemId, 106);
  // Row 3 at -600 fits rows stepping down 200 each from 0.
  EXPECT_FLOAT_EQ(page->rows()[3]->transform()->localPosition().y, -600.0f);
  // Five rewards show three cards.
  int cards = 0;
  for (auto& root : page->rows()[0]->_itemRoots) cards += root->childCount();
  EXPECT_EQ(cards, 3);

  // Another request awaits its reply, written before the claim.
  NetManager::Instance().SendPbNetMessage(kOtherRequest, module_core::PBMsgCommonErrorCode(), kOtherReply);
  SentFrames();
  // The first call closes claims for the whole page, so the second row's call sends nothing
  // although it belongs to another task.
  page->rows()[0]->getAward();
  page->rows()[1]->getAward();
  EXPECT_EQ(Count(4097), 1);
  EXPECT_FALSE(page->claimOpen());
  // The other request's refusal leaves the claim waiting: no second claim.
  Refuse();
  EXPECT_FALSE(page->claimOpen());
  page->rows()[1]->getAward();
  EXPECT_EQ(Count(4097), 0);
  // The claim's own refusal opens claims again.
  Refuse();
  // Claims are open again without a refresh, and the same row can send its claim once more.
  EXPECT_TRUE(page->claimOpen());
  page->rows()[0]->getAward();
  EXPECT_EQ(Count(4097), 1);
  // The task refresh: three neighbours finished go, and a new task of a lower
  // level joins at the end of the list and of the rows.
  std::shared_ptr<TaskList> sorted = ActiveData::Instance().getActive(27)->getModuleData<TaskList>();
  ASSERT_TRUE(sorted);
  TaskList next = *sorted;
  // The list holds shared pointers, so copying it does not copy the tasks: the tasks ended here
  // are the same objects the page's rows were built from.
  for (const TaskPtr& t : next)
    if (t->task_id() >= 100 && t->task_id() <= 102) t->set_task_statu(module_task::TASK_END);
  // Nine open tasks less three plus this one make seven, exactly the row limit, so every open task
  // must have a row.
  next.push_back(Task(300, 1, module_task::TASK_ING));
  ActiveData::Instance().setLevelTaskInfo(next);
  MsgManager::Instance().SendMsg(MsgID::TASK_LIST_REFRESH);
  Frame();
  std::vector<int> ids;
  for (const auto& row : page->rows()) ids.push_back(row->awardItemId);
  // Tasks 107 and 108, cut off before, move up into the freed rows. Task 300 needs only level 1
  // but still comes last.
  EXPECT_EQ(ids, std::vector<int>({103, 104, 105, 106, 107, 108, 300}));
  EXPECT_TRUE(page->claimOpen());
}

TEST_F(HallPagesTest, OneClaimDuringAGuideIsOneGuideStep) {
  ActiveData::Instance().InitLevelTaskActive({Task(1, 5, module_task::TASK_COMPLATE)});
  auto* page = ShowPage<AwardTemplateLevel>(27);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->rows().size(), 1u);
  // Switched on only after the page is open, so that the claim is the one action made while
  // guiding.
  hudFeatures->guiding = true;
  // The steps already seen are subtracted, so only those caused by the claim count.
  const int before = BusSeen(MsgID::GUIDE_NEXT);
  page->rows()[0]->getAward();
  EXPECT_EQ(BusSeen(MsgID::GUIDE_NEXT) - before, 1);
}

// ---- Sign-in

TEST_F(HallPagesTest, TheCalendarShowsThreeRowsAtOnceThenARowAFrame) {
  // Days 1 and 2 carry flags that count as signed, which gives the title "Signed 2". Day 3 is the
  // one that can be signed today.
  SignInInfo::Instance().ReflashSignInGiftData(Month(30, {{1, 3}, {2, 5}, {3, 2}}));
  Activities({"active_id: 8 open: 1", "active_id: 12 open: 1"});
  // The hall opens on another tab first, so that the calendar is made by the click below and can
  // be counted before any frame has passed.
  ShowHall(12);
  AwardPopup* hall = Hall();
  ASSERT_NE(hall, nullptr);
  ASSERT_TRUE(hall->onAwardClick(hall->tab(8), true));
  ASSERT_NE(hall->page(8), nullptr);
  auto* page = hall->page(8)->GetComponent<SignInGiftPopup>();
  ASSERT_NE(page, nullptr);
  // Cells may be null or inactive while the calendar is being filled, so only active ones are
  // counted.
  auto shown = [page] {
    int n = 0;
    for (const auto& c : page->cells()) n += c && c->gameObject()->activeSelf();
    return n;
  };
  std::vector<int> perFrame{shown()};
  for (int i = 0; i < 5; ++i) {
    Frame();
    perFrame.push_back(shown());
  }
  // Three rows of four give 12 before the first frame, then each frame adds four: 16, 20, 24, 28.
  // The last row has only two days left, which ends at 30.
  EXPECT_EQ(perFrame, std::vector<int>({12, 16, 20, 24, 28, 30}));
  ASSERT_TRUE(page->isInit());
  EXPECT_EQ(page->_labelTitle->text(), "Signed 2");
  ASSERT_NE(page->effect(), nullptr);
  // The highlight hangs on cell 2, which is day 3, since cells count from 0.
  EXPECT_EQ(page->effect()->transform()->parent(), page->cells()[2]->transform());

  // Only today's cell signs in.
  SentFrames();
  page->OnItemClick(page->cells()[0]->gameObject());
  Frame();
  EXPECT_EQ(LastToast(), "Not today");
  page->OnItemClick(page->cells()[2]->gameObject());
  EXPECT_EQ(Count(11298), 1);
  // Signing in is closed as soon as the request is sent, before any reply arrives.
  EXPECT_FALSE(SignInInfo::Instance().isCanSignin);
}

TEST_F(HallPagesTest, ASignInShowsItsGainAndTheVipBadgeFollowsTheMultiple) {
  SignInList month = Month(8, {{1, 2}});
  // The first three days try the three cases of the badge: a multiple of 2 takes the word at index
  // 1, a multiple of 5 lies past the three words, and a multiple of 1 shows no badge even with a
  // VIP limit set.
  month[0].set_award_multiple(2);
  month[0].set_award_vip_limit(3);
  month[1].set_award_multiple(5);
  month[1].set_award_vip_limit(4);
  month[2].set_award_multiple(1);
  month[2].set_award_vip_limit(2);
  SignInInfo::Instance().ReflashSignInGiftData(month);
  Activities({"active_id: 8 open: 1"});
  auto* page = ShowPage<SignInGiftPopup>(8);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->isInit());
  EXPECT_TRUE(page->cells()[0]->_wndVip->activeSelf());
  EXPECT_EQ(page->cells()[0]->_labelVip->text(), "V3 two");
  EXPECT_EQ(page->cells()[1]->_labelVip->text(), "V4 one");  // beyond the words: word 0
  EXPECT_FALSE(page->cells()[2]->_wndVip->activeSelf());
  // The server grants day 1 with the VIP multiple.
  Receive<module_active::PBMsgSigninAwardSigninRes>(11299, "signin_index: 1 result: 0 signin_flag: 5");
  ASSERT_TRUE(IsOpen("panels/GainPropPopup"));
  // The cell takes the flag from the reply, which is 5 here, not a fixed value for signed days.
  EXPECT_EQ(page->cells()[0]->takeType(), 5u);
  EXPECT_EQ(SignInInfo::Instance().curSigninIndex, -1);
  // A refused sign-in changes nothing.
  Receive<module_active::PBMsgSigninAwardSigninRes>(11299, "signin_index: 2 result: -3 signin_flag: 3");
  EXPECT_EQ(page->cells()[1]->takeType(), 1u);
}

// ---- New-hand gifts

TEST_F(HallPagesTest, NewHandDaysClaimOneAtATimeAndAChoiceOpensTheAwardChoice) {
  Activities({"active_id: 9 open: 1"});
  // One day for each state: day 1 is taken and gets no row, day 2 can be claimed directly, and day
  // 3 carries a drop list to choose from. The list arrives before the page opens, so the rows are
  // built at once.
  Receive<module_active::PBMsgLoginAwardListRes>(11266, R"(
    login_awards { award_index: 1 obtain_flag: 3 drop_info { props_info { props_type: 2 props_id: 3001 props_info_id: 3001 props_num: 1 } } }
    login_awards { award_index: 2 obtain_flag: 2 drop_info { props_info { props_type: 2 props_id: 3001 props_info_id: 3001 props_num: 2 } } }
    login_awards { award_index: 3 obtain_flag: 1 drop_info { props_info { props_type: 2 props_id: 3001 props_info_id: 3001 props_num: 3 } }
                   multi_drop_list { drop_list { drop_index: 0 drop_list { props_list { props_type: 4 props_id: 10001 props_info_id: 10001 props_num: 1 } } } } })");
  auto* page = ShowPage<NewHandGiftPopup>(9);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->rows().size(), 2u);
  // Row 0 is day 2, so a row's position must not be taken for its day.
  EXPECT_EQ(page->rows()[0]->Index(), 2);
  EXPECT_EQ(page->rows()[0]->_labelDay->text(), "Day2!");
  NetManager::Instance().SendPbNetMessage(kOtherRequest, module_core::PBMsgCommonErrorCode(), kOtherReply);
  SentFrames();
  // The first row's claim records day 2 as pending, and that alone stops the second row's click.
  page->rows()[0]->OnGetClick();
  page->rows()[1]->OnGetClick();
  EXPECT_EQ(Count(11267), 1);
  EXPECT_EQ(GiftInfo::Instance().curObtainDayIndex, 2);
  // An error answering the request written before the claim keeps the claim.
  Refuse();
  EXPECT_EQ(GiftInfo::Instance().curObtainDayIndex, 2);
  page->rows()[1]->OnGetClick();
  EXPECT_EQ(Count(11267), 0);
  // Refused itself: the next claim may go.
  Refuse();
  EXPECT_EQ(GiftInfo::Instance().curObtainDayIndex, -1);
  // Day 3 offers a choice: the choice popup first, with the list and the callback.
  page->rows()[1]->OnGetClick();
  Frames(2);
  EXPECT_TRUE(IsOpen(NewHandGiftListItem::kChoicePopup));
  // Opening the choice sends nothing; the claim waits until an option is picked.
  EXPECT_EQ(Count(11267), 0);
  // Stands in for the popup reporting its first option through the callback it was given.
  page->rows()[1]->onCallBack(0);
  const auto frames = SentFrames();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].id, 11267);
  EXPECT_EQ(GiftInfo::Instance().curObtainDayIndex, 3);
  // The answer rebuilds the rows without the claimed day and shows its drops.
  Receive<module_active::PBMsgLoginAwardObtainRes>(11268, R"(
    login_awards { award_index: 1 obtain_flag: 3 }
    login_awards { award_index: 2 obtain_flag: 2 }
    login_awards { award_index: 3 obtain_flag: 3 drop_info { props_info { props_type: 2 props_id: 3001 props_info_id: 3001 props_num: 3 } } })");
  Frame();
  // Only day 2 is still open, as day 3 now has the taken flag.
  EXPECT_EQ(page->rows().size(), 1u);
  EXPECT_TRUE(IsOpen("panels/GainPropPopup"));
  EXPECT_EQ(GiftInfo::Instance().curObtainDayIndex, -1);
}

// The page's pattern comes at its own size: it is fitted into its place on the page, clear of the
// hall's tabs above.
TEST_F(HallPagesTest, TheNewHandPatternLiesOnItsPageClearOfTheHallsTabs) {
  Activities({"active_id: 9 open: 1"});
  Receive<module_active::PBMsgLoginAwardListRes>(11266, R"(
    login_awards { award_index: 1 obtain_flag: 1 drop_info { props_info { props_type: 2 props_id: 3001 props_info_id: 3001 props_num: 1 } } })");
  const std::string picture = std::string("Raw/") + NewHandGiftPopup::kTitle;
  // The shipped picture must be in the test's data folder before the page opens, because the page
  // starts loading it when it starts.
  std::filesystem::create_directories((folders.data() / picture).parent_path());
  std::filesystem::copy_file(ShippedConfigSources().parent_path() / picture, folders.data() / picture);
  auto* page = ShowPage<NewHandGiftPopup>(9);
  ASSERT_NE(page, nullptr);
  // The texture comes some frames after the request, so the loop waits for it, at most 30 frames.
  for (int i = 0; i < 30 && page->Title->mainTexture() == nullptr; ++i) Frame();
  ASSERT_NE(page->Title->mainTexture(), nullptr) << "the shipped pattern never came";
  using prefab_kit::layout::Area;
  EXPECT_EQ(prefab_kit::layout::Overhang(Area(page->_background1->transform()), Area(page->Title->transform())), "");
  EXPECT_FALSE(prefab_kit::layout::Overlap(Area(Hall()->_awardPanel->transform()), Area(page->Title->transform())));
  const float shape = static_cast<float>(page->Title->width()) / static_cast<float>(page->Title->height());
  // The size is rounded to whole pixels, so the proportions can only match within a small
  // tolerance.
  EXPECT_NEAR(shape,
              static_cast<float>(page->Title->mainTexture()->width()) / static_cast<float>(page->Title->mainTexture()->height()),
              0.05f);
}

// ---- Grow fund

TEST_F(HallPagesTest, TheFundScrollsToTheFirstClaimableRewardWithinItsLimit) {
  struct Row {
    int n, index;
    float f;
    float moved;
  };
  // With 12 rows and f = 0 the limit is 9 * 160 + 14 = 1454, while index -1, with nothing to
  // claim, stays at 0. At f = 1 the limit is 7 * 160 + 97 = 1217. In between, the row part jumps
  // in whole rows and the remainder slides: f = 0.25 gives 1280 + 34.75.
  for (const Row& r : {Row{12, 10, 0, 1440 + 14}, Row{12, 2, 0, 290}, Row{12, -1, 0, 0},
                       // Lerp(3, 5, 0.25) = 3.5 and Lerp(3, 5, 0.75) = 4.5 both round to 4.
                       Row{12, 11, 0.25f, (12 - 4) * 160 + engine::Mathf::Lerp(14, 97, 0.25f)},
                       Row{12, 11, 0.75f, (12 - 4) * 160 + engine::Mathf::Lerp(14, 97, 0.75f)},
                       Row{12, 11, 1, (12 - 5) * 160 + 97}})
    EXPECT_FLOAT_EQ(AwardTemplateGrow::ScrollOffset(r.n, r.index, r.f), r.moved) << r.n << " " << r.index << " " << r.f;
}

TEST_F(HallPagesTest, TheFundBuildsItsRowsFromTheAnswerFiveAFrame) {
  Activities({"active_id: 10 open: 1"});
  auto* page = ShowPage<AwardTemplateGrow>(10);
  ASSERT_NE(page, nullptr);
  std::string notify = "buy_flag: 0";
  // Seven rewards for levels 10 to 70: the first already taken, the second ready to claim and the
  // rest not yet. Seven is more than one frame's five, so the building takes two frames.
  for (int k = 0; k < 7; ++k)
    notify += " grow_up_award { award_id: " + std::to_string(k + 1) + " award_level: " + std::to_string(10 * (k + 1)) +
              " obtain_flag: " + (k == 0 ? "3" : k == 1 ? "2" : "1") +
              " drop_info { props_info { props_type: 1 props_id: 3 props_info_id: 3 props_num: 100 } } }";
  EXPECT_EQ(Count(11336), 1);  // asked when the page was filled
  module_active::PBMsgEnterGrowUpRes res;
  ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(notify, res.mutable_grow_up_notify()));
  // Delivered directly and followed by single frames, so that the first five rows and the last two
  // can be seen apart.
  world.peer->DeliverFrame(11337, res.SerializeAsString());
  Frame();
  EXPECT_EQ(page->rows().size(), 5u);
  Frame();
  ASSERT_EQ(page->rows().size(), 7u);
  // Rows step down 145 from 195, so row 6 lies at 195 - 870 = -675.
  EXPECT_FLOAT_EQ(page->rows()[6]->transform()->localPosition().y, 195 - 145 * 6);
  EXPECT_EQ(page->rows()[0]->Statu(), 3u);
  // A later notify only restyles; a claim answer updates its row.
  Receive<module_active::PBMsgGrowUpAwardObtainRes>(11348, "result: 0 grow_up_award { award_id: 2 obtain_flag: 3 }");
  // The answer names award 2, which is row 1; no rows are added or rebuilt.
  EXPECT_EQ(page->rows()[1]->Statu(), 3u);
  EXPECT_EQ(page->rows().size(), 7u);
  // Below VIP 3 the buy button asks for the VIP offer instead.
  player().vipLevel = 2;
  SentFrames();
  page->onGrowBuy();
  EXPECT_EQ(Count(1075), 1);
  // From VIP 3 on the purchase is asked to be confirmed, and no offer is asked for.
  for (const int vip : {3, 4}) {
    SCOPED_TRACE(vip);
    player().vipLevel = vip;
    SentFrames();
    page->onGrowBuy();
    EXPECT_EQ(Count(1075), 0);
    Frames(3);
    engine::GameObject* alert = pm().curAlert();
    ASSERT_NE(alert, nullptr);
    // The alert is closed in each round, so the next VIP level has to bring up its own.
    pm().CloseAlert(alert);
    Frames(3);
  }
}

}  // namespace
