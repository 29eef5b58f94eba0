// The activity battles' screens: the popup's strip and its pages by kind, the
// pages' shared backgrounds, the list page's battles, the cool platform and
// its reward tiers, the hall's banners and the trip hosted as a page.
#include <gtest/gtest.h>

#include "prefab_kit/layout_test_support.h"
#include "activity/activity_test_support.h"
#include "activity/battle/active_battle_panel.h"
#include "activity/battle/active_battle_popup.h"
#include "activity/battle/active_cool_platform.h"
#include "activity/battle/active_template_list.h"
#include "activity/battle/active_trip_page.h"
#include "active_battle/module_active_battle.pb.h"
#include "core/media/screen_shot.h"
#include "core/module_core.pb.h"
#include "core/msg_id.h"
#include "engine/background_jobs.h"
#include "engine/instantiate.h"
#include "engine/media_fixtures_test_support.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "find_emperor/module_find_emperor.pb.h"
#include "palace/trip_prefabs.h"
#include "ui/ui_test_support.h"
#include "widgets/controls/button_common.h"
#include "widgets/jigsaw/irregular_frag.h"
#include "world/scene_manager.h"
#include "uikit/ui_panel.h"

namespace {

// The key of the shared background in the texture cache. With ".png" added it is also the file the
// constructor writes under Raw, and its last part is the ActiveBattleBg that rows 3 and 4 both
// name.
constexpr const char* kBg = "textures/backgrounds/bg_b";

// Each test starts from the same tables, texts and role. It then announces its activities and
// opens the popup or the hall, in that order, because the strip and the banners are built from
// what has been announced.
class ActiveBattleTest : public acttest::Scene {
 protected:
  ActiveBattleTest() {
    // The gate popup is registered as a recording panel, so a tap on a battle leaves its bundle
    // there for LastGateBundle to read.
    uitest::RegisterPanel("panels/GateInfoPopup");
    // Sorted: 31, 3, 4, 32, 24, 6 (6 has no page template).
    AddRows(ConfigFile::active_battle_config,
            "row { ActiveBattleId: 3 ActiveBattleName: \"Court\" ActiveBattleMaxNum: 3 ActiveSort: 2 "
            "ActiveBattleNameIcon: \"n3\" ActiveBattleBg: \"bg_b\" ActiveBattleDetail: \"Defend\" AwardDesc: \"Silver\" "
            "ActiveBattleOpenTime: \"Mon\" ActiveBattlePanelTex: \"p3\" }\n"
            "row { ActiveBattleId: 4 ActiveBattleName: \"Kitchen\" ActiveBattleMaxNum: 3 ActiveSort: 3 "
            "ActiveBattleNameIcon: \"n4\" ActiveBattleBg: \"bg_b\" AwardDesc: \"Food\" AudioKey: 7 }\n"
            "row { ActiveBattleId: 31 ActiveBattleName: \"Platform\" ActiveBattleMaxNum: 3 ActiveSort: 1 "
            "ActiveBattleNameIcon: \"n31\" ActiveBattleOpenTime: \"Daily\" AwardDesc: \"Gold\" }\n"
            "row { ActiveBattleId: 32 ActiveBattleName: \"Challenge\" ActiveBattleMaxNum: 2 ActiveSort: 4 AwardDesc: \"Gems\" }\n"
            "row { ActiveBattleId: 24 ActiveBattleName: \"Trip\" ActiveBattleMaxNum: 3 ActiveSort: 5 }\n"
            "row { ActiveBattleId: 6 ActiveBattleName: \"Other\" ActiveBattleMaxNum: 1 ActiveSort: 6 }\n"
            "row { ActiveBattleId: 29 ActiveBattleName: \"Cat\" ActiveBattleMaxNum: 1 ActiveSort: 0 }\n");
    // Recommend type 2 asks for a level and type 1 for power: battle 901 needs level 10 and battle
    // 902 needs power 5000. The list page test relies on the role meeting the first and just
    // missing the second.
    AddRows(ConfigFile::active_battle_list_config,
            "row { ActiveBattleListId: 3 Battle1Id: 901 Battle1RecommendType: 2 Battle1RecommendValue: 10 Battle1Tex: \"big\" "
            "Battle2Id: 902 Battle2RecommendType: 1 Battle2RecommendValue: 5000 Battle3Id: 903 RoleResId: -1 }\n"
            "row { ActiveBattleListId: 4 Battle1Id: 911 Battle1RecommendType: 2 Battle1RecommendValue: 1 RoleResId: -1 }\n");
    // One battle for each platform: 31 fights 931 and 32 fights 932. StartFightBtnTex holds the
    // words on the fight button, not the name of a picture.
    AddRows(ConfigFile::active_coolpltaform_battle_config,
            "row { ActiveBattleId: 31 BattleId: 931 StartFightBtnTex: \"Go up\" tipsTex: \"tip31\" }\n"
            "row { ActiveBattleId: 32 BattleId: 932 StartFightBtnTex: \"Strike\" tipsTex: \"tip32\" }\n");
    // The first tier's award1Count of 0 means that reward is not shown. Type 4 in the second tier
    // makes 10001 a hero, while type 2 in the first is no hero.
    AddRows(ConfigFile::qlt_award_description_config,
            "row { RoundNum: \"1-10\" award1: 1 award1Type: 1 award1Count: 0 award2: 2001 award2Type: 2 award2Count: 3 }\n"
            "row { RoundNum: \"11-20\" award1: 1 award1Type: 1 award1Count: 5 award2: 10001 award2Type: 4 award2Count: 1 }\n");
    // Only ACTIVE_QING_LIANG_TAI, the key that locks activity 31, opens above level 1. At the
    // fixture's level of 20 it is locked, so tests that need its page raise the role to 60.
    AddRows(ConfigFile::module_unlock_config,
            "row { ModuleKey: \"ACTIVE_BATTLE_NEI_WU_FU\" OpenLevel: 1 } row { ModuleKey: \"ACTIVE_BATTLE_YU_SHAN_FANG\" OpenLevel: 1 }"
            "row { ModuleKey: \"ACTIVE_QING_LIANG_TAI\" OpenLevel: 50 } row { ModuleKey: \"ACTIVE_TIAO_ZHAN_MOGE\" OpenLevel: 1 }"
            "row { ModuleKey: \"ACTIVE_FIND_EMPEROR\" OpenLevel: 1 } row { ModuleKey: \"ACTIVE_LUCKY_CAT\" OpenLevel: 1 }"
            "row { ModuleKey: \"ACTIVE_DIAMOND_HALF\" OpenLevel: 1 }");
    OpenWith({"ActiveBattleConfig", "ActiveBattleListConfig", "ActiveCoolpltaformBattleConfig",
              "QltAwardDescriptionConfig", "ActiveChallengeAwardDescriptionConfig"});
    // The formats are short and differ from each other, so an expected string shows which text was
    // used and in what order its values went in. "ActiveBattleListNum" with a colour, 2 and 3
    // gives "[ffce5f]2[-]/3".
    Texts("ActiveBattleListNum={0}{1}[-]/{2}\nActive_Level_UnLock=Level {0}: {1}\nActiveBattleList_Power=Power {0}\n"
          "ActiveBattleList_Level=Level {0}\nActiveBattleList_None=\nActiveBattleList_Open=Open\nActiveBattleList_Lock=Locked\n"
          "ActiveBattlePanel_Count={0}/{1}\nActiveBattlePanel_Count_Where={0} of {1}, {2}/{3}\n"
          "ActiveBattlePanel_LevelNotEnough={0} at {1}\nActiveBattle_Lock_Tip=Level {0}\nActiveBattlePanel_Tip=Gets {0}\n"
          "QingLiangTai_Round=Rounds {0}\nActive_ChallengeMoge_Damage=Damage {0}\nActive_Award_Label=Rewards\n"
          "Common_Num= x{0}\nHeroPower={0} {1}\nPVP_MyPower=Power\nPVP_MyLevel=Level\nAwardNum=Yields {0}\n");
    // Level 20 lies between the 10 that battle 901 asks for and the 50 that opens activity 31, so
    // one is reached and the other locked.
    player().level = 20;
    player().power = 4000;
    // Kept apart from the power above on purpose: pages print power (4000), while a battle's power
    // condition is checked against maxPower, here one short of 5000.
    player().maxPower = 4999;
    // With this off, changing pages happens at once. The tests of the slide turn it on after the
    // popup has opened.
    ScreenShot::SetShotable(false);
    // A real picture has to be on disk, because the background test follows the loaded texture
    // from the cache to both pages.
    EXPECT_TRUE(engine::WriteFileAtomically(folders.data() / "Raw" / (std::string(kBg) + ".png"),
                                            engine::media_fixtures::Png(16, 16)));
  }
  // The flag is static and outlives the fixture, so a test that turned it on must not pass sliding
  // pages on to the next one.
  ~ActiveBattleTest() override { ScreenShot::SetShotable(false); }

