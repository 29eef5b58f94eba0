/*
 * Checks where grids and tables put their children, by comparing local positions with hand-worked
 * numbers. Each layout test builds a parent in the UIScene fixture, adds textured children through
 * Item, starts a layout and reads the positions back. Most call Reposition directly; one steps the
 * player instead, to cover the layout at start and the repositionNow flag. Grid numbers depend on
 * cell sizes, table numbers on the widgets' own dimensions.
 */
#include "uikit/ui_grid.h"

#include <vector>

#include "uikit/ui_math.h"
#include "uikit/ui_table.h"
#include "uikit/ui_texture.h"
#include "uikit/uikit_test_support.h"

namespace uikit {
namespace {

class LayoutTest : public UIScene {
 protected:
  // The texture gives the child widget bounds, which a table measures. With a grid the size has no
  // effect on the expected positions.
  engine::GameObject* Item(engine::GameObject* parent, const std::string& name, int w = 100, int h = 100) {
    engine::GameObject* go = Child(name, parent);
    go->AddComponent<UITexture>()->SetDimensions(w, h);
    return go;
  }
  // Reads children in sibling order, inactive ones included, so the result matches cell order only
  // where nothing is sorted or hidden.
  static std::vector<Vector3> Positions(engine::GameObject* parent) {
    std::vector<Vector3> out;
    for (int i = 0; i < parent->transform()->childCount(); ++i)
      out.push_back(parent->transform()->GetChild(i)->localPosition());
    return out;
  }
};

struct GridCase {
  const char* name;
  UIGrid::Arrangement arrangement;
  int maxPerLine;
  Pivot pivot;
  std::vector<Vector3> expected;
};

class GridLayout : public LayoutTest, public ::testing::WithParamInterface<GridCase> {};

// The items are 100 by 100 while the cells are 100 by 50, so the expected steps of 50 show that
// spacing comes from the cell and not from the widget.
TEST_P(GridLayout, PositionsAfterReposition) {
  const GridCase& c = GetParam();
  engine::GameObject* go = Child("Grid");
  auto* grid = go->AddComponent<UIGrid>();
  grid->arrangement = c.arrangement;
  grid->maxPerLine = c.maxPerLine;
  grid->pivot = c.pivot;
  grid->cellWidth = 100;
  grid->cellHeight = 50;
  for (int i = 0; i < 5; ++i) Item(go, "item" + std::to_string(i));
  grid->Reposition();
  EXPECT_EQ(Positions(go), c.expected);
}

// The pivot shifts the whole block, measured between cell positions. Three columns and two rows
// span 200 by 50, so Center moves everything by (-100, 25) and BottomRight by (-200, 50). The
// short second row is not centred by itself: its two items stay under the first two columns. The
// lambda supplies the test name suffixes, which must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridLayout,
    ::testing::Values(
        GridCase{"rows_of_three", UIGrid::Arrangement::Horizontal, 3, Pivot::TopLeft,
                 {{0, 0, 0}, {100, 0, 0}, {200, 0, 0}, {0, -50, 0}, {100, -50, 0}}},
        GridCase{"one_row", UIGrid::Arrangement::Horizontal, 0, Pivot::TopLeft,
                 {{0, 0, 0}, {100, 0, 0}, {200, 0, 0}, {300, 0, 0}, {400, 0, 0}}},
        GridCase{"columns_of_two", UIGrid::Arrangement::Vertical, 2, Pivot::TopLeft,
                 {{0, 0, 0}, {0, -50, 0}, {100, 0, 0}, {100, -50, 0}, {200, 0, 0}}},
        GridCase{"centred", UIGrid::Arrangement::Horizontal, 3, Pivot::Center,
                 {{-100, 25, 0}, {0, 25, 0}, {100, 25, 0}, {-100, -25, 0}, {0, -25, 0}}},
        GridCase{"bottom_right", UIGrid::Arrangement::Horizontal, 3, Pivot::BottomRight,
                 {{-200, 50, 0}, {-100, 50, 0}, {0, 50, 0}, {-200, 0, 0}, {-100, 0, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutTest, GridSkipsHiddenChildrenAndSorts) {
  engine::GameObject* go = Child("Grid");
  auto* grid = go->AddComponent<UIGrid>();
  grid->cellWidth = 10;
  grid->hideInactive = true;
  grid->sorting = UIGrid::Sorting::Alphabetic;
  engine::GameObject* c = Item(go, "c");
  engine::GameObject* a = Item(go, "a");
  // The leading 0 sorts before the letters, so this child would take the first cell if it were
  // hidden too late or not at all.
  engine::GameObject* hidden = Item(go, "0hidden");
  engine::GameObject* b = Item(go, "b");
  hidden->SetActive(false);
  hidden->transform()->set_localPosition({99, 99, 0});
  grid->Reposition();
  EXPECT_EQ(a->transform()->localPosition(), Vector3(0, 0, 0));
  EXPECT_EQ(b->transform()->localPosition(), Vector3(10, 0, 0));
  EXPECT_EQ(c->transform()->localPosition(), Vector3(20, 0, 0));
  EXPECT_EQ(hidden->transform()->localPosition(), Vector3(99, 99, 0));
  // The index follows the sorted, visible list: c is the first sibling but the third one laid out.
  EXPECT_EQ(grid->GetIndex(c->transform()), 2);
}

TEST_F(LayoutTest, GridLaysOutAtStartAndWhenAsked) {
  engine::GameObject* go = Child("Grid");
  auto* grid = go->AddComponent<UIGrid>();
  grid->cellWidth = 10;
  Item(go, "a");
  engine::GameObject* b = Item(go, "b");
  int calls = 0;
  grid->onReposition = [&] { ++calls; };
  // The first frame runs Start, which lays out without repositionNow being set.
  player.StepFrame(0.1f);
  EXPECT_EQ(b->transform()->localPosition(), Vector3(10, 0, 0));
  Item(go, "c");
  grid->repositionNow = true;
  player.StepFrame(0.1f);
  EXPECT_EQ(go->transform()->GetChild(2)->localPosition(), Vector3(20, 0, 0));
  // One call from the layout at start and one from the requested layout, so neither ran twice.
  EXPECT_EQ(calls, 2);
}

TEST_F(LayoutTest, TablePlacesChildrenByTheirBounds) {
  engine::GameObject* go = Child("Table");
  auto* table = go->AddComponent<UITable>();
  table->columns = 2;
  table->padding = {5, 5};
  engine::GameObject* a = Item(go, "a", 100, 50);
  engine::GameObject* b = Item(go, "b", 60, 80);
  engine::GameObject* c = Item(go, "c", 40, 40);
  table->Reposition();
  // Padding goes on both sides of a cell. The columns are 100 + 10 and 60 + 10 wide, the rows 80 +
  // 10 and 40 + 10 high. Positions are widget centres: a lies at 5 + 50 and -(5 + 25).
  EXPECT_EQ(a->transform()->localPosition(), Vector3(55, -30, 0));
  EXPECT_EQ(b->transform()->localPosition(), Vector3(145, -45, 0));
  // The second row starts 90 down, below the taller b, which gives -(90 + 5 + 20) = -115.
  EXPECT_EQ(c->transform()->localPosition(), Vector3(25, -115, 0));
  // The laid-out content spans the padded cells from the table's origin.
  Bounds bounds = UIMath::CalculateRelativeWidgetBounds(go->transform(), go->transform());
  EXPECT_NEAR(bounds.min().x, 5, 1e-3);
  EXPECT_NEAR(bounds.min().y, -135, 1e-3);
  EXPECT_NEAR(bounds.max().x, 175, 1e-3);
  EXPECT_NEAR(bounds.max().y, -5, 1e-3);
}

TEST_F(LayoutTest, TableUpwardsAndCentredInCells) {
  engine::GameObject* go = Child("Table");
  auto* table = go->AddComponent<UITable>();
  table->direction = UITable::Direction::Up;
  table->pivot = Pivot::BottomLeft;
  table->columns = 1;
  table->cellAlignment = Pivot::Center;
  engine::GameObject* a = Item(go, "a", 100, 20);
  engine::GameObject* b = Item(go, "b", 50, 30);
  table->Reposition();
  EXPECT_EQ(a->transform()->localPosition(), Vector3(50, 10, 0));
  // The column is as wide as a, so b is centred at 50. It starts above a's height of 20, and half
  // its own 30 gives 35.
  EXPECT_EQ(b->transform()->localPosition(), Vector3(50, 35, 0));
}

TEST_F(LayoutTest, TableSkipsInactiveChildren) {
  engine::GameObject* go = Child("Table");
  auto* table = go->AddComponent<UITable>();
  table->columns = 1;
  engine::GameObject* a = Item(go, "a", 10, 10);
  engine::GameObject* gone = Item(go, "gone", 10, 10);
  engine::GameObject* b = Item(go, "b", 10, 10);
  gone->SetActive(false);
  table->Reposition();
  EXPECT_EQ(a->transform()->localPosition(), Vector3(5, -5, 0));
  // Directly below a. A cell kept for the inactive child would have pushed b to -25.
  EXPECT_EQ(b->transform()->localPosition(), Vector3(5, -15, 0));
}

TEST_F(LayoutTest, RelativeBoundsOfNothingAreEmpty) {
  engine::GameObject* go = Child("Empty");
  Bounds b = UIMath::CalculateRelativeWidgetBounds(go->transform());
  EXPECT_EQ(b.size, Vector3::zero());
}

}  // namespace
}  // namespace uikit
