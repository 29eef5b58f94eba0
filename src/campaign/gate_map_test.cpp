/*
 * Exercises the dotted path between gates on its own, then the whole map screen on a test scene.
 * The path tests step time by hand and count the dots made. The screen tests store stage and
 * battle data in the player first, open the popup with a copy of that data, let some frames pass,
 * and then read the page, its gates and the star bar. Swipes are driven by calling the press and
 * drag handlers in order, while button tests go through the touch driver. Messages are checked
 * with recorders set up before the action.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/module_battle.pb.h"
#include "campaign/campaign_prefabs.h"
#include "campaign/campaign_test_support.h"
#include "campaign/gate_items.h"
#include "campaign/gate_map_page.h"
#include "campaign/gate_map_popup.h"
#include "campaign/he_deng_panel.h"
#include "campaign/star_award_item.h"
#include "core/msg_id.h"
#include "engine/screen.h"
#include "engine/transform.h"
#include "hud/hud_prefabs.h"
#include "hud/money_bar.h"
#include "hud/hud_test_support.h"
#include "uikit/ui_camera.h"
#include "uikit/ui_label.h"
#include "uikit/ui_test_driver.h"
#include "ui/motion/experience_bar.h"

namespace {

using module_battle::PBBattleInfo;
using module_battle::PBStageBattleInfo;
using module_battle::PBStageInfo;

// ---- The dotted path

class BigMapLineTest : public ::testing::Test {
 protected:
  BigMapLineTest() {
    // The dot is an inactive template beside the line, not below it, so the child count of Line
    // covers just the dots that were made from it.
    root = engine::GameObject::Create("Page");
    dot = engine::GameObject::Create("Dot", root->transform())->AddComponent<BigMapLineItem>();
    dot->gameObject()->SetActive(false);
    line = engine::GameObject::Create("Line", root->transform())->AddComponent<BigMapLine>();
    line->LineItemPrefab = dot;
  }
  // Destroying the root takes the template, the line and a second line made by a test with it.
  // This body runs before the members are destroyed, so the player still exists at that point.
  ~BigMapLineTest() override { engine::Object::DestroyImmediate(root); }
  void Frame(float dt = 0.05f) { player.StepFrame(dt); }

  engine::Player player;
  engine::GameObject* root = nullptr;
  BigMapLineItem* dot = nullptr;
  BigMapLine* line = nullptr;
  engine::LogCapture log;
};

TEST_F(BigMapLineTest, EqualSpacingOnAStraightPathLeavesTheEndOut) {
  // A straight path 250 long: dots at the start, about 100 and about 200.
  line->SetLine(100.0f, 1.0f, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {250, 0, 0});
  // The path is worked out within Show, so it can be read before a frame has passed. After the dot
  // near 200 only 50 units remain, less than the spacing of 100, so the end gets no dot.
  EXPECT_TRUE(line->Show(0, 0));
  ASSERT_EQ(line->path().size(), 3u);
  EXPECT_NEAR(line->path()[0].x, 0, 0.01);
  EXPECT_NEAR(line->path()[1].x, 100, 1.0);
  // A step may miss its spacing by the tolerance of 1, and the misses add up: 1 for the second
  // dot, 2 for the third.
  EXPECT_NEAR(line->path()[2].x, 200, 2.0);
  Frame();
  ASSERT_NE(line->objects(), nullptr);
  EXPECT_EQ(line->objects()->size(), 3u);  // all in one frame
  EXPECT_FALSE(line->isTweening());
  EXPECT_EQ(root->transform()->Find("Line")->childCount(), 3);
  EXPECT_EQ(line->GetComponentsInChildren<uikit::TweenScale>(true).size(), 0u);  // no pop without an interval
  EXPECT_TRUE(line->Show(0, 0));  // a second Show does nothing
  Frame();
  EXPECT_EQ(line->objects()->size(), 3u);
}

TEST_F(BigMapLineTest, DotsFollowTheIntervalAndPop) {
  line->SetLine(100.0f, 1.0f, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {250, 0, 0});
  int drawn = 0;
  line->onLineDrawn = [&drawn](BigMapLine*) { ++drawn; };
  // The first dot is due after 0.30 and the next ones 0.15 apart, at 0.45 and 0.60. The frames
  // below bring the clock to 0.20, 0.31, 0.46, 0.61 and 0.76, just past each due time, so float
  // rounding cannot decide the counts.
  line->Show(0.3f, 0.15f);
  Frame(0.2f);
  EXPECT_EQ(line->objects()->size(), 0u);
  Frame(0.11f);
  EXPECT_EQ(line->objects()->size(), 1u);
  Frame(0.15f);
  EXPECT_EQ(line->objects()->size(), 2u);
  // With an interval the dots get a scale tween, unlike the path drawn in one frame in the test
  // before.
  EXPECT_FALSE(line->GetComponentsInChildren<uikit::TweenScale>(true).empty());
  Frame(0.15f);
  // By 0.76 there is no dot left to place. The extra frame shows that the count stays at three and
  // that the callback has run once, not once per frame or per dot.
  Frame(0.15f);
  EXPECT_EQ(line->objects()->size(), 3u);
  EXPECT_EQ(drawn, 1);
}

TEST_F(BigMapLineTest, SpacingsThatCannotEndAreBoundedAndLogged) {
  // Not above its tolerance: the search could never end; the path keeps its two ends.
  line->SetLine(1.0f, 1.0f, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {50, 0, 0});
  EXPECT_FALSE(line->Show(0, 0));
  EXPECT_EQ(line->path().size(), 2u);
  // Longer than the whole path: no second dot within the halvings; the start stays.
  BigMapLine* longer = engine::GameObject::Create("Longer", root->transform())->AddComponent<BigMapLine>();
  longer->LineItemPrefab = dot;
  longer->SetLine(100.0f, 1.0f, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {50, 0, 0});
  EXPECT_FALSE(longer->Show(0, 0));
  EXPECT_EQ(longer->path().size(), 1u);
  // Both lines above must log one error each. Matching the type and the text keeps unrelated log
  // entries out of the count.
  int errors = 0;
  for (const auto& e : log.entries())
    if (e.type == engine::LogType::Error && e.message.find("big map line") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 2);
  Frame();
  // A false result from Show does not mean an empty line: the start point is still in the path and
  // still gets its dot.
  EXPECT_EQ(longer->objects()->size(), 1u);
}

// ---- The gate map screen, its page and star bar

PBBattleInfo Battle(int id, int status, int star = 0, int left = 0, int basic = 0, int openLevel = 0) {
  // In these tests a status of 0 is a closed gate, 1 | 4 the open gate to fight next, and 1 | 8 a
  // beaten one. The defaults leave a gate without stars, attempts or a level of its own.
  PBBattleInfo b;
  b.set_id(id);
  b.set_status(status);
  b.set_star(star);
  b.set_left_num(left);
  b.set_basic_num(basic);
  b.set_open_level(openLevel);
  return b;
}

using campaign_test::Stage;

class GateMapTest : public hudtest::HudScene {
 protected:
  GateMapTest() {
    // The toasts and labels expected below are these texts, with {0} and {1} filled in:
    // Pvp_Lock_Level with 20 reads "Opens at level 20".
    Texts("NoneStage=This is the first stage\nPvp_Lock_Level=Opens at level {0}\nBattleLockTip=Closed\n"
          "Common_Num1OfNum2={0}/{1}\nStageStarAwardTalk=Stars\nStageBoxAwardTalk=Chest\n");
    // Stage 103 needs level 30, above the player's 10 set below, and no test stores it, so 102 has
    // no next stage. Stage 201 has another StageType, which the attempts test relies on.
    AddRows(ConfigFile::stage_info_config, R"(
row { StageId: 101 StageName: "Palace Gate" HeDengColor: 1 UnLockLevel: 1 }
row { StageId: 102 StageName: "Inner Court" HeDengColor: 1 UnLockLevel: 1 }
row { StageId: 103 StageName: "Lotus Pond" HeDengColor: 1 UnLockLevel: 30 LockTip: "Win the court first" }
row { StageId: 201 StageName: "Elite Gate" StageType: 2 HeDengColor: 1 UnLockLevel: 1 }
)");
    // Postion is where the gate stands on its page. A BossId marks 10103 and 20101 as boss gates,
    // one in a normal stage and one in an elite stage, so the two can be compared.
    AddRows(ConfigFile::battle_info_config, R"(
row { StageId: 101 BattleId: 10101 BattleName: "First" Postion: "0,-200" }
row { StageId: 101 BattleId: 10102 BattleName: "Second" Postion: "100,-100" }
row { StageId: 101 BattleId: 10103 BattleName: "Boss" Postion: "0,100" BossId: 900 }
row { StageId: 102 BattleId: 10201 BattleName: "Court" Postion: "0,0" }
row { StageId: 201 BattleId: 20101 BattleName: "Elite boss" Postion: "0,0" BossId: 900 }
)");
    // One row per path, found by the pair of gates it joins; the page names its line after them,
    // as in BigmapLine10101To10102. The first gate of a stage has no row because nothing leads to
    // it.
    AddRows(ConfigFile::battle_bezier_config, R"(
row { CurGate: 10102 FromGate: 10101 Start { x: 0 y: -200 } End { x: 100 y: -100 } Distance: 40 }
row { CurGate: 10103 FromGate: 10102 Start { x: 100 y: -100 } End { x: 0 y: 100 } Distance: 40 }
)");
    Open({"ItemConfig", "ActiveBattleConfig", "SoulConfig", "StageConfig", "BattleConfig", "ChatFaceConfig",
          "EquipConfig", "HeroExpConfig", "MaterialConfig", "OtherConfig", "AwardConfig", "VIPRoleConfig",
          "HeroConfig", "EquipUpgradeCostConfig", "ProperityConfig", "EquipResonateConfig", "TokenConfig",
          "XinjiLevelConfig", "XinjiUnlockConfig", "GemConfig", "ActiveBattleListConfig", "ModuleUnlockConfig",
          "StageBoxConfig", "GovernmentClassConfig", "BattleBezierConfig"});
    HudPrefabs::Register();
    HudPrefabs::InstallHooks();
    campaign_prefabs::Register();
    // The tests only ask whether these two panels are open, so registering their paths is enough.
    uitest::RegisterPanel("panels/GateInfoPopup");
    uitest::RegisterPanel("panels/TaskActiveAwardPopup");
    // Level 10 passes the stages that unlock at 1 and stays below the gate level of 20 used for
    // the lock text.
    player().level = 10;
  }

  // Tests call this once per stage and then move between the stages, so they depend on setStages
  // adding to the stored stages and not replacing them.
  void StoreStage(const PBStageInfo& stage, const std::vector<PBBattleInfo>& battles) {
    player().playerFbData.setStages(std::vector<PBStageInfo>{stage});
    player().playerFbData.setBattles(battles, stage.id());
  }

  // The stage must have been stored first, since the bundle carries a copy of the stored data. The
  // lookup at the end goes by type, so close an open map before opening another one in the same
  // test, or the old one may be returned.
  GateMapPopup* OpenMap(int stageId) {
    auto info = player().playerFbData.getStageBattleInfo(stageId);
    EXPECT_TRUE(info.has_value());
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("data", std::make_shared<PBStageBattleInfo>(*info));
    pm().ShowPopup(GateMapPopup::kPath, bundle);
    Frames(5);
    return engine::FindObjectOfType<GateMapPopup>();
  }
  bool Shown(const char* path) {
    for (const auto& d : pm().panelDatas())
      if (d->path() == path) return true;
    return false;
  }
};

TEST_F(GateMapTest, OpeningPlacesGatesPathsAndTheArrow) {
  StoreStage(Stage(101, 1), {Battle(10101, 1 | 8, 3), Battle(10102, 1 | 4), Battle(10103, 0)});
  GateMapPopup* popup = OpenMap(101);
  ASSERT_NE(popup, nullptr);
  GateMapPage* page = popup->CurGateMapPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(popup->mTitleLabel->text(), "Palace Gate");
  ASSERT_EQ(page->mGateItems.size(), 3u);
  // The last open gate, not the last gate: 10103 exists on the page but is closed.
  EXPECT_EQ(page->lastGateId, 10102);
  GateItem* second = page->mGateItems[10102].get();
  EXPECT_EQ(second->transform()->localPosition().x, 100);
  EXPECT_EQ(second->gameObject()->name(), "AreaItem10102");
  // The path to the open gate is drawn at once; the closed boss gate gets none.
  EXPECT_EQ(page->mLines.count("BigmapLine10101To10102"), 1u);
  EXPECT_EQ(page->mLines.count("BigmapLine10102To10103"), 0u);
  ASSERT_NE(page->mLines["BigmapLine10101To10102"]->objects(), nullptr);
  // The two gates are about 141 units apart. With a distance of 40 there must be dots near 0, 40,
  // 80 and 120 at least, hence more than three.
  EXPECT_GT(page->mLines["BigmapLine10101To10102"]->objects()->size(), 3u);
  // The arrow stands over the gate to fight next.
  EXPECT_EQ(popup->_arrow->transform()->parent(), second->transform());
  EXPECT_EQ(player().focusBattleID, 10102);
  // Stars: the beaten gate shows three.
  GateItem* first = page->mGateItems[10101].get();
  // The star nodes count from 0, so bigStar2 is the third star. The second gate has no stars, so
  // even bigStar0 is off.
  EXPECT_TRUE(first->transform()->Find("Node/Star/bigStar2")->gameObject()->activeSelf());
  EXPECT_FALSE(second->transform()->Find("Node/Star/bigStar0")->gameObject()->activeSelf());
}

TEST_F(GateMapTest, GatesOpenTheStageInformationOrSayTheyAreClosed) {
  // The second gate opens at level 20 while the player is at 10. The first has an open level of 0,
  // which holds nobody back.
  StoreStage(Stage(101, 1), {Battle(10101, 1 | 4), Battle(10102, 0, 0, 0, 0, 20)});
  GateMapPopup* popup = OpenMap(101);
  ASSERT_NE(popup, nullptr);
  GateMapPage* page = popup->CurGateMapPage();
  ASSERT_NE(page, nullptr);
  GateItem* closed = page->mGateItems[10102].get();
  // Held back by level: the lock text shows with its level.
  EXPECT_TRUE(closed->_battleLockLabel->transform()->parent()->gameObject()->activeSelf());
  EXPECT_EQ(closed->_battleLockLabel->text(), "Opens at level 20");
  // A closed gate still answers: the call leads to a toast and must not open the panel. The open
  // gate below is tapped through the driver, which also proves that touches reach it.
  closed->OnEnterBattle(nullptr);
  EXPECT_EQ(LastToast(), "Closed");
  EXPECT_FALSE(Shown("panels/GateInfoPopup"));

  EXPECT_TRUE(uikit::UITestDriver::Tap(page->mGateItems[10101]->gameObject()));
  Frames(3);
  EXPECT_TRUE(Shown("panels/GateInfoPopup"));
}

TEST_F(GateMapTest, TheMapsButtonsAreOverItsDragArea) {
  // The drag area covers the whole screen under the gates; the bars' buttons
  // and the money bar's cells stand over it.
  StoreStage(Stage(101, 1), {Battle(10101, 1 | 4)});
  GateMapPopup* popup = OpenMap(101);
  ASSERT_NE(popup, nullptr);
  for (const char* path : {"Top/BtnBack", "Bottom/BtnTeam", "Bottom/BtnTask"}) {
    engine::Transform* part = popup->transform()->Find(path);
    ASSERT_NE(part, nullptr) << path;
    // The ray goes to the point where the button is drawn. If the drag area lay above it, the ray
    // would return that object and the message would name it.
    engine::GameObject* taker = uikit::UICamera::Raycast(uikit::UITestDriver::ScreenPointOf(part->gameObject()));
    EXPECT_EQ(taker, part->gameObject()) << path << " taken by " << (taker ? taker->name() : "nothing");
  }
  // The back button leaves the map by touch.
  EXPECT_TRUE(uikit::UITestDriver::Tap(popup->transform()->Find("Top/BtnBack")->gameObject()));
  Frames(5);
  EXPECT_FALSE(Shown(GateMapPopup::kPath));
}

// The stage's name is printed clear of the money bar: of each cell's icon, amount and "+".
TEST_F(GateMapTest, TheTitleLiesClearOfTheMoneyBarsCells) {
  StoreStage(Stage(101, 1), {Battle(10101, 1 | 4)});
  GateMapPopup* popup = OpenMap(101);
  ASSERT_NE(popup, nullptr);
  // Boxes in the popup's own units (640 wide, the middle at 0).
  engine::Transform* screen = popup->transform();
  // Treats the widget's position as its middle. Dividing the two world scales removes the popup's
  // own scale, so boxes from different depths of the tree can be compared in the same units.
  auto box = [screen](const uikit::UIWidget& w) {
    const engine::Vector3 at = screen->InverseTransformPoint(w.transform()->position());
    const float scale = w.transform()->lossyScale().x / screen->lossyScale().x;
    return engine::Rect(at.x - w.width() * scale / 2, at.y - w.height() * scale / 2, w.width() * scale,
                        w.height() * scale);
  };
  uikit::UILabel* title = popup->mTitleLabel.get();
  ASSERT_NE(title, nullptr);
  // What the label prints, not the box it may shrink into.
  engine::Rect printed = box(*title);
  // Text wider than its label is shrunk to the label's width, so the smaller of the two is what
  // appears on the screen.
  const float printedWidth = std::min(static_cast<float>(title->printedSize().x), static_cast<float>(title->width()));
  ASSERT_GT(printedWidth, 0);
  // Keeps the narrower box centred: for a label 200 wide with text 120 wide, the left edge moves
  // right by 40.
  printed.x += (printed.width - printedWidth) / 2;
  printed.width = printedWidth;
  engine::Transform* bar = popup->transform()->Find("Top");
  ASSERT_NE(bar, nullptr);
  int cells = 0;
  for (MoneyCell* cell : bar->gameObject()->GetComponentsInChildren<MoneyCell>()) {
    ++cells;
    for (uikit::UIWidget* part : cell->gameObject()->GetComponentsInChildren<uikit::UIWidget>(true)) {
      const engine::Rect r = box(*part);
      // Two boxes are apart when a gap exists on any one side. Edges that just touch count as
      // apart, because of the <= comparisons.
      const bool apart = printed.x + printed.width <= r.x || r.x + r.width <= printed.x ||
                         printed.y + printed.height <= r.y || r.y + r.height <= printed.y;
      EXPECT_TRUE(apart) << part->gameObject()->name() << " of " << cell->gameObject()->name();
    }
  }
  // Without this count the test would pass when no cell was found, since the loop would then check
  // nothing.
  EXPECT_EQ(cells, 3);
  EXPECT_LE(printed.x + printed.width, 320.0f) << "on the screen";
  EXPECT_GE(printed.x, -320.0f);
}

TEST_F(GateMapTest, ABossGateOfAnEliteStageShowsItsAttempts) {
  StoreStage(Stage(201, 1, 2), {Battle(20101, 1 | 4, 0, 2, 3)});
  // The boss gate here has the same 2 of 3 attempts as the elite one. The difference in what is
  // shown therefore comes from the kind of stage, not from the numbers.
  StoreStage(Stage(101, 1), {Battle(10101, 1 | 8), Battle(10102, 1), Battle(10103, 1 | 4, 0, 2, 3)});
  GateMapPopup* popup = OpenMap(201);
  ASSERT_NE(popup, nullptr);
  GateItem* elite = popup->CurGateMapPage()->mGateItems[20101].get();
  engine::Transform* count = elite->transform()->Find("Node/BigIconGo/Count");
  EXPECT_TRUE(count->gameObject()->activeSelf());
  EXPECT_EQ(count->Find("label")->GetComponent<uikit::UILabel>()->text(), "2/3");
  EXPECT_EQ(elite->getScale(), GateItem::kBossScale);

  // The first map must be gone before the second opens, because OpenMap finds the popup by its
  // type.
  pm().ClosePopup(popup->gameObject());
  Frames(5);
  popup = OpenMap(101);
  ASSERT_NE(popup, nullptr);
  GateItem* boss = popup->CurGateMapPage()->mGateItems[10103].get();
  EXPECT_FALSE(boss->transform()->Find("Node/BigIconGo/Count")->gameObject()->activeSelf());
}

TEST_F(GateMapTest, APageKeepsTheLastOpenGateInsideTheBand) {
  StoreStage(Stage(101, 1), {Battle(10101, 1 | 4), Battle(10102, 0), Battle(10103, 0)});
  GateMapPopup* popup = OpenMap(101);
  ASSERT_NE(popup, nullptr);
  GateMapPage* page = popup->CurGateMapPage();
  ASSERT_NE(page, nullptr);
  const int H = GateMapPopup::ScreenHight;
  // The lower edge of the band from the middle of the screen: 120 - 480 = -360.
  const int low = GateMapPopup::BottomDis - H / 2;
  // The gate at -200 lies inside the band (960 high, 120 off each edge): the page stays at 0.
  ASSERT_GT(-200 - 80, low);
  page->getCalcHeight(false, true);
  EXPECT_EQ(page->transform()->localPosition().y, 0);

  // Moved far down, the gate falls below the band: the page moves up by low - h.
  engine::Vector3 p = page->transform()->localPosition();
  p.y = -400;
  page->transform()->set_localPosition(p);
  page->getCalcHeight(false, false);
  // Gate, margin and page offset add up to -680. With low at -360 the result is 320, and the
  // page's own y ends at 320, not at -400 + 320.
  const int h = -200 - 80 - 400;
  EXPECT_EQ(page->offsetY, low - h);
  EXPECT_EQ(static_cast<int>(page->transform()->localPosition().y), low - h);
}

// A fitted height of 1136.5 rounds to the even 1136.
TEST_F(GateMapTest, TheBandsScreenHeightIsTheFittedHeightRoundedHalfToEven) {
  StoreStage(Stage(101, 1), {Battle(10101, 1 | 4)});
  // The screen is fitted to a width of 640, so these heights are halved. 2273 gives 1136.5 and
  // rules out rounding halves up, which would be 1137; 2275 gives 1137.5 and rules out cutting off
  // the fraction, which would be 1137 too.
  struct Row {
    int w, h, shown;
  } rows[] = {{1280, 2273, 1136}, {1280, 2275, 1138}, {640, 960, 960}};
  for (const Row& r : rows) {
    engine::Screen::SetResolution(r.w, r.h);
    Frames(1);
    GateMapPopup* popup = OpenMap(101);
    ASSERT_NE(popup, nullptr);
    popup->ResizeClip();
    EXPECT_EQ(GateMapPopup::ScreenHight, r.shown) << r.w << "x" << r.h;
    pm().ClosePopup(popup->gameObject());
    Frames(5);
  }
  // The resolution is static and outlives the test, and others count on a band 960 high, so it is
  // put back.
  engine::Screen::SetResolution(640, 960);
}

TEST_F(GateMapTest, SwipesSettleOnTheNeighbourPastAHundredUnits) {
  StoreStage(Stage(101, 1), {Battle(10101, 1 | 8), Battle(10102, 1 | 8), Battle(10103, 1 | 8)});
  StoreStage(Stage(102, 1), {Battle(10201, 1 | 4)});
  GateMapPopup* popup = OpenMap(102);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->stageId(), 102);
  // The neighbour lists hold stage ids and are empty at an end of the row. Passing false here just
  // asks for them; the pages themselves are made by the horizontal drag below.
  EXPECT_EQ(popup->getPreNearStage(false), std::vector<int>{101});
  EXPECT_TRUE(popup->getNextNearStage(false).empty());

  auto dragBy = [&](float x) {
    popup->onStageMapPress(nullptr, true);
    popup->onStageMapDrag(nullptr, {1, 0});  // horizontal: the neighbour pages are made
    // The root is moved by hand because the release looks at where it stands, not at the sum of
    // the drag deltas. The one unit dragged before only fixes the axis and makes the neighbours.
    engine::Vector3 p = popup->mStageDragRootTrans->localPosition();
    p.x = x;
    popup->mStageDragRootTrans->set_localPosition(p);
    popup->onStageMapPress(nullptr, false);
    Frames(5);
  };
  dragBy(100);  // exactly 100 stays
  EXPECT_EQ(popup->stageId(), 102);
  dragBy(101);
  EXPECT_EQ(popup->stageId(), 101);
  EXPECT_EQ(popup->mTitleLabel->text(), "Palace Gate");
  EXPECT_EQ(popup->pages().size(), 1u);  // the other page is cleared
  // The root comes to rest one page spacing to the right, which brings the page of stage 101 into
  // view. It does not return to 0 after a change of stage.
  EXPECT_NEAR(popup->mStageDragRootTrans->localPosition().x, 640, 0.01);

  // The first stage swiped to the right: nothing before it.
  popup->onSlide(nullptr, UIGesture::Directions::Right, {});
  EXPECT_EQ(LastToast(), "This is the first stage");
}

TEST_F(GateMapTest, AVerticalDragNeverChangesThePageAndFreesTheAxis) {
  StoreStage(Stage(101, 1), {Battle(10101, 1 | 8), Battle(10102, 1 | 8), Battle(10103, 1 | 8)});
  StoreStage(Stage(102, 1), {Battle(10201, 1 | 4)});
  GateMapPopup* popup = OpenMap(102);
  ASSERT_NE(popup, nullptr);
  popup->onStageMapPress(nullptr, true);
  popup->onStageMapDrag(nullptr, {0, 5});
  EXPECT_EQ(popup->dragObject->dragMovement().y, 1);
  EXPECT_TRUE(popup->dragObject->restrictWithinPanel);
  engine::Vector3 p = popup->mStageDragRootTrans->localPosition();
  // 300 is far past the swipe threshold of 100, and a horizontal drag released here would change
  // the stage. It stays because the first movement of this press was vertical.
  p.x = 300;
  popup->mStageDragRootTrans->set_localPosition(p);
  popup->onStageMapPress(nullptr, false);
  Frames(5);
  EXPECT_EQ(popup->stageId(), 102);
  // The next press decides its axis anew.
  popup->onStageMapPress(nullptr, true);
  popup->onStageMapDrag(nullptr, {5, 0});
  EXPECT_EQ(popup->dragObject->dragMovement().x, 1);
  popup->onStageMapPress(nullptr, false);
}

TEST_F(GateMapTest, StarChestsStandAtTheirShareOfTheBar) {
  // The last two numbers are the stars earned and the stage's maximum, later shown as 20/30.
  PBStageInfo stage = Stage(101, 1, 1, 20, 30);
  for (int stars : {10, 20, 30}) {
    module_battle::PBStarAward* a = stage.mutable_star_award_list()->add_award_list();
    a->set_star(stars);
    // Touching the field makes the empty reward list present in the message, so the preview has a
    // list to read.
    a->mutable_props_list();
  }
  // The chest for 10 counts as claimed. With 20 stars earned, the three chests cover the three
  // states: claimed, ready to claim and not yet reached.
  stage.mutable_star_award_list()->add_rece_star_award(10);
  std::vector<PBBattleInfo> battles;
  // These gates hold only 9 stars between them. The label still has to read 20/30, so the total
  // comes from the stage's own record and not from a sum over the gates.
  for (int i = 0; i < 3; ++i) battles.push_back(Battle(10101 + i, 1 | 8, 3));
  StoreStage(stage, battles);
  GateMapPopup* popup = OpenMap(101);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->mStarAwardItems.size(), 3u);
  const float barX = popup->mAwardBar->transform()->localPosition().x;
  // The bar's maximum value also serves as its width in units, so a chest's offset is this width
  // times its stars over 30.
  const float width = popup->mAwardBar->valueMax;
  EXPECT_NEAR(popup->mStarAwardItems[0]->transform()->localPosition().x, barX + width / 3, 0.01);
  EXPECT_NEAR(popup->mStarAwardItems[2]->transform()->localPosition().x, barX + width, 0.01);
  EXPECT_EQ(popup->mStarAwardItems[0]->status(), StageStarAwardItem::eStatus::Gotton);
  EXPECT_EQ(popup->mStarAwardItems[1]->status(), StageStarAwardItem::eStatus::Avaliable);
  EXPECT_EQ(popup->mStarAwardItems[2]->status(), StageStarAwardItem::eStatus::Unavaliable);
  EXPECT_EQ(popup->mStarAwardItems[0]->_box->spriteName(), "icon_baoxiang_copper_open");
  EXPECT_EQ(popup->mTotalLabel->text(), "20/30");
  // Claiming the available one asks the server; the others preview.
  SentIds();
  popup->onStarAwardItemClick(popup->mStarAwardItems[1].get());
  const std::vector<uint16_t> sent = SentIds();
  EXPECT_EQ(sent.size(), 1u);
  popup->onStarAwardItemClick(popup->mStarAwardItems[2].get());
  Frames(3);
  EXPECT_TRUE(Shown("panels/TaskActiveAwardPopup"));
}

TEST_F(GateMapTest, ChestPositionsUseTheStageMaximumWhenItDiffersFromThreePerBattle) {
  // Two battles (6 by count) but 10 stars at most: the chest at 5 sits at half the bar, as the fill does.
  PBStageInfo stage = Stage(101, 1, 1, 0, 10);
  // By the count of gates the chest would stand at 5/6 of the bar, by the stage's maximum at 5/10.
  stage.mutable_star_award_list()->add_award_list()->set_star(5);
  StoreStage(stage, {Battle(10101, 1 | 4), Battle(10102, 0)});
  GateMapPopup* popup = OpenMap(101);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->mStarAwardItems.size(), 1u);
  const float barX = popup->mAwardBar->transform()->localPosition().x;
  EXPECT_NEAR(popup->mStarAwardItems[0]->transform()->localPosition().x, barX + popup->mAwardBar->valueMax / 2, 0.01);
}

TEST_F(GateMapTest, ClosingAfterANewStageLeavesTheMapCameraAlone) {
  StoreStage(Stage(101, 1), {Battle(10101, 1 | 4)});
  GateMapPopup* popup = OpenMap(101);
  ASSERT_NE(popup, nullptr);
  // One recorder takes both messages, so a single event proves that leaving by the back key does
  // not also send the map on to the next stage. The "view" value is read from that one event.
  net::BusRecorder hide{{MsgID::HIDE_HEDENG_PANEL, MsgID::TO_NEXT_STAGE}};
  MsgManager::Instance().SendMsg(MsgID::STAGE_UNLOCK);
  EXPECT_TRUE(popup->stageUnlock());
  popup->onBackKey();
  Frames(5);
  EXPECT_FALSE(Shown(GateMapPopup::kPath));
  ASSERT_EQ(hide.events.size(), 1u);
  EXPECT_TRUE(hide.events[0].second->getValue<bool>("view"));
}

TEST_F(GateMapTest, ANewStageSendsTheMapOnTwoFramesAfterReenabling) {
  StoreStage(Stage(101, 1), {Battle(10101, 1 | 4)});
  GateMapPopup* popup = OpenMap(101);
  ASSERT_NE(popup, nullptr);
  net::BusRecorder next{{MsgID::TO_NEXT_STAGE}};
  MsgManager::Instance().SendMsg(MsgID::STAGE_UNLOCK);
  // Switching the popup off and on runs its enable step again, which starts the wait. No frame
  // passes between the two calls.
  popup->gameObject()->SetActive(false);
  popup->gameObject()->SetActive(true);
  Frame();
  EXPECT_TRUE(next.events.empty());
  // Nothing may be sent in the first frame after enabling. Three more frames leave room for the
  // wait to end, and the count of exactly one shows that the message is not repeated afterwards.
  Frames(3);
  EXPECT_EQ(next.events.size(), 1u);
  Frames(5);
  EXPECT_FALSE(Shown(GateMapPopup::kPath));  // the map goes on to the new stage
}

}  // namespace