  // Builds an activity's record as text. The attempts left travel in red_point: Opened(3, 2) gives
  // "active_id: 3 open: 1 red_point: 2", which the list page shows as 2 of 3.
  static std::string Opened(int id, int left = 1) {
    return "active_id: " + std::to_string(id) + " open: 1 red_point: " + std::to_string(left);
  }
  // Opens the popup with activeId as the wished first choice; the popup may choose another when
  // that one is locked. The three frames let it build its strip and first page, yet are too few
  // for the fight screen's early build, which a later test depends on.
  void ShowPopup(int activeId) {
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("ActiveId", activeId);
    pm().ShowPopup(ActiveBattlePopup::kPath, bundle);
    Frames(3);
  }
  ActiveBattlePopup* Popup() { return Open<ActiveBattlePopup>(ActiveBattlePopup::kPath); }
  // Gives the ids in strip order, locked icons included. The popup must be open, since it is used
  // without a check.
  std::vector<int> IconOrder() {
    std::vector<int> ids;
    for (ActiveIcon* i : Popup()->icons()) ids.push_back(i->AwardId());
    return ids;
  }
  // Null when the popup is not open, when no page was made for the id, or when the page is of
  // another kind. A non-null result therefore proves the page's kind as well as its existence.
  template <class Page>
  Page* PageOf(int id) {
    engine::GameObject* go = Popup() ? Popup()->page(id) : nullptr;
    return go ? go->GetComponent<Page>() : nullptr;
  }
  // The hall changes the scene first; the UI and the test's own objects outlive it.
  ActiveBattlePanel* ShowHall() {
    SceneManager::ResetForTests();
    // Marks the roots that exist now, uiRoot among them, so the change of scene does not destroy
    // what the loop below searches.
    for (const auto& root : engine::GameObject::SceneRoots()) engine::Object::DontDestroyOnLoad(root.get());
    pm().ChangePanel(ActiveBattlePanel::kPath, nullptr);
    // The hall appears some frames after the request, so this looks once a frame, up to 100 times,
    // and gives null if it never comes.
    for (int i = 0; i < 100; ++i, Frame())
      if (engine::Transform* t = uiRoot->transform()->Find("ContentCanvas/ActiveBattlePanel(Clone)")) {
        // Finding the clone only proves that it was made. Its banners come out when it starts, so
        // a few more frames pass before a test looks at them.
        Frames(4);
        return t->GetComponent<ActiveBattlePanel>();
      }
    return nullptr;
  }
  // The cool platform's reward tiers, opened from its page's button.
  AwardDescriptionPopup* OpenRewardTiers() {
    // Activity 31 opens at level 50. With the fixture's 20 it would stay locked, no page would be
    // made and the result would be null.
    player().level = 60;
    Activities({Opened(31)});
    ShowPopup(31);
    auto* page = PageOf<ActiveCoolPlatform>(31);
    if (page == nullptr) return nullptr;
    page->OnAwardBtnClick();
    Frames(3);
    return Open<AwardDescriptionPopup>(AwardDescriptionPopup::kPath);
  }
  // Null when the gate was never opened, which is how a test sees that a tap was refused.
  BundlePtr LastGateBundle() {
    auto* gate = Open<uitest::RecordingPanel>("panels/GateInfoPopup");
    return gate ? gate->initializedBundle : nullptr;
  }
};

TEST_F(ActiveBattleTest, TheStripFollowsTheTableAndALockedFirstChoiceGivesWayToTheFirstOpenOne) {
  // 31 is above the role's level; 29 (the cat) is never on the strip.
  Activities({Opened(3), Opened(4), Opened(31), Opened(29)});
  // Asks for 31 although it is locked at level 20. The next in strip order is 3, which is open and
  // so gets chosen.
  ShowPopup(31);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(IconOrder(), (std::vector<int>{31, 3, 4}));
  EXPECT_EQ(Popup()->curAwardId(), 3);
  // The index counts locked icons too: 31 is at 0, so 3 is at 1.
  EXPECT_EQ(Popup()->curIndex(), 1);
  ActiveIcon* locked = Popup()->icon(31);
  ASSERT_NE(locked, nullptr);
  EXPECT_EQ(locked->_awardImg->spriteName(), "icon_suo");
  EXPECT_EQ(Popup()->icon(3)->_awardImg->spriteName(), "n3");
  EXPECT_TRUE(Popup()->icon(3)->selected());
  EXPECT_EQ(Popup()->_topActiveName->text(), "Court");
  // The lock tells its level and is not chosen; the chosen one again changes nothing.
  EXPECT_FALSE(Popup()->onAwardClick(locked, true));
  EXPECT_EQ(LastToast(), "Level 50: Platform");
  EXPECT_FALSE(Popup()->onAwardClick(Popup()->icon(3), true));
  EXPECT_EQ(Popup()->curAwardId(), 3);
  // Icons stand at their place on the strip.
  EXPECT_FLOAT_EQ(Popup()->icon(4)->transform()->localPosition().x, 240);
}

// An icon's name keeps to one line under its picture, within its tab's plate: the longest the
// shipped table gives ("Imperial Kitchen") no more wraps past the tab's foot.
TEST_F(ActiveBattleTest, AnIconsLongNameKeepsToOneLineWithinItsTab) {
  Activities({Opened(3), Opened(4)});
  ShowPopup(3);
  ASSERT_NE(Popup(), nullptr);
  ActiveIcon* icon = Popup()->icon(3);
  ASSERT_NE(icon, nullptr);
  icon->_awardName->set_text("Imperial Kitchen");
  // Lays the text out now rather than at the next draw, so processedText below belongs to the new
  // name.
  icon->_awardName->ProcessText();
  // A line break in the processed text is a wrap, as the name itself holds none.
  EXPECT_EQ(icon->_awardName->processedText().find('\n'), std::string::npos) << icon->_awardName->processedText();
  // An empty answer means that nothing of the name stands out past the tab's plate.
  EXPECT_EQ(prefab_kit::layout::Overhang(icon->_select->transform(), icon->_awardName->transform()), "");
}

TEST_F(ActiveBattleTest, AnIconMarksAttemptsLeftWithADotAndNoneLeftAsFinished) {
  // For 32 the attempts alone decide: 2 left gives the dot, 0 gives finished. The trip also
  // carries battles done and battles in all as its two params. It is finished at 5 of 5, has
  // neither mark at 2 of 5 without attempts, and without the params gets no dot even with 3
  // attempts.
  struct Case {
    const char* name;
    std::string record;
    bool dot, finished;
  } cases[] = {
      {"attempts left", Opened(32, 2), true, false},
      {"none left", Opened(32, 0), false, true},
      {"the trip with battles left", "active_id: 24 open: 1 red_point: 1 param: 2 param: 5", true, false},
      {"the trip done", "active_id: 24 open: 1 red_point: 0 param: 5 param: 5", false, true},
      {"the trip under way, no attempts", "active_id: 24 open: 1 red_point: 0 param: 2 param: 5", false, false},
      {"the trip without its progress", "active_id: 24 open: 1 red_point: 3", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The activities live in a singleton, so without this the records of earlier cases would still
    // be on the strip.
    ActiveData::clearInstance();
    Activities({c.record});
    const int id = c.record.find("active_id: 24") == 0 ? 24 : 32;
    ShowPopup(id);
    ASSERT_NE(Popup(), nullptr);
    ActiveIcon* icon = Popup()->icon(id);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->_redDot->activeSelf(), c.dot);
    EXPECT_EQ(icon->_finish->activeSelf(), c.finished);
    // Closed at the end of each case, so the next one reads icons built from its own record.
    pm().ClosePopup(ActiveBattlePopup::kPath);
    Frames(3);
  }
}

TEST_F(ActiveBattleTest, EachKindGetsItsPageAndAPageIsMadeOnce) {
  player().level = 60;
  Activities({Opened(3), Opened(31), Opened(6)});
  ShowPopup(3);
  ASSERT_NE(Popup(), nullptr);
  ASSERT_NE(PageOf<ActiveTemplateList>(3), nullptr);
  EXPECT_EQ(PageOf<ActiveTemplateList>(3)->_talk->text(), "Defend");
  ASSERT_TRUE(Popup()->onAwardClick(Popup()->icon(31), true));
  ASSERT_NE(PageOf<ActiveCoolPlatform>(31), nullptr);
  // Kept to compare with the page found after going away and back: the same address means it was
  // reused, not made again.
  engine::GameObject* platform = Popup()->page(31);
  // Without a slide the page shown before is hidden at once.
  EXPECT_EQ(Popup()->page(3)->transform()->localScale(), engine::Vector3::zero());
  // A hidden page is scaled to zero rather than destroyed, so going to 3 and back to 31 finds the
  // first platform page again.
  ASSERT_TRUE(Popup()->onAwardClick(Popup()->icon(3), true));
  ASSERT_TRUE(Popup()->onAwardClick(Popup()->icon(31), true));
  EXPECT_EQ(Popup()->page(31), platform);
  // A kind without a template shows no page; the choice stands.
  EXPECT_TRUE(Popup()->onAwardClick(Popup()->icon(6), true));
  EXPECT_EQ(Popup()->curAwardId(), 6);
  EXPECT_EQ(Popup()->page(6), nullptr);
}

TEST_F(ActiveBattleTest, WithNothingOpenNothingIsChosenAndTheArrowTriesTheFirstIcon) {
  // The one activity announced needs level 50 and the role has 20, so the strip has an icon but
  // nothing that can be chosen.
  Activities({Opened(31)});
  ShowPopup(31);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Popup()->curAwardId(), -1);
  EXPECT_EQ(Popup()->shownPage(), nullptr);
  // Counted first, because only the toast from the arrow matters here. Trying the locked icon adds
  // exactly one and leaves the choice at -1.
  const size_t before = Toasts();
  Popup()->selectItem(true);
  EXPECT_EQ(Toasts(), before + 1);
  EXPECT_EQ(Popup()->curAwardId(), -1);
}

