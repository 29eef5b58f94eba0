/*
 * Checks the grid list's slot layout, its fly-in, its dragging and the way two nested lists share
 * one touch. Each test builds a list in a soft-clipped panel, fills it through setList or
 * appendList and reads the resulting positions and flags, with simulated touches where dragging
 * matters. Tests of pure layout turn animate off before filling, so that cells are in place
 * without running frames. Cells are 100 by 80, and with a margin of 10 columns lie 110 apart and
 * rows 90, growing downwards into negative y.
 */
#include "widgets/lists/grid_list.h"

#include <gtest/gtest.h>

#include "uikit/ui_test_driver.h"
#include "uikit/uikit_test_support.h"
#include "widgets/lists/list_test_support.h"

namespace {

using listtest::CellPtr;
using listtest::Cells;
using listtest::TestCell;
using uikit::UITestDriver;

class GridListTest : public uikit::UIScene {
 protected:
  GridListTest() {
    panel->set_clipping(uikit::UIPanel::Clipping::SoftClip);
    panel->set_clipSoftness({0, 0});
  }
  // For a vertical list max is the number of cells in a row, for a horizontal one the number in a
  // column. The clip is centre x, centre y, width, height.
  GridList* MakeList(GridList::eDirection dir, int max, float margin, engine::Vector4 clip) {
    panel->set_baseClipRegion(clip);
    prefab = listtest::CellPrefab(panelObject->transform(), {100, 80});
    return GridList::create(panel, dir, max, margin);
  }
  static engine::Vector3 At(GridList* list, size_t i) { return list->mItems.at(i)->transform()->localPosition(); }
  // A cell without a specifier counts as not draggable, the same as one whose flag is off.
  static bool HorizontalFlag(GridListItemBase* cell) {
    auto* s = cell->GetComponent<GridListItemDragDirectionSpecifier>();
    return s && s->mHorizontal;
  }
  static bool VerticalFlag(GridListItemBase* cell) {
    auto* s = cell->GetComponent<GridListItemDragDirectionSpecifier>();
    return s && s->mVertical;
  }
  TestCell* prefab = nullptr;
};

TEST_F(GridListTest, SevenCellsInRowsOfThree) {
  struct Row {
    float clipHeight;
    bool canDrag;
  };
  // The third row starts at 180 and is 80 high, so the content is 260. The middle case shows that
  // the comparison is inclusive: content exactly as high as the view can still be dragged.
  for (Row row : {Row{200, true}, Row{260, true}, Row{300, false}}) {
    SCOPED_TRACE(row.clipHeight);
    GridList* list = MakeList(GridList::eDirection::Vertical, 3, 10, {0, 0, 300, row.clipHeight});
    list->setList<CellPtr>(prefab, Cells(7, {100, 80}), 0);
    player.RunFrames(40, 1 / 30.0f);
    ASSERT_EQ(list->mItems.size(), 7u);
    const engine::Vector3 want[] = {{0, 0, 0},   {110, 0, 0},   {220, 0, 0}, {0, -90, 0},
                                    {110, -90, 0}, {220, -90, 0}, {0, -180, 0}};
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(At(list, i), want[i]) << i;
    // The position is that of the next free slot: one cell stands in the last row, so x is 110
    // while y is still that row's. mCurMax holds the height of the unfinished row.
    EXPECT_FLOAT_EQ(list->mPosX, 110);
    EXPECT_FLOAT_EQ(list->mPosY, -180);
    EXPECT_FLOAT_EQ(list->mCurMax, 80);
    EXPECT_EQ(list->mCanDrag, row.canDrag) << "260 against the clip height";
    engine::Object::Destroy(list->gameObject());
    player.StepFrame(0.01f);
  }
}

TEST_F(GridListTest, VisibleCellsFlyInFromTheRightAndDraggingWaitsForThem) {
  GridList* list = MakeList(GridList::eDirection::Vertical, 3, 10, {0, 0, 300, 200});
  list->setList<CellPtr>(prefab, Cells(7, {100, 80}), 0);
  EXPECT_EQ(At(list, 0), engine::Vector3(300, 0, 0)) << "starts one view width to the right";
  // Cell 6 spans 180 to 260 below the top and passes the bottom of the 200 high view, so it gets
  // no tween. Cell 5 ends at 170 and is the last to fly, which makes its landing the moment
  // dragging comes on.
  EXPECT_EQ(At(list, 6), engine::Vector3(0, -180, 0)) << "below the view: placed at once";
  EXPECT_EQ(list->mItems[6]->GetComponent<uikit::TweenPosition>(), nullptr);
  auto* last = list->mItems[5]->GetComponent<uikit::TweenPosition>();
  ASSERT_NE(last, nullptr);
  // Starts are staggered by 0.05 s a cell, so cell 5 waits 0.25 s.
  EXPECT_FLOAT_EQ(last->delay, 5 * 0.05f);
  EXPECT_EQ(last->method, uikit::UITweener::Method::EaseOut);
  EXPECT_FALSE(list->mDragable);
  EXPECT_FALSE(VerticalFlag(list->mItems[0].get()));
  player.RunFrames(40, 1 / 30.0f);
  EXPECT_TRUE(list->mDragable);
  EXPECT_TRUE(VerticalFlag(list->mItems[0].get()));
  EXPECT_EQ(list->mCheckDragTween.get(), nullptr);
}

TEST_F(GridListTest, WithoutAnimationDraggingIsOnAtOnce) {
  GridList* list = MakeList(GridList::eDirection::Vertical, 3, 10, {0, 0, 300, 200});
  list->animate = false;
  list->setList<CellPtr>(prefab, Cells(4, {100, 80}), 0);
  EXPECT_EQ(At(list, 0), engine::Vector3(0, 0, 0));
  // The two flags are independent: mDragable tells that no fly-in is pending, mCanDrag that the
  // content fills the view. Here the first is true and the second false, as two rows reach only 90
  // + 80 = 170.
  EXPECT_TRUE(list->mDragable);
  EXPECT_TRUE(VerticalFlag(list->mItems[3].get()));
  EXPECT_FALSE(list->mCanDrag) << "170 < 200";
}

TEST_F(GridListTest, HorizontalListWithOnePerColumn) {
  GridList* list = MakeList(GridList::eDirection::Horizontal, 1, 10, {0, 0, 300, 200});
  list->animate = false;
  list->setList<CellPtr>(prefab, Cells(3, {100, 80}), 0);
  EXPECT_EQ(At(list, 0), engine::Vector3(0, 0, 0));
  EXPECT_EQ(At(list, 1), engine::Vector3(110, 0, 0));
  EXPECT_EQ(At(list, 2), engine::Vector3(220, 0, 0));
  // With one cell a column each column is full at once, so the position has already moved on to y
  // 0 of the next one, at x 330. That figure includes the margin after the last cell.
  EXPECT_FLOAT_EQ(list->mPosY, 0);
  EXPECT_TRUE(list->mCanDrag) << "0 + 330 >= 300";
  EXPECT_TRUE(HorizontalFlag(list->mItems[0].get()));
}

TEST_F(GridListTest, AListLongerThanItsViewRestsWhereItWasDragged) {
  struct Row {
    const char* name;
    GridList::eDirection dir;
    uikit::Vector2 drag;
  } rows[] = {
      {"horizontal", GridList::eDirection::Horizontal, {-200, 0}},
      {"vertical", GridList::eDirection::Vertical, {0, 150}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    GridList* list = MakeList(row.dir, 1, 10, {0, 0, 300, 200});
    list->animate = false;
    // Eight cells make 8 * 110 = 880 against a width of 300, or 8 * 90 = 720 against a height of
    // 200, so both drags end well inside the range.
    list->setList<CellPtr>(prefab, Cells(8, {100, 80}), 0);
    player.RunFrames(5, 1 / 30.0f);
    ASSERT_TRUE(list->mCanDrag);
    const engine::Vector3 start = list->canvas->localPosition();
    UITestDriver::DragAt(Screen(0, 0), row.drag, 10);
    // Three seconds give a spring, if one were started, time to pull the canvas back before it is
    // measured. The bounds below ask for half of the dragged distance only.
    player.RunFrames(90, 1 / 30.0f);
    const engine::Vector3 moved = list->canvas->localPosition() - start;
    // Released inside its range, it stays: no spring back to the start.
    if (row.drag.x != 0) {
      EXPECT_LT(moved.x, -100) << moved.x;
    } else {
      EXPECT_GT(moved.y, 75) << moved.y;
    }
    engine::Object::Destroy(list->gameObject());
    player.StepFrame(0.01f);
  }
}

TEST_F(GridListTest, ClearingStartsTheNextListFromItsFirstSlot) {
  GridList* list = MakeList(GridList::eDirection::Vertical, 3, 10, {0, 0, 300, 200});
  list->animate = false;
  list->setList<CellPtr>(prefab, Cells(5, {100, 80}), 0);
  ASSERT_EQ(list->mItems.size(), 5u);
  // Five cells leave the next free slot at (220, -90). Unless clear resets it along with the
  // count, the next list would start there.
  list->clear();
  EXPECT_TRUE(list->mItems.empty());
  EXPECT_EQ(list->mCurCount, 0);
  list->setList<CellPtr>(prefab, Cells(2, {100, 80}), 0);
  ASSERT_EQ(list->mItems.size(), 2u);
  EXPECT_EQ(At(list, 0), engine::Vector3(0, 0, 0));
  EXPECT_EQ(At(list, 1), engine::Vector3(110, 0, 0));
}

TEST_F(GridListTest, OnlyTheSecondOfTwoQuickDrawsReenablesDragging) {
  // A view of 400 holds both rows, so both cells fly in and each draw sets its own tween to turn
  // dragging on.
  GridList* list = MakeList(GridList::eDirection::Vertical, 3, 10, {0, 0, 300, 400});
  list->setList<CellPtr>(prefab, Cells(1, {100, 80}), 0);
  auto* first = list->mCheckDragTween.get();
  ASSERT_NE(first, nullptr);
  list->appendList<CellPtr>(prefab, Cells(1, {100, 80}), false);
  // If the older tween kept its callback, its landing would allow dragging while the second cell
  // is still on its way.
  EXPECT_TRUE(first->onFinished.empty()) << "the older fly-in no longer re-enables dragging";
  auto* second = list->mCheckDragTween.get();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  second->delay = 1;  // the first lands long before the second
  // At 0.4 s the second cell is still in its delay of 1 s; the 30 further frames bring the time to
  // 1.4 s, past its landing.
  player.RunFrames(12, 1 / 30.0f);
  EXPECT_FALSE(list->mDragable);
  player.RunFrames(30, 1 / 30.0f);
  EXPECT_TRUE(list->mDragable);
}

TEST_F(GridListTest, MissingPartsAreRejected) {
  auto* go = Child("bare");
  // Added directly and not through create, the list has no panel or canvas. The prefab is valid,
  // so the missing parts are the only reason to throw.
  auto* list = go->AddComponent<GridList>();
  prefab = listtest::CellPrefab(panelObject->transform(), {100, 80});
  try {
    list->setList<CellPtr>(prefab, Cells(1, {100, 80}), 0);
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "grid list was failed inited");
  }
  EXPECT_THROW(list->appendList<CellPtr>(prefab, Cells(1, {100, 80}), false), std::runtime_error);
}

TEST_F(GridListTest, AppendBeforeSetActsAsSetAndAppendFocusScrollsThenDraws) {
  GridList* list = MakeList(GridList::eDirection::Vertical, 1, 10, {0, 0, 300, 200});
  list->animate = false;
  // On a list that was never set, the append draws its cells at once even though focus is asked
  // for; only the later append scrolls first.
  list->appendList<CellPtr>(prefab, Cells(2, {100, 80}), true);
  EXPECT_TRUE(list->mListSet);
  EXPECT_EQ(list->mItems.size(), 2u);
  // mCurMax 0, mPosY -180: 0 - (-180 - 10 - 80) - 200 = 70 > 0: the canvas goes up by 70 first.
  list->appendList<CellPtr>(prefab, Cells(1, {100, 80}), true);
  EXPECT_EQ(list->mItems.size(), 2u) << "drawn after the scroll";
  player.RunFrames(10, 1 / 30.0f);
  EXPECT_EQ(list->mItems.size(), 3u);
  EXPECT_NEAR(list->canvas->localPosition().y, 70, 0.01f);
  // Focusing moves the canvas and not the slot. The cell ends at 260, so after the shift of 70 its
  // bottom is at 190, leaving the margin of 10 below it.
  EXPECT_EQ(At(list, 2), engine::Vector3(0, -180, 0));
}

TEST_F(GridListTest, ClearKeepsTheCanvasWhereItWas) {
  GridList* list = MakeList(GridList::eDirection::Vertical, 3, 10, {0, 0, 300, 200});
  list->animate = false;
  list->setList<CellPtr>(prefab, Cells(5, {100, 80}), 0);
  // A value that neither a fresh list nor clear would produce, so that a canvas reset would show.
  list->canvas->set_localPosition({0, 40, -2});
  list->clear();
  EXPECT_TRUE(list->mItems.empty());
  EXPECT_FLOAT_EQ(list->mPosY, 0);
  EXPECT_FLOAT_EQ(list->canvas->localPosition().y, 40);
  list->setList<CellPtr>(prefab, Cells(2, {100, 80}), 0);
  // The children are counted after a frame, whereas mItems is empty as soon as clear returns.
  player.StepFrame(0.01f);
  EXPECT_EQ(list->canvas->childCount(), 2) << "the old cells are gone";
}

TEST_F(GridListTest, CellsInitialiseOnceStartedAndGivenData) {
  GridList* list = MakeList(GridList::eDirection::Vertical, 3, 10, {0, 0, 300, 200});
  list->animate = false;
  list->setList<CellPtr>(prefab, Cells(2, {100, 80}), 0);
  auto* cell = static_cast<TestCell*>(list->mItems[1].get());
  // The cell has its data but has not started. initialize needs both, and runs once when the
  // second of them arrives; on a started cell, setData runs it again at once.
  EXPECT_EQ(cell->initCount, 0) << "not started yet";
  player.StepFrame(0.01f);
  EXPECT_EQ(cell->initCount, 1);
  EXPECT_EQ(cell->shownId, 1);
  cell->setData(std::make_shared<listtest::CellData>(9, engine::Vector2(100, 80)), {100, 80});
  EXPECT_EQ(cell->initCount, 2);
  EXPECT_EQ(cell->shownId, 9);
}

TEST_F(GridListTest, CellBaseWithoutSizeAndCellsBoundTwice) {
  auto* go = Child("plain");
  auto* base = go->AddComponent<GridListItemBase>();
  try {
    (void)base->size();
    FAIL() << "no exception";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "you must override this method");
  }
  go->AddComponent<engine::BoxCollider>();
  auto* target = Child("canvas")->transform();
  base->set_drag_target(target, false);
  // Binding the same target again must reuse the drag component, as a second one would move the
  // target twice for one touch.
  base->set_drag_target(target, false);
  EXPECT_EQ(go->GetComponents<UIDragableObject>().size(), 1u);
}

