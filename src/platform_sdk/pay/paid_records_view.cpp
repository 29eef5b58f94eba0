/*
 * Shows past recharges as a table and merges replies from the pay centre into it. The first layout
 * pass attaches the table, adds the header and footer and asks for the first page; later requests
 * start from those two controls or from the page's request calls. A reply is merged by order
 * number into paidRecordsModelArray, which the table reads through its row hooks. The title row is
 * an ordinary element at the front of that array, present only when there are records to head.
 * After a reply or a failed query both controls return to idle, so that they can ask again.
 */
#include "platform_sdk/pay/paid_records_view.h"

#include <cstdint>
#include <set>

#include "device/device_identity.h"
#include "platform_sdk/account/sdk_support.h"
#include "platform_sdk/pay/page_kit.h"
#include "platform_sdk/usercenter/shared_controls.h"

namespace platform_sdk {

namespace {

// This caption also serves as the mark by which isTitleRow recognises the title row.
constexpr char kTitleId[] = "订单号";
// The title row's amount caption must contain this text, because the cell tells the title from a
// record by finding it there.
constexpr char kYuanUnit[] = "(元)";

PaidRecordsModel::Value Field(const nlohmann::json& record, const char* key) {
  const auto it = record.find(key);
  // A missing key gives none, while a key holding null gives a value that is null. TextualForm
  // shows both as "".
  if (it == record.end()) return std::nullopt;
  return *it;
}

// The integer value of a reply value: a number as it is, a text by its
// leading decimal integer; anything else 0. A number past the 64-bit range
// has none (logged).
std::optional<int64_t> IntegerValue(const PaidRecordsModel::Value& value) {
  if (!value) return 0;
  // Tested before the general integer case, which also accepts unsigned numbers: a value above
  // INT64_MAX would not fit the signed result.
  if (value->is_number_unsigned() && value->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) {
    SdkWarn("a paid record's state " + value->dump() + " is past the integer range; it reads as unknown");
    return std::nullopt;
  }
  if (value->is_number_integer()) return value->get<int64_t>();
  if (value->is_number()) {
    const double d = value->get<double>();
    // Casting a double outside the range is undefined, so the bounds come first. The upper one is
    // 2^63 itself and is excluded, and the negated form also turns away NaN. A fraction is cut
    // towards zero: 1.9 reads as 1.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) {
      SdkWarn("a paid record's state " + value->dump() + " is past the integer range; it reads as unknown");
      return std::nullopt;
    }
    return static_cast<int64_t>(d);
  }
  if (!value->is_string()) return 0;
  const std::string& s = value->get_ref<const std::string&>();
  // Leading blanks and one sign are skipped, then digits are read up to the first other character:
  // " 12abc" gives 12, "-3" gives -3, and "abc" gives 0.
  size_t i = s.find_first_not_of(" \t\n\r");
  if (i == std::string::npos) return 0;
  bool negative = false;
  if (s[i] == '+' || s[i] == '-') negative = s[i++] == '-';
  int64_t v = 0;
  // Reading stops once v reaches INT32_MAX, so a long run of digits cannot overflow: "99999999999"
  // ends at 9999999999 after ten digits. Such a result is cut short, but it still matches none of
  // the known states.
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9' && v < INT32_MAX; ++i) v = v * 10 + (s[i] - '0');
  return negative ? -v : v;
}

// The status column: 60 points held upright, 80 otherwise (upside down included).
float StatusColumnWidth() { return device::DeviceIdentity::Current().interfaceOrientation == 1 ? 60 : 80; }

}  // namespace

PaidRecordsModel PaidRecordsModel::FromReply(const nlohmann::json& record) {
  PaidRecordsModel m;
  // A reply value that is not an object gives a model with every field none.
  if (!record.is_object()) return m;
  m.charge_channel_id = Field(record, "charge_channel_id");
  m.charge_detail_id = Field(record, "charge_detail_id");
  m.deal_state = Field(record, "deal_state");
  m.charge_time = Field(record, "charge_time");
  m.charge_money = Field(record, "charge_money");
  m.charge_amount = Field(record, "charge_amount");
  m.game_id = Field(record, "game_id");
  m.gateway_name = Field(record, "gateway_name");
  return m;
}

