#pragma once
// The user centre's recommended games (`QMGameSuggestCtrl`, tab 1): the list
// fetched page by page from `getGameInfo`, merged by game name, every game
// written to the phone's cache, and the cache shown when the first page
// cannot be had. The portrait layout lists rows (pull down to refresh, pull
// up for the next page); the other lays tiles four to a page with previous
// and next buttons.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform_sdk/usercenter/game_info_model.h"
#include "platform_sdk/usercenter/shared_controls.h"
#include "platform_sdk/usercenter/uc_kit.h"

namespace platform_sdk {

// A pull-to-refresh header or load-more footer: its refresh runs the action.
struct QMRefreshControl {
  std::function<void()> action;
  bool refreshing = false;
  void beginRefreshing() {
    refreshing = true;
    if (action) action();
  }
  void endRefreshing() { refreshing = false; }
};

class QMGameSuggestCtrl : public QMViewController {
 public:
  explicit QMGameSuggestCtrl(std::string nibName = "QMGameSuggestCtrl");

  bool gameModelArrayMade = false;
  std::vector<std::shared_ptr<GameInfoModel>> gameModelArray;
  std::map<std::string, std::shared_ptr<GameInfoModel>> gameModelDict;
  int currentPages = 0;
  int totalNumber = 0;
  int newItemCount = 0;
  std::unique_ptr<QMRefreshControl> refreshHeader, refreshFooter;

  // Tile mode has the scroll area; list mode the table.
  std::shared_ptr<QMScrollView> contentView;
  std::shared_ptr<QMTableView> tableView;
  std::shared_ptr<FilledView> tableViewBgView;
  std::shared_ptr<device::Button> backBtnClicked_, gobackBtn, goforward;

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void getNewItemsWithPagesNumber(int page);
  void beginToRequestWithPageIndex(int page) { getNewItemsWithPagesNumber(page); }
  void handleGetGameInfoWithSuccessJSON(const nlohmann::json* reply, int page);
  void reloadData();
  void reloadSubViewsForScrollView();
  void addHeader();
  void addFooter();
  void beginToRequestWith() {
    if (refreshHeader) refreshHeader->beginRefreshing();
  }
  void bobackBtnClicked();
  void goforwardBtnClicked();
  void backBtnClicked();
  void openDetail(const GameInfoModel& game, bool fromRow);
  const std::shared_ptr<QMProgressHUD>& progress() const { return progress_; }

 private:
  std::shared_ptr<QMProgressHUD> progress_;
};

}  // namespace platform_sdk