// A horizontal grid in the one row of a vertical grid: the first movement of
// a touch on an inner cell picks the list that moves.
class NestedListTest : public GridListTest {
 protected:
  // The order matters: the inner list is built inside a row that the outer list has already drawn,
  // so its cells can find the outer list and also become handles for it.
  void SetUp() override {
    outer = MakeList(GridList::eDirection::Vertical, 1, 0, {0, 0, 400, 400});
    outer->animate = false;
    auto* rowPrefab = engine::GameObject::Create("row", panelObject->transform());
    auto* innerPanel = engine::GameObject::Create("inner", rowPrefab->transform())->AddComponent<uikit::UIPanel>();
    innerPanel->set_depth(1);
    innerPanel->set_clipping(uikit::UIPanel::Clipping::SoftClip);
    // Centre (150, -50) and size 300 by 100 cover x 0 to 300 and y 0 to -100, which is the row's
    // area measured from its top-left corner.
    innerPanel->set_baseClipRegion({150, -50, 300, 100});
    innerPanel->set_clipSoftness({0, 0});
    auto* row = rowPrefab->AddComponent<TestCell>();
    rowPrefab->SetActive(false);
    // Four rows of 100 exactly fill the 400 high view, which is enough for the outer list to be
    // draggable.
    outer->setList<CellPtr>(row, Cells(4, {400, 100}), 0);
    player.StepFrame(1 / 30.0f);
    // The panel is taken from the drawn copy; the prefab itself stays an inactive template.
    auto* rowPanel = outer->mItems[0]->GetComponentInChildren<uikit::UIPanel>(true);
    ASSERT_NE(rowPanel, nullptr);
    inner = GridList::create(rowPanel, GridList::eDirection::Horizontal, 1, 0);
    inner->animate = false;
    auto* innerCell = listtest::CellPrefab(rowPanel->transform(), {100, 100}, 5);
    inner->setList<CellPtr>(innerCell, Cells(6, {100, 100}), 0);
    player.StepFrame(1 / 30.0f);
  }
  engine::Vector2 InnerCellPoint() { return UITestDriver::ScreenPointOf(inner->mItems[1]->gameObject()); }
  // Makes the deciding first movement in a frame of its own, then three more steps. The touch is
  // left pressed, so the caller must release it.
  void Swipe(engine::Vector2 first, engine::Vector2 rest) {
    engine::Vector2 p = InnerCellPoint();
    UITestDriver::PressAt(p);
    p = p + first;
    UITestDriver::MoveTo(p);
    player.StepFrame(1 / 30.0f);
    for (int i = 0; i < 3; ++i) {
      p = p + rest;
      UITestDriver::MoveTo(p);
      player.StepFrame(1 / 30.0f);
    }
  }
  GridList* outer = nullptr;
  GridList* inner = nullptr;
};

