// The tab windows, the matrix list and the explanation bubble.
#include <gtest/gtest.h>

#include "activity/activity_test_support.h"
#include "activity/widgets/matrix_item_template.h"
#include "activity/widgets/tab_wnd.h"
#include "engine/box_collider.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "prefab_kit/prefab_kit.h"
#include "uikit/ui_event_listener.h"
#include "widgets/controls/button_common.h"

namespace {

using engine::GameObject;
using namespace prefab_kit;

// Builds the widgets by hand under a test canvas instead of loading finished ones, so each test
// knows the sizes and positions its numbers rest on.
class TabAndMatrixTest : public acttest::Scene {
 protected:
  TabAndMatrixTest() { OpenWith({}); }

  GameObject* Canvas() { return config->contentCanvas->gameObject(); }

  // An icon strip with a 100-wide tab template at x 0 and a window `width` wide.
  ActiveTabWnd* Strip(float width = 300) {
    GameObject* root = Child("Strip", Canvas());
    auto* wnd = root->AddComponent<ActiveTabWnd>();
    GameObject* clip = Child("Clip", root);
    wnd->_panel = clip->AddComponent<uikit::UIPanel>();
    wnd->_panel->set_clipping(uikit::UIPanel::Clipping::SoftClip);
    // The region is a centre followed by a size, so `width` is the visible width that the
    // scrolling tests compare with the tabs.
    wnd->_panel->set_baseClipRegion({0, 0, width, 100});
    GameObject* drag = Child("Drag", clip);
    wnd->_dragRoot = drag->transform();
    GameObject* tab = Child("Tab", drag);
    // The collider gives the tab its width of 100, the step the tests expect between neighbours.
    tab->AddComponent<engine::BoxCollider>()->size = {100, 100, 0};
    auto* item = tab->AddComponent<ActiveTabItem>();
    item->_labelName = Label("Name", tab, {}, {});
    item->_icon = Sprite("Icon", tab, {}, 80, 80, "icon", 2);
    item->_select = Child("Select", tab);
    item->_redDot = Child("Dot", tab);
    item->_finish = Child("Finish", tab);
    item->_lock = Child("Lock", tab);
    item->_dragRoot = drag;
    wnd->_prefabActiveItem = tab;
    wnd->_leftBtn = Button("Left", root, {}, 40, 40, "l", 3);
    wnd->_rightBtn = Button("Right", root, {}, 40, 40, "r", 3);
    // Start must have run before a test uses the window.
    Frame();
    return wnd;
  }
  // Makes `n` enabled entries, each with a dot. Days(3) gives positions 0 to 2, named "Day 1" to
  // "Day 3".
  static std::vector<UIIconChangeData> Days(int n) {
    std::vector<UIIconChangeData> out;
    for (int i = 0; i < n; ++i) out.push_back({i, "Day " + std::to_string(i + 1), UIIconChangeData::Status::Dot, true});
    return out;
  }
};

// Walks one strip through first fill, refused selections, arrows, scrolling both ways and a
// refill. `changes` records every reported selection, so refused ones show up as a missing entry.
TEST_F(TabAndMatrixTest, TheIconStripSelectsByArrowAndKeepsTheSelectionInItsWindow) {
  ActiveTabWnd* wnd = Strip();
  std::vector<int> changes;
  wnd->set_changeCallback([&](int i) { changes.push_back(i); });
  auto days = Days(6);
  // Position 2 is disabled to serve as the grey tab that taps and arrows must refuse.
  days[2].enable = false;
  wnd->initData(std::any(days));
  ASSERT_EQ(wnd->items().size(), 6u);
  // The first fill itself selects position 0 and reports it.
  EXPECT_EQ(changes, std::vector<int>{0});
  // Position 3 at 100 a tab.
  EXPECT_FLOAT_EQ(wnd->items()[3]->transform()->localPosition().x, 300);
  EXPECT_FLOAT_EQ(wnd->items()[2]->_icon->saturation, 0.0f);
  EXPECT_TRUE(wnd->items()[0]->_redDot->activeSelf());
  EXPECT_FALSE(wnd->_prefabActiveItem->activeSelf());
  // The left arrow on the first tab, a tap on the selected one or a grey one: nothing.
  wnd->selectItem(-1);
  wnd->items()[0]->OnClick();
  wnd->items()[2]->OnClick();
  EXPECT_EQ(changes, std::vector<int>{0});
  wnd->selectItem(1);
  EXPECT_EQ(wnd->Index(), 1);
  wnd->selectItem(1);  // a grey neighbour stops the arrow
  EXPECT_EQ(wnd->Index(), 1);
  // Position 4 lies right of the window's middle: the strip moves its right edge to the window's.
  wnd->changeTab(4);
  // 25 frames of 0.05 s make 1.25 s, enough for the slide to end before the position is read.
  for (int i = 0; i < 25; ++i) Frame(0.05f);
  // The first five tabs end 500 from the strip's start, and the window is 300 wide, so the strip
  // has to move 200 to the left.
  EXPECT_NEAR(wnd->_dragRoot->localPosition().x, -200, 1e-3);
  EXPECT_TRUE(wnd->items()[4]->_select->activeSelf());
  EXPECT_FALSE(wnd->items()[1]->_select->activeSelf());
  // Back to position 0, left of the start: the strip goes back to 0.
  wnd->changeTab(0);
  for (int i = 0; i < 25; ++i) Frame(0.05f);
  EXPECT_NEAR(wnd->_dragRoot->localPosition().x, 0, 1e-3);
  // One entry per accepted change: the first fill, the arrow to 1, then the two jumps. The arrow
  // stopped by the grey tab added none.
  EXPECT_EQ(changes, (std::vector<int>{0, 1, 4, 0}));
  // A refill relabels by position and marks a day finished.
  days[0].status = UIIconChangeData::Status::Finished;
  days[0].name = "Done";
  wnd->refreshData(std::any(days));
  EXPECT_EQ(wnd->items()[0]->_labelName->text(), "Done");
  EXPECT_TRUE(wnd->items()[0]->_finish->activeSelf());
  EXPECT_FALSE(wnd->items()[0]->_redDot->activeSelf());
  // Anything but a list of icon entries is ignored.
  wnd->refreshData(std::any(42));
  EXPECT_EQ(wnd->items()[0]->_labelName->text(), "Done");
}

// Five tabs of 100 fill the 500-wide window exactly, so no selection may move the strip.
TEST_F(TabAndMatrixTest, AWindowThatHoldsTheRestOfTheStripKeepsItAtItsStart) {
  ActiveTabWnd* wnd = Strip(500);
  wnd->initData(std::any(Days(5)));
  // Position 3 lies right of the middle, but the window already shows the strip's end.
  wnd->changeTab(3);
  for (int i = 0; i < 25; ++i) Frame(0.05f);
  EXPECT_NEAR(wnd->_dragRoot->localPosition().x, 0, 1e-3);
  EXPECT_EQ(wnd->Index(), 3);
}

TEST_F(TabAndMatrixTest, TheTextTabsShowAsManyAsTheListAndReportThePositionChosen) {
  GameObject* root = Child("Tabs", Canvas());
  // The root stays inactive while the tabs are added, so that TabWnd wakes with its whole array in
  // place.
  root->SetActive(false);
  auto* wnd = root->AddComponent<TabWnd>();
  wnd->_imgSelect = Sprite("Selected", root, {}, 10, 10, "tab_on", 1);
  for (int i = 0; i < 4; ++i) {
    GameObject* go = Tappable(Child("Tab" + std::to_string(i), root), 100, 50);
    auto* tab = go->AddComponent<TabItemCtrl>();
    tab->_index = i;
    tab->_imgBackGround = Sprite("Back", go, {}, 100, 50, "tab_off", 3);
    tab->_labelText = Label("Text", go, {}, {});
    tab->_dot = Child("Dot", go);
    wnd->_ctrlTabItemArray.emplace_back(tab);
  }
  root->SetActive(true);  // wakes: the first tab is chosen
  // The selected sprite only lends its name to the chosen tab's background and isn't shown itself.
  EXPECT_FALSE(wnd->_imgSelect->gameObject()->activeSelf());
  EXPECT_EQ(wnd->_ctrlTabItemArray[0]->_imgBackGround->spriteName(), "tab_on");
  std::vector<int> chosen;
  // Set after the wake-up, so the first tab's automatic choice isn't in `chosen`.
  wnd->set_CallBack([&](int i) { chosen.push_back(i); });
  // Two entries for four tabs: the last two must be hidden. The final member of an entry switches
  // its dot.
  wnd->initData(std::any(std::vector<UITabItem>{{0, "Login", 0, true}, {1, "Climb", 0, false}}));
  EXPECT_TRUE(wnd->_ctrlTabItemArray[1]->gameObject()->activeSelf());
  EXPECT_FALSE(wnd->_ctrlTabItemArray[2]->gameObject()->activeSelf());
  EXPECT_FALSE(wnd->_ctrlTabItemArray[3]->gameObject()->activeSelf());
  EXPECT_EQ(wnd->_ctrlTabItemArray[0]->_labelText->text(), "Login");
  EXPECT_TRUE(wnd->_ctrlTabItemArray[0]->_dot->activeSelf());
  EXPECT_FALSE(wnd->_ctrlTabItemArray[1]->_dot->activeSelf());
  // The selected tab again changes nothing; another one swaps the looks.
  wnd->onClickTab(wnd->_ctrlTabItemArray[0]->gameObject());
  EXPECT_TRUE(chosen.empty());
  wnd->onClickTab(wnd->_ctrlTabItemArray[1]->gameObject());
  EXPECT_EQ(chosen, std::vector<int>{1});
  EXPECT_EQ(wnd->Index(), 1);
  EXPECT_EQ(wnd->_ctrlTabItemArray[1]->_imgBackGround->spriteName(), "tab_on");
  EXPECT_EQ(wnd->_ctrlTabItemArray[0]->_imgBackGround->spriteName(), "tab_off");
  // The selected tab's background rises to the active depth, and comes back.
  TabItemCtrl* tab = wnd->_ctrlTabItemArray[1].get();
  tab->changeDepth();
  EXPECT_EQ(tab->_imgBackGround->depth(), TabItemCtrl::ACTIVE_DEPTH);
  tab->set_select(false);
  tab->changeDepth();
  // 3 is the depth the background was created with above.
  EXPECT_EQ(tab->_imgBackGround->depth(), 3);
  wnd->showDot(1, true);
  EXPECT_TRUE(tab->_dot->activeSelf());
  // Counts the tabs in the array, including the two hidden by the fill.
  EXPECT_EQ(wnd->Count(), 4);
}

// Adds a list whose row template has every widget a row can use, plus helpers that make entries
// and count visible rows.
class MatrixListTest : public TabAndMatrixTest {
 protected:
  MatrixItemTemplate* List() {
    GameObject* root = Child("List", Canvas());
    auto* list = root->AddComponent<MatrixItemTemplate>();
    list->_drag = root->AddComponent<UIDragableObject>();
    list->_drag->target = Child("Content", root)->transform();
    // The template's y of 100 is the base from which the expected row positions are worked out.
    GameObject* row = Child("Row", list->_drag->target->gameObject(), {0, 100, 0});
    auto* item = row->AddComponent<MatrixItemListItem>();
    item->_labelTitle = Label("Title", row, {}, {});
    item->_labelNotify = Label("Notify", row, {}, {});
    item->_buttonTake = Button("Take", row, {}, 100, 50, "b", 3, "Take", {});
    item->_buttonGoto = Button("Go", row, {}, 100, 50, "b", 3, "Go", {});
    // A row greys its go button through this component; without it the NotTake status would have
    // nothing to disable.
    item->_buttonGoto->AddComponent<ButtonCommon>();
    item->_labelTake = item->_buttonTake->transform()->Find("Label")->GetComponent<uikit::UILabel>();
    item->_labelGo = item->_buttonGoto->transform()->Find("Label")->GetComponent<uikit::UILabel>();
    item->_spriteFinished = Child("Taken", row);
    GameObject* icons = Child("Icons", row);
    item->_prefabItem = engine::Instantiate(engine::Resources::Load<GameObject>(ItemPrefabs::kItemSlot), icons->transform());
    // Reward icons are placed from this x of -100, in steps of 110.
    item->_prefabItem->transform()->set_localPosition({-100, 0, 0});
    // The drag root is the list and not the row, which is the case in which a row forwards its
    // drags and presses.
    item->_dragRoot = root;
    list->_prefabItem = row;
    // Start hides both templates here, so the copies made later also prove that a fill shows them.
    Frame();
    return list;
  }
  // The rewards differ just in their count, which is 1, 2, 3 and so on, so a test can tell the
  // icons apart. `buttonName` stays empty unless a test sets it.
  static UIMatrixListItemData Entry(int id, UIMatrixListItemData::Status status, int rewards) {
    UIMatrixListItemData d;
    d.useData = id;
    d.status = status;
    d.titleName = "Task " + std::to_string(id);
    for (int i = 0; i < rewards; ++i) {
      module_props::PBPropsInfo p;
      p.set_props_type(2);
      p.set_props_info_id(3001);
      p.set_props_num(i + 1);
      d.itemList.push_back(p);
    }
    return d;
  }
  // Counts rows that are alive and active; rows hidden by a shorter refill remain in rows() but
  // don't count.
  static int Shown(MatrixItemTemplate* list) {
    int n = 0;
    for (const auto& r : list->rows()) n += r && r->gameObject()->activeSelf() ? 1 : 0;
    return n;
  }
  // Five claimable entries, ids 100 to 104, one reward each.
  static std::vector<UIMatrixListItemData> Five() {
    std::vector<UIMatrixListItemData> five;
    for (int i = 0; i < 5; ++i) five.push_back(Entry(100 + i, UIMatrixListItemData::Status::CanTake, 1));
    return five;
  }
};

TEST_F(MatrixListTest, TheFirstFillMakesARowAFrameAndARefillReusesThem) {
  MatrixItemTemplate* list = List();
  using S = UIMatrixListItemData::Status;
  list->initData(std::any(Five()));
  // The fill runs up to its first wait inside initData, so one row exists before any frame has
  // passed.
  EXPECT_EQ(list->rows().size(), 1u);
  for (size_t n = 2; n <= 5; ++n) {
    Frame();
    EXPECT_EQ(list->rows().size(), n);
  }
  // One more frame lets the fill pass its last wait and reach the step that switches dragging on.
  Frame();
  ASSERT_EQ(list->rows().size(), 5u);
  // Row 2 lies two heights of 178 below the template: 2 * 178 = 356.
  EXPECT_FLOAT_EQ(list->rows()[2]->transform()->localPosition().y, 100 - 356);
  EXPECT_TRUE(list->_drag->enabled());
  list->refreshData(std::any(std::vector<UIMatrixListItemData>{Entry(1, S::Goto, 0), Entry(2, S::BeTaked, 0)}));
  EXPECT_EQ(Shown(list), 2);
  // The three surplus rows are hidden, not destroyed.
  EXPECT_EQ(list->rows().size(), 5u);
  // Five rows have been made, which is still more than kDragFrom, although two are visible.
  EXPECT_TRUE(list->_drag->enabled());
  EXPECT_EQ(list->rows()[0]->_labelTitle->text(), "Task 1");
  list->destoryItem();
  EXPECT_TRUE(list->rows().empty());
}

// The refill comes while the first fill has made one row and waits to make four more.
TEST_F(MatrixListTest, ARefillDuringTheFirstFillEndsIt) {
  MatrixItemTemplate* list = List();
  using S = UIMatrixListItemData::Status;
  list->initData(std::any(Five()));
  list->refreshData(std::any(std::vector<UIMatrixListItemData>{Entry(1, S::Goto, 0), Entry(2, S::BeTaked, 0)}));
  // Six frames are more than the first fill would need for its other rows, so a fill still alive
  // would show in the row count.
  for (int i = 0; i < 6; ++i) Frame();
  EXPECT_EQ(list->rows().size(), 2u);
  EXPECT_EQ(Shown(list), 2);
  ASSERT_FALSE(list->rows().empty());
  EXPECT_EQ(list->rows()[0]->_labelTitle->text(), "Task 1");
  EXPECT_EQ(list->rows()[1]->_labelTitle->text(), "Task 2");
}

TEST_F(MatrixListTest, AShortListCannotBeDraggedAndARowShowsItsStatusAndRewards) {
  MatrixItemTemplate* list = List();
  using S = UIMatrixListItemData::Status;
  std::vector<UIMatrixListItemData> got;
  // Set before the fill, because rows take the callback when they are made.
  list->set_callBack([&](const UIMatrixListItemData& d) { got.push_back(d); });
  auto three = Entry(7, S::CanTake, 3);
  three.buttonName = "Claim";
  list->refreshData(std::any(std::vector<UIMatrixListItemData>{three, Entry(8, S::NotTake, 0)}));
  // Two rows don't exceed kDragFrom, which is 3.
  EXPECT_FALSE(list->_drag->enabled());
  MatrixItemListItem* row = list->rows()[0].get();
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->_buttonTake->activeSelf());
  EXPECT_FALSE(row->_buttonGoto->activeSelf());
  EXPECT_EQ(row->_labelTake->text(), "Claim");
  EXPECT_EQ(row->_labelGo->text(), "Claim");
  ASSERT_EQ(row->items().size(), 3u);
  // Icon 2 is two steps of 110 from the icon template.
  EXPECT_FLOAT_EQ(row->items()[2]->transform()->localPosition().x, -100 + 220);
  // Entry numbers its rewards from 1, so the icon at position 1 shows a count of 2.
  EXPECT_EQ(row->items()[1]->itemNum(), 2);
  // A second row without a caption keeps the buttons' own; not takeable: a grey go button.
  MatrixItemListItem* other = list->rows()[1].get();
  EXPECT_EQ(other->_labelGo->text(), "Go");
  EXPECT_TRUE(other->_buttonGoto->activeSelf());
  EXPECT_FALSE(other->_buttonGoto->GetComponent<ButtonCommon>()->isEnabled());
  // A refill with one reward hides two icons.
  row->initData(std::any(Entry(7, S::BeTaked, 1)));
  EXPECT_EQ(row->items().size(), 3u);
  EXPECT_TRUE(row->items()[0]->gameObject()->activeSelf());
  EXPECT_FALSE(row->items()[1]->gameObject()->activeSelf());
  EXPECT_TRUE(row->_spriteFinished->activeSelf());
  // The handler passes on the stored entry and ignores its argument, so the owner gets the entry
  // of the latest refill.
  row->OnGetClick(row->_buttonTake.get());
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].useData, 7);
  // Back to the top.
  list->_drag->target->set_localPosition({0, 300, 0});
  list->resetDragRoot();
  EXPECT_EQ(list->_drag->target->localPosition(), engine::Vector3::zero());
}

