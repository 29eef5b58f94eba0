#include "platform_sdk/pay/paid_records_view.h"

#include <gtest/gtest.h>

#include "engine/debug.h"

#include "platform_sdk/pay/pay_pages_test_support.h"
#include "platform_sdk/usercenter/shared_controls.h"

namespace platform_sdk {
namespace {

using nlohmann::json;

json Record(const std::string& id, json state = 1, json money = "10") {
  return {{"charge_detail_id", id}, {"deal_state", state}, {"charge_money", money}, {"charge_time", "2014-05-01 10:00:00"}};
}
json Reply(std::vector<json> records) { return {{"result", json(std::move(records))}}; }

class PaidRecordsViewTest : public OnePageTest<PaidRecordsView> {
 protected:
  // The rows as "order/money/status", the status word as the colour label draws it.
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (const auto& view : page_->adTableView->cells()) {
      auto cell = std::dynamic_pointer_cast<QMPaidRecordsCell>(view);
      if (!cell) continue;
      rows.push_back(cell->accountLabel->text + "/" + cell->payMoneyLabel->text + "/" +
                     cell->colorLabel->colorText.value_or("?"));
    }
    return rows;
  }
  std::shared_ptr<QMPaidRecordsCell> Cell(size_t row) {
    const auto& cells = page_->adTableView->cells();
    return row < cells.size() ? std::dynamic_pointer_cast<QMPaidRecordsCell>(cells[row]) : nullptr;
  }
};

TEST_F(PaidRecordsViewTest, TheFirstLayoutAsksForTheFirstPageOnce) {
  EXPECT_EQ(centre_.styles, std::vector<int>{5});
  page_->setGameName("g");
  page_->layoutSubviews();
  EXPECT_EQ(centre_.styles, std::vector<int>{5}) << "later passes ask nothing";
  page_->beginToRequestWithPageIndex("later");
  EXPECT_EQ(centre_.styles, std::vector<int>{5});
  ASSERT_TRUE(page_->header);
  EXPECT_FALSE(page_->header->refreshing());
}

// A first page that failed or came back unreadable leaves the tab able to ask again.
TEST_F(PaidRecordsViewTest, AFailedOrUnreadableFirstPageIsAskedForAgain) {
  const std::function<void()> endings[] = {
      [this] { page_->handleQueryChargingFailure(5); },
      [this] { page_->handleQueryChargingResultWithSuccessJSON(json(), 5); },
      [this] { page_->handleQueryChargingResultWithSuccessJSON(json{{"other", 1}}, 5); },
      [this] { page_->handleQueryChargingResultWithSuccessJSON(Reply({}), 5); },
  };
  for (const auto& end : endings) {
    const size_t before = centre_.styles.size();
    page_->beginToRequestWith();
    ASSERT_EQ(centre_.styles.size(), before + 1);
    EXPECT_TRUE(page_->header->refreshing());
    end();
    EXPECT_FALSE(page_->header->refreshing());
    EXPECT_EQ(page_->header->title, "下拉刷新");
  }
  page_->beginToRequestWith();
  EXPECT_EQ(centre_.styles.size(), 6u);
  page_->handleQueryChargingFailure(6);
  EXPECT_FALSE(page_->footer->refreshing());
}

TEST_F(PaidRecordsViewTest, AFirstReplyGivesTheTitleRowThenTheRecordsInOrder) {
  page_->handleQueryChargingResultWithSuccessJSON(Reply({Record("A1"), Record("A2", 0), Record("A3", 7)}), 5);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"订单号/充值金额(元)/状态", "A1/10/成功", "A2/10/失败", "A3/10/未知"}));
  ASSERT_TRUE(Cell(0));
  EXPECT_EQ(Cell(0)->colorLabel->textColor, (RGBA{0, 0, 0, 1}));
  ASSERT_TRUE(page_->emptyLabel());
  EXPECT_TRUE(page_->emptyLabel()->hidden);
}

