/*
 * Builds a strip of three nodes from a hidden prototype and checks selection by click, the block
 * while the row moves, and the neighbour look-ups. Most clicks are sent as OnClick messages to the
 * node objects, so they pass through the listener as well as the controller.
 */
#include "widgets/controls/stage_node_controller.h"

#include <gtest/gtest.h>

#include "engine/box_collider.h"
#include "uikit/ui_test_driver.h"
#include "uikit/uikit_test_support.h"

namespace {

class StageNodeTest : public uikit::UIScene {
 protected:
  StageNodeTest() {
    auto* proto = Child("node");
    proto->AddComponent<engine::BoxCollider>()->size = {60, 60, 0};
    auto* node = proto->AddComponent<StegeNode>();
    node->mSelectFlag = Child("flag", proto);
    proto->SetActive(false);
    strip = Child("strip")->AddComponent<StageNodeController>();
    strip->m_nodeProto = node;
    strip->m_nodeParent = strip->transform();
    strip->Init(std::vector<StageInfoNode>(3));
    // One frame lets each node's Start run, which hooks up its click listener; without it the
    // OnClick messages would select nothing.
    player.StepFrame(0.1f);
  }
  StegeNode* Node(size_t i) { return strip->mList.at(i).get(); }
  StageNodeController* strip = nullptr;
};

TEST_F(StageNodeTest, AClickSelectsOneNode) {
  ASSERT_EQ(strip->mList.size(), 3u);
  EXPECT_EQ(Node(2)->Index(), 2);
  EXPECT_FALSE(Node(0)->mSelectFlag->activeSelf());
  Node(1)->gameObject()->SendMessage("OnClick");  // the nodes overlap until a grid above lays them out
  EXPECT_TRUE(Node(1)->Select());
  EXPECT_EQ(strip->CurrentSelectId(), 1);
  Node(2)->gameObject()->SendMessage("OnClick");
  EXPECT_FALSE(Node(1)->Select());
  EXPECT_TRUE(Node(2)->Select());
  EXPECT_TRUE(Node(2)->mSelectFlag->activeSelf());
  strip->mIsTweening = true;
  // Called directly, so the result depends on the controller's own mIsTweening test.
  strip->OnClickStatgeNodeDelegate(Node(0));
  EXPECT_FALSE(Node(0)->Select()) << "ignored while the row moves";
}

TEST_F(StageNodeTest, NeighboursOfTheSelection) {
  // The selection starts at -1, a number no node has, so there is no neighbour.
  EXPECT_EQ(strip->GetPrevNode(), nullptr);
  strip->set_CurrentSelectId(1);
  EXPECT_TRUE(Node(1)->Select());
  EXPECT_EQ(strip->GetPrevNode(), Node(0));
  EXPECT_EQ(strip->GetNextNode(), Node(2));
  strip->set_CurrentSelectId(2);
  EXPECT_EQ(strip->GetNextNode(), nullptr);
  EXPECT_FALSE(Node(1)->Select());
}

}  // namespace