// Records the drags and presses that reach the list.
class TabDragRecorder : public engine::Behaviour {
 public:
  TabDragRecorder() { Register(); }
  // A copy registers its own handlers, as the other constructor does.
  TabDragRecorder(const TabDragRecorder& o) : engine::Behaviour(o) { Register(); }
  // Keeps y alone, the axis along which the list scrolls.
  void OnDrag(engine::Vector2 d) { drags.push_back(d.y); }
  void OnPress(bool p) { presses.push_back(p); }
  std::vector<float> drags;
  std::vector<bool> presses;

 private:
  // SendMessage finds a method by its name, so these strings must match the ones a row sends.
  void Register() {
    RegisterMethod("OnDrag", &TabDragRecorder::OnDrag);
    RegisterMethod("OnPress", &TabDragRecorder::OnPress);
  }
};

TEST_F(MatrixListTest, ADragOnARowReachesTheListItScrolls) {
  MatrixItemTemplate* list = List();
  auto* recorder = list->gameObject()->AddComponent<TabDragRecorder>();
  list->refreshData(std::any(std::vector<UIMatrixListItemData>{Entry(1, UIMatrixListItemData::Status::Goto, 1)}));
  // A row installs its drag and press listener in Start, which needs a frame after the row is
  // made.
  Frame();
  ASSERT_EQ(list->rows().size(), 1u);
  GameObject* row = list->rows()[0]->gameObject();
  // A whole gesture goes to the row: press, move, release. The recorder sits on the list, so what
  // it holds has passed through the row's forwarding.
  row->SendMessage("OnPress", true);
  row->SendMessage("OnDrag", engine::Vector2{0, 40});
  row->SendMessage("OnPress", false);
  EXPECT_EQ(recorder->drags, std::vector<float>{40});
  EXPECT_EQ(recorder->presses, (std::vector<bool>{true, false}));
}

TEST_F(MatrixListTest, TheBubbleShowsItsTextsAndItsButtonCallsBack) {
  GameObject* root = Child("Talk", Canvas());
  auto* talk = root->AddComponent<ExplainTalk>();
  talk->_labelTalk = Label("Talk", root, {}, {});
  talk->_labelTime = Label("Time", root, {}, {});
  talk->_buttonExplain = Button("Explain", root, {}, 60, 60, "q", 3);
  Frame();
  int calls = 0;
  // Set after Start has wired the button, which works because the click handler looks the callback
  // up when it runs.
  talk->set_ExplainCallBack([&] { ++calls; });
  talk->set_speakText("Seven days of gifts");
  talk->set_timeText("3 days left");
  talk->set_npcImageName("textures/none");  // no picture widget: nothing to load
  // Calls the button's click delegate directly, so the test needs no pointer input.
  uikit::UIEventListener::Get(talk->_buttonExplain.get())->onClick.get()(talk->_buttonExplain.get());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(talk->_labelTalk->text(), "Seven days of gifts");
  EXPECT_EQ(talk->_labelTime->text(), "3 days left");
}

}  // namespace
