/*
 * Covers the tab strip in two ways: built by hand around a template tab, and created from the
 * registered prefab with int flags. The hand-made strips show the layout and how a description
 * accepts or refuses a click. The prefab test follows flags through Select and the shared
 * callback, including a flag of the wrong type and lists of unequal length.
 */
#include "widgets/controls/tab_tool.h"

#include <gtest/gtest.h>

#include "engine/box_collider.h"
#include "engine/resources.h"
#include "uikit/uikit_test_support.h"
#include "widgets/controls/widget_prefabs.h"

namespace {

class TabToolTest : public uikit::UIScene {
 protected:
  TabToolTest() {
    WidgetPrefabs::Register();
    // The prefab reference is static and outlives a test, so it is emptied on both sides of each
    // one.
    TabTool::TabItemProto() = nullptr;
  }
  ~TabToolTest() override { TabTool::TabItemProto() = nullptr; }
  // A strip built by hand: a template tab 120 wide.
  TabTool* HandMade() {
    auto* go = Child("strip");
    auto* tool = go->AddComponent<TabTool>();
    auto* item = Child("tab", go);
    item->AddComponent<engine::BoxCollider>()->size = {120, 40, 0};
    auto* tab = item->AddComponent<TabItem>();
    tab->_rootOn = Child("on", item);
    tab->_rootOff = Child("off", item);
    // _nameOff is left unset, which set_Data allows for by testing each label first.
    tab->_nameOn = Child("label", tab->_rootOn.get())->AddComponent<uikit::UILabel>();
    tool->_item = item;
    tool->_itemRoot = go->transform();
    return tool;
  }
  // A description that accepts clicks when told to.
  struct Accepting : TabDataBase {
    Accepting(int i, bool yes) : TabDataBase(i, "t" + std::to_string(i)), yes(yes) {}
    bool onClick() override { return yes; }
    bool yes;
  };
  // Looks at both roots, so a tab with both showing does not count as selected.
  static bool Selected(TabItem* t) { return t->_rootOn->activeSelf() && !t->_rootOff->activeSelf(); }
};

TEST_F(TabToolTest, OneRowCentredOnTheRoot) {
  TabTool* tool = HandMade();
  tool->set_Datas({std::make_shared<TabDataBase>(0, "A"), std::make_shared<TabDataBase>(1, "B"),
                   std::make_shared<TabDataBase>(2, "C")});
  ASSERT_EQ(tool->mItems.size(), 3u);
  EXPECT_EQ(tool->mItems[0]->transform()->localPosition(), engine::Vector3(-120, 0, 0));
  EXPECT_EQ(tool->mItems[1]->transform()->localPosition(), engine::Vector3(0, 0, 0));
  EXPECT_EQ(tool->mItems[2]->transform()->localPosition(), engine::Vector3(120, 0, 0));
  EXPECT_EQ(tool->mItems[1]->_nameOn->text(), "B");
  EXPECT_FALSE(tool->_item->activeSelf()) << "only the copies show";
  EXPECT_TRUE(tool->mItems[0]->gameObject()->activeSelf());
  // mItems keeps the first three tabs and gains one, 3 + 1 = 4.
  tool->set_Datas({std::make_shared<TabDataBase>(0, "D")});
  EXPECT_EQ(tool->mItems.size(), 4u) << "a second set is appended";
}

TEST_F(TabToolTest, TheDescriptionDecidesWhetherAClickSelects) {
  TabTool* tool = HandMade();
  tool->set_Datas({std::make_shared<Accepting>(0, true), std::make_shared<Accepting>(1, false),
                   std::make_shared<Accepting>(2, true)});
  player.StepFrame(0.1f);
  tool->mItems[2]->gameObject()->SendMessage("OnClick");
  EXPECT_TRUE(Selected(tool->mItems[2].get()));
  EXPECT_FALSE(Selected(tool->mItems[0].get()));
  // Refused in onTabClick before any tab is redrawn, so the mark stays on tab 2.
  tool->mItems[1]->OnClick();
  EXPECT_TRUE(Selected(tool->mItems[2].get())) << "a refused click changes nothing";
  EXPECT_FALSE(Selected(tool->mItems[1].get()));
}

TEST_F(TabToolTest, TypedTabsFromThePrefab) {
  std::vector<int> clicked;
  TabTool* tool = TabTool::CreateTab<int>(panelObject->transform(), {"All", "Gems", "Souls"}, {0, 14, 2},
                                          [&](const int& kind) {
                                            clicked.push_back(kind);
                                            // Kind 2 is recorded but refused, so a click can run
                                            // the callback without moving the selection.
                                            return kind != 2;
                                          });
  ASSERT_NE(tool, nullptr);
  ASSERT_EQ(tool->mItems.size(), 3u);
  tool->Select<int>(14);
  EXPECT_FALSE(Selected(tool->mItems[0].get()));
  EXPECT_TRUE(Selected(tool->mItems[1].get()));
  // The tabs carry int flags, so the cast to the string type fails for each and all are switched
  // off.
  tool->Select<std::string>("14");
  EXPECT_FALSE(Selected(tool->mItems[1].get())) << "a flag of another type matches nothing";
  tool->mItems[2]->OnClick();
  tool->mItems[0]->OnClick();
  EXPECT_EQ(clicked, (std::vector<int>{2, 0}));
  EXPECT_TRUE(Selected(tool->mItems[0].get()));
  EXPECT_FALSE(Selected(tool->mItems[2].get()));

  // Three names against two flags are refused before a strip is made.
  EXPECT_EQ(TabTool::CreateTab<int>(panelObject->transform(), {"a", "b", "c"}, {1, 2}, nullptr), nullptr);
  // The 0 given to the constructor is the Index; a plain description has no flag to match.
  EXPECT_FALSE(TabDataBase(0, "x").CheckFlag<int>(0));
}

}  // namespace
