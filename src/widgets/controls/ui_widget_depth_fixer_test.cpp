/*
 * Checks that a subtree's widgets shift together onto a base depth, and what happens with no
 * widgets or with a nested panel. Each case builds its own small tree and compares the resulting
 * depths.
 */
#include "widgets/controls/ui_widget_depth_fixer.h"

#include <gtest/gtest.h>

#include "widgets/widget_scene_test_support.h"

namespace {

class DepthFixerTest : public widgettest::WidgetScene {};

TEST_F(DepthFixerTest, TheBlockMovesOntoTheBaseKeepingItsGaps) {
  struct Case {
    const char* name;
    int base;
    std::vector<int> expected;
    int result;
  };
  // The lowest depth is 3, so every widget moves by base - 3: for base 20 the depths 3, 5 and 9
  // become 20, 22 and 26.
  const Case cases[] = {
      {"up", 20, {20, 22, 26}, 26},
      {"down below zero", -5, {-5, -3, 1}, 1},
      {"same", 3, {3, 5, 9}, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* root = Child(std::string("row ") + c.name);
    auto* a = Sprite("a", 3, root);
    auto* b = Sprite("b", 5, root);
    auto* hidden = Child("hidden", root);
    // The highest widget sits under an inactive object, so the expected maximum is reached only if
    // inactive ones are included.
    hidden->SetActive(false);
    auto* d = Sprite("d", 9, hidden);
    EXPECT_EQ(UIWidgetDepthFixer::setBaseDepth(root, c.base), c.result);
    EXPECT_EQ(std::vector<int>({a->depth(), b->depth(), d->depth()}), c.expected);
    EXPECT_EQ(UIWidgetDepthFixer::getMinDepth(root), c.base);
  }
}

TEST_F(DepthFixerTest, ASubTreeWithoutWidgetsAndNestedPanels) {
  auto* empty = Child("empty");
  EXPECT_EQ(UIWidgetDepthFixer::setBaseDepth(empty, 7), 7);
  EXPECT_EQ(UIWidgetDepthFixer::getMinDepth(empty), -1);
  auto* root = Child("root");
  auto* nested = Child("nested", root);
  auto* nestedPanel = nested->AddComponent<uikit::UIPanel>();
  nestedPanel->set_depth(4);
  auto* s = Sprite("s", 2, nested);
  UIWidgetDepthFixer::setBaseDepth(root, 10);
  EXPECT_EQ(s->depth(), 10);
  EXPECT_EQ(nestedPanel->depth(), 4);
}

}  // namespace