TEST_F(ActiveBattleTest, ASlideRefusesOtherChoicesUntilItEnds) {
  Activities({Opened(3), Opened(4)});
  ShowPopup(3);
  ASSERT_NE(Popup(), nullptr);
  // Turned on after the popup is open, so the first page is already in place and the next choice
  // is the one that slides.
  ScreenShot::SetShotable(true);
  ASSERT_TRUE(Popup()->onAwardClick(Popup()->icon(4), true));
  EXPECT_TRUE(Popup()->sliding());
  EXPECT_FALSE(Popup()->onAwardClick(Popup()->icon(3), true));
  // The arrow is held back during the slide just like a tap: the choice stays on 4 instead of
  // going back to 3.
  Popup()->selectItem(false);
  EXPECT_EQ(Popup()->curAwardId(), 4);
  // Twenty frames of 0.05 come to one second, longer than the slide lasts.
  for (int i = 0; i < 20; ++i) Frame(0.05f);
  EXPECT_FALSE(Popup()->sliding());
  EXPECT_EQ(Popup()->page(4)->transform()->localPosition(), engine::Vector3::zero());
  EXPECT_EQ(Popup()->page(3)->transform()->localScale(), engine::Vector3::zero());
  // The same call that was ignored during the slide now goes one place back, from 4 to 3.
  Popup()->selectItem(false);
  EXPECT_EQ(Popup()->curAwardId(), 3);
}