TEST_F(PaidRecordsViewTest, AnEmptyFirstReplyShowsTheEmptyListText) {
  ASSERT_TRUE(page_->emptyLabel());
  EXPECT_TRUE(page_->emptyLabel()->hidden) << "hidden until a reply says so";
  page_->handleQueryChargingResultWithSuccessJSON(Reply({}), 5);
  EXPECT_TRUE(page_->paidRecordsModelArray.empty());
  EXPECT_FALSE(page_->emptyLabel()->hidden);
  EXPECT_EQ(page_->emptyLabel()->text, "您还没有充值记录");
  EXPECT_EQ(page_->emptyLabel()->center().x, page_->adTableView->center().x);
}

TEST_F(PaidRecordsViewTest, APullDownPutsNewRecordsOnTopAndPagingAppends) {
  page_->handleQueryChargingResultWithSuccessJSON(Reply({Record("C"), Record("D")}), 5);
  page_->handleQueryChargingResultWithSuccessJSON(Reply({Record("A"), Record("B"), Record("C"), Record("D")}), 5);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"订单号/充值金额(元)/状态", "B/10/成功", "A/10/成功", "C/10/成功",
                                              "D/10/成功"}));
  page_->handleQueryChargingResultWithSuccessJSON(Reply({Record("E"), Record("B")}), 6);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"订单号/充值金额(元)/状态", "B/10/成功", "A/10/成功", "C/10/成功",
                                              "D/10/成功", "E/10/成功"}));
}

TEST_F(PaidRecordsViewTest, RecordsAreMergedByOrderNumber) {
  // A repeat within one reply is dropped, the first stays; a listed record
  // takes the newer reply's fields, in its place.
  page_->handleQueryChargingResultWithSuccessJSON(
      Reply({Record("7", 3, "30"), Record("8", 1), Record("7", 0, "99"), {{"charge_money", "5"}}}), 5);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"订单号/充值金额(元)/状态", "7/30/未知", "8/10/成功", "/5/失败"}));
  page_->handleQueryChargingResultWithSuccessJSON(Reply({Record("7", 2, "30"), {{"charge_money", "6"}}}), 6);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"订单号/充值金额(元)/状态", "7/30/成功", "8/10/成功", "/5/失败",
                                              "/6/失败"}))
      << "a record without an order number always counts as new";
  // A numeric order number and its text are one order.
  page_->handleQueryChargingResultWithSuccessJSON(Reply({{{"charge_detail_id", 8}, {"deal_state", 0}}}), 6);
  EXPECT_EQ(page_->paidRecordsModelArray.size(), 5u);
}

TEST_F(PaidRecordsViewTest, RepliesThatAreNoRecordsChangeNothingAndEndTheSpinning) {
  page_->handleQueryChargingResultWithSuccessJSON(Reply({Record("A")}), 5);
  ASSERT_TRUE(page_->header);
  for (const json& reply : {json("text"), json::array(), json{{"other", 1}}, json(nullptr)}) {
    page_->beginToRequestWith();
    EXPECT_TRUE(page_->header->refreshing());
    page_->handleQueryChargingResultWithSuccessJSON(reply, 5);
    EXPECT_EQ(page_->paidRecordsModelArray.size(), 2u) << reply.dump();
    EXPECT_FALSE(page_->header->refreshing()) << reply.dump();
  }
  EXPECT_EQ(centre_.styles, (std::vector<int>{5, 5, 5, 5, 5}));
  page_->beginToRequestWith();
  // A result that is not a list of records counts as an empty one.
  page_->handleQueryChargingResultWithSuccessJSON(json{{"result", "oops"}}, 5);
  page_->handleQueryChargingResultWithSuccessJSON(json{{"result", json::array({1, "x", nullptr})}}, 5);
  EXPECT_EQ(page_->paidRecordsModelArray.size(), 2u);
  EXPECT_FALSE(page_->header->refreshing());
}

