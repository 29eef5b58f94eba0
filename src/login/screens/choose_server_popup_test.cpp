/*
 * Opens the popup through the panel manager, feeds it server lists parsed from XML and steps the
 * frames by hand to check rows, filter, choice and layout. Generated lists serve the order and
 * filter cases, a local HTTP peer serves the login case, and the layout case reads the shipped
 * file. Frame counts matter throughout, because later rows, fades and closing need further frames
 * to finish.
 */
#include "login/screens/choose_server_popup.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/transform.h"
#include "prefab_kit/layout_test_support.h"
#include "uikit/ui_panel.h"
#include "login/screens/screens_test_support.h"

namespace {

// Ids run from 1 to n. The port is joined as text, so server 4 gets 90 followed by 14, which is
// 9014. The tag number is i % 4 and repeats every four servers.
std::string Servers(int n) {
  std::string xml = "<servers><serverlist open=\"1\">";
  for (int i = 1; i <= n; ++i)
    xml += "<server gateway_id=\"" + std::to_string(i) + "\" addr=\"10.0.0." + std::to_string(i) + ":90" +
           std::to_string(10 + i) + "\" label=\"S" + std::to_string(i) + "\" status=\"\" tag=\"" +
           std::to_string(i % 4) + "\"/>";
  return xml + "</serverlist></servers>";
}

class ChooseServerPopupTest : public screenstest::ScreensTest {
 protected:
  // A list that fails to parse is left out of the bundle, so the popup opens without rows instead
  // of the helper crashing. The two frames at the end let the popup open before it is looked up.
  ChooseServerPopup* Open(const std::string& xml, int serverId) {
    auto list = ServerListLoader::ParseServerList(std::nullopt, xml, false);
    auto bundle = std::make_shared<Bundle>();
    if (list) bundle->setValue("serverlist", std::make_shared<ServerList>(*list));
    bundle->setValue("server_id", static_cast<int32_t>(serverId));
    // Records the ids in the order they are reported; the delegate captures the fixture, which
    // must outlive the popup's use of it.
    ServerSelectedDelegate onSelected = [this](const ServerListItem& s) { selected.push_back(s.id); };
    bundle->setValue("onSelected", onSelected);
    pm().ShowPopup(ChooseServerPopup::kPath, bundle);
    Frames(2);
    return TopPopup<ChooseServerPopup>();
  }
  std::vector<std::string> selected;
};

TEST_F(ChooseServerPopupTest, TwoColumnsTopToBottomFilledTenAtOnceThenTwoAFrame) {
  // Opened without data so that the test can call initialize itself and count the first batch
  // before a frame passes; Open would already have stepped two.
  pm().ShowPopup(ChooseServerPopup::kPath, nullptr);
  Frame();
  auto list = ServerListLoader::ParseServerList(std::nullopt, Servers(25), false);
  ASSERT_TRUE(list);
  ChooseServerPopup* popup = TopPopup<ChooseServerPopup>();
  ASSERT_NE(popup, nullptr);
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("serverlist", std::make_shared<ServerList>(*list));
  bundle->setValue("server_id", static_cast<int32_t>(7));
  popup->initialize(bundle);
  EXPECT_EQ(popup->items().size(), 10u) << "the first batch at once";
  Frame();
  EXPECT_EQ(popup->items().size(), 12u);
  // After 12 rows 13 remain, which need seven frames at two a frame; ten leave some room.
  Frames(10);
  ASSERT_EQ(popup->items().size(), 25u);
  const float w = popup->itemPrefab->itemSize.x, h = popup->itemPrefab->itemSize.y;
  for (size_t r = 0; r < 25; ++r) {
    SCOPED_TRACE(r);
    ASSERT_TRUE(popup->items()[r]);
    const engine::Vector3 p = popup->items()[r]->transform()->localPosition();
    EXPECT_FLOAT_EQ(p.x, w * ((r % 2) - 0.5f));
    EXPECT_FLOAT_EQ(p.y, -h * static_cast<float>(r / 2));
    // Reverse document order: the last server of the document first.
    EXPECT_EQ(popup->items()[r]->serveritem().id, std::to_string(25 - r));
    EXPECT_EQ(popup->items()[r]->gameObject()->name(), "server_" + std::to_string(25 - r));
  }
  EXPECT_FLOAT_EQ(popup->items()[24]->transform()->localPosition().y, -h * 12) << "13 lines, the last one row";
  const auto current = popup->currentEntries();
  ASSERT_EQ(current.size(), 1u);
  EXPECT_EQ(current[0]->serveritem().id, "7");
  EXPECT_EQ(current[0]->textContent->text(), "S7");
  // Tags: none hides the picture, the others name it.
  EXPECT_EQ(popup->items()[0]->_serverTag->spriteName(), "txt_server_Hot");  // 25 % 4 == 1
  EXPECT_FALSE(popup->items()[0]->role->activeSelf());
}

TEST_F(ChooseServerPopupTest, RebuildsByTheFilterKeepTheCurrentServerOnce) {
  ChooseServerPopup* popup = Open(Servers(5), 3);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->currentEntries().size(), 1u);
  EXPECT_EQ(popup->items().size(), 5u);
  EXPECT_FLOAT_EQ(popup->_filterState->alpha(), 0.0f);