PaidRecordsModel PaidRecordsModel::TitleRow() {
  PaidRecordsModel m;
  m.charge_detail_id = kTitleId;
  m.charge_money = "充值金额(元)";
  m.deal_state = "状态";
  return m;
}

// Compares the textual form, so a record without an order number reads as "" and is not taken for
// the title.
bool PaidRecordsModel::isTitleRow() const { return TextualForm(charge_detail_id) == kTitleId; }

std::string TextualForm(const PaidRecordsModel::Value& value) {
  if (!value || value->is_null()) return {};
  // A text is returned directly because dump would put it in quotes. The number 123 and the text
  // "123" therefore come out alike, and the merge treats them as the same order.
  if (value->is_string()) return value->get<std::string>();
  return value->dump();
}

PaidRecordStatus StatusOfRecord(const PaidRecordsModel::Value& dealState) {
  // A value past the integer range becomes -1 and lands in the default case. So "2" reads as
  // success, 0 or a missing state as failure, and 3 as unknown.
  switch (IntegerValue(dealState).value_or(-1)) {
    case 1:
    case 2:
      return {"成功", Rgb255(64, 205, 188), false};
    case 0:
      return {"失败", Rgb255(233, 53, 39), false};
    default:
      return {"未知", Rgb255(241, 157, 26), true};
  }
}

QMPaidRecordsRefreshControl::QMPaidRecordsRefreshControl(std::string idleTitle, std::string refreshingTitle, bool showsIdle)
    : device::Button({}, idleTitle),
      idle_title_(std::move(idleTitle)),
      refreshing_title_(std::move(refreshingTitle)),
      shows_idle_(showsIdle) {
  hidden = !shows_idle_;
  action = [this] { beginRefreshing(); };
}

void QMPaidRecordsRefreshControl::beginRefreshing() {
  if (refreshing_) return;
  // Marked before the callback runs, so that a callback which calls endRefreshing at once leaves
  // the control idle, and one which calls beginRefreshing again is ignored.
  refreshing_ = true;
  title = refreshing_title_;
  hidden = false;
  if (onBeginRefreshing) onBeginRefreshing();
}

void QMPaidRecordsRefreshControl::endRefreshing() {
  refreshing_ = false;
  title = idle_title_;
  hidden = !shows_idle_;
}

QMPaidRecordsCell::QMPaidRecordsCell() : device::View({}, "QMPaidRecordsCell") {
  accountLabel = std::make_shared<device::Label>();
  payMoneyLabel = std::make_shared<device::Label>();
  payStatusLabel = std::make_shared<device::Label>();
  for (const auto& label : {accountLabel, payMoneyLabel, payStatusLabel}) {
    label->fontSize = 15;
    label->color = "black";
    AddSubview(label);
  }
  accountLabel->name = "recordOrder";
  payMoneyLabel->name = "recordMoney";
  payStatusLabel->name = "recordStatus";
  // The colour label draws the status word; the label's own ink is clear.
  payStatusLabel->color = "clear";
  colorLabel = std::make_shared<QMPaidRecordsCellColrLabel>();
  colorLabel->setTextFont(SystemFontOfSize(15));
  // The drawn word is a child of the status label, so its frame is relative to that label and it
  // moves along with it.
  payStatusLabel->AddSubview(colorLabel);
}

void QMPaidRecordsCell::resetSubViewWithCellSize(NativeSize size) {
  const float s = StatusColumnWidth();
  // The order number takes two thirds of what the status column leaves, the amount one third. Held
  // upright at 360 wide, s is 60 and c is 100: the order spans 0 to 200, the amount 200 to 300,
  // the status 300 to 360.
  const float c = (size.width - s) / 3;
  accountLabel->SetFrame({0, 0, 2 * c, size.height});
  payMoneyLabel->SetFrame({2 * c, 0, c, size.height});
  payStatusLabel->SetFrame({size.width - s, 0, s, size.height});
}

