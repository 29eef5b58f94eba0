/*
 * Checks the trigger lists and the walk from a comic template to its speech nodes. Triggers are
 * queried by type and by id from rows held in memory, while templates, cells and nodes are fetched
 * one by one, each with an id taken from the row before. Comparing addresses and lookup counts
 * shows what is kept between calls.
 */
#include "config/tables/comic.h"

#include "config/config_test_support.h"

namespace {

class ComicTest : public WrapperTest {};

TEST_F(ComicTest, TriggersByTypeAndById) {
  config::DBComicTrigger a, b, c;
  a.set_triggerid(1);
  a.set_triggertype(4);
  a.set_triggervalue(1001);
  a.add_tplid(10);
  a.add_tplid(11);
  a.set_music("comic");
  b.set_triggerid(2);
  b.set_triggertype(5);
  c.set_triggerid(1);  // a repeated id
  c.set_triggertype(4);
  c.set_triggervalue(2002);
  // The table keys differ although two rows share trigger id 1, so all three rows reach the
  // wrapper.
  AddRowAt(ConfigFile::comic_trigger, "1", a);
  AddRowAt(ConfigFile::comic_trigger, "2", b);
  AddRowAt(ConfigFile::comic_trigger, "3", c);
  Open({"ComicTriggerConfig"});
  auto& triggers = Proto<ComicTriggerConfig>();
  const auto& four = triggers.GetComicTriggers(4);
  ASSERT_EQ(four.size(), 2u);
  EXPECT_EQ(four[0]->triggervalue(), 1001);
  // The list by type keeps both rows with id 1, whereas the query by id further down returns only
  // the first, with value 1001.
  EXPECT_EQ(four[1]->triggervalue(), 2002);
  EXPECT_EQ(&triggers.GetComicTriggers(4), &four);
  const auto& none = triggers.GetComicTriggers(9);
  EXPECT_TRUE(none.empty());
  // The empty list is kept as well, so the reference for an unknown type stays the same.
  EXPECT_EQ(&triggers.GetComicTriggers(9), &none);
  ASSERT_TRUE(triggers.GetComicTrigger(1));
  EXPECT_EQ(triggers.GetComicTrigger(1)->triggervalue(), 1001);
  EXPECT_EQ(triggers.GetComicTrigger(1)->tplid_size(), 2);
  // 3 is only the table key of the last row; its trigger id is 1.
  EXPECT_FALSE(triggers.GetComicTrigger(3));
}

TEST_F(ComicTest, WithoutTheTriggerTableThereAreNoComics) {
  Open({"ComicTriggerConfig"});
  EXPECT_TRUE(Proto<ComicTriggerConfig>().GetComicTriggers(1).empty());
  EXPECT_FALSE(Proto<ComicTriggerConfig>().GetComicTrigger(1));
}

TEST_F(ComicTest, TheChainFromTemplateToNodes) {
  AddRows(ConfigFile::comic_TPL, R"(row { TplID: 10 TplType: 1 CellID: [100, 101] })");
  AddRows(ConfigFile::comic_cell, R"(
    row { ComicCell: 100 Background: "bg" Content: "c" HeroTalk1: 7 HeroTalk2: 0 Pos1 { x: 1 y: 2 z: 3 } HeroTalk2Delay: 2 }
  )");
  AddRows(ConfigFile::comic_node, R"(row { NodeID: 7 HeroRes: "hero" HeroName: "Li" Words: "Hm." BubbleWidth: 200 })");
  Open({"ComicTplConfig", "ComicCellConfig", "ComicNodeConfig"});
  const config::DBComicTpl* tpl = Proto<ComicTplConfig>().GetComicTpl(10);
  ASSERT_TRUE(tpl);
  ASSERT_EQ(tpl->cellid_size(), 2);
  const config::DBComicCell* cell = Proto<ComicCellConfig>().GetComicCell(tpl->cellid(0));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->pos1().z(), 3);
  // Pos2 is not set in the row, and an unset message reads as its default, with zero coordinates.
  EXPECT_EQ(cell->pos2().x(), 0);
  // The template names cell 101, which has no row. Broken links show up only as null at the step
  // that follows them.
  EXPECT_FALSE(Proto<ComicCellConfig>().GetComicCell(tpl->cellid(1)));
  auto& nodes = Proto<ComicNodeConfig>();
  const config::DBComicNode* node = nodes.GetComicNode(cell->herotalk1());
  ASSERT_TRUE(node);
  EXPECT_EQ(node->heroname(), "Li");
  EXPECT_EQ(node->bubblewidth(), 200);
  EXPECT_EQ(nodes.GetComicNode(7), node);
  EXPECT_FALSE(nodes.GetComicNode(cell->herotalk2()));
  EXPECT_EQ(lookups(ConfigFile::comic_node), 1);  // node 0 is never looked up
  EXPECT_EQ(Proto<ComicTplConfig>().GetComicTpl(10), tpl);
  EXPECT_EQ(lookups(ConfigFile::comic_TPL), 1);
  EXPECT_FALSE(Proto<ComicTplConfig>().GetComicTpl(11));
  EXPECT_FALSE(Proto<ComicTplConfig>().GetComicTpl(11));
  // Template 10 was looked up once, and the missing 11 once for each of its two calls.
  EXPECT_EQ(lookups(ConfigFile::comic_TPL), 3);
}

}  // namespace