TEST_F(ActiveBattleTest, ARefreshThatDropsTheSlidingPageLeavesThePopupUsable) {
  Activities({Opened(3), Opened(4), Opened(31)});
  ShowPopup(3);
  ASSERT_NE(Popup(), nullptr);
  ScreenShot::SetShotable(true);
  ASSERT_TRUE(Popup()->onAwardClick(Popup()->icon(4), true));
  // The refresh below tests something only if it falls within the slide, so that is made sure of
  // first.
  ASSERT_TRUE(Popup()->sliding());
  // Within the slide a refresh drops that activity: its page goes with its tween.
  ActiveData::Instance().RemoveActive(4);
  MsgManager::Instance().SendMsg(MsgID::ACTIVE_DATA_REFRESH);
  Frames(2);
  EXPECT_FALSE(Popup()->sliding());
  const int other = Popup()->curAwardId() == 31 ? 3 : 31;
  EXPECT_TRUE(Popup()->onAwardClick(Popup()->icon(other), true)) << "taps are taken again";
  for (int i = 0; i < 20; ++i) Frame(0.05f);
  EXPECT_EQ(Popup()->curAwardId(), other);
}

TEST_F(ActiveBattleTest, ARefreshThatClosesTheCurrentActivityDropsItsIconAndPage) {
  Activities({Opened(3), Opened(4)});
  ShowPopup(3);
  ASSERT_NE(Popup(), nullptr);
  // A Ref turns empty when its object is destroyed, so the check after the refresh proves the page
  // itself is gone and not merely dropped from the popup's list. A plain pointer would dangle
  // there.
  engine::Ref<engine::GameObject> page(Popup()->page(3));
  ASSERT_TRUE(page);
  ActiveData::Instance().RemoveActive(3);
  MsgManager::Instance().SendMsg(MsgID::ACTIVE_DATA_REFRESH);
  Frames(2);
  EXPECT_EQ(IconOrder(), std::vector<int>{4});
  EXPECT_FALSE(page);
  // With 3 gone the choice falls to the one left, and its page is made in the same refresh,
  // without a tap.
  EXPECT_EQ(Popup()->curAwardId(), 4);
  ASSERT_NE(PageOf<ActiveTemplateList>(4), nullptr);
}