void QMPaidRecordsCell::resetPayMoneyLabelFrameWithSize(NativeSize size) {
  const float s = StatusColumnWidth();
  const float c = (size.width - s) / 3;
  // The width of the unit is taken off the amount column in record rows, while the title row,
  // whose caption contains the unit, keeps the full column. With c at 100 and a unit 25 wide, a
  // record's amount gets 75. The amount text must be set before this call, as it decides the case.
  const float u =
      QMUnderLineClickLabel::textSizeWithText(kYuanUnit, payMoneyLabel->fontSize, {FLT_MAX, payMoneyLabel->frame().height})
          .width;
  const bool title = payMoneyLabel->text.find(kYuanUnit) != std::string::npos;
  payMoneyLabel->SetFrame({2 * c, 0, title ? c : c - u, size.height});
}

void QMPaidRecordsCell::resetStatusLabelText() {
  // Copies the status label's present text, size and colour into the label that draws them, so it
  // has to run after each change to these.
  colorLabel->SetFrame(payStatusLabel->bounds());
  colorLabel->colorText = payStatusLabel->text;
  colorLabel->textColor = payStatusLabelTextColor;
  colorLabel->setTextFont(SystemFontOfSize(payStatusLabel->fontSize));
  // The underline follows from the word itself, so this text must stay equal to the unknown word
  // in StatusOfRecord.
  colorLabel->underLine = payStatusLabel->text == "未知";
  colorLabel->setNeedsDisplay();
}

PaidRecordsView::PaidRecordsView(device::NativeRect frame) : VXRecordsPageView(frame) {
  scrollEnabled = false;
  const bool phone = IsPhone();
  titleIMV = std::make_shared<device::ImageView>(device::NativeRect{}, SdkImage("qm_sdk_pay_info_bg.png"));
  titleIMV->name = "recordsTitle";
  titleLabel1 = std::make_shared<device::Label>();
  titleLabel1->fontSize = phone ? 14 : 17;
  titleLabel1->color = Ink(66, 139, 202, 0.72f);
  titleLabel2 = std::make_shared<device::Label>();
  titleLabel2->fontSize = phone ? 14 : 17;
  titleLabel2->color = Ink(233, 53, 39);
  titleIMV->AddSubview(titleLabel1);
  titleIMV->AddSubview(titleLabel2);
  adTableView = std::make_shared<QMTableView>();
  adTableView->name = "paidRecordsTable";
  // The table holds no records of its own: it asks through these hooks, so a change to the array
  // shows only after reloadData.
  adTableView->numberOfRows = [this] { return paidRecordsModelArray.size(); };
  adTableView->heightForRow = [this](size_t) { return rowHeight(); };
  adTableView->cellForRow = [this](size_t row) { return cellForRow(row); };
}

PaidRecordsView::~PaidRecordsView() {
  // The table, header and footer are shared and may outlive the page, yet their hooks capture it
  // by a bare pointer; they are cut here.
  if (adTableView) {
    adTableView->numberOfRows = nullptr;
    adTableView->heightForRow = nullptr;
    adTableView->cellForRow = nullptr;
  }
  if (header) header->onBeginRefreshing = nullptr;
  if (footer) footer->onBeginRefreshing = nullptr;
}

float PaidRecordsView::rowHeight() const { return IsPhone() ? 45 : 54; }

void PaidRecordsView::setGameName(const std::optional<std::string>& name) {
  gameName = name;
  layoutSubviews();
}

void PaidRecordsView::placeTitleStrip() {
  const bool phone = IsPhone();
  const float inset = phone ? 10 : 20;
  const float w = frame().width;
  // On a phone 320 wide the strip is 300 by 30 at (10, 10).
  titleIMV->SetFrame({inset, inset, w - 2 * inset, phone ? 30.0f : 40.0f});
  const device::NativeRect b = titleIMV->bounds();
  const float left = phone ? 9 : 12, right = phone ? 12 : 15;
  // Both labels are as wide as the strip but shifted in opposite directions: on that phone the
  // first runs from 9 to 309 and the second from -12 to 288.
  titleLabel1->SetFrame({b.x + left, b.y, b.width, b.height});
  titleLabel2->SetFrame({b.x - right, b.y, b.width, b.height});
}

