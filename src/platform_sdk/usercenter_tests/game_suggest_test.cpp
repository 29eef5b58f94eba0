#include "platform_sdk/usercenter/game_suggest.h"

#include "device/phone_system.h"
#include "platform_sdk/usercenter/game_info_db.h"
#include "platform_sdk/usercenter/game_views.h"
#include "platform_sdk/usercenter_tests/usercenter_test_support.h"

namespace platform_sdk {
namespace {

std::string Entry(const std::string& name, const std::string& version = "1.0") {
  return nlohmann::json{{"gameName", name},        {"gameCompany", "Quillmoor"},   {"currentVersion", version},
                        {"gameSize", "120MB"},     {"releaseDate", "2026-01-01"}, {"gameDesc", "about " + name},
                        {"appleurl", "https://store/" + name}, {"hdurl", ""},       {"gamePic", "/pic/" + name + ".png"}}
      .dump();
}

std::string Page(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& n : names) list += (list.empty() ? "" : ",") + Entry(n);
  return "{\"resultCode\":1,\"result\":[" + list + "]}";
}

class GameSuggestTest : public UserCenterTest {
 protected:
  void SetUp() override {
    UserCenterTest::SetUp();
    CenterSettings().pictureHost = "http://127.0.0.1:" + std::to_string(peer_->port());
  }
  // The page of that layout, shown in a tab page of its own size.
  std::shared_ptr<QMGameSuggestCtrl> Show(const std::string& nib, float width = 480, float height = 320) {
    auto page = std::make_shared<QMGameSuggestCtrl>(nib);
    page->view()->SetFrame({0, 0, width, height});
    page->loadViewIfNeeded();
    device::KeyWindow::Shared().rootViewController()->view()->AddSubview(page->view());
    page->viewWillAppear(false);
    return page;
  }
  // The reply and the tiles' pictures come in real time: on a loaded machine they may
  // take longer than the page's clock turning for 5 s does, so the wait goes on on the wall's.
  bool Replied(size_t n) {
    auto replied = [&] { return peer_->requests("getGameInfo").size() >= n && device::MainQueue::pending() == 0; };
    return (Pump(replied, 5) || AwaitPeer(replied, 10000)) && (Advance(0.2), true);
  }
  std::vector<std::string> Names(const QMGameSuggestCtrl& page) {
    std::vector<std::string> names;
    for (const auto& g : page.gameModelArray) names.push_back(g->gameName);
    return names;
  }
};

TEST_F(GameSuggestTest, TilesOfTheFirstPageAndThePageNumbers) {
  peer_->Reply("getGameInfo", {200, Page({"A", "B", "C", "D", "E", "F"}), 0});
  auto page = Show("QMGameSuggestCtrl");
  EXPECT_TRUE(device::FindNativeView("QMProgressHUD"));
  ASSERT_TRUE(Replied(1));
  EXPECT_FALSE(device::FindNativeView("QMProgressHUD"));
  EXPECT_EQ(peer_->requests("getGameInfo")[0].Field("offset"), "0");
  EXPECT_EQ(page->totalNumber, 2);
  EXPECT_EQ(page->currentPages, 0);
  EXPECT_EQ(page->newItemCount, 6);
  // A scroll area 400 wide: slot 100, tile 60 x 163.64; four tiles in view.
  ASSERT_EQ(page->contentView->subviews().size(), 6u);
  const device::NativeRect first = page->contentView->subviews()[0]->frame();
  EXPECT_FLOAT_EQ(first.x, 20);
  EXPECT_FLOAT_EQ(first.width, 60);
  EXPECT_NEAR(first.height, 163.64, 0.01);
  EXPECT_FALSE(page->contentView->subviews()[3]->hidden);
  EXPECT_TRUE(page->contentView->subviews()[4]->hidden);
  EXPECT_EQ(page->contentView->contentSize, (NativeSize{401, page->contentView->frame().height}));
  // Every game went to the cache.
  EXPECT_EQ(QMBestGameInfoDB().getGameInfoWithLimit(10).size(), 6u);

  // The next page answered with four new games: ten listed, page 1 of 3 shows games 4 to 9.
  peer_->Reply("getGameInfo", {200, Page({"G", "H", "I", "J"}), 0});
  ASSERT_TRUE(Tap("goforward"));
  ASSERT_TRUE(Replied(2));
  EXPECT_EQ(peer_->requests("getGameInfo")[1].Field("offset"), "1");
  EXPECT_EQ(page->gameModelArray.size(), 10u);
  EXPECT_EQ(page->totalNumber, 3);
  EXPECT_EQ(page->currentPages, 1);
  ASSERT_EQ(page->contentView->subviews().size(), 6u);
  EXPECT_EQ(page->contentView->subviews()[0]->name, "gameTile4");
  EXPECT_FLOAT_EQ(page->contentView->subviews()[0]->frame().x, 20);

  // The page after it is empty: nothing changes, not even the page.
  peer_->Reply("getGameInfo", {200, Page({}), 0});
  ASSERT_TRUE(Tap("goforward"));
  ASSERT_TRUE(Replied(3));
  EXPECT_EQ(page->currentPages, 1);
  EXPECT_EQ(page->gameModelArray.size(), 10u);
  // Back twice: page 0, and no request.
  ASSERT_TRUE(Tap("gobackBtn"));
  ASSERT_TRUE(Tap("gobackBtn"));
  EXPECT_EQ(page->currentPages, 0);
  EXPECT_EQ(page->contentView->subviews()[0]->name, "gameTile0");
  EXPECT_EQ(peer_->requests("getGameInfo").size(), 3u);
}

TEST_F(GameSuggestTest, TheFirstPageFailingShowsTheCacheNewestFirst) {
  for (const char* name : {"Old", "Newer", "Newest"}) {
    GameInfoModel g;
    g.gameName = name;
    QMBestGameInfoDB().updateMessageLoginInfoWithGame(g);
  }
  struct Row {
    std::string name;
    int status;
    std::string body;
  };
  const Row rows[] = {
      {"server error", 500, "oops"},
      {"no result", 200, R"({"resultCode":1})"},
      {"empty list", 200, Page({})},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    peer_->Reply("getGameInfo", {r.status, r.body, 0});
    const size_t before = peer_->requests("getGameInfo").size();
    auto page = Show("QMGameSuggestCtrl");
    ASSERT_TRUE(Replied(before + 1));
    EXPECT_EQ(Names(*page), (std::vector<std::string>{"Newest", "Newer", "Old"}));
    EXPECT_EQ(page->gameModelDict.size(), 3u);
    EXPECT_EQ(page->totalNumber, 1);
    EXPECT_EQ(page->currentPages, 0);
    EXPECT_EQ(page->contentView->subviews().size(), 3u);
    EXPECT_FALSE(device::FindNativeView("QMProgressHUD"));
    page->view()->RemoveFromSuperview();
  }
  // Off the network too.
  device::PhoneSystem::SetNetwork(device::Network::None);
  auto page = Show("QMGameSuggestCtrl");
  Advance(0.5);
  EXPECT_EQ(Names(*page), (std::vector<std::string>{"Newest", "Newer", "Old"}));
}

TEST_F(GameSuggestTest, AnEmptyCacheAndNoNetworkLeaveTheListEmpty) {
  device::PhoneSystem::SetNetwork(device::Network::None);
  auto page = Show("QMGameSuggestCtrl_Portrait", 320, 480);
  Advance(0.5);
  EXPECT_TRUE(page->gameModelArray.empty());
  EXPECT_EQ(page->currentPages, -1);
  ASSERT_TRUE(page->refreshFooter);
  EXPECT_FALSE(page->refreshHeader->refreshing);
  // The load-more footer then asks for page 0.
  device::PhoneSystem::SetNetwork(device::Network::Wifi);
  peer_->Reply("getGameInfo", {200, Page({"A"}), 0});
  page->refreshFooter->beginRefreshing();
  ASSERT_TRUE(Replied(1));
  EXPECT_EQ(peer_->requests("getGameInfo")[0].Field("offset"), "0");
  EXPECT_EQ(Names(*page), (std::vector<std::string>{"A"}));
}

TEST_F(GameSuggestTest, ListRowsRefreshInPlaceAndOpenTheirDetail) {
  peer_->Reply("getGameInfo", {200, Page({"A", "B"}), 0});
  LogIn();
  ASSERT_TRUE(OpenCenter());
  // The list layout on a phone held in portrait: the tab page's second tab.
  auto page = Show("QMGameSuggestCtrl_Portrait", 320, 480);
  ASSERT_TRUE(Replied(1));
  ASSERT_TRUE(page->tableView);
  ASSERT_EQ(page->tableView->cells().size(), 2u);
  auto* cell = dynamic_cast<QMGameSuggestCell*>(page->tableView->cells()[0].get());
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->nameLabel->text, "A");
  // Pull to refresh with A changed and C new: A in place, C appended, nothing removed.
  peer_->Reply("getGameInfo", {200, "{\"resultCode\":1,\"result\":[" + Entry("A", "2.0") + "," + Entry("C") + "]}", 0});
  page->beginToRequestWith();
  ASSERT_TRUE(Replied(2));
  EXPECT_EQ(Names(*page), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(page->gameModelArray[0]->currentVersion, "2.0");
  EXPECT_EQ(page->gameModelDict.at("A"), page->gameModelArray[0]);
  // The cell's layout on a phone 300 wide: icon 50, labels from x 86.
  cell = dynamic_cast<QMGameSuggestCell*>(page->tableView->cells()[0].get());
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->imageV->frame(), (device::NativeRect{26, 17, 50, 50}));
  EXPECT_EQ(cell->nameLabel->frame(), (device::NativeRect{86, 34, 134, 20}));
  EXPECT_EQ(cell->versionLabel->frame(), (device::NativeRect{86, 57, 134, 10}));
  EXPECT_EQ(cell->sizeLabel->frame(), (device::NativeRect{86, 70, 134, 10}));
  EXPECT_EQ(cell->installBtn->frame(), (device::NativeRect{220, 27, 50, 30}));
  // Install opens the store page on a phone.
  ASSERT_TRUE(cell->installBtn->Tap());
  EXPECT_EQ(device::PhoneSystem::openedURLs().back(), "https://store/A");
}

