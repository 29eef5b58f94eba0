/*
 * Checks the guqin wrappers: pieces keep table order and log each unknown id, while nodes and
 * poems are cached once found and looked up again after a miss. Pointer equality shows a cache
 * hit, and the read and lookup counts show what reached the table.
 */
#include "config/tables/qinqu.h"

#include "config/config_test_support.h"

namespace {

class QinquTest : public WrapperTest {};

TEST_F(QinquTest, PiecesInTableOrder) {
  // Id 12 stands before id 4, so a list sorted by id would fail the checks below.
  AddRows(ConfigFile::qinqu_config, R"(
    row { QinquID: 12 Name: "Flowing Water" IconRes: "qin12" Sound: "water" UnlockItemID: 3001 NodeList: [1, 2, 3] StageName: "Stage" }
    row { QinquID: 4 Name: "High Mountain" }
  )");
  Open({"QinquConfig"});
  auto& pieces = Proto<QinquConfig>();
  ASSERT_EQ(pieces.GetAllQinqu().size(), 2u);
  EXPECT_EQ(pieces.GetAllQinqu()[0].qinquid(), 12);
  EXPECT_EQ(pieces.GetAllQinqu()[1].qinquid(), 4);
  const config::DBQinqu* water = pieces.GetQinquItem(12);
  ASSERT_TRUE(water);
  EXPECT_EQ(water->nodelist_size(), 3);
  EXPECT_EQ(water->unlockitemid(), 3001);
  EXPECT_FALSE(pieces.GetQinquItem(5));
  EXPECT_EQ(errorsLogged("Cannot find the qinqu : 5"), 1);
  // A missing id logs its own message; the table-level error belongs to loading and must stay
  // silent here.
  EXPECT_EQ(errorsLogged("Curren qinqu config is error."), 0);
}

TEST_F(QinquTest, AnAbsentOrEmptyPieceTableIsAnError) {
  Open({"QinquConfig"});
  // The error is already there after Open, before any getter is called, because the constructor
  // logs it.
  EXPECT_EQ(errorsLogged("Curren qinqu config is error."), 1);
  EXPECT_TRUE(Proto<QinquConfig>().GetAllQinqu().empty());
  // With nothing loaded, a lookup still returns null and logs the id, so callers see the same
  // result as for an unknown piece.
  EXPECT_FALSE(Proto<QinquConfig>().GetQinquItem(1));
  EXPECT_EQ(errorsLogged("Cannot find the qinqu : 1"), 1);
}

TEST_F(QinquTest, NodesByIdAndLevel) {
  // The keys are chosen to collide if id and level were packed into one number: with id * 100 +
  // level, (1, 100) and (2, 0) would both be 200. Levels 2 and 12 of node 3 check that levels of
  // one node stay apart.
  AddRows(ConfigFile::qinqu_node_config, R"(
    row { QinquNodeID: 3 Level: 2 Name: "Three-two" AttrType: 1 AttrValue: 50 MatID1: 7 MatNum1: 2 CostSilver: 900 Position { x: 4 y: 5 } NextLevelExist: 1 }
    row { QinquNodeID: 3 Level: 12 Name: "Three-twelve" }
    row { QinquNodeID: 4 Level: 2 Name: "Four-two" }
    row { QinquNodeID: 1 Level: 100 Name: "One-hundred" }
    row { QinquNodeID: 2 Level: 0 Name: "Two-zero" }
  )");
  Open({"QinquNodeConfig"});
  auto& nodes = Proto<QinquNodeConfig>();
  struct Case {
    int id, level;
    const char* name;
  };
  const Case cases[] = {{3, 2, "Three-two"}, {3, 12, "Three-twelve"}, {4, 2, "Four-two"},
                        {1, 100, "One-hundred"}, {2, 0, "Two-zero"}};
  for (const Case& c : cases) {
    const config::DBQinquNode* node = nodes.GetQinquNode(c.id, c.level);
    ASSERT_TRUE(node) << c.name;
    EXPECT_EQ(node->name(), c.name);
    // The second call must return the same object, so the ten calls in this loop lead to five
    // reads.
    EXPECT_EQ(nodes.GetQinquNode(c.id, c.level), node) << c.name;
  }
  EXPECT_EQ(reads(ConfigFile::qinqu_node_config), 5);
  const config::DBQinquNode* threeTwo = nodes.GetQinquNode(3, 2);
  ASSERT_TRUE(threeTwo);
  EXPECT_EQ(threeTwo->position().y(), 5);
  EXPECT_EQ(threeTwo->costsilver(), 900);
  EXPECT_FALSE(nodes.GetQinquNode(3, 3));
  EXPECT_FALSE(nodes.GetQinquNode(3, 3));
  // Five for the nodes found and two for the repeated miss of (3, 3). The extra call for (3, 2) is
  // answered from the cache and adds nothing.
  EXPECT_EQ(lookups(ConfigFile::qinqu_node_config), 7);
}

TEST_F(QinquTest, Poems) {
  AddRows(ConfigFile::qinqu_poem_config, R"(
    row { QinquPoemID: 9 Name: "Moon" Contents: "Bright moon" BackgroundTex: "moon_bg" FontSize: 24 Sound: "s" Summarize: "About the moon" }
  )");
  Open({"QinquPoemConfig"});
  auto& poems = Proto<QinquPoemConfig>();
  const config::DBQinquPoem* moon = poems.GetQinquPoem(9);
  ASSERT_TRUE(moon);
  EXPECT_EQ(moon->contents(), "Bright moon");
  EXPECT_EQ(moon->fontsize(), 24);
  EXPECT_EQ(poems.GetQinquPoem(9), moon);
  EXPECT_FALSE(poems.GetQinquPoem(10));
  EXPECT_FALSE(poems.GetQinquPoem(10));
  // Poem 9 is looked up once and then cached; poem 10 is missing and is looked up both times.
  EXPECT_EQ(lookups(ConfigFile::qinqu_poem_config), 3);
}

}  // namespace
