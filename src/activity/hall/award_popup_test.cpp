/*
 * Drives an award hall through opening, tab choice, refresh and close, and checks what it shows,
 * keeps and unloads. The fixture supplies stand-alone config rows, page prefabs that count their
 * fills, and one real picture on disk. A test first sends activity rows, then shows the hall, and
 * steps frames wherever work is spread over time: slides, picture loads, templates built ahead.
 * The screenshot switch, the loaded prefabs and the background cache are static and outlive a
 * single hall, so tests close halls, unload prefabs or reset the switch where their result depends
 * on it.
 */
#include "activity/hall/award_popup.h"

#include <gtest/gtest.h>

#include "activity/activity_test_support.h"
#include "town/level_award_icon.h"
#include "core/media/screen_shot.h"
#include "engine/media_fixtures_test_support.h"
#include "engine/resources.h"
#include "prefab_kit/prefab_kit.h"
#include "uikit/tweens.h"

namespace {

// A page that counts how often the hall fills it.
class CountingPage : public AwardTemplateBase {
 public:
  CountingPage() = default;
  // Copying carries the counters along, so a page showing one fill also tells that the template it
  // was copied from had not been filled.
  CountingPage(const CountingPage&) = default;
  // The base version is not called, so the background loads checked further down have to be
  // started outside setData.
  void setData(const AwardClass& info) override {
    ++fills;
    lastId = info.awardId;
  }
  int fills = 0;
  int lastId = 0;
};

// Builds the smallest page the tests can read: a panel, the counter, and a background texture
// whose picture the cache tests compare.
engine::GameObject* BuildCountingPage() {
  engine::GameObject* root = prefab_kit::Child("CountingPage", nullptr);
  root->AddComponent<uikit::UIPanel>();
  auto* page = root->AddComponent<CountingPage>();
  page->_background1 = prefab_kit::Texture("Background", root, {}, 100, 100, 0);
  return root;
}

class AwardPopupTest : public acttest::Scene {
 protected:
  AwardPopupTest() {
    // Pages of type 6 and 9 are counting pages; type 15 has no prefab.
    engine::Resources::RegisterPrefab("panels/award/AwardTemplateList", BuildCountingPage);
    engine::Resources::RegisterPrefab("panels/award/AwardTemplateHalfSoulExchange", BuildCountingPage);
    // The rows are listed out of order on purpose of sorting: by AwardSort they run 13, 15, 7, 16,
    // 21, 22, 24. Only 15 and 16 name a background, and it is the same one, so a page of another
    // activity adds nothing to the picture cache.
    AddRows(ConfigFile::award_config,
            "row { AwardId: 7 AwardType: 6 AwardSort: 3 AwardName: \"Boxes\" AwardIcon: \"icon_box\" }\n"
            "row { AwardId: 13 AwardType: 6 AwardSort: 1 AwardName: \"Cat\" AwardIcon: \"icon_cat\" }\n"
            "row { AwardId: 15 AwardType: 9 AwardSort: 2 AwardName: \"Spend\" AwardIcon: \"icon_spend\" "
            "AwardBackground: \"bg_a.png\" }\n"
            "row { AwardId: 16 AwardType: 9 AwardSort: 4 AwardName: \"Recruit\" AwardIcon: \"icon_recruit\" "
            "AwardBackground: \"bg_a.png\" }\n"
            "row { AwardId: 21 AwardType: 15 AwardSort: 5 AwardName: \"Bank\" AwardIcon: \"icon_bank\" }\n"
            "row { AwardId: 22 AwardType: 6 AwardSort: 6 AwardName: \"Wheel\" AwardIcon: \"icon_wheel\" }\n"
            "row { AwardId: 24 AwardType: 6 AwardSort: 7 AwardName: \"Trip\" AwardIcon: \"icon_trip\" }\n");
    // The player is put at level 20 below, so the one entry that asks for 40 stays locked by level
    // while those that ask for 1 are met.
    AddRows(ConfigFile::module_unlock_config,
            "row { ModuleKey: \"ACTIVE_OPEN_BOX\" OpenLevel: 1 } row { ModuleKey: \"ACTIVE_BUY_MONEY_AWARD\" OpenLevel: 1 }"
            "row { ModuleKey: \"ACTIVE_TIME_LIMIT_CONSUME\" OpenLevel: 1 }"
            "row { ModuleKey: \"ACTIVE_RECRUIT_REWARD\" OpenLevel: 1 } row { ModuleKey: \"ACTIVE_SOUL_ADD_DIAMOND\" OpenLevel: 1 }"
            "row { ModuleKey: \"ACTIVE_LUCKY_WHEEL\" OpenLevel: 40 } row { ModuleKey: \"ACTIVE_FIND_EMPEROR\" OpenLevel: 1 }");
    OpenWith({});
    Texts("Active_Level_UnLock=Opens at level {0}: {1}\n");
    player().level = 20;
    // The switch is static: it is turned off here and again in the destructor, so a test that
    // turns slides on does not change how the next one steps between pages.
    ScreenShot::SetShotable(false);
    // A real image has to be on disk, because the background tests wait for a texture to arrive in
    // the cache and not just for an entry.
    EXPECT_TRUE(engine::WriteFileAtomically(folders.data() / "Raw" / "textures/backgrounds/bg_a.png",
                                            engine::media_fixtures::Png(16, 16)));
  }
  ~AwardPopupTest() override { ScreenShot::SetShotable(false); }