TEST_F(ActiveBattleTest, PagesSharingABackgroundLoadItOnceAndTheLastOneUnloadsIt) {
  Activities({Opened(3), Opened(4)});
  ShowPopup(3);
  ASSERT_NE(Popup(), nullptr);
  ASSERT_TRUE(Popup()->onAwardClick(Popup()->icon(4), true));
  // The cache is static and not owned by a page or the popup, so this reference can still be read
  // after the popup has closed.
  const auto& cache = ActiveTemplateBase::texCache();
  ASSERT_EQ(cache.count(kBg), 1u);
  // The count is one for each page holding the background, here pages 3 and 4. It goes from 2 to 1
  // when page 3 is destroyed, and the entry is erased when the popup takes page 4 with it.
  EXPECT_EQ(cache.at(kBg).mRefCount, 2);
  Frames(2);
  engine::Ref<engine::Texture2D> tex = cache.at(kBg).mTex;
  ASSERT_TRUE(tex);
  EXPECT_EQ(PageOf<ActiveTemplateList>(3)->_background1->mainTexture(), tex.get());
  EXPECT_EQ(PageOf<ActiveTemplateList>(4)->_background1->mainTexture(), tex.get());
  // Destroyed at once, without waiting for a frame, so the count can be checked straight away. The
  // texture must live on because page 4 still shows it.
  engine::Object::DestroyImmediate(Popup()->page(3));
  ASSERT_EQ(cache.count(kBg), 1u);
  EXPECT_EQ(cache.at(kBg).mRefCount, 1);
  EXPECT_TRUE(tex);
  pm().ClosePopup(ActiveBattlePopup::kPath);
  Frames(3);
  EXPECT_EQ(cache.count(kBg), 0u);
  // The entry leaving the cache is not enough: the texture has to be unloaded too, or each opening
  // of the popup would leave one behind.
  EXPECT_FALSE(tex);
}

TEST_F(ActiveBattleTest, TheListPageOpensAReachableBattleAndWithoutAttemptsAsksToBuyMore) {
  Activities({Opened(3, 2)});
  ShowPopup(3);
  auto* page = PageOf<ActiveTemplateList>(3);
  ASSERT_NE(page, nullptr);
  // The colour before the number depends on the attempts: ffce5f while some are left, fedab4 at 0,
  // as checked further down.
  EXPECT_EQ(page->_num->text(), "[ffce5f]2[-]/3");
  EXPECT_EQ(page->_zhanli->text(), "Power 4000");
  EXPECT_EQ(page->_chanchu->text(), "Yields Silver");
  EXPECT_FALSE(page->roleTex->gameObject()->activeSelf());
  // Level 10 is reached; power 5000 is not, at 4999.
  EXPECT_TRUE(page->_item1->isOpen());
  EXPECT_FALSE(page->_item2->isOpen());
  EXPECT_EQ(page->_item2->_battleStatus->text(), "Locked");
  EXPECT_EQ(page->_item2->_battleRecommend->text(), "Power 5000");
  EXPECT_TRUE(page->_item2->_battleRecommend->gameObject()->activeSelf());
  EXPECT_FALSE(page->_item2->GetComponent<ButtonCommon>()->isEnabled());
  // Reaching the value exactly is enough: 5000 against 5000 opens the battle where 4999 did not.
  // The message makes the page that is already shown check again.
  player().maxPower = 5000;
  MsgManager::Instance().SendMsg(MsgID::UPDATE_ROLE_BASE_INFO);
  Frames(1);
  EXPECT_TRUE(page->_item2->isOpen());
  EXPECT_EQ(page->_item2->_battleStatus->text(), "Open");
  page->_item1->OnClick();
  Frames(2);
  BundlePtr gate = LastGateBundle();
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate->getValue<int>("BattleId"), 901);
  EXPECT_EQ(gate->getValue<int>("BattleType"), 2);
  // BattleNum is the attempts left from the activity's record, BattleBaseNum the table's most for
  // a day's record of 3 attempts.
  EXPECT_EQ(gate->getValue<int>("BattleNum"), 2);
  EXPECT_EQ(gate->getValue<int>("BattleBaseNum"), 3);
  // No attempts left: the status group goes and a tap asks for the purchase (kind 3: 40 with 3).
  SentFrames();
  Activities({Opened(3, 0)});
  MsgManager::Instance().SendMsg(MsgID::ACTIVE_DATA_REFRESH);
  Frames(2);
  // Looked up again after the refresh instead of trusting the earlier pointer, as a refresh can
  // drop pages.
  page = PageOf<ActiveTemplateList>(3);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->_num->text(), "[fedab4]0[-]/3");
  EXPECT_FALSE(page->_item1->_battleStatus->transform()->parent()->gameObject()->activeSelf());
  page->_item1->OnClick();
  // The queue was emptied before the refresh, so a single message here shows that neither the
  // refresh nor the tap sent anything besides the purchase question.
  const auto sent = SentFrames();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, module_core::ID_VIP_BUY_INFO_REQ);
  EXPECT_EQ(Body<module_core::PBMsgVipBuyInfoReq>(sent[0]).ShortDebugString(), "buy_type: 40 param: 3");
}

TEST_F(ActiveBattleTest, TheListPageSitsByTheScreenHeight) {
  engine::Screen::SetResolution(640, 1048);
  // Lets the new size take hold before the popup opens, since the page's place is worked out from
  // the height.
  Frame();
  Activities({Opened(3)});
  ShowPopup(3);
  auto* page = PageOf<ActiveTemplateList>(3);
  ASSERT_NE(page, nullptr);
  EXPECT_FLOAT_EQ(page->_content->transform()->localPosition().y, -140);
  // The resolution is static, so it is put back for the tests that follow.
  engine::Screen::SetResolution(640, 960);
}

