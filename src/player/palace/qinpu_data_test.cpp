/*
 * Checks the score's bookkeeping and its hints on what can be unlocked or upgraded, against a
 * small set of config rows. Poems are written as protobuf text and passed in as messages, the bag
 * is filled with grids, and the results are mostly read back as lists of ids. The score belongs to
 * the fixture's player, so what one step stores is still there for the next step of the same test.
 */
#include "player/palace/qinpu_data.h"

#include <gtest/gtest.h>

#include <google/protobuf/text_format.h>

#include <string>
#include <vector>

#include "player/player_test_support.h"

namespace {

using playertest::Grid;

// A typo in the text fails the test with that text printed, yet the helper still returns, since
// EXPECT does not stop it.
module_guqin::PBGuqinData Score(const std::string& text) {
  module_guqin::PBGuqinData data;
  EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &data)) << text;
  return data;
}

module_guqin::PBPoem Poem(const std::string& text) {
  module_guqin::PBPoem poem;
  EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &poem)) << text;
  return poem;
}

// Three pieces: Flowing Water (unlocked by 23001, nodes 1 and 2), High
// Mountain (23002, node 3) and Rain (23003, node 4). Node 1 has a second
// level; nodes 2 and 3 are at their last level at 1.
class QinpuDataTest : public playertest::PlayerTest {
 protected:
  QinpuDataTest() {
    // Each piece has its own unlock item, while nodes 2, 3 and 4 share material 24002, so among
    // those three NextLevelExist decides whether holding it counts.
    AddRows(ConfigFile::qinqu_config, R"(
      row { QinquID: 1 Name: "Flowing Water" UnlockItemID: 23001 NodeList: [1, 2] }
      row { QinquID: 2 Name: "High Mountain" UnlockItemID: 23002 NodeList: [3] }
      row { QinquID: 3 Name: "Rain" UnlockItemID: 23003 NodeList: [4] })");
    AddRows(ConfigFile::qinqu_node_config, R"(
      row { QinquNodeID: 1 Level: 1 Name: "Opening" MatID1: 24001 MatNum1: 2 CostSilver: 999999 NextLevelExist: 1 }
      row { QinquNodeID: 1 Level: 2 Name: "Opening" NextLevelExist: 0 }
      row { QinquNodeID: 2 Level: 1 Name: "Refrain" MatID1: 24002 MatNum1: 1 NextLevelExist: 0 }
      row { QinquNodeID: 3 Level: 1 Name: "Echo" MatID1: 24002 MatNum1: 1 NextLevelExist: 0 }
      row { QinquNodeID: 4 Level: 1 Name: "Drops" MatID1: 24002 MatNum1: 1 NextLevelExist: 1 })");
    Open({"ItemConfig", "QinquConfig", "QinquNodeConfig"});
  }
  QinpuData& score() { return player().qinpuData; }
  std::vector<int> Status() {
    std::vector<int> ids;
    // The status is a std::map, so the ids come out ascending and the expected lists are written
    // that way.
    for (const auto& [id, on] : score().GetPoemStatus())
      if (on) ids.push_back(id);
    return ids;
  }
  std::vector<int> Ids() {
    std::vector<int> ids;
    for (const auto& p : score().Poems()) ids.push_back(p.poem_id());
    return ids;
  }
};

