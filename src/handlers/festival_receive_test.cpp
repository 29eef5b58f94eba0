// The festivals' requests on the wire and their replies as bus events: the
// bundle keys each page reads, and the replies that post nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "active/module_active.pb.h"
#include "christmas_tree/module_christmas_tree.pb.h"
#include "core/msg_id.h"
#include "handlers/festival_receive.h"
#include "handlers/handler_test_support.h"
#include "task/module_task.pb.h"

namespace {

// Fixture that the tests below share: it feeds server replies in through Receive, catches the
// resulting bus events in one recorder and reads them back with Last and Count. The record grows
// through a test and is not cleared between replies, so a check that an event has not been posted
// must stand before the reply that posts it.
class FestivalReceiveTest : public handlertest::HandlerTest {
 protected:
  FestivalReceiveTest() { OpenTables(); }
  NetGameRequest& request() { return world.manager().GameRequest(); }
  // Walks the whole record and lets each later match overwrite the earlier one, so the newest
  // event of that id wins. Null means either that the event was never posted or that it came
  // without a bundle, so an event without a bundle has to be checked with Count.
  BundlePtr Last(int id) const {
    BundlePtr last;
    for (const auto& e : events.events)
      if (e.first == id) last = e.second;
    return last;
  }
  size_t Count(int id) const {
    size_t n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& e : events.events) n += e.first == id;
    return n;
  }
  // These are the ids that the tests ask Last and Count about. A test for a further event needs
  // its id added here too.
  net::BusRecorder events{{MsgID::CHRISTMAS_TREE_REFRESH, MsgID::CHRISTMAS_TREE_GETGIFT, festival_receive::kChristmasTreeShakeRefused,
                           MsgID::CHRISTMAS_SHAKETIME_REFRESH, MsgID::YUANXIAO_LANTERN_ENTER,
                           MsgID::YUANXIAO_LANTERN_COST, MsgID::YUANXIAO_LANTERN_OPEN,
                           MsgID::YUANXIAO_LANTERN_EXCHANGE, MsgID::FAIRTEMPLE_ACTIVE_ENTER,
                           MsgID::FAIRTEMPLE_ACTIVE_NEXT, MsgID::LUCKYWHEEL_ENTER, MsgID::LUCKYWHEEL_ROTATE}};
};

// Sends each request once over the same connection and compares the newest frame with its row. The
// arguments differ from row to row (7, 5, 3, 9, 4, 12), so a body built for the wrong request
// shows up as a mismatch.
TEST_F(FestivalReceiveTest, RequestsGoOutWithTheirIdsAndFields) {
  struct Row {
    const char* name;
    std::function<void(NetGameRequest&)> send;
    uint16_t id;
    std::string body;  // empty: a frame of no bytes
  };
  // Builds the expected body with the message class itself. Both parameters are generic because
  // the rows use different message types from three proto modules; the message is taken by value,
  // so a temporary can be filled and serialised.
  const auto encoded = [](auto message, auto fill) {
    fill(message);
    return message.SerializeAsString();
  };
  using namespace module_active;
  // The requests without fields expect an empty body, the others one field each. The name serves
  // to tell in a failure which row broke.
  const std::vector<Row> rows = {
      {"tree enter", [](NetGameRequest& r) { r.onEnterChristmasTree(); }, 14593, ""},
      {"tree shake", [](NetGameRequest& r) { r.onShakeChristmasTree(7); }, 14595,
       encoded(module_christmas_tree::PBChristmasTreeShakeReq(), [](auto& m) { m.set_christmas_tree_id(7); })},
      {"shake times", [](NetGameRequest& r) { r.onShakeTimeReq(); }, 14597, ""},
      {"lantern enter", [](NetGameRequest& r) { r.onEnterYXLantern(); }, 11390, ""},
      {"lantern cost", [](NetGameRequest& r) { r.onOpenCostInfo(5); }, 11388,
       encoded(PBMsgOpenLanternConsumeReq(), [](auto& m) { m.set_index(5); })},
      {"lantern open", [](NetGameRequest& r) { r.onOpenLantern(3); }, 11386,
       encoded(PBMsgOpenLanternReq(), [](auto& m) { m.set_index(3); })},
      {"word exchange", [](NetGameRequest& r) { r.onWordCollectAward(9); }, 11392,
       encoded(PBMsgLanternExchangeAwardReq(), [](auto& m) { m.set_words_collect_task_id(9); })},
      {"fair enter", [](NetGameRequest& r) { r.onEnterFair(); }, 11394, ""},
      {"fair roll", [](NetGameRequest& r) { r.onGoToNextArena(4); }, 11396,
       encoded(PBMsgTempleFairGoReq(), [](auto& m) { m.set_version(4); })},
      {"wheel enter", [](NetGameRequest& r) { r.onEnterLuckyWheel(); }, 11409, ""},
      {"wheel spin", [](NetGameRequest& r) { r.onStarLuckyWheel(); }, 11411, ""},
      {"collect task", [](NetGameRequest& r) { r.onApplyCollectAward(12); }, 4097,
       encoded(module_task::PBMsgCompleteTaskReq(), [](auto& m) { m.set_task_id(12); })},
  };
  // Counts the frames already sent before the loop, so that anything the setup sent does not
  // disturb the comparison.
  size_t seen = Sent().size();
  for (const Row& row : rows) {
    row.send(request());
    const auto frames = Sent();
    // Exactly one new frame per request: with 2 frames seen, the list must now hold 3. A fatal
    // check, since back() needs a frame and the later rows build on this count.
    ASSERT_EQ(frames.size(), seen + 1) << row.name;
    EXPECT_EQ(frames.back().id, row.id) << row.name;
    EXPECT_EQ(frames.back().body, row.body) << row.name;
    seen = frames.size();
  }
}