TEST_F(ActiveBattleTest, TheCoolPlatformFightsItsOneBattleOnlyWhileAttemptsAreLeft) {
  player().level = 60;
  // One platform without attempts and one with two, so a single popup shows both the refused and
  // the allowed fight.
  Activities({Opened(31, 0), Opened(32, 2)});
  ShowPopup(31);
  auto* page = PageOf<ActiveCoolPlatform>(31);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->_num->text(), "[fedab4]0[-]/3");
  EXPECT_EQ(page->battleId(), 931);
  EXPECT_EQ(page->_promisebtnText->text(), "Go up");
  EXPECT_FALSE(page->_promiseBtn->GetComponent<ButtonCommon>()->isEnabled());
  EXPECT_EQ(page->_openStateTex->color(), engine::Color(1, 0, 0, 1));
  // Remembered to show, once the challenge has moved its own shadow, that this page's shadow
  // stayed where it was.
  const engine::Vector3 shadow = page->_roleShadow->transform()->localPosition();
  // Called directly, past the disabled button, so the method's own check on the attempts is what
  // has to refuse.
  page->OnPromiseBtnClick();
  Frames(1);
  EXPECT_EQ(LastGateBundle(), nullptr);
  // The challenge: its shadow moves, and its fight button's call sends the enter request.
  ASSERT_TRUE(Popup()->onAwardClick(Popup()->icon(32), true));
  auto* challenge = PageOf<ActiveCoolPlatform>(32);
  ASSERT_NE(challenge, nullptr);
  EXPECT_EQ(challenge->_roleShadow->transform()->localPosition(), engine::Vector3(30, -254, 0));
  EXPECT_EQ(challenge->_roleShadow->width(), 352);
  EXPECT_EQ(page->_roleShadow->transform()->localPosition(), shadow);
  EXPECT_TRUE(challenge->_promiseBtn->GetComponent<ButtonCommon>()->isEnabled());
  challenge->OnPromiseBtnClick();
  Frames(1);
  BundlePtr gate = LastGateBundle();
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate->getValue<int>("BattleId"), 932);
  EXPECT_EQ(gate->getValue<int>("BattleNum"), 2);
  // The gate does not know which request starts this kind of fight; the page hands it a call in
  // the bundle, and the gate's fight button is meant to run it with the battle's id.
  auto fight = gate->getValue<std::function<void(int)>>("fightCall");
  ASSERT_TRUE(fight);
  SentFrames();
  fight(932);
  const auto sent = SentFrames();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, module_active_battle::ID_C2S_ACTIVEBATTLE_ENTER_REQ);
  // The request carries the battle's id, 932, and not the activity's, 32.
  EXPECT_EQ(Body<module_active_battle::PBMsgActiveBattleEnterReq>(sent[0]).active_battle_id(), 932);
}

// The tiers scroll inside the scrolling frame's body: their clipped list lies below the
// frame's top roller and title bar and above its bottom roller.
TEST_F(ActiveBattleTest, TheRewardTiersScrollBetweenTheFramesRollers) {
  AwardDescriptionPopup* popup = OpenRewardTiers();
  ASSERT_NE(popup, nullptr);
  engine::Transform* top = popup->transform()->Find("Center/ScrollFrame(Clone)/top/roller");
  engine::Transform* bottom = popup->transform()->Find("Center/ScrollFrame(Clone)/bottom/roller");
  engine::GameObject* list = At(popup, "List");
  ASSERT_TRUE(top && bottom && list);
  const auto* clip = list->GetComponent<uikit::UIPanel>();
  ASSERT_NE(clip, nullptr);
  const float listY = list->transform()->localPosition().y;
  // The clip region's w is its height, measured around the list's own place: a list at 0 with a
  // height of 600 would reach from 300 to -300.
  const float clipTop = listY + clip->baseClipRegion().w / 2, clipBottom = listY - clip->baseClipRegion().w / 2;
  // Half the top roller's height serves for both rollers, turning their middles into the edges the
  // list must keep clear of.
  const float rollerHalf = static_cast<float>(top->GetComponent<uikit::UIWidget>()->height()) / 2;
  EXPECT_LE(clipTop, top->parent()->localPosition().y - rollerHalf);
  EXPECT_GE(clipBottom, bottom->parent()->localPosition().y + rollerHalf);
}

TEST_F(ActiveBattleTest, TheRewardTiersShowRoundsAndUpToTwoRewards) {
  AwardDescriptionPopup* popup = OpenRewardTiers();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->tierCount(), 2);
  // Tiers are named from 1, not 0. The result is null when that tier was not made, so it is
  // checked before use.
  auto tier = [&](int n) {
    engine::GameObject* go = At(popup, "List/Tiers/Tier" + std::to_string(n));
    return go ? go->GetComponent<ActiveCoolPlatformAwardItem>() : nullptr;
  };
  ASSERT_NE(tier(1), nullptr);
  ASSERT_NE(tier(2), nullptr);
  EXPECT_EQ(tier(1)->_round->text(), "Rounds 1-10");
  // The first tier's first reward is none: only the second shows.
  EXPECT_FALSE(tier(1)->_award1IconRoot->gameObject()->activeSelf());
  EXPECT_FALSE(tier(1)->_award1NameCount->gameObject()->activeSelf());
  EXPECT_TRUE(tier(1)->_award2IconRoot->gameObject()->activeSelf());
  // The second tier's second reward is a hero: a hero card and a hero tip.
  auto* tip = tier(2)->_award2IconRoot->GetComponent<ActiveQltAwardTip>();
  ASSERT_NE(tip, nullptr);
  // Reward 10001 has type 4, and both the tip and the card drawn under the icon's root follow from
  // that type.
  EXPECT_EQ(tip->getItemId(), 10001);
  EXPECT_EQ(tip->tipType(), TipType::Hero);
  EXPECT_EQ(tier(2)->_award2IconRoot->childCount(), 1);
  // The tiers are copies of this item, which itself must stay out of sight.
  EXPECT_FALSE(popup->_awardItem->activeSelf());
  EXPECT_TRUE(popup->onBackKey());
  Frames(3);
  EXPECT_FALSE(IsOpen(AwardDescriptionPopup::kPath));
}

