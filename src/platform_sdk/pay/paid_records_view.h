#pragma once
// The recharge records page (`PaidRecordsView`): a table of the player's past
// recharges, a title row ("订单号" / "充值金额(元)" / "状态") over the records,
// each with its order number, its amount and its outcome as a coloured word.
// Pulling the list down asks the pay centre for the first page ("begin",
// style 5), pulling it up at its end for the next one ("next", style 6); the
// centre hands each reply back to `handleQueryChargingResultWithSuccessJSON`,
// which merges it by order number. The records stay across layout passes (a
// turn or a new game name redraws them, it does not forget them).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform_sdk/pay/color_label.h"
#include "platform_sdk/pay/qm_root_scroll_view.h"
#include "platform_sdk/usercenter/uc_kit.h"

namespace platform_sdk {

// One record of a records reply, each field as the reply gave it (text or
// number), none when the key was missing. The title row is one too.
struct PaidRecordsModel {
  using Value = std::optional<nlohmann::json>;
  Value charge_channel_id, charge_detail_id, deal_state, charge_time, charge_money, charge_amount, game_id, gateway_name;

  static PaidRecordsModel FromReply(const nlohmann::json& record);
  static PaidRecordsModel TitleRow();
  bool isTitleRow() const;
};
// A value as a row shows it: a text as it stands, a number in decimal, nothing as "".
std::string TextualForm(const PaidRecordsModel::Value& value);

// The status word of a record row, from the integer value of its deal_state
// (missing, null or not a number counts as 0).
struct PaidRecordStatus {
  std::string word;
  RGBA color;
  bool underLine = false;
  bool operator==(const PaidRecordStatus&) const = default;
};
PaidRecordStatus StatusOfRecord(const PaidRecordsModel::Value& dealState);

// The table's pull-to-refresh header and load-more footer: a tap stands for
// the player's pull; `onBeginRefreshing` runs when refreshing starts, from a
// pull or from a call, and not again until `endRefreshing`. A header shows
// only while it refreshes (the pull reveals it above the first row).
class QMPaidRecordsRefreshControl : public device::Button {
 public:
  QMPaidRecordsRefreshControl(std::string idleTitle, std::string refreshingTitle, bool showsIdle);
  std::function<void()> onBeginRefreshing;
  bool refreshing() const { return refreshing_; }
  void beginRefreshing();
  void endRefreshing();

 private:
  std::string idle_title_, refreshing_title_;
  bool shows_idle_ = true;
  bool refreshing_ = false;
};

// One row: order number, amount and the status word drawn by the colour label.
class QMPaidRecordsCell : public device::View {
 public:
  QMPaidRecordsCell();
  std::shared_ptr<device::Label> accountLabel, payMoneyLabel, payStatusLabel;
  RGBA payStatusLabelTextColor{0, 0, 0, 1};
  std::shared_ptr<QMPaidRecordsCellColrLabel> colorLabel;
  // Shrinks the order number and amount to their width (record rows).
  bool adjustsFontSizeToFitWidth = false;

  void resetSubViewWithCellSize(NativeSize size);
  void resetPayMoneyLabelFrameWithSize(NativeSize size);
  void resetStatusLabelText();
};

class PaidRecordsView : public VXRecordsPageView {
 public:
  explicit PaidRecordsView(device::NativeRect frame = {});
  ~PaidRecordsView() override;

  std::vector<PaidRecordsModel> paidRecordsModelArray;
  std::shared_ptr<QMTableView> adTableView;
  std::shared_ptr<device::ImageView> titleIMV;
  std::shared_ptr<device::Label> titleLabel1, titleLabel2;
  std::shared_ptr<QMPaidRecordsRefreshControl> header, footer;

  // Keeps the name and lays the page out at once.
  void setGameName(const std::optional<std::string>& name) override;
  // The layout pass: places the strip and the table; the records stay.
  void layoutSubviews();
  // The account has changed: its records go.
  void clearPaidRecords() override;
  void reloadAdTableView() override;
  // The records tab is shown: the header refreshes, which asks for the first page.
  void beginToRequestWith() override;
  // "begin" asks the pay centre for the first page (style 5), "next" for the next (6).
  void beginToRequestWithPageIndex(const std::string& pageIndex);
  // A records reply of style 5 or 6, as the pay centre received it.
  void handleQueryChargingResultWithSuccessJSON(const nlohmann::json& reply, int viewStyle) override;
  // A query that failed in transport: the header and footer may ask again.
  void handleQueryChargingFailure(int viewStyle) override;
  void addHeader();
  void addFooter();
  float rowHeight() const;
  // The empty-list label ("您还没有充值记录"), none before the first layout.
  std::shared_ptr<device::Label> emptyLabel() const { return empty_label_; }

 private:
  void EndRefreshing();
  std::shared_ptr<device::View> cellForRow(size_t row);
  void placeTitleStrip();
  void placeFooter();
  std::shared_ptr<device::Label> empty_label_;
  // Cells made so far, reused row by row as a table reuses them.
  std::vector<std::shared_ptr<QMPaidRecordsCell>> cells_;
};

}  // namespace platform_sdk