// A shake reply counts as a gift by its result, not by its gift type: results 0 and 2 both carry
// gift_type 2 here and still end as refusals, while result 1 posts the gift.
TEST_F(FestivalReceiveTest, OnlyAGivenGiftReachesTheTree) {
  Receive(14596, "result: 0 gift_type: 2");
  Receive(14596, "result: 2 gift_type: 2");
  EXPECT_EQ(Count(MsgID::CHRISTMAS_TREE_GETGIFT), 0u);
  EXPECT_EQ(Count(festival_receive::kChristmasTreeShakeRefused), 2u);  // each refusal lets the tree shake again
  // The refusal count must stay at 2 after this reply, which shows that a given gift posts the
  // gift event and not both.
  Receive(14596, "result: 1 gift_type: 3 drop_list { props_list { props_type: 2 props_id: 3001 props_num: 4 } }");
  EXPECT_EQ(Count(festival_receive::kChristmasTreeShakeRefused), 2u);
  const BundlePtr gift = Last(MsgID::CHRISTMAS_TREE_GETGIFT);
  // Fatal, as are the other checks on bundles and pointers in these tests: the lines below
  // dereference the result, and a null would crash the run instead of failing one test.
  ASSERT_TRUE(gift);
  EXPECT_EQ(gift->getValue<int32_t>("type"), 3);
  const auto list = gift->getValue<std::shared_ptr<module_drop::PBDropList>>("list");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->props_list(0).props_num(), 4);

  // The tree's enter reply is handed on whole under "res", so the page reads the message's own
  // fields.
  Receive(14594, "christmas_tree_id: 5 open_level: 20");
  ASSERT_TRUE(Last(MsgID::CHRISTMAS_TREE_REFRESH));
  const auto res = Last(MsgID::CHRISTMAS_TREE_REFRESH)->getValue<std::shared_ptr<module_christmas_tree::PBChristmasTreeEnterRes>>("res");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->christmas_tree_id(), 5);
  // Here the page gets the inner notify message under "notify", not the reply that wraps it.
  Receive(14598, "notify { free_times: 2 next_free_time_cd: 30 cost: 20 }");
  ASSERT_TRUE(Last(MsgID::CHRISTMAS_SHAKETIME_REFRESH));
  const auto notify = Last(MsgID::CHRISTMAS_SHAKETIME_REFRESH)
                          ->getValue<std::shared_ptr<module_christmas_tree::PBChristmasTreeShakeTimesNotify>>("notify");
  ASSERT_TRUE(notify);
  EXPECT_EQ(notify->next_free_time_cd(), 30);
}

// The lantern pages read lists as vectors of messages and single numbers as int32_t, so each value
// is fetched with the type its page uses.
TEST_F(FestivalReceiveTest, LanternRepliesCarryTheirListsAndAPricelessCostPostsNothing) {
  using namespace module_active;
  // The second lantern has no field set and must still be counted, giving 2 lanterns; the single
  // task keeps both of its words.
  Receive(11391, "lanterns { is_opened: true word_id: 3 } lanterns { } tasks { task_id: 1 word_id: 3 word_id: 4 }");
  const BundlePtr enter = Last(MsgID::YUANXIAO_LANTERN_ENTER);
  ASSERT_TRUE(enter);
  EXPECT_EQ(enter->getValue<std::vector<PBLantern>>("lantern").size(), 2u);
  EXPECT_EQ(enter->getValue<std::vector<PBWordCollectTask>>("word").at(0).word_id_size(), 2);

  // A cost reply that names a lantern but has no consume list posts nothing. This goes first,
  // because once the priced reply below is in the record, the count could no longer be 0.
  Receive(11389, "index: 4");
  EXPECT_EQ(Count(MsgID::YUANXIAO_LANTERN_COST), 0u);
  Receive(11389, "index: 4 consume { props_list { props_type: 1 props_id: 3 props_num: 20 } }");
  const BundlePtr cost = Last(MsgID::YUANXIAO_LANTERN_COST);
  ASSERT_TRUE(cost);
  EXPECT_EQ(cost->getValue<int32_t>("index"), 4);
  // The price list arrives unpacked as a vector of props. at(0) throws on an empty list, so a lost
  // price fails the test rather than reading past the end.
  EXPECT_EQ(cost->getValue<std::vector<module_props::PBPropsInfo>>("infos").at(0).props_num(), 20);

  // The opened lantern travels as a shared message, next to its index and the poem's id under the
  // shorter key "poetry".
  Receive(11387, "lantern { is_opened: true word_id: 6 } index: 2 poetry_id: 8");
  const BundlePtr open = Last(MsgID::YUANXIAO_LANTERN_OPEN);
  ASSERT_TRUE(open);
  EXPECT_EQ(open->getValue<int32_t>("index"), 2);
  EXPECT_EQ(open->getValue<int32_t>("poetry"), 8);
  ASSERT_TRUE(open->getValue<std::shared_ptr<PBLantern>>("lantern"));
  EXPECT_EQ(open->getValue<std::shared_ptr<PBLantern>>("lantern")->word_id(), 6);

  Receive(11393, "words_collect_task_id: 11");
  ASSERT_TRUE(Last(MsgID::YUANXIAO_LANTERN_EXCHANGE));
  EXPECT_EQ(Last(MsgID::YUANXIAO_LANTERN_EXCHANGE)->getValue<int32_t>("taskId"), 11);
}