TEST_F(PaidRecordsViewTest, TheHeaderShowsOnlyWhileItRefreshes) {
  ASSERT_TRUE(page_->header);
  EXPECT_TRUE(page_->header->hidden);
  page_->beginToRequestWith();
  EXPECT_FALSE(page_->header->hidden);
  EXPECT_EQ(page_->header->title, "正在刷新…");
  page_->handleQueryChargingResultWithSuccessJSON(Reply({}), 5);
  EXPECT_TRUE(page_->header->hidden);
  ASSERT_TRUE(page_->footer);
  EXPECT_FALSE(page_->footer->hidden) << "the foot of the list is always there to pull";
}

TEST_F(PaidRecordsViewTest, AChangedAccountEmptiesTheList) {
  page_->handleQueryChargingResultWithSuccessJSON(Reply({Record("A")}), 5);
  page_->clearPaidRecords();
  EXPECT_TRUE(page_->paidRecordsModelArray.empty());
  EXPECT_TRUE(Rows().empty());
  page_->handleQueryChargingResultWithSuccessJSON(Reply({Record("B")}), 5);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"订单号/充值金额(元)/状态", "B/10/成功"})) << "appended to the empty list";
}

TEST_F(PaidRecordsViewTest, TheFooterAsksForTheNextPageUntilItsReplyCame) {
  ASSERT_TRUE(page_->footer);
  ASSERT_TRUE(page_->footer->Tap());
  ASSERT_TRUE(page_->footer->Tap());
  EXPECT_EQ(centre_.styles, (std::vector<int>{5, 6})) << "no second ask while one is under way";
  EXPECT_TRUE(page_->footer->refreshing());
  page_->handleQueryChargingResultWithSuccessJSON(Reply({Record("Z")}), 6);
  EXPECT_FALSE(page_->footer->refreshing());
  EXPECT_FLOAT_EQ(page_->footer->frame().y, 2 * 45) << "under the last row";
}

TEST_F(PaidRecordsViewTest, TheRecordsStayAcrossLayoutPasses) {
  page_->handleQueryChargingResultWithSuccessJSON(Reply({Record("A"), Record("B")}), 5);
  Phone(true, 3);
  page_->SetFrame({0, 0, 480, 200});
  page_->layoutSubviews();
  page_->setGameName("g2");
  EXPECT_EQ(Rows().size(), 3u);
  EXPECT_TRUE(page_->emptyLabel()->hidden);
  EXPECT_EQ(page_->adTableView->frame(), (device::NativeRect{0, 0, 480, 200}));
}

struct RecordStatusCase {
  PaidRecordsModel::Value state;
  PaidRecordStatus status;
};

TEST(PaidRecordStatusTest, TheStatusWordAndItsColourComeFromTheDealState) {
  const PaidRecordStatus ok{"成功", Rgb255(64, 205, 188), false};
  const PaidRecordStatus failed{"失败", Rgb255(233, 53, 39), false};
  const PaidRecordStatus unknown{"未知", Rgb255(241, 157, 26), true};
  const RecordStatusCase cases[] = {
      {json(1), ok},       {json(2), ok},       {json("2"), ok},         {json(0), failed},    {std::nullopt, failed},
      {json(nullptr), failed}, {json("x"), failed}, {json(7), unknown}, {json("-1"), unknown}, {json(3), unknown},
  };
  for (const RecordStatusCase& c : cases)
    EXPECT_EQ(StatusOfRecord(c.state), c.status) << (c.state ? c.state->dump() : "(none)");
}

TEST(PaidRecordStatusTest, AStatePastTheIntegerRangeIsUnknownAndLogged) {
  const PaidRecordStatus ok{"成功", Rgb255(64, 205, 188), false};
  const PaidRecordStatus unknown{"未知", Rgb255(241, 157, 26), true};
  const RecordStatusCase cases[] = {
      {json(1e300), unknown}, {json(-1e300), unknown}, {json(9223372036854775808.0), unknown},
      {json(18446744073709551615u), unknown},
  };
  for (const RecordStatusCase& c : cases) {
    engine::LogCapture log;
    EXPECT_EQ(StatusOfRecord(c.state), c.status) << c.state->dump();
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "past the integer range")) << c.state->dump();
  }
  EXPECT_EQ(StatusOfRecord(json(2.0)), ok);
}