void PaidRecordsView::layoutSubviews() {
  // The records stay: a new size or game name only redraws them.
  placeTitleStrip();
  if (!titleIMV->superview()) AddSubview(titleIMV);
  // Only the pass that attaches the table adds the header and footer, so the request made by
  // addHeader is not repeated on a turn or a new game name.
  if (!adTableView->superview()) {
    adTableView->SetFrame(bounds());
    AddSubview(adTableView);
    addHeader();
    addFooter();
  } else {
    adTableView->SetFrame(bounds());  // it grows with the page
  }
  if (!empty_label_) {
    empty_label_ = std::make_shared<device::Label>(device::NativeRect{0, 0, 180, 20}, "您还没有充值记录");
    empty_label_->name = "paidRecordsEmpty";
    empty_label_->fontSize = IsPhone() ? 15 : 17;
    empty_label_->color = Ink(66, 139, 202);
    empty_label_->hidden = true;
    AddSubview(empty_label_);
  }
  // Placed on each pass, since the table's centre moves with the page's size.
  empty_label_->SetCenter(adTableView->center());
  adTableView->reloadData();
  placeFooter();
}

void PaidRecordsView::clearPaidRecords() {
  paidRecordsModelArray.clear();
  reloadAdTableView();
}

void PaidRecordsView::reloadAdTableView() {
  adTableView->reloadData();
  placeFooter();
}

void PaidRecordsView::addHeader() {
  header = std::make_shared<QMPaidRecordsRefreshControl>("下拉刷新", "正在刷新…", false);
  header->name = "paidRecordsHeader";
  header->onBeginRefreshing = [this] { beginToRequestWithPageIndex("begin"); };
  adTableView->AddSubview(header);
  // The first layout already asks for the first page.
  beginToRequestWithPageIndex("begin");
}

void PaidRecordsView::addFooter() {
  footer = std::make_shared<QMPaidRecordsRefreshControl>("上拉加载更多", "正在加载…", true);
  footer->name = "paidRecordsFooter";
  footer->onBeginRefreshing = [this] { beginToRequestWithPageIndex("next"); };
  adTableView->AddSubview(footer);
}

void PaidRecordsView::placeFooter() {
  const float w = adTableView->frame().width;
  // While it refreshes the header stands over the top of the list; the footer under the last row.
  if (header) header->SetFrame({0, 0, w, 30});
  // The title row counts as a row: on a phone, a title and three records put the footer at 4 * 45
  // = 180. With no rows it stands at 0.
  if (footer) footer->SetFrame({0, rowHeight() * static_cast<float>(paidRecordsModelArray.size()), w, 30});
}

void PaidRecordsView::beginToRequestWith() {
  // Before the first layout there is no header and nothing happens, as that layout makes its own
  // request. A header already refreshing does not ask twice.
  if (header) header->beginRefreshing();
}

void PaidRecordsView::beginToRequestWithPageIndex(const std::string& pageIndex) {
  // Any other index is ignored.
  if (pageIndex == "begin") RunPayment(kPayStyleRecordsBegin);
  else if (pageIndex == "next") RunPayment(kPayStyleRecordsNext);
}

void PaidRecordsView::handleQueryChargingFailure(int) { EndRefreshing(); }

// Whatever ends a query, the header and footer may ask again.
void PaidRecordsView::EndRefreshing() {
  if (header) header->endRefreshing();
  if (footer) footer->endRefreshing();
}