// Both fair replies carry a version, 6 on entering and 7 after a roll, but only the enter bundle
// has the key. Code that reads "version" from the roll's bundle would find nothing.
TEST_F(FestivalReceiveTest, OnlyTheFairsEnterReplyHandsABoardVersionOn) {
  // The five numbers are all different (2, 3, 1, 20, 6), so two swapped keys cannot pass
  // unnoticed.
  Receive(11395, "multi_award: 2 cur_grid_pos: 3 remain_free_count: 1 cur_buy_need_cost: 20 version: 6 "
                 "grid_info_list { grid_type: 1 } grid_info_list { grid_type: 2 award_type: 2 award_num: 3 }");
  const BundlePtr enter = Last(MsgID::FAIRTEMPLE_ACTIVE_ENTER);
  ASSERT_TRUE(enter);
  EXPECT_EQ(enter->getValue<int32_t>("multiAward"), 2);
  EXPECT_EQ(enter->getValue<int32_t>("curPos"), 3);
  EXPECT_EQ(enter->getValue<int32_t>("free"), 1);
  EXPECT_EQ(enter->getValue<int32_t>("cost"), 20);
  EXPECT_EQ(enter->getValue<int32_t>("version"), 6);
  EXPECT_EQ(enter->getValue<std::vector<module_active::PBTempleFairGridInfo>>("list").size(), 2u);

  Receive(11397, "dice_point: 4 multi_award: 1 cur_buy_need_cost: 30 remain_free_count: 0 version: 7 "
                 "drop_list { props_list { props_type: 1 props_id: 3 props_num: 5 } }");
  const BundlePtr next = Last(MsgID::FAIRTEMPLE_ACTIVE_NEXT);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->getValue<int32_t>("dice"), 4);
  // The cost has another key here: the enter bundle calls the same reply field "cost", the roll's
  // bundle "nextCost".
  EXPECT_EQ(next->getValue<int32_t>("nextCost"), 30);
  EXPECT_EQ(next->getValue<int32_t>("free"), 0);
  EXPECT_FALSE(next->contains("version"));
  ASSERT_TRUE(next->getValue<std::shared_ptr<module_drop::PBDropList>>("drop"));
}

// An enter reply without its wheel is dropped. The same times with two items are then posted, so
// it is the item list that makes the difference.
TEST_F(FestivalReceiveTest, AWheelWithoutItsItemsPostsNothing) {
  Receive(11410, "remain_time: 10 times: 2");
  EXPECT_EQ(Count(MsgID::LUCKYWHEEL_ENTER), 0u);
  Receive(11410, "remain_time: 10 times: 2 lucky_wheel { item_list { item_id: 1 } item_list { item_id: 2 } }");
  const BundlePtr enter = Last(MsgID::LUCKYWHEEL_ENTER);
  ASSERT_TRUE(enter);
  EXPECT_EQ(enter->getValue<int32_t>("nexttime"), 10);
  EXPECT_EQ(enter->getValue<int32_t>("times"), 2);
  EXPECT_EQ(enter->getValue<std::vector<module_active::PBLuckyWheelItem>>("list").size(), 2u);
  // The two wheel events spell the remaining time differently: "nexttime" on entering, "nextTime"
  // after a spin. The pages read exact keys, so the spellings must not be unified on one side
  // alone.
  EXPECT_FALSE(enter->contains("nextTime"));

  Receive(11412, "item_id: 7 remain_time: 0 times: 1");
  const BundlePtr spin = Last(MsgID::LUCKYWHEEL_ROTATE);
  ASSERT_TRUE(spin);
  EXPECT_EQ(spin->getValue<int32_t>("id"), 7);
  EXPECT_EQ(spin->getValue<int32_t>("nextTime"), 0);
  EXPECT_EQ(spin->getValue<int32_t>("times"), 1);
}

}  // namespace