TEST_F(ActiveBattleTest, TheHallListsEachBattleAndTheCatAndOpensThePopupOnAnOpenOne) {
  Activities({Opened(3, 2), "active_id: 31 open: 1 red_point: 1", Opened(29),
              "active_id: 24 open: 1 red_point: 1 param: 2 param: 5"});
  auto* hall = ShowHall();
  ASSERT_NE(hall, nullptr);
  std::vector<std::string> names;
  // The template remains under the column as an inactive child, so only active children count as
  // banners.
  for (int i = 0; i < hall->_itemRoot->childCount(); ++i)
    if (engine::GameObject* go = hall->_itemRoot->GetChild(i)->gameObject(); go->activeSelf()) names.push_back(go->name());
  // The order follows ActiveSort: 29 has 0, 31 has 1, 3 has 2 and 24 has 5. The cat is listed here
  // although it never gets an icon on the strip, and the locked 31 is listed as well.
  EXPECT_EQ(names, (std::vector<std::string>{"Banner_29", "Banner_31", "Banner_3", "Banner_24"}));
  auto banner = [&](int id) {
    engine::GameObject* go = At(hall, "List/Banners/Banner_" + std::to_string(id));
    return go ? go->GetComponent<ActiveBattleItem>() : nullptr;
  };
  ASSERT_NE(banner(3), nullptr);
  EXPECT_EQ(banner(3)->_count->text(), "2/3");
  // The trip has a longer line: 2 of 5 battles from its params, then 1 attempt left of the table's
  // 3.
  EXPECT_EQ(banner(24)->_count->text(), "2 of 5, 1/3");
  EXPECT_EQ(banner(3)->_tipLabel->text(), "Gets Silver");
  // Above the role's level: the lock line, and a tap tells the level.
  ASSERT_NE(banner(31), nullptr);
  EXPECT_FALSE(banner(31)->IsOpen());
  EXPECT_TRUE(banner(31)->_LockLabel->gameObject()->activeSelf());
  EXPECT_EQ(banner(31)->_LockLabel->text(), "Level 50");
  banner(31)->OnClick();
  EXPECT_EQ(LastToast(), "Platform at 50");
  // A refresh that opens it shows its attempts instead, without a new banner.
  player().level = 60;
  MsgManager::Instance().SendMsg(MsgID::ACTIVE_DATA_REFRESH);
  Frames(1);
  EXPECT_TRUE(banner(31)->IsOpen());
  EXPECT_EQ(banner(31)->_count->text(), "1/3");
  banner(3)->OnClick();
  Frames(3);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Popup()->curAwardId(), 3);
  // The tap on an open banner also tells the guide to move on. Others may send the same message,
  // hence at least one.
  EXPECT_GE(BusSeen(MsgID::GUIDE_NEXT), 1);
}