  // The clock is divided by 1000 to give whole seconds, the unit in which the tests write
  // start_time and end_time.
  static int32_t Now() { return static_cast<int32_t>(TimeUtil::getUTCTimeNow() / 1000); }
  static std::string Open1(int id) { return "active_id: " + std::to_string(id) + " open: 1"; }
  std::vector<int> TabOrder() {
    std::vector<int> ids;
    for (AwardIcon* t : Hall()->tabs()) ids.push_back(t->AwardId());
    return ids;
  }
  // Null means either that the hall holds no page for the id or that the page has no counter, so
  // tests check it before reading fills.
  static CountingPage* PageOf(AwardPopup* hall, int id) {
    engine::GameObject* go = hall->page(id);
    return go ? go->GetComponent<CountingPage>() : nullptr;
  }
};

TEST_F(AwardPopupTest, TabsFollowTheAwardOrderAndAFewStartAtTheLeft) {
  Activities({Open1(7), Open1(13), Open1(15)});
  ShowHall();
  AwardPopup* hall = Hall();
  ASSERT_NE(hall, nullptr);
  // Sorted by the row's order: 13 (1), 15 (2), 7 (3); the first open one is chosen.
  ASSERT_EQ(hall->pages().size(), 3u);
  EXPECT_EQ(hall->pages()[0].awardId, 13);
  EXPECT_EQ(hall->pages()[2].awardId, 7);
  EXPECT_EQ(hall->curAwardId(), 13);
  for (int id : {13, 15, 7}) {
    ASSERT_NE(hall->tab(id), nullptr);
    // Tabs stand 110 apart by their RealSort: one with RealSort 2 belongs at x = 220.
    EXPECT_FLOAT_EQ(hall->tab(id)->transform()->localPosition().x, 110.0f * static_cast<float>(hall->tab(id)->RealSort));
  }
  EXPECT_FLOAT_EQ(hall->_iconRoot->localPosition().x, AwardPopup::kFewTabsX);
  ASSERT_NE(PageOf(hall, 13), nullptr);
  EXPECT_EQ(PageOf(hall, 13)->fills, 1);
  EXPECT_EQ(hall->tab(13)->_select->activeSelf(), true);
  EXPECT_EQ(hall->tab(7)->_select->activeSelf(), false);
}

// Six tabs are one more than kMaxPlacedTabs, so the hall leaves the strip alone. The expected -220
// differs from kFewTabsX (-205), which lets the check tell the two cases apart.
TEST_F(AwardPopupTest, SixTabsKeepTheStripWhereThePrefabPutsIt) {
  Activities({Open1(7), Open1(13), Open1(15), Open1(16), Open1(21), Open1(24)});
  ShowHall();
  ASSERT_NE(Hall(), nullptr);
  EXPECT_EQ(Hall()->tabs().size(), 6u);
  EXPECT_FLOAT_EQ(Hall()->_iconRoot->localPosition().x, -220.0f);  // the prefab's place
}

TEST_F(AwardPopupTest, TheFirstPageIsTheAskedOneWhenItIsOpen) {
  struct Row {
    int asked;
    int shown;
  };
  const int32_t now = Now();
  // Four requests: an open activity is shown as asked; an unknown id (99), one that starts in ten
  // minutes (15) and -1 all fall back to 13, the first open tab by sort.
  for (const Row& r : {Row{7, 7}, Row{99, 13}, Row{15, 13}, Row{-1, 13}}) {
    pm().ClosePopup(AwardPopup::kPath);
    // The hall of the previous round is given two frames to go, so that Hall() below finds the new
    // one.
    Frames(2);
    Activities({Open1(7), Open1(13),
                "active_id: 15 open: 0 start_time: " + std::to_string(now + 600) + " end_time: " +
                    std::to_string(now + 6000)});
    ShowHall(r.asked);
    ASSERT_NE(Hall(), nullptr);
    EXPECT_EQ(Hall()->curAwardId(), r.shown) << r.asked;
  }
}

TEST_F(AwardPopupTest, LockedTabsShowTheLockAndALevelLockOnlyToasts) {
  const int32_t now = Now();
  // Each row reaches its state by another route: 13 is open, 22 asks for level 40 of a level 20
  // player, 15 starts 600 seconds from now, and 16 ended 600 seconds ago. The last is sent with
  // open: 1, so a passed end time outweighs the flag. The wide margins keep a slow run from
  // crossing a boundary.
  Activities({Open1(13), Open1(22),
              "active_id: 15 open: 0 start_time: " + std::to_string(now + 600) + " end_time: " + std::to_string(now + 6000),
              "active_id: 16 open: 1 start_time: " + std::to_string(now - 6000) + " end_time: " + std::to_string(now - 600)});
  ShowHall();
  AwardPopup* hall = Hall();
  ASSERT_NE(hall, nullptr);
  struct Row {
    int id;
    UnLockStatus status;
    const char* sprite;
  };
  for (const Row& r : {Row{13, UnLockStatus::OPEN, "icon_cat"}, Row{22, UnLockStatus::LEVEL, "icon_suo"},
                       Row{15, UnLockStatus::NotUntilTime, "icon_suo"}, Row{16, UnLockStatus::OverTime, "icon_suo"}}) {
    ASSERT_NE(hall->tab(r.id), nullptr) << r.id;
    EXPECT_EQ(hall->tab(r.id)->unLockStatus(), r.status) << r.id;
    EXPECT_EQ(hall->tab(r.id)->_awardImg->spriteName(), r.sprite) << r.id;
  }
  // A level lock toasts its level and name and shows nothing.
  EXPECT_FALSE(hall->onAwardClick(hall->tab(22), true));
  Frame();
  EXPECT_EQ(LastToast(), "Opens at level 40: Wheel");
  EXPECT_EQ(hall->curAwardId(), 13);
  EXPECT_EQ(hall->page(22), nullptr);
  // A page not yet started, or over, is shown.
  EXPECT_TRUE(hall->onAwardClick(hall->tab(15), true));
  EXPECT_EQ(hall->curAwardId(), 15);
  EXPECT_NE(hall->page(15), nullptr);
  // The chosen tab again does nothing.
  EXPECT_FALSE(hall->onAwardClick(hall->tab(15), true));
}

TEST_F(AwardPopupTest, WithBlurredScreenshotsTheNewPageSlidesIn) {
  Activities({Open1(7), Open1(13), Open1(15)});
  struct Row {
    bool shotable;
    bool slides;
  };
  for (const Row& r : {Row{false, false}, Row{true, true}}) {
    pm().ClosePopup(AwardPopup::kPath);
    Frames(2);
    ScreenShot::SetShotable(r.shotable);
    ShowHall();
    AwardPopup* hall = Hall();
    ASSERT_NE(hall, nullptr);
    engine::GameObject* first = hall->page(13);
    ASSERT_NE(first, nullptr);
    // 15 lies to the right of 13.
    ASSERT_TRUE(hall->onAwardClick(hall->tab(15), true));
    engine::GameObject* second = hall->page(15);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(hall->sliding(), r.slides);
    if (r.slides) {
      // The new page starts one width of 640 to the right and moves to 0, while the old one leaves
      // to -640. The side follows the tab order; a step to the left is made later in this round.
      EXPECT_FLOAT_EQ(second->transform()->localPosition().x, 640.0f);
      // Steps and taps wait for the slide.
      hall->selectItem(true);
      EXPECT_EQ(hall->curAwardId(), 15);
      // Four frames have to outlast mPageChangeDuration; a longer slide would need more frames
      // here and after the other steps.
      Frames(4);
      EXPECT_FALSE(hall->sliding());
      EXPECT_FLOAT_EQ(first->transform()->localPosition().x, -640.0f);
    }
    EXPECT_FLOAT_EQ(second->transform()->localPosition().x, 0.0f);
    // A page left behind stays made and is hidden by a zero scale, which is why going back can
    // reuse the same object.
    EXPECT_EQ(first->transform()->localScale(), engine::Vector3::zero());
    EXPECT_EQ(second->transform()->localScale(), engine::Vector3::one());
    // Back to the first page: its object is reused and not filled again.
    hall->selectItem(false);
    Frames(4);
    EXPECT_EQ(hall->curAwardId(), 13);
    EXPECT_EQ(hall->page(13), first);
    EXPECT_EQ(PageOf(hall, 13)->fills, 1);
    // The left step on the first tab does nothing.
    hall->selectItem(false);
    EXPECT_EQ(hall->curAwardId(), 13);
  }
}

// Traces the limit of three kept pages. After 13, 15, 7 and 16 the oldest, 13, is dropped, leaving
// 15, 7, 16. Choosing 13 again drops 15 and leaves 7, 16, 13. Choosing 7 only moves it to the
// back: 16, 13, 7. Then 24 pushes out 16, and 7 and 13 stay.
TEST_F(AwardPopupTest, OnlyThePagesShownLastStayMadeAndOneLeftLongAgoIsMadeAgain) {
  // In order 13, 15, 7, 16, 24 (the row's sort); 21 has no prefab and stays out of the walk.
  Activities({Open1(7), Open1(13), Open1(15), Open1(16), Open1(24)});
  for (bool shotable : {false, true}) {
    SCOPED_TRACE(shotable);
    pm().ClosePopup(AwardPopup::kPath);
    Frames(2);
    ScreenShot::SetShotable(shotable);
    ShowHall();
    AwardPopup* hall = Hall();
    ASSERT_NE(hall, nullptr);
    // A Ref turns false once its object is destroyed, so it can be tested after the page is gone,
    // where a plain pointer would dangle.
    engine::Ref<engine::GameObject> first(hall->page(13));
    ASSERT_TRUE(first);
    for (int id : {15, 7, 16}) {
      ASSERT_TRUE(hall->onAwardClick(hall->tab(id), true));
      Frames(4);  // a slide ends
    }
    EXPECT_FALSE(first) << "the page shown longest ago goes";
    EXPECT_EQ(hall->page(13), nullptr);
    for (int id : {15, 7, 16}) EXPECT_NE(hall->page(id), nullptr) << id;
    // Chosen again, it is made and filled anew; the one shown longest ago then goes.
    ASSERT_TRUE(hall->onAwardClick(hall->tab(13), true));
    Frames(4);
    ASSERT_NE(PageOf(hall, 13), nullptr);
    // One fill, not two: this is a new object with its own count, unlike a kept page that is
    // merely shown again.
    EXPECT_EQ(PageOf(hall, 13)->fills, 1);
    EXPECT_EQ(hall->page(15), nullptr);
    EXPECT_EQ(hall->curAwardId(), 13);
    EXPECT_EQ(hall->page(13)->transform()->localScale(), engine::Vector3::one());
    // A page shown again is the latest: it stays while others are shown.
    ASSERT_TRUE(hall->onAwardClick(hall->tab(7), true));
    Frames(4);
    ASSERT_TRUE(hall->onAwardClick(hall->tab(24), true));
    Frames(4);
    EXPECT_NE(hall->page(7), nullptr);
    EXPECT_NE(hall->page(13), nullptr);
    EXPECT_EQ(hall->page(16), nullptr);
  }
}

// Covers both outcomes of a refresh: the shown activity leaves, and the shown activity stays while
// another one changes.
TEST_F(AwardPopupTest, ARefreshThatRemovesTheShownPageShowsTheFirstOneLeft) {
  Activities({Open1(7), Open1(13), Open1(15)});
  ShowHall();
  AwardPopup* hall = Hall();
  ASSERT_NE(hall, nullptr);
  ASSERT_TRUE(hall->onAwardClick(hall->tab(15), true));
  // The page and the tab are held through Refs because the refresh destroys both and the checks
  // afterwards ask whether they are gone.
  engine::Ref<engine::GameObject> removedPage(hall->page(15));
  engine::Ref<AwardIcon> removedTab(hall->tab(15));
  engine::GameObject* kept = hall->page(13);
  // An update names only the activities that change: open: -1 takes 15 out, while 13 and 7 keep
  // their tabs without being sent again.
  Activities({"active_id: 15 open: -1"});
  Frame();
  EXPECT_EQ(hall->curAwardId(), 13);
  EXPECT_FALSE(removedPage);
  EXPECT_FALSE(removedTab);
  EXPECT_EQ(hall->tab(15), nullptr);
  EXPECT_EQ(hall->page(13), kept);
  EXPECT_EQ(PageOf(hall, 13)->fills, 1);
  // A refresh that keeps the page shows the same object without filling it again.
  Activities({"active_id: 7 open: 1 red_point: 3"});
  Frame();
  EXPECT_EQ(hall->page(13), kept);
  EXPECT_EQ(PageOf(hall, 13)->fills, 1);
  EXPECT_TRUE(hall->tab(7)->_redDot->activeSelf());
}

// Follows the holder count of one picture: 15 and 16 bring it to 2, destroying the page of 15
// takes it to 1, and closing the hall removes the entry and unloads the texture.
TEST_F(AwardPopupTest, PagesSharingABackgroundLoadItOnce) {
  Activities({Open1(13), Open1(15), Open1(16)});
  ShowHall();
  AwardPopup* hall = Hall();
  ASSERT_NE(hall, nullptr);
  const std::string path = "textures/backgrounds/bg_a.png";
  // Both pages ask before the picture has arrived: one entry, one load, two holders.
  ASSERT_TRUE(hall->onAwardClick(hall->tab(15), true));
  ASSERT_TRUE(hall->onAwardClick(hall->tab(16), true));
  const auto& cache = AwardTemplateBase::texCache();
  ASSERT_EQ(cache.count(path), 1u);
  EXPECT_EQ(cache.at(path).mRefCount, 2);
  Frames(2);
  ASSERT_EQ(cache.count(path), 1u);
  // This Ref does not count as a holder: mRefCount is 1 after one page goes, and the texture is
  // still unloaded at the end with tex in scope.
  engine::Ref<engine::Texture2D> tex = cache.at(path).mTex;
  ASSERT_TRUE(tex);
  EXPECT_EQ(PageOf(hall, 15)->_background1->mainTexture(), tex.get());
  EXPECT_EQ(PageOf(hall, 16)->_background1->mainTexture(), tex.get());
  // The first page to go keeps the picture, the last one unloads it.
  engine::Object::DestroyImmediate(hall->page(15));
  ASSERT_EQ(cache.count(path), 1u);
  EXPECT_EQ(cache.at(path).mRefCount, 1);
  EXPECT_TRUE(tex);
  pm().ClosePopup(AwardPopup::kPath);
  Frames(3);
  EXPECT_EQ(cache.count(path), 0u);
  EXPECT_FALSE(tex);
}

// The hall closes while the picture is still being loaded. The entry exists from the request on,
// so the late arrival has to be cleaned up as well, or the cache would keep a texture that no page
// holds.
TEST_F(AwardPopupTest, APageGoneBeforeItsBackgroundArrivesUnloadsIt) {
  Activities({Open1(13), Open1(15)});
  ShowHall();
  AwardPopup* hall = Hall();
  ASSERT_NE(hall, nullptr);
  ASSERT_TRUE(hall->onAwardClick(hall->tab(15), true));
  const std::string path = "textures/backgrounds/bg_a.png";
  ASSERT_EQ(AwardTemplateBase::texCache().count(path), 1u);
  pm().ClosePopup(AwardPopup::kPath);
  Frames(4);
  EXPECT_EQ(AwardTemplateBase::texCache().count(path), 0u);
  // A new hall loads it afresh.
  ShowHall(15);
  ASSERT_NE(Hall(), nullptr);
  ASSERT_NE(Hall()->page(15), nullptr);
  Frames(2);
  ASSERT_EQ(AwardTemplateBase::texCache().count(path), 1u);
  EXPECT_TRUE(AwardTemplateBase::texCache().at(path).mTex);
}

// The choice still counts: the click returns true and the current id moves to 21, so code that
// asks for the current page has to expect null.
TEST_F(AwardPopupTest, APageTypeWithoutAPrefabShowsNoPage) {
  Activities({Open1(13), Open1(21)});
  ShowHall();
  AwardPopup* hall = Hall();
  ASSERT_NE(hall, nullptr);
  EXPECT_TRUE(hall->onAwardClick(hall->tab(21), true));
  EXPECT_EQ(hall->curAwardId(), 21);
  EXPECT_EQ(hall->page(21), nullptr);
}

TEST_F(AwardPopupTest, TheNeighboursTemplatesAreBuiltAheadAndDroppedWithTheHall) {
  const std::string list = "panels/award/AwardTemplateList";
  const std::string spend = "panels/award/AwardTemplateHalfSoulExchange";
  // 13 (a list), 15 (a spending page), 7 (a list) in order.
  Activities({Open1(7), Open1(13), Open1(15)});
  ShowHall();
  AwardPopup* hall = Hall();
  ASSERT_NE(hall, nullptr);
  ASSERT_EQ(hall->curAwardId(), 13);
  // Not in the frames of the step: some frames later, the right neighbour's.
  EXPECT_TRUE(hall->templatesAhead().empty());
  // Building ahead waits some frames after a page is shown; 25 are enough to cover that wait and
  // the build. 13 is the first tab, so it has only a right neighbour to prepare.
  Frames(25);
  EXPECT_EQ(hall->templatesAhead(), std::vector<std::string>{spend});
  EXPECT_TRUE(engine::Resources::IsPrefabLoaded(spend));
  // The step copies it, fills the page once and drops it.
  ASSERT_TRUE(hall->onAwardClick(hall->tab(15), true));
  ASSERT_NE(PageOf(hall, 15), nullptr);
  EXPECT_EQ(PageOf(hall, 15)->fills, 1);
  EXPECT_EQ(PageOf(hall, 15)->lastId, 15);
  EXPECT_TRUE(hall->templatesAhead().empty());
  EXPECT_FALSE(engine::Resources::IsPrefabLoaded(spend));
  // Of 15's neighbours only 7 has no page yet.
  Frames(25);
  EXPECT_EQ(hall->templatesAhead(), std::vector<std::string>{list});
  // The hall's close drops what no step used.
  pm().ClosePopup(AwardPopup::kPath);
  Frames(3);
  EXPECT_FALSE(engine::Resources::IsPrefabLoaded(list));
}

// The hall drops just the templates it loaded itself. This one was loaded beforehand, so it is
// left out of templatesAhead and survives both the making of page 15 and the close.
TEST_F(AwardPopupTest, ATemplateLoadedByAnotherIsNeitherBuiltAheadNorDropped) {
  const std::string spend = "panels/award/AwardTemplateHalfSoulExchange";
  ASSERT_NE(engine::Resources::Load<engine::GameObject>(spend), nullptr);
  Activities({Open1(7), Open1(13), Open1(15)});
  ShowHall();
  AwardPopup* hall = Hall();
  ASSERT_NE(hall, nullptr);
  Frames(25);
  EXPECT_TRUE(hall->templatesAhead().empty());
  ASSERT_TRUE(hall->onAwardClick(hall->tab(15), true));
  ASSERT_NE(PageOf(hall, 15), nullptr);
  pm().ClosePopup(AwardPopup::kPath);
  Frames(3);
  EXPECT_TRUE(engine::Resources::IsPrefabLoaded(spend));
  // The test loaded the prefab and so releases it; left loaded, it would keep a later test in the
  // same process from seeing it built ahead.
  engine::Resources::UnloadPrefab(spend);
}

// Needs no hall: the icon reads the activities directly when RefreshAwardCount is called. At first
// 7 is open without a red point and 15 has two but is not open, so the dot is off; one red point
// on 7 turns it on.
TEST_F(AwardPopupTest, TheTownsHallIconShowsADotForAnOpenActivityWithARedPoint) {
  engine::GameObject* go = engine::GameObject::Create("LevelAward");
  auto* icon = go->AddComponent<LevelAwardIcon>();
  icon->_awardCount = engine::GameObject::Create("Dot", go->transform());
  const int32_t now = Now();
  // A red point on an activity not yet open counts nothing.
  Activities({Open1(7), "active_id: 15 open: 0 red_point: 2 start_time: " + std::to_string(now + 600) +
                            " end_time: " + std::to_string(now + 6000)});
  icon->RefreshAwardCount();
  EXPECT_FALSE(icon->_awardCount->activeSelf());
  Activities({"active_id: 7 open: 1 red_point: 1"});
  icon->RefreshAwardCount();
  EXPECT_TRUE(icon->_awardCount->activeSelf());
  engine::Object::DestroyImmediate(go);
}

}  // namespace