TEST_F(GameSuggestTest, ThePictureComesFromThePictureHostElseThePlaceholderStays) {
  GameInfoModel game;
  game.gamePicUrl = "/pic/a.png";
  auto view = std::make_shared<device::ImageView>();
  LoadGamePicture(view, game);
  EXPECT_EQ(view->image, "qm_sdk_gameinfo_icon.jpg");
  // The picture's reply crosses the loopback in real time: wait for it rather than a fixed while.
  ASSERT_TRUE(AwaitPeer([&] { return view->image == "a.png"; }));
  const auto sent = peer_->requests();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back().path, "/pic/a.png");
  EXPECT_EQ(sent.back().accept, "image/*");
  EXPECT_EQ(view->image, "a.png");
  // A failed fetch leaves the placeholder.
  peer_->Reply("/pic/b.png", {404, "", 0});
  game.gamePicUrl = "/pic/b.png";
  LoadGamePicture(view, game);
  Advance(1);
  EXPECT_EQ(view->image, "qm_sdk_gameinfo_icon.jpg");
}

TEST_F(GameSuggestTest, TileAndCellLayoutsByDevice) {
  // A tile 80 x 218.18: picture 80 x 80, button 43.56 high, labels between.
  QMGameView tile({0, 0, 80, 218.18f});
  EXPECT_EQ(tile.imageV->frame(), (device::NativeRect{0, 0, 80, 80}));
  EXPECT_NEAR(tile.installBtn->frame().height, 43.56, 0.01);
  EXPECT_NEAR(tile.installBtn->frame().y, 164.62, 0.01);
  EXPECT_FLOAT_EQ(tile.nameLabel->frame().y, 85);
  EXPECT_NEAR(tile.nameLabel->frame().height, 34.81, 0.01);
  EXPECT_NEAR(tile.versionLabel->frame().y, 122.81, 0.01);
  EXPECT_NEAR(tile.sizeLabel->frame().y, 143.21, 0.01);
  EXPECT_NEAR(tile.sizeLabel->frame().height, 17.40, 0.01);
  // A tile's tap goes to its observer with its game.
  std::string tapped;
  tile.delegate = [&](QMGameView&, const GameInfoModel& g) { tapped = g.gameName; };
  auto game = std::make_shared<GameInfoModel>();
  game->gameName = "Jade";
  tile.setInfoModel(game);
  tile.tapArea->Tap();
  EXPECT_EQ(tapped, "Jade");
  // A cell on a pad, 768 wide.
  device::DeviceIdentity::Current().phoneIdiom = false;
  QMGameSuggestCell cell;
  cell.resetSubViewFrame({0, 0, 768, 84});
  EXPECT_EQ(cell.imageV->frame(), (device::NativeRect{26, 10, 64, 64}));
  EXPECT_EQ(cell.nameLabel->frame(), (device::NativeRect{100, 20, 588, 20}));
  EXPECT_FLOAT_EQ(cell.versionLabel->frame().y, 43);
  EXPECT_FLOAT_EQ(cell.sizeLabel->frame().y, 56);
  EXPECT_EQ(cell.installBtn->frame(), (device::NativeRect{688, 27, 50, 30}));
  // Install on a pad with an empty hdurl opens nothing, even with an appleurl.
  game->appleurl = "https://store/Jade";
  OpenStorePage(*game);
  EXPECT_TRUE(device::PhoneSystem::openedURLs().empty());
}