// The banners are copied as the hall is made, under a hidden holder, and only the start shows
// them filled: nothing of them shows before, one announced in between still gets its banner, and
// nothing of the copying stays after.
TEST_F(ActiveBattleTest, TheBannersAreCopiedHiddenWithTheHallAndShownFilledWhenItStarts) {
  struct Case {
    const char* name;
    std::vector<std::string> before;  // announced as the hall is made
    std::vector<std::string> after;   // announced before it starts
    std::vector<std::string> banners;
  };
  // The second list is laid over the first and does not replace it: in the last case it merely
  // closes 3, and 29 and 24 keep their banners from before.
  const std::vector<Case> cases = {
      {"the same battles", {Opened(3, 2), Opened(24)}, {Opened(3, 2), Opened(24)}, {"Banner_3", "Banner_24"}},
      {"one more before the start", {Opened(3, 2)}, {Opened(3, 2), Opened(29), Opened(24)},
       {"Banner_29", "Banner_3", "Banner_24"}},
      {"one fewer before the start", {Opened(3, 2), Opened(29), Opened(24)}, {"active_id: 3 open: -1"},
       {"Banner_29", "Banner_24"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Activities stay announced from one case to the next, so the three ids used here are closed
    // first with open: -1.
    Activities({"active_id: 3 open: -1", "active_id: 24 open: -1", "active_id: 29 open: -1"});
    Activities(c.before);
    SceneManager::ResetForTests();
    for (const auto& root : engine::GameObject::SceneRoots()) engine::Object::DontDestroyOnLoad(root.get());
    // Made here, started by the next frame, as a screen made in a frame's update is.
    auto* prefab = engine::Resources::Load<engine::GameObject>(ActiveBattlePanel::kPath);
    ASSERT_NE(prefab, nullptr);
    // Made directly rather than through the panel manager, which leaves the hall made but not yet
    // started, the state the next checks are about.
    engine::GameObject* made = engine::Instantiate(prefab, uiRoot->transform());
    ASSERT_NE(made, nullptr);
    ActiveBattlePanel* hall = made->GetComponent<ActiveBattlePanel>();
    ASSERT_NE(hall, nullptr);
    // Asks whether a banner is active in the hierarchy, since one under a hidden parent can be
    // active itself and still not show.
    const auto shown = [&] {
      std::vector<std::string> names;
      for (int i = 0; i < hall->_itemRoot->childCount(); ++i)
        if (engine::GameObject* go = hall->_itemRoot->GetChild(i)->gameObject(); go->activeInHierarchy())
          names.push_back(go->name());
      return names;
    };
    // Made, not started: the template alone under the column, the copies hidden beside it.
    ASSERT_EQ(hall->_itemRoot->childCount(), 1);
    engine::Transform* ahead = hall->transform()->Find("BannersAhead");
    ASSERT_NE(ahead, nullptr);
    EXPECT_FALSE(ahead->gameObject()->activeSelf());
    // One copy for each activity announced so far, so 2, 1 and 3 in the three cases.
    EXPECT_EQ(ahead->childCount(), static_cast<int>(c.before.size()));
    // Falls between the making and the start: the start has to match the copies with this newer
    // list, adding a banner or leaving one out.
    Activities(c.after);
    Frames(2);
    EXPECT_EQ(shown(), c.banners);
    for (const std::string& name : c.banners) {
      engine::Transform* t = hall->transform()->Find("List/Banners/" + name);
      ASSERT_NE(t, nullptr);
      engine::GameObject* go = t->gameObject();
      auto* item = go->GetComponent<ActiveBattleItem>();
      ASSERT_NE(item, nullptr);
      EXPECT_FALSE(item->_count->text().empty()) << name << " is filled";
    }
    EXPECT_EQ(hall->transform()->Find("BannersAhead"), nullptr) << "the holder goes once the banners are out";
    // Destroying takes effect as frames pass, so the hall is gone before the next case makes its
    // own.
    engine::Object::Destroy(hall->gameObject());
    Frames(2);
  }
}

TEST_F(ActiveBattleTest, TheHallPaintsTheJigsawsPortraitWhileItShowsAndLetsItGoWhenItCloses) {
  // The portrait is kept outside the hall, so one left from earlier would make the check below
  // pass without the hall painting anything.
  jigsaw_prefab::DropPreparedPortrait();
  Activities({"active_id: 24 open: 1 red_point: 1 param: 1 param: 5"});
  auto* hall = ShowHall();
  ASSERT_NE(hall, nullptr);
  // The painting runs as a background job; waiting for it here keeps the check from depending on
  // timing.
  engine::BackgroundJobs::Finish();
  EXPECT_TRUE(jigsaw_prefab::PortraitPrepared());
  engine::Object::Destroy(hall->gameObject());
  Frames(2);
  EXPECT_FALSE(jigsaw_prefab::PortraitPrepared());
}

TEST_F(ActiveBattleTest, TheTripIsHostedAsAPageThatLeavesTheWayBackToThePopup) {
  // The trip page hosts the trip's own map, so its prefabs must be registered before the popup
  // makes the page.
  trip_prefabs::Register();
  Activities({"active_id: 24 open: 1 red_point: 1 param: 1 param: 5"});
  // Empties the queue, so the request looked for below can only come from opening the popup.
  SentFrames();
  ShowPopup(24);
  ASSERT_NE(Popup(), nullptr);
  auto* page = PageOf<ActiveWhereGoPage>(24);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->_map);
  // The map must not take the back key or show its own close button, or it would close apart from
  // the popup that hosts it.
  EXPECT_FALSE(page->_map->handleBackKey);
  EXPECT_FALSE(page->_map->_buttonClose->activeSelf());
  // The map's band stays two above the page's own panel, which is one under the popup.
  auto* own = page->GetComponent<uikit::UIPanel>();
  auto* band = page->transform()->Find("Band")->GetComponent<uikit::UIPanel>();
  ASSERT_NE(own, nullptr);
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(own->depth(), Popup()->GetComponent<uikit::UIPanel>()->depth() - 1);
  // With the popup at depth 10 the page is at 9 and the band at 11: the popup's own parts cover
  // the page, while the band lies over them.
  EXPECT_EQ(band->depth(), own->depth() + 2);
  // The page asks for the trip as it starts.
  bool asked = false;
  // Opening the popup may send other messages too, so this searches for the request instead of
  // expecting it alone.
  for (const auto& f : SentFrames()) asked |= f.id == module_find_emperor::ID_ENTER_EMPEROR_REQ;
  EXPECT_TRUE(asked);
  // The back key is the popup's: it closes the popup and the page with it.
  EXPECT_TRUE(Popup()->onBackKey());
  Frames(3);
  EXPECT_FALSE(IsOpen(ActiveBattlePopup::kPath));
}

TEST_F(ActiveBattleTest, AnEmptyHallHidesItsTemplate) {
  // Nothing was announced, so the column holds no banner and whatever is under it has to be
  // inactive.
  auto* hall = ShowHall();
  ASSERT_NE(hall, nullptr);
  for (int i = 0; i < hall->_itemRoot->childCount(); ++i) EXPECT_FALSE(hall->_itemRoot->GetChild(i)->gameObject()->activeSelf());
  // The back key is handled even with no banner to show, so an empty hall can still be left.
  EXPECT_TRUE(hall->onBackKey());
}


TEST_F(ActiveBattleTest, TheFightScreenIsBuiltWhileTheListShowsAndOnlyOnce) {
  static int built = 0;
  // Set again on each run, because a static keeps its value when the test is repeated in one
  // process.
  built = 0;
  constexpr const char* kFight = "panels/FightUIPopup";
  // Counts how often the prefab is built, which tells an early build from a repeated one.
  engine::Resources::RegisterPrefab(kFight, [] {
    ++built;
    return engine::GameObject::Create("FightUIPopup");
  });
  Activities({Opened(3), Opened(4)});
  // A popup closed within its first frames builds nothing.
  ShowPopup(3);
  pm().ClosePopup(ActiveBattlePopup::kPath);
  // Longer than the build would need, so a count of 0 means that closing the popup called it off
  // and not that it is still to come.
  Frames(15);
  EXPECT_EQ(built, 0);
  EXPECT_FALSE(engine::Resources::IsPrefabLoaded(kFight));
  // Not in the frames that make the popup; some frames later, once.
  ShowPopup(3);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(built, 0);
  // Together with the three frames of ShowPopup this makes 13 since the request; the build falls
  // after the third and by the last.
  Frames(10);
  EXPECT_EQ(built, 1);
  EXPECT_TRUE(engine::Resources::IsPrefabLoaded(kFight));
  // Opened again, the popup finds it built.
  pm().ClosePopup(ActiveBattlePopup::kPath);
  Frames(2);
  ShowPopup(4);
  Frames(15);
  EXPECT_EQ(built, 1);
  // Takes the counting prefab out again, so later tests do not find this empty fight screen.
  engine::Resources::UnregisterPrefab(kFight);
}

}  // namespace