// Each row sets both the bag and the score afresh. Node 1 at level 1 needs two of 24001: holding 2
// reports piece 1, holding 1 reports nothing.
TEST_F(QinpuDataTest, WhatCanBeDoneFollowsTheUnlockItemAndTheFirstMaterialOnly) {
  struct Row {
    const char* name;
    const char* score;  // nullptr: no score sent
    std::vector<module_props::PBPropsGrid2> bag;
    std::vector<int> status;
  } rows[] = {
      {"nothing sent: the held unlock items", nullptr, {Grid(1, 23002), Grid(2, 23003)}, {2, 3}},
      {"an unlocked piece needs no unlock item", "poems { poem_id: 2 paragraphs { paragraph_id: 3 paragraph_level: 1 } }",
       {Grid(1, 23002)}, {}},
      // The silver is far short, yet the first material decides.
      {"enough of the first material", "poems { poem_id: 1 paragraphs { paragraph_id: 1 paragraph_level: 1 } }",
       {Grid(1, 24001, 2)}, {1}},
      {"one short of it", "poems { poem_id: 1 paragraphs { paragraph_id: 1 paragraph_level: 1 } }", {Grid(1, 24001, 1)},
       {}},
      {"every paragraph at its last level",
       "poems { poem_id: 1 paragraphs { paragraph_id: 1 paragraph_level: 2 } paragraphs { paragraph_id: 2 paragraph_level: 1 } }",
       {Grid(1, 24001, 99), Grid(2, 24002, 99)}, {}},
      {"a paragraph without a node row", "poems { poem_id: 3 paragraphs { paragraph_id: 9 paragraph_level: 1 } }",
       {Grid(1, 24002, 5)}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FillBag(row.bag);
    if (row.score) {
      const auto data = Score(row.score);
      score().SetGuqinData(&data);
    } else {
      // Null also wipes the poems an earlier row left, since the rows share one fixture.
      score().SetGuqinData(nullptr);
    }
    EXPECT_EQ(Status(), row.status);
  }
}

TEST_F(QinpuDataTest, TheServersPoemsAreKeptInOrderFirstCopyFirst) {
  // The capture has to exist before SetGuqinData runs, as the error is logged during that call.
  engine::LogCapture log;
  // The second copy of poem 2 differs only in its level, 7 instead of 1, so the level read back
  // tells which copy was kept.
  const auto data = Score(
      "poems { poem_id: 2 paragraphs { paragraph_id: 3 paragraph_level: 1 } } "
      "poems { poem_id: 1 } poems { poem_id: 2 paragraphs { paragraph_id: 3 paragraph_level: 7 } }");
  score().SetGuqinData(&data);
  EXPECT_EQ(Ids(), (std::vector<int>{2, 1}));
  ASSERT_NE(score().Find(2), nullptr);
  EXPECT_EQ(score().Find(2)->paragraphs(0).paragraph_level(), 1);
  int errors = 0;
  for (const auto& e : log.entries())
    errors += e.type == engine::LogType::Error && e.message == "From server data has the same key : 2";
  EXPECT_EQ(errors, 1);
  // A copy: emptying it leaves the score alone.
  std::vector<module_guqin::PBPoem> copy = score().Poems();
  copy.clear();
  EXPECT_TRUE(score().IsUnlocked(1));
  // An upgrade replaces the piece whole; an unknown piece is added at the end; null changes nothing.
  const auto upgraded = Poem("poem_id: 2 paragraphs { paragraph_id: 3 paragraph_level: 2 }");
  score().ModifyPoemData(&upgraded);
  const auto opened = Poem("poem_id: 3 paragraphs { paragraph_id: 4 paragraph_level: 1 }");
  score().ModifyPoemData(&opened);
  score().ModifyPoemData(nullptr);
  // Poem 2 keeps its first place because it is overwritten where it stands; only poem 3 goes to
  // the end.
  EXPECT_EQ(Ids(), (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(score().Find(2)->paragraphs(0).paragraph_level(), 2);
  // Only a new whole score removes pieces.
  score().SetGuqinData(nullptr);
  EXPECT_TRUE(Ids().empty());
}

TEST_F(QinpuDataTest, APieceCanBeUnlockedWhenLockedAndItsItemIsHeld) {
  FillBag({Grid(1, 23001), Grid(2, 23002)});
  // Piece 1 is unlocked while its item 23001 is in the bag, so its refusal below cannot come from
  // a missing item.
  const auto data = Score("poems { poem_id: 1 }");
  score().SetGuqinData(&data);
  EXPECT_FALSE(score().CanUnlockPoem(1));  // already unlocked
  EXPECT_TRUE(score().CanUnlockPoem(2));
  EXPECT_FALSE(score().CanUnlockPoem(3));  // its item is not held
  EXPECT_FALSE(score().CanUnlockPoem(42));  // no such piece
  EXPECT_TRUE(score().CanUnlockPoem());
  FillBag({Grid(1, 23001)});
  // The new bag replaces the old one, so 23002 is gone, and the item left belongs to the piece
  // already unlocked.
  EXPECT_FALSE(score().CanUnlockPoem());
}

}  // namespace