TEST_F(PaidRecordsViewTest, TheUnknownWordIsUnderlinedInItsColour) {
  page_->handleQueryChargingResultWithSuccessJSON(Reply({Record("A", 7), Record("B", 2)}), 5);
  ASSERT_TRUE(Cell(1));
  ASSERT_TRUE(Cell(2));
  EXPECT_TRUE(Cell(1)->colorLabel->underLine);
  EXPECT_EQ(Cell(1)->colorLabel->textColor, Rgb255(241, 157, 26));
  EXPECT_FALSE(Cell(2)->colorLabel->underLine);
  EXPECT_EQ(Cell(2)->colorLabel->textColor, Rgb255(64, 205, 188));
  EXPECT_EQ(Cell(2)->colorLabel->frame(), Cell(2)->payStatusLabel->bounds());
  EXPECT_EQ(Cell(2)->payStatusLabel->color, "clear") << "only the colour label draws the word";
}

TEST_F(PaidRecordsViewTest, TheColumnsShareTheRowAndTheAmountsEndBeforeTheUnit) {
  page_->SetFrame({0, 0, 320, 300});
  page_->layoutSubviews();
  page_->handleQueryChargingResultWithSuccessJSON(Reply({Record("A")}), 5);
  ASSERT_TRUE(Cell(1));
  const float u = QMUnderLineClickLabel::textSizeWithText("(元)", 15, {FLT_MAX, 45}).width;
  EXPECT_EQ(Cell(1)->payStatusLabel->frame(), (device::NativeRect{260, 0, 60, 45}));
  EXPECT_FLOAT_EQ(Cell(1)->accountLabel->frame().width, 2 * 260.0f / 3);
  EXPECT_FLOAT_EQ(Cell(1)->payMoneyLabel->frame().x, 2 * 260.0f / 3);
  EXPECT_FLOAT_EQ(Cell(1)->payMoneyLabel->frame().width, 260.0f / 3 - u);
  ASSERT_TRUE(Cell(0));
  EXPECT_FLOAT_EQ(Cell(0)->payMoneyLabel->frame().width, 260.0f / 3) << "the title keeps its unit";
}

TEST_F(PaidRecordsViewTest, AReusedCellKeepsTheStatusColumnItWasMadeWith) {
  page_->handleQueryChargingResultWithSuccessJSON(Reply({Record("A")}), 5);
  Phone(true, 3);
  page_->handleQueryChargingResultWithSuccessJSON(Reply({Record("B")}), 6);
  ASSERT_TRUE(Cell(1));
  ASSERT_TRUE(Cell(2));
  EXPECT_FLOAT_EQ(Cell(1)->payStatusLabel->frame().width, 60);
  EXPECT_FLOAT_EQ(Cell(2)->payStatusLabel->frame().width, 80) << "made after the turn";
}

TEST(PaidRecordsModelTest, TheTitleRowAndTheRecordFields) {
  const PaidRecordsModel title = PaidRecordsModel::TitleRow();
  EXPECT_TRUE(title.isTitleRow());
  EXPECT_EQ(TextualForm(title.charge_money), "充值金额(元)");
  EXPECT_FALSE(title.gateway_name);
  const PaidRecordsModel m = PaidRecordsModel::FromReply(
      {{"charge_detail_id", 12}, {"charge_money", 6.5}, {"gateway_name", "s1"}, {"game_id", "1"}, {"extra", 1}});
  EXPECT_EQ(TextualForm(m.charge_detail_id), "12");
  EXPECT_EQ(TextualForm(m.charge_money), "6.5");
  EXPECT_EQ(TextualForm(m.gateway_name), "s1");
  EXPECT_FALSE(m.deal_state);
  EXPECT_EQ(TextualForm(m.deal_state), "");
  EXPECT_FALSE(m.isTitleRow());
}

}  // namespace
}  // namespace platform_sdk
