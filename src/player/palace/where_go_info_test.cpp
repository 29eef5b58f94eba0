/*
 * Drives the trip's data through its public fields and methods, with fragments and battles written
 * as protobuf text. Since WhereGoInfo is a singleton, the fixture clears it before and after each
 * test so that no state passes from one to another. Map stores a single group, which makes 0 the
 * only valid difficulty and 1 the out-of-range case.
 */
#include "player/palace/where_go_info.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

template <class T>
T Parse(const std::string& text) {
  T message;
  EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &message)) << text;
  return message;
}

class WhereGoInfoTest : public ::testing::Test {
 protected:
  WhereGoInfoTest() { WhereGoInfo::clearInstance(); }
  ~WhereGoInfoTest() override { WhereGoInfo::clearInstance(); }
  WhereGoInfo& info() { return WhereGoInfo::Instance(); }
  void Hold(const std::string& frags) {
    info().FragList = std::make_shared<module_drop::PBDropList>(Parse<module_drop::PBDropList>(frags));
  }
  void Map(const std::string& group) {
    info().BattleList = {Parse<module_find_emperor::PBEmperorBattle>(group)};
  }
  // Renders each battle as its id plus its flags, such as "2 passed", so one comparison covers
  // order, open and passed state. It reads group 0 and needs Map to have run first.
  std::vector<std::string> Battles() {
    std::vector<std::string> out;
    for (const auto& b : info().BattleList[0].battle_status()) {
      out.push_back(std::to_string(b.id()) + (b.is_new() > 0 ? " new" : "") + (b.is_pass() > 0 ? " passed" : ""));
    }
    return out;
  }
};

TEST_F(WhereGoInfoTest, FragmentsAreMarkedNewOrIncreasedAgainstTheHeldOnes) {
  struct Row {
    const char* name;
    const char* held;  // nullptr: no list held
    const char* incoming;
    std::vector<WhereGoNewFrag> marks;
  } rows[] = {
      {"nothing held", nullptr, "props_list { props_info_id: 1 props_num: 1 }", {{1, true}}},
      {"a new piece and one more of a held one",
       "props_list { props_info_id: 1 props_num: 1 } props_list { props_info_id: 2 props_num: 1 }",
       "props_list { props_info_id: 1 props_num: 1 } props_list { props_info_id: 2 props_num: 3 } "
       "props_list { props_info_id: 5 props_num: 1 }",
       {{2, false}, {5, true}}},
      {"nothing grew keeps the earlier marks", "props_list { props_info_id: 1 props_num: 2 }",
       "props_list { props_info_id: 1 props_num: 2 }", {{9, true}}},
      {"fewer is no mark", "props_list { props_info_id: 1 props_num: 2 }", "props_list { props_info_id: 1 props_num: 1 }",
       {{9, true}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh instance per row leaves FragList null for the row that holds nothing.
    WhereGoInfo::clearInstance();
    if (row.held) Hold(row.held);
    // Fragment 9 is in no row's input, so finding it afterwards proves the earlier marks were
    // kept, and its absence that they were replaced.
    info().NewFragList = {{9, true}};
    info().FindNewFrag(Parse<module_drop::PBDropList>(row.incoming));
    EXPECT_EQ(info().NewFragList, row.marks);
  }
}

TEST_F(WhereGoInfoTest, TheNextBattleBecomesNewAndTheNewOnePassed) {
  Map("battle_status { id: 1 is_pass: 1 } battle_status { id: 2 is_new: 1 } battle_status { id: 3 }");
  // One call changes two battles: 2 goes from open to passed and 3 becomes open, while 1 keeps its
  // pass.
  info().setNewStatus(3, 0);
  EXPECT_EQ(Battles(), (std::vector<std::string>{"1 passed", "2 passed", "3 new"}));
  EXPECT_EQ(info().getPassLevel(0), 2);
  EXPECT_EQ(info().getPassLevel(1), 0) << "no such group";
  info().setNewStatus(3, 1);
  EXPECT_EQ(Battles(), (std::vector<std::string>{"1 passed", "2 passed", "3 new"})) << "no such group: nothing";
}

TEST_F(WhereGoInfoTest, ABattleTakesTheDropsOfItsNewStatus) {
  Map("battle_status { id: 1 drop_list { props_list { props_id: 4 } } } battle_status { id: 2 }");
  // Two drops come in against one held, so a size of 2 with 7 in front shows the list is replaced;
  // merging would give three.
  info().refreshNewStatus(Parse<module_find_emperor::PBEmperorBattleStatus>(
                              "id: 1 is_new: 1 drop_list { props_list { props_id: 7 } props_list { props_id: 8 } }"),
                          0);
  ASSERT_EQ(info().BattleList[0].battle_status(0).drop_list().props_list_size(), 2);
  EXPECT_EQ(info().BattleList[0].battle_status(0).drop_list().props_list(0).props_id(), 7);
  EXPECT_EQ(info().BattleList[0].battle_status(0).is_new(), 0) << "only the drops are taken";
  // An id that the group lacks must leave battle 2 without drops.
  info().refreshNewStatus(Parse<module_find_emperor::PBEmperorBattleStatus>("id: 9"), 0);
  EXPECT_EQ(info().BattleList[0].battle_status(1).drop_list().props_list_size(), 0);
}

TEST_F(WhereGoInfoTest, ThePictureIsFinishedWithExactlyNinePieces) {
  EXPECT_FALSE(info().IsFinished()) << "no list held";
  std::string eight;
  // Eight pieces with three copies each are still unfinished, so it is the number of entries that
  // counts, not the copies.
  for (int i = 1; i <= 8; ++i) eight += "props_list { props_info_id: " + std::to_string(i) + " props_num: 3 } ";
  Hold(eight);
  EXPECT_FALSE(info().IsFinished());
  Hold(eight + "props_list { props_info_id: 9 props_num: 1 }");
  EXPECT_TRUE(info().IsFinished());
}

}  // namespace
