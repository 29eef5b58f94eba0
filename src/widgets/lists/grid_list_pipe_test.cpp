/*
 * Runs a pipe list in a clipped panel and checks where its cells land, when it reports and what
 * can be dragged. The fixture's delegates record into changes and finished, so a test sets its
 * options, calls setList and then steps the player until finished rises. What setList does by
 * itself is checked before the first frame, landings and move reports after it. Cells are 100 wide
 * with a margin of 25, so slots lie 125 apart.
 */
#include "widgets/lists/grid_list_pipe.h"

#include <gtest/gtest.h>

#include "uikit/tweens.h"
#include "uikit/uikit_test_support.h"
#include "widgets/lists/list_test_support.h"

namespace {

using listtest::CellPtr;
using listtest::Cells;

class PipeTest : public uikit::UIScene {
 protected:
  // Softness is zero because setList starts the first slot at half of it; slot 0 then lies exactly
  // at 0.
  PipeTest() {
    panel->set_clipping(uikit::UIPanel::Clipping::SoftClip);
    panel->set_clipSoftness({0, 0});
  }
  GridListPipe* MakePipe(float viewWidth) {
    // The region is a centre and a size: the view runs from -viewWidth / 2 to viewWidth / 2, and a
    // canvas at -viewWidth / 2 shows the strip from its start.
    panel->set_baseClipRegion({0, 0, viewWidth, 200});
    prefab = listtest::CellPrefab(panelObject->transform(), {100, 80});
    GridListPipe* pipe = GridListPipe::createWithDragCanvas(panel, GridListPipe::eDirection::Horizontal, 25);
    pipe->onMoveableChange = [this](bool prev, bool next) { changes.push_back({prev, next}); };
    pipe->onDrawFinish = [this](GridListPipe*) { ++finished; };
    return pipe;
  }
  // Needs finished at 0 beforehand, or the wait ends at once. The default limit is 200 frames of
  // 1/30 s, about 6.7 s; callers take a negative result as never finished.
  int RunUntilFinished(int maxFrames = 200) {
    return player.RunUntil([this] { return finished > 0; }, 1 / 30.0f, maxFrames);
  }
  struct Change {
    bool prev, next;
  };
  listtest::TestCell* prefab = nullptr;
  std::vector<Change> changes;
  int finished = 0;
};

TEST_F(PipeTest, FiveCellsLandInTheirSlots) {
  struct Row {
    float view;
    bool dragable;
    float canvasX;  // after the strip scrolled to show its last slot
  };
  // The cells span 4 * 125 + 100 = 600. In 640 they fit and the canvas stays at -320; in 500 the
  // last one ends 100 beyond the view, so the canvas goes from -250 to -350.
  for (Row row : {Row{640, false, -320}, Row{500, true, -350}}) {
    SCOPED_TRACE(row.view);
    // Both rows share these records: a finished left at 1 would end the second wait before its
    // list had drawn.
    changes.clear();
    finished = 0;
    GridListPipe* pipe = MakePipe(row.view);
    pipe->setList<CellPtr>(prefab, Cells(5, {100, 80}), 0);
    ASSERT_GE(RunUntilFinished(), 0);
    ASSERT_EQ(pipe->mItems.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
      EXPECT_EQ(pipe->mItems[i]->transform()->localPosition(), engine::Vector3(125.0f * i, 0, 0)) << i;
    EXPECT_FLOAT_EQ(pipe->mCurrentX, 625);
    EXPECT_EQ(pipe->mDragable, row.dragable) << "600 against the view width";
    EXPECT_NEAR(pipe->canvas->localPosition().x, row.canvasX, 0.01f);
    ASSERT_FALSE(changes.empty());
    EXPECT_FALSE(changes.back().next) << "the last slot is in view";
    EXPECT_EQ(changes.back().prev, row.dragable);
    EXPECT_EQ(finished, 1);
    engine::Object::Destroy(pipe->gameObject());
    player.StepFrame(0.01f);
  }
}

TEST_F(PipeTest, TheFirstCellFliesInFromTheRightEdge) {
  GridListPipe* pipe = MakePipe(640);
  EXPECT_FLOAT_EQ(pipe->canvas->localPosition().x, -320);
  pipe->setList<CellPtr>(prefab, Cells(2, {100, 80}), 0);
  ASSERT_EQ(pipe->mItems.size(), 1u) << "one cell at a time";
  // The strip starts at the view's left edge, so local x 640 is the right edge, and the top-left
  // pivot puts the whole cell outside.
  EXPECT_EQ(pipe->mItems[0]->transform()->localPosition(), engine::Vector3(640, 0, 0));
  auto* fly = pipe->mItems[0]->GetComponent<uikit::TweenPosition>();
  ASSERT_NE(fly, nullptr);
  EXPECT_EQ(fly->to, engine::Vector3(0, 0, 0));
  EXPECT_FLOAT_EQ(fly->duration, 0.2f);
  EXPECT_EQ(fly->method, uikit::UITweener::Method::EaseIn);
}

TEST_F(PipeTest, StopAnimLandsEachCellWithinAFrameOrTwo) {
  GridListPipe* pipe = MakePipe(640);
  // Must come before setList, which already creates the first cell's tween with its duration.
  pipe->stopAnim = true;
  pipe->setList<CellPtr>(prefab, Cells(5, {100, 80}), 0);
  int frames = RunUntilFinished();
  EXPECT_GE(frames, 0);
  EXPECT_LE(frames, 2 * 5 + 1);
}

TEST_F(PipeTest, NoMoveableReportsWhileDrawingThenOnEveryMove) {
  GridListPipe* pipe = MakePipe(500);
  pipe->setList<CellPtr>(prefab, Cells(5, {100, 80}), 0);
  player.RunFrames(3, 1 / 30.0f);
  // Only about 0.1 s has passed, less than one flight of 0.2 s, so this move falls in the middle
  // of drawing and must stay unreported.
  pipe->canvas->set_localPosition(pipe->canvas->localPosition() + engine::Vector3(-10, 0, 0));
  player.RunFrames(3, 1 / 30.0f);
  EXPECT_TRUE(changes.empty());
  ASSERT_GE(RunUntilFinished(), 0);
  const size_t after = changes.size();
  // -250 is the strip's start in a view of 500: nothing lies before it and 100 of the 600 lie
  // after. One moved frame adds exactly one report.
  pipe->canvas->set_localPosition({-250, 0, -2});
  player.StepFrame(1 / 30.0f);
  ASSERT_EQ(changes.size(), after + 1);
  EXPECT_FALSE(changes.back().prev);
  EXPECT_TRUE(changes.back().next);
}

TEST_F(PipeTest, AnEmptyListFinishesAtOnce) {
  GridListPipe* pipe = MakePipe(640);
  pipe->setList<CellPtr>(prefab, {}, 0);
  // No frame has run: with nothing queued, setList itself ends the drawing, sends one move report
  // and still makes the drag area.
  EXPECT_EQ(finished, 1);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_FALSE(pipe->mDrawing);
  EXPECT_NE(pipe->mDragArea.get(), nullptr);
  EXPECT_EQ(pipe->mDragArea->gameObject()->name(), "Panel_dragarea");
}

TEST_F(PipeTest, ManyBundlesWithoutACellFinishWithoutDeepeningTheStack) {
  GridListPipe* pipe = MakePipe(640);
  // Without a prefab no bundle makes a cell; far more of them than a stack holds frames.
  pipe->setList<CellPtr>(nullptr, Cells(200000, {100, 80}), 0);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(pipe->mItems.empty());
  EXPECT_TRUE(pipe->mToDrawItems.empty());
  EXPECT_FALSE(pipe->mDrawing);
}

TEST_F(PipeTest, ScrollByMovesTheCanvasAndReports) {
  GridListPipe* pipe = MakePipe(500);
  pipe->stopAnim = true;
  pipe->setList<CellPtr>(prefab, Cells(5, {100, 80}), 0);
  ASSERT_GE(RunUntilFinished(), 0);
  const float x = pipe->canvas->localPosition().x;
  const size_t before = changes.size();
  pipe->scrollBy(40, 0.1f);
  // Five frames last about 0.17 s and so outlast the 0.1 s scroll. Only the fact of a move is
  // checked, not its direction or distance.
  player.RunFrames(5, 1 / 30.0f);
  EXPECT_GT(changes.size(), before);
  EXPECT_NE(pipe->canvas->localPosition().x, x);
}

TEST_F(PipeTest, ScrollViewVariantDragsThroughTheScrollView) {
  panel->set_baseClipRegion({0, 0, 500, 200});
  prefab = listtest::CellPrefab(panelObject->transform(), {100, 80});
  GridListPipe* pipe = GridListPipe::create(panel, GridListPipe::eDirection::Horizontal, 25);
  pipe->onMoveableChange = [this](bool prev, bool next) { changes.push_back({prev, next}); };
  pipe->onDrawFinish = [this](GridListPipe*) { ++finished; };
  ASSERT_NE(pipe->scroll.get(), nullptr);
  EXPECT_EQ(pipe->scroll->movement, uikit::UIScrollView::Movement::Horizontal);
  pipe->stopAnim = true;
  pipe->setList<CellPtr>(prefab, Cells(5, {100, 80}), 0);
  ASSERT_GE(RunUntilFinished(), 0);
  EXPECT_NE(pipe->mItems[0]->GetComponent<uikit::UIDragScrollView>(), nullptr);
  EXPECT_TRUE(pipe->scroll->enabled()) << "enabled exactly when the strip is longer than the view";
  EXPECT_EQ(pipe->mDragArea->transform()->parent(), panelObject->transform()) << "a sibling of the list";
}

}  // namespace