void PaidRecordsView::handleQueryChargingResultWithSuccessJSON(const nlohmann::json& reply, int viewStyle) {
  // A reply without a result leaves the list as it was, but the controls must still be released or
  // they would refuse further pulls.
  if (!reply.is_object() || !reply.contains("result")) {
    SdkLog("the recharge records reply holds no result");
    EndRefreshing();
    return;
  }
  // Decided while the title row is still in the list. New records of a first page go in front of
  // those already held; the very first page, or a next page, is appended.
  const bool insert = viewStyle == 5 && !paidRecordsModelArray.empty();
  std::set<std::string> known;
  for (const PaidRecordsModel& m : paidRecordsModelArray)
    if (m.charge_detail_id) known.insert(TextualForm(m.charge_detail_id));
  // The title row is taken off for the merge, so that records put in front do not land above it,
  // and is set back afterwards if the list holds any.
  if (!paidRecordsModelArray.empty() && paidRecordsModelArray.front().isTitleRow())
    paidRecordsModelArray.erase(paidRecordsModelArray.begin());
  // Records listed before this reply take the reply's fields (a pending
  // order may have been settled since); a repeat within the reply is dropped.
  std::set<std::string> seen;
  const nlohmann::json& result = reply["result"];
  if (result.is_array()) {
    for (const nlohmann::json& record : result) {
      if (!record.is_object()) continue;
      PaidRecordsModel m = PaidRecordsModel::FromReply(record);
      // Without an order number a record cannot be matched, so it skips the comparison and is
      // added as new.
      if (m.charge_detail_id) {
        const std::string id = TextualForm(m.charge_detail_id);
        // With order 7 listed and a reply of 7, 8, 8, the listed 7 is overwritten where it stands,
        // the first 8 is added and the second is dropped.
        if (!seen.insert(id).second) continue;
        if (known.count(id)) {
          for (PaidRecordsModel& listed : paidRecordsModelArray)
            if (listed.charge_detail_id && TextualForm(listed.charge_detail_id) == id) listed = m;
          continue;
        }
        known.insert(id);
      }
      if (insert) {
        paidRecordsModelArray.insert(paidRecordsModelArray.begin(), std::move(m));
      } else {
        paidRecordsModelArray.push_back(std::move(m));
      }
    }
  }
  if (!paidRecordsModelArray.empty() && !paidRecordsModelArray.front().isTitleRow())
    paidRecordsModelArray.insert(paidRecordsModelArray.begin(), PaidRecordsModel::TitleRow());
  // The label may not exist yet if a reply arrives before the first layout has made it.
  if (empty_label_) empty_label_->hidden = !paidRecordsModelArray.empty();
  adTableView->reloadData();
  // The row count may have changed, so the footer moves to the new end of the list.
  placeFooter();
  EndRefreshing();
}

std::shared_ptr<device::View> PaidRecordsView::cellForRow(size_t row) {
  if (row >= paidRecordsModelArray.size()) return nullptr;
  const NativeSize size{adTableView->frame().width, rowHeight()};
  // At most one cell is made per call, so rows must be asked for in ascending order without gaps:
  // row may not exceed the number of cells made so far.
  if (row >= cells_.size()) {
    auto made = std::make_shared<QMPaidRecordsCell>();
    made->resetSubViewWithCellSize(size);
    cells_.push_back(made);
  }
  const std::shared_ptr<QMPaidRecordsCell>& cell = cells_[row];
  cell->name = "recordRow" + std::to_string(row);
  // Each row's labels carry its index, so that one row's text can be found among the others.
  cell->accountLabel->name = "recordOrder" + std::to_string(row);
  cell->payMoneyLabel->name = "recordMoney" + std::to_string(row);
  cell->payStatusLabel->name = "recordStatus" + std::to_string(row);
  for (const auto& label : {cell->accountLabel, cell->payMoneyLabel, cell->payStatusLabel}) {
    // A reused cell still holds the text of the record it showed before.
    label->text.clear();
    label->fontSize = 15;
  }
  const PaidRecordsModel& m = paidRecordsModelArray[row];
  cell->accountLabel->text = TextualForm(m.charge_detail_id);
  cell->payMoneyLabel->text = TextualForm(m.charge_money);
  // The merge keeps the title row in front of any records, so row 0 is the title. Its state is a
  // caption and is shown as text; passed to StatusOfRecord it would read as 0 and show as a
  // failure.
  if (row == 0) {
    cell->payStatusLabel->text = TextualForm(m.deal_state);
    cell->payStatusLabelTextColor = {0, 0, 0, 1};
    cell->adjustsFontSizeToFitWidth = false;
  } else {
    const PaidRecordStatus status = StatusOfRecord(m.deal_state);
    cell->payStatusLabel->text = status.word;
    cell->payStatusLabelTextColor = status.color;
    cell->adjustsFontSizeToFitWidth = true;
  }
  // These two calls come last because both read the texts set above: the first to draw the status
  // word, the second to tell a title from a record.
  cell->resetStatusLabelText();
  cell->resetPayMoneyLabelFrameWithSize(size);
  return cell;
}

}  // namespace platform_sdk