  EXPECT_TRUE(Tap(popup->_filterButton));
  EXPECT_TRUE(popup->filterEnabled());
  EXPECT_TRUE(popup->shown().empty()) << "the login road knows no servers with a role";
  // The button still takes this tap, so Tap succeeds; the unchanged filter state is what shows
  // that the popup ignored it.
  EXPECT_TRUE(Tap(popup->_filterButton));
  EXPECT_TRUE(popup->filterEnabled()) << "ignored while the check mark fades";
  // The fade has to finish within these frames, since its end is what lets the next tap through.
  Frames(12);
  EXPECT_FLOAT_EQ(popup->_filterState->alpha(), 1.0f);
  EXPECT_TRUE(Tap(popup->_filterButton));
  EXPECT_FALSE(popup->filterEnabled());
  Frames(12);
  // The rows come back from the popup's own copy of the list, which the filtered pass leaves
  // untouched.
  EXPECT_EQ(popup->items().size(), 5u);
  ASSERT_EQ(popup->currentEntries().size(), 1u) << "never a second copy of the current server";
  EXPECT_EQ(popup->currentEntries()[0]->serveritem().id, "3");
}

TEST_F(ChooseServerPopupTest, ARowHandsItsServerOnAndCloses) {
  ChooseServerPopup* popup = Open(Servers(4), 2);
  ASSERT_NE(popup, nullptr);
  // The reference turns false once the popup is destroyed, which is how the test sees that it
  // closed.
  engine::Ref<ChooseServerPopup> alive(popup);
  ASSERT_EQ(popup->items().size(), 4u);
  EXPECT_TRUE(Tap(popup->items()[1]->gameObject()));
  // Rows run in reverse document order, so of four servers row 0 is "4" and row 1 is "3".
  EXPECT_EQ(selected, std::vector<std::string>{"3"});
  Frames(10);
  EXPECT_FALSE(alive);

  popup = Open(Servers(4), 2);
  ASSERT_NE(popup, nullptr);
  alive = engine::Ref<ChooseServerPopup>(popup);
  EXPECT_TRUE(popup->onBackKey());
  Frames(10);
  EXPECT_FALSE(alive);
  // Leaving by the back key reports no server, so the count stays at the one from the tap above.
  EXPECT_EQ(selected.size(), 1u);
}

TEST_F(ChooseServerPopupTest, TheLoginScreenOpensItAndTakesTheChoice) {
  bridgetest::Peer peer;
  ASSERT_TRUE(peer.started());
  peer->On("GET", "/list.xml", httpserver::Text(Servers(4)));
  StartBridge("GameID=70\nServerListURL=" + peer->Url("/list.xml") + "\n");
  LoginPanel* panel = OpenLogin();
  ASSERT_NE(panel, nullptr);
  // Both the loaded list and the platform login are awaited, as they need not finish in the same
  // frame.
  ASSERT_TRUE(RunUntil([] {
    return ServerListLoader::status == ServerListLoader::em_loaded && PlatFormInterface::Instance()->getUser().islogin();
  }));
  Frame();
  EXPECT_EQ(panel->textCurServer->text(), "S1");
  EXPECT_TRUE(Tap(panel->btnSelectServer));
  Frames(2);
  ChooseServerPopup* popup = TopPopup<ChooseServerPopup>();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->currentEntries().size(), 1u);
  EXPECT_EQ(popup->currentEntries()[0]->serveritem().id, "1");
  // Searched under the content node by its id-based name, so the test does not depend on the row's
  // position.
  engine::Transform* row = popup->_content->Find("server_4");
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(Tap(engine::Ref<engine::GameObject>(row->gameObject())));
  EXPECT_EQ(panel->textCurServer->text(), "S4");
  EXPECT_EQ(panel->serverId(), 4);
  EXPECT_EQ(NetManager::Instance().chooseIP, "10.0.0.4");
  EXPECT_EQ(NetManager::Instance().choosePort, 9014);
  EXPECT_EQ(PlatFormInterface::Instance()->getServerId(), "4");
}

// The shipped server list in the frame: the current server and the filter on its ground under
// the title and clear of the close button, the list's rows on it below them.
TEST_F(ChooseServerPopupTest, TheCurrentServerTheFilterAndTheRowsLieInsideTheFrame) {
  std::ifstream in(ShippedConfigSources().parent_path() / "Raw" / "gameconfig" / "serverlist.xml");
  std::ostringstream xml;
  xml << in.rdbuf();
  // A file that cannot be opened gives an empty string and no exception, so it is caught here and
  // not as a puzzling row count later.
  ASSERT_FALSE(xml.str().empty()) << "the shipped server list is not there";
  ChooseServerPopup* popup = Open(xml.str(), 1);
  ASSERT_NE(popup, nullptr);
  Frames(5);
  const engine::Transform* frame = popup->transform()->Find("_frameRoot/ScrollFrame(Clone)");
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(popup->currentEntries().size(), 1u);
  // Tied to the shipped file: a server added there changes this number.
  ASSERT_EQ(popup->items().size(), 2u);
  using prefab_kit::layout::Area;
  // The clip area, not the extent of the rows, is what the list can show on screen, so the frame's
  // ground is measured against it.
  const engine::Bounds list = prefab_kit::layout::ClipArea(popup->_content->parent()->GetComponent<uikit::UIPanel>());
  EXPECT_EQ(prefab_kit::layout::Overhang(Area(frame->Find("bg")), list), "");
  for (const engine::Transform* t : {popup->mCurrentServer.get(), popup->_filterButton->transform(), popup->_content.get()}) {
    EXPECT_EQ(prefab_kit::layout::OffFrame(frame, t), "") << t->name();
    EXPECT_FALSE(prefab_kit::layout::Overlap(frame->Find("btn_close"), t)) << t->name();
  }
  EXPECT_FALSE(prefab_kit::layout::Overlap(Area(popup->mCurrentServer.get()), list));
  EXPECT_FALSE(prefab_kit::layout::Overlap(popup->mCurrentServer.get(), popup->_filterButton->transform()));
}

}  // namespace