TEST_F(NestedListTest, InnerCellsCarryOnePairedComponentPerList) {
  engine::GameObject* go = inner->mItems[1]->gameObject();
  auto drags = go->GetComponents<UIDragableObject>();
  ASSERT_EQ(drags.size(), 2u);
  auto* spec = go->GetComponent<GridListItemDragDirectionSpecifier>();
  ASSERT_NE(spec, nullptr);
  // The cell's own list comes first, then the enclosing one. The specifier holds one component for
  // each axis, so that a touch can be given to just one of them.
  EXPECT_EQ(spec->mDragHorizontal.get(), drags[0]);
  EXPECT_EQ(spec->mDragVertical.get(), drags[1]);
  EXPECT_EQ(drags[1]->target.get(), outer->canvas.get());
}

TEST_F(NestedListTest, TheFirstMovementPicksTheList) {
  struct Row {
    const char* name;
    engine::Vector2 first, rest;
    bool innerMoves, outerMoves;
  };
  const Row rows[] = {
      {"sideways", {-45, 5}, {-20, 2}, true, false},
      {"upwards", {5, 45}, {2, 20}, false, true},
      {"diagonal", {35, 35}, {15, 15}, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const engine::Vector3 innerBefore = inner->canvas->localPosition();
    const engine::Vector3 outerBefore = outer->canvas->localPosition();
    Swipe(row.first, row.rest);
    // Compared while the touch is still down, so that any settling after the release cannot hide a
    // move or add one.
    EXPECT_EQ(inner->canvas->localPosition() != innerBefore, row.innerMoves);
    EXPECT_EQ(outer->canvas->localPosition() != outerBefore, row.outerMoves);
    UITestDriver::Release();
    // Lets both canvases come to rest before the next row records its starting positions.
    player.RunFrames(90, 1 / 30.0f);
  }
}

TEST_F(NestedListTest, ASpecifierWithoutFlagsDragsNothing) {
  engine::GameObject* go = inner->mItems[2]->gameObject();
  // The drag components stay on the cell; with both flags off, even a clear upward drag of 120 may
  // reach neither list.
  GridListItemDragDirectionSpecifier::SetEnabled(go, false, false);
  const engine::Vector3 innerBefore = inner->canvas->localPosition();
  const engine::Vector3 outerBefore = outer->canvas->localPosition();
  engine::Vector2 p = UITestDriver::ScreenPointOf(go);
  UITestDriver::PressAt(p);
  for (int i = 1; i <= 4; ++i) {
    UITestDriver::MoveTo(p + engine::Vector2(0, 30.0f * i));
    player.StepFrame(1 / 30.0f);
  }
  EXPECT_EQ(inner->canvas->localPosition(), innerBefore);
  EXPECT_EQ(outer->canvas->localPosition(), outerBefore);
  UITestDriver::Release();
}

}  // namespace