TEST_F(GameSuggestTest, TheDetailPageShowsTheGameAndGoesAway) {
  CenterSettings().pictureHost = "http://127.0.0.1:1";  // nobody there: the placeholder stays
  LogIn();
  ASSERT_TRUE(OpenCenter());
  QMTabBarController* bar = Bar();
  ASSERT_TRUE(bar);
  auto* page = dynamic_cast<QMGameSuggestCtrl*>(bar->viewControllers()[1].get());
  ASSERT_TRUE(page);
  GameInfoModel game;
  game.gameName = "Jade Palace";
  game.currentVersion = "1.0.2";
  game.gameSize = "120MB";
  game.gameCompany = "Quillmoor";
  game.releaseDate = "2026-01-01";
  game.gameDesc = "A palace of jade.";
  page->openDetail(game, false);
  Advance(0.5);
  auto* detail = dynamic_cast<QMBestGameDetailCtr*>(bar->presented());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->nibName(), "QMBestGameDetailCtr");
  EXPECT_EQ(detail->versionLabel->text, "版本1.0.2/120MB");
  EXPECT_EQ(detail->productNameLabel->text, "Jade Palace");
  ExpectGolden("game_detail", device::DescribeNativeViews());
  ASSERT_TRUE(Tap("detailBackButton"));
  Advance(0.5);
  EXPECT_FALSE(bar->presented());
  // Without a record the texts stay as laid out.
  QMBestGameDetailCtr empty("QMBestGameDetailCtr_Portrait");
  empty.setInfoModel(nullptr);
  EXPECT_FALSE(empty.infoModel);
}

}  // namespace
}  // namespace platform_sdk

namespace platform_sdk {
namespace {

TEST_F(GameSuggestTest, TheRecommendedGamesTabAsThePlayerSeesIt) {
  CenterSettings().pictureHost = "http://127.0.0.1:1";  // nobody there: the placeholders stay
  peer_->Reply("getGameInfo", {200, Page({"A", "B", "C", "D", "E"}), 0});
  LogIn();
  ASSERT_TRUE(OpenCenter());
  ASSERT_TRUE(Tap("tabButton1"));
  ASSERT_TRUE(Replied(1));
  Advance(0.5);
  ExpectGolden("recommended_games", device::DescribeNativeViews());
}

}  // namespace
}  // namespace platform_sdk
