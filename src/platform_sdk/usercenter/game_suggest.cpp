#include "platform_sdk/usercenter/game_suggest.h"

#include "platform_sdk/account/sdk_support.h"
#include "platform_sdk/account/user_api.h"
#include "platform_sdk/usercenter/game_info_db.h"
#include "platform_sdk/usercenter/game_views.h"
#include "platform_sdk/usercenter/tab_bar.h"
#include "platform_sdk/usercenter/user_center.h"

namespace platform_sdk {
namespace {

std::string Text(const nlohmann::json& entry, const char* key) { return TextOf(entry, key).value_or(""); }

GameInfoModel FromEntry(const nlohmann::json& e) {
  return {Text(e, "gameName"), Text(e, "gameCompany"), Text(e, "currentVersion"), Text(e, "gameSize"), Text(e, "releaseDate"),
          Text(e, "gameDesc"),  Text(e, "appleurl"),   Text(e, "hdurl"),          Text(e, "gamePic")};
}

}  // namespace

QMGameSuggestCtrl::QMGameSuggestCtrl(std::string nibName) : QMViewController("QMGameSuggestCtrl", std::move(nibName)) {}

void QMGameSuggestCtrl::loadView() {
  const device::NativeRect b = view()->bounds();
  std::weak_ptr<QMGameSuggestCtrl> weak = std::static_pointer_cast<QMGameSuggestCtrl>(shared_from_this());
  auto on = [weak](void (QMGameSuggestCtrl::*fn)()) {
    return [weak, fn] {
      if (auto s = weak.lock()) ((*s).*fn)();
    };
  };
  view()->AddSubview(std::make_shared<FilledView>(b, Rgb255(236, 240, 243), "PageBackground"));
  auto top = std::make_shared<FilledView>(device::NativeRect{0, 0, b.width, 44}, Rgb255(56, 169, 225), "PageTopBar");
  auto title = std::make_shared<device::Label>(device::NativeRect{b.width / 2 - 50, 10, 100, 24}, "精品推荐");
  title->fontSize = 18;
  top->AddSubview(title);
  backBtnClicked_ = std::make_shared<device::Button>(device::NativeRect{b.width - 60, 7, 50, 30}, "关闭");
  backBtnClicked_->name = "gameSuggestCloseBtn";
  backBtnClicked_->action = on(&QMGameSuggestCtrl::backBtnClicked);
  top->AddSubview(backBtnClicked_);
  view()->AddSubview(top);
  if (nibName() == "QMGameSuggestCtrl_Portrait") {
    tableViewBgView = std::make_shared<FilledView>(device::NativeRect{10, 54, b.width - 20, b.height - 64}, Rgb255(255, 255, 255),
                                                   "tableViewBgView");
    view()->AddSubview(tableViewBgView);
    tableView = std::make_shared<QMTableView>(device::NativeRect{10, 54, b.width - 20, b.height - 64});
    tableView->name = "gameSuggestTable";
    view()->AddSubview(tableView);
    return;
  }
  contentView = std::make_shared<QMScrollView>(device::NativeRect{40, 54, b.width - 80, b.height - 64});
  contentView->name = "gameSuggestTiles";
  view()->AddSubview(contentView);
  gobackBtn = std::make_shared<device::Button>(device::NativeRect{4, b.height / 2 - 20, 32, 40}, "<");
  gobackBtn->name = "gobackBtn";
  gobackBtn->action = on(&QMGameSuggestCtrl::bobackBtnClicked);
  goforward = std::make_shared<device::Button>(device::NativeRect{b.width - 36, b.height / 2 - 20, 32, 40}, ">");
  goforward->name = "goforward";
  goforward->action = on(&QMGameSuggestCtrl::goforwardBtnClicked);
  view()->AddSubview(gobackBtn);
  view()->AddSubview(goforward);
}

void QMGameSuggestCtrl::viewDidLoad() {
  if (contentView) {
    contentView->scrollEnabled = true;
    contentView->pagingEnabled = true;
  }
  if (!tableView) return;
  std::weak_ptr<QMGameSuggestCtrl> weak = std::static_pointer_cast<QMGameSuggestCtrl>(shared_from_this());
  tableView->numberOfRows = [weak] {
    auto s = weak.lock();
    return s ? s->gameModelArray.size() : size_t{0};
  };
  tableView->heightForRow = [](size_t) { return 84.0f; };
  tableView->cellForRow = [weak](size_t row) -> std::shared_ptr<device::View> {
    auto s = weak.lock();
    if (!s || row >= s->gameModelArray.size()) return nullptr;
    auto cell = std::make_shared<QMGameSuggestCell>();
    cell->name = "gameRow" + std::to_string(row);
    cell->selectBtn->name = "gameRowSelect" + std::to_string(row);
    cell->installBtn->name = "gameRowInstall" + std::to_string(row);
    cell->selectBtn->action = [weak, row] {
      if (auto p = weak.lock()) p->tableView->SelectRow(row);
    };
    cell->setInfoModel(s->gameModelArray[row]);
    cell->resetSubViewFrame({0, 0, s->tableView->frame().width, 84});
    return cell;
  };
  tableView->didSelectRow = [weak](size_t row) {
    auto s = weak.lock();
    if (s && row < s->gameModelArray.size()) s->openDetail(*s->gameModelArray[row], true);
  };
}

void QMGameSuggestCtrl::viewWillAppear(bool) {
  if (!gameModelArrayMade) {
    gameModelArrayMade = true;
    gameModelArray.clear();
    gameModelDict.clear();
    currentPages = 0;
  }
  if (tableView && (!refreshHeader || !refreshFooter)) {
    addHeader();
    addFooter();
    return;
  }
  if (!contentView) return;
  if (gameModelArray.empty()) getNewItemsWithPagesNumber(0);
}

void QMGameSuggestCtrl::addHeader() {
  std::weak_ptr<QMGameSuggestCtrl> weak = std::static_pointer_cast<QMGameSuggestCtrl>(shared_from_this());
  refreshHeader = std::make_unique<QMRefreshControl>();
  refreshHeader->action = [weak] {
    if (auto s = weak.lock()) s->getNewItemsWithPagesNumber(0);
  };
  refreshHeader->beginRefreshing();
}

void QMGameSuggestCtrl::addFooter() {
  std::weak_ptr<QMGameSuggestCtrl> weak = std::static_pointer_cast<QMGameSuggestCtrl>(shared_from_this());
  refreshFooter = std::make_unique<QMRefreshControl>();
  refreshFooter->action = [weak] {
    if (auto s = weak.lock()) s->getNewItemsWithPagesNumber(s->currentPages + 1);
  };
}

void QMGameSuggestCtrl::getNewItemsWithPagesNumber(int page) {
  std::weak_ptr<QMGameSuggestCtrl> weak = std::static_pointer_cast<QMGameSuggestCtrl>(shared_from_this());
  auto endRefreshing = [](QMGameSuggestCtrl& s) {
    if (s.refreshFooter) s.refreshFooter->endRefreshing();
    if (s.refreshHeader) s.refreshHeader->endRefreshing();
  };
  auto hideProgress = [](QMGameSuggestCtrl& s) {
    if (s.progress_) s.progress_->Hide();
    s.progress_.reset();
  };
  VXQuillmoorUser::requestForGetGameInfo(
      page,
      [weak, page, endRefreshing, hideProgress](const nlohmann::json& reply) {
        auto s = weak.lock();
        if (!s) return;
        SdkLog("JSON --- " + reply.dump());
        hideProgress(*s);
        s->handleGetGameInfoWithSuccessJSON(&reply, page);
        s->reloadData();
        endRefreshing(*s);
      },
      [weak, page, endRefreshing, hideProgress](const HttpError&) {
        auto s = weak.lock();
        if (!s) return;
        s->handleGetGameInfoWithSuccessJSON(nullptr, page);
        s->reloadData();
        hideProgress(*s);
        endRefreshing(*s);
      });
  if (contentView) {
    if (progress_) progress_->Hide();
    progress_ = QMProgressHUD::ShowOn(view(), "努力加载中...");
  }
}

void QMGameSuggestCtrl::handleGetGameInfoWithSuccessJSON(const nlohmann::json* reply, int page) {
  const nlohmann::json* entries = nullptr;
  if (reply && reply->is_object() && reply->contains("result") && (*reply)["result"].is_array())
    entries = &(*reply)["result"];
  QMBestGameInfoDB cache;
  newItemCount = entries ? static_cast<int>(entries->size()) : 0;
  auto pageNumbers = [this, page] {
    const int n = static_cast<int>(gameModelArray.size());
    totalNumber = n / 4 + (n % 4 ? 1 : 0);
    currentPages = page < totalNumber ? page : totalNumber - 1;
  };
  if (newItemCount > 0) {
    std::vector<GameInfoModel> games;
    games.reserve(entries->size());
    for (const nlohmann::json& entry : *entries) {
      GameInfoModel game = FromEntry(entry);
      auto known = gameModelDict.find(game.gameName);
      if (known != gameModelDict.end()) known->second->updateWith(game);
      else gameModelArray.push_back(std::make_shared<GameInfoModel>(game));
      games.push_back(std::move(game));
    }
    cache.updateMessageLoginInfoWithGames(games);
    pageNumbers();
    gameModelDict.clear();
    for (const auto& g : gameModelArray) gameModelDict[g->gameName] = g;
    return;
  }
  if (page != 0) return;
  std::vector<GameInfoModel> cached = cache.getGameInfoWithLimit(10000);
  if (!cached.empty()) {
    gameModelArray.clear();
    for (const GameInfoModel& g : cached) gameModelArray.push_back(std::make_shared<GameInfoModel>(g));
  }
  for (const auto& g : gameModelArray) gameModelDict[g->gameName] = g;
  pageNumbers();
}

void QMGameSuggestCtrl::reloadData() {
  SdkLog(std::to_string(gameModelArray.size()) + " games---" + std::to_string(gameModelDict.size()) + " names");
  SdkLog(std::to_string(currentPages) + "--" + std::to_string(totalNumber));
  if (contentView) reloadSubViewsForScrollView();
  else if (tableView) tableView->reloadData();
}

void QMGameSuggestCtrl::reloadSubViewsForScrollView() {
  SdkLog("reloadSubViewsForScrollView   " + std::to_string(gameModelArray.size()) + " games");
  if (!contentView || gameModelArray.empty()) return;
  for (auto subviews = contentView->subviews(); const auto& v : subviews) v->RemoveFromSuperview();
  const float W = contentView->frame().width, H = contentView->frame().height;
  contentView->contentSize = {W + 1, H};
  const float S = W / 4;
  const float T = S - 40 > 55 ? S - 40 : 55;
  const float tileHeight = T * 150 / 55;
  const size_t from = static_cast<size_t>(std::max(0, 4 * currentPages));
  SdkLog(std::to_string(from) + "  --  " + std::to_string(gameModelArray.size()));
  std::weak_ptr<QMGameSuggestCtrl> weak = std::static_pointer_cast<QMGameSuggestCtrl>(shared_from_this());
  for (size_t i = from; i < gameModelArray.size(); ++i) {
    const float k = static_cast<float>(i - from);
    auto tile = std::make_shared<QMGameView>(device::NativeRect{S * k + (S - T) / 2, (H - tileHeight) / 2, T, tileHeight});
    tile->name = "gameTile" + std::to_string(i);
    tile->tapArea->name = "gameTileTap" + std::to_string(i);
    tile->installBtn->name = "gameTileInstall" + std::to_string(i);
    tile->hidden = k >= 4;  // past the visible area
    tile->delegate = [weak](QMGameView&, const GameInfoModel& game) {
      if (auto s = weak.lock()) s->openDetail(game, false);
    };
    tile->setInfoModel(gameModelArray[i]);
    contentView->AddSubview(tile);
  }
}

void QMGameSuggestCtrl::bobackBtnClicked() {
  currentPages = std::max(0, currentPages - 1);
  reloadSubViewsForScrollView();
}

void QMGameSuggestCtrl::goforwardBtnClicked() { getNewItemsWithPagesNumber(currentPages + 1); }

void QMGameSuggestCtrl::backBtnClicked() { CloseUserCenterFrom(*this); }

void QMGameSuggestCtrl::openDetail(const GameInfoModel& game, bool fromRow) {
  auto detail = std::make_shared<QMBestGameDetailCtr>(fromRow ? "QMBestGameDetailCtr_Portrait" : "QMBestGameDetailCtr");
  detail->setInfoModel(&game);
  QMTabBarController* bar = tabBarController();
  std::shared_ptr<device::ViewController> host =
      bar ? std::static_pointer_cast<device::ViewController>(bar->shared_from_this()) : nullptr;
  PresentController(host, detail, true);
}

}  // namespace platform_sdk
