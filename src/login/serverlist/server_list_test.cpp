/*
 * Checks how the XML server list is parsed, how a default server is picked from it, and what the
 * loader does when the download is too slow. One shared list text feeds the parsing and picking
 * tests, which call the parser directly. The loading test runs against a local HTTP peer instead
 * and moves the loader on by hand with simulated frames. The loader's status is a static that
 * outlives a test, so the fixture puts it back to em_unload before and after each one.
 */
#include "login/serverlist/server_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/msg_id.h"
#include "login/bridge/bridge_test_support.h"
#include "login/bridge/platform_interface.h"
#include "tools/httpserver/http_server.h"

namespace {

using bridgetest::BridgeTest;

// Keeps the stored order, so one comparison checks both which servers are there and how they are
// ordered.
std::vector<std::string> Ids(const std::vector<ServerListItem>& items) {
  std::vector<std::string> out;
  for (const ServerListItem& i : items) out.push_back(i.id);
  return out;
}

// Servers 3 and 4 are here to be dropped: one address has no port, the other has two colons. The
// block with open="-1" is chosen when the last parse argument is true.
const char* kList = R"(<servers>
  <serverlist open="1" random_count="2" version="7" comment="main">
    <server gateway_id="1" addr="10.0.0.1:9000" label="Spring" status="ok" tag="2"/>
    <server gateway_id="2" addr="10.0.0.2:9000" label="Summer" status="ok" tag="2"/>
    <server gateway_id="3" addr="10.0.0.3" label="No port" status="ok" tag="1"/>
    <server gateway_id="4" addr="10.0.0.4:1:2" label="Two colons" status="ok" tag="1"/>
    <server gateway_id="5" addr="10.0.0.5:9000" label="Autumn" status="ok" tag="2"/>
    <server gateway_id="6" addr="10.0.0.6:9000" label="Winter" status="busy" tag="0"/>
  </serverlist>
  <serverlist open="-1"><server gateway_id="90" addr="r:1" label="Review" status="" tag="3"/></serverlist>
  <serverlist open="1" gameid="555"><server gateway_id="80" addr="o:1" label="Other game" status="" tag="1"/></serverlist>
</servers>)";

class ServerListTest : public BridgeTest {
 protected:
  // A status left at em_load_failure would send the next load to the packaged file instead of the
  // peer.
  ServerListTest() { ServerListLoader::status = ServerListLoader::em_unload; }
  ~ServerListTest() override { ServerListLoader::status = ServerListLoader::em_unload; }
};

TEST_F(ServerListTest, TheBlockForThisBuildInReverseOrderWithBadAddressesDropped) {
  std::optional<ServerList> list = ServerListLoader::ParseServerList(std::nullopt, kList, false);
  ASSERT_TRUE(list);
  // Server 6, with tag 0, stays in servers but is absent from recommendServers; the three with tag
  // 2 are in both.
  EXPECT_EQ(Ids(list->servers), (std::vector<std::string>{"6", "5", "2", "1"}));
  EXPECT_EQ(Ids(list->recommendServers), (std::vector<std::string>{"5", "2", "1"}));
  EXPECT_EQ(list->RandomCount, 2);
  EXPECT_EQ(list->version, "7");
  EXPECT_EQ(list->servers[0].tag, ServerTag::Stop);
  EXPECT_FALSE(list->servers[0].role);

  // An id in the passed list sets role on the matching server; the nullopt above left it false.
  std::optional<ServerList> review = ServerListLoader::ParseServerList(std::vector<std::string>{"90"}, kList, true);
  ASSERT_TRUE(review);
  ASSERT_EQ(Ids(review->servers), (std::vector<std::string>{"90"}));
  EXPECT_TRUE(review->servers[0].role);

  struct Row {
    const char* name;
    std::string xml;
    bool some;
    size_t servers;
  };
  // The rows tell no list apart from an empty one: open 0 gives no value, open 2 gives a list with
  // zero servers. In the tag row server 1 is skipped and server 2 kept, hence a count of 1.
  const std::vector<Row> rows = {
      {"not a document", "garbage", false, 0},
      {"no block for this build", "<servers><serverlist open=\"0\"/></servers>", false, 0},
      {"a block without servers", "<servers><serverlist open=\"2\"/></servers>", true, 0},
      {"an open that is not a number", "<servers><serverlist open=\"yes\"><server gateway_id=\"1\" addr=\"a:1\" tag=\"1\"/></serverlist></servers>", false, 0},
      {"a server without a tag", "<servers><serverlist open=\"1\"><server gateway_id=\"1\" addr=\"a:1\"/><server gateway_id=\"2\" addr=\"b:1\" tag=\"3\"/></serverlist></servers>", true, 1},
      {"the last root counts", "<servers><serverlist open=\"1\"><server gateway_id=\"1\" addr=\"a:1\" tag=\"1\"/></serverlist></servers><servers></servers>", false, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::optional<ServerList> parsed = ServerListLoader::ParseServerList(std::nullopt, row.xml, false);
    EXPECT_EQ(parsed.has_value(), row.some);
    if (parsed) {
      EXPECT_EQ(parsed->servers.size(), row.servers);
    }
  }
}

TEST_F(ServerListTest, TheDefaultPickIsAmongTheFirstRecommendedOrTheFirstServer) {
  std::optional<ServerList> list = ServerListLoader::ParseServerList(std::nullopt, kList, false);
  ASSERT_TRUE(list);
  // The recommended servers in document order are 1, 2, 5: with random_count 2 the pick is 1 or 2.
  std::vector<std::string> picked;
  // The lambda replaces the random source and checks the range it is asked for. The stored order
  // is 5, 2, 1, so draws 0 and 1 fall on its last two entries.
  for (int draw = 0; draw < 2; ++draw) picked.push_back(list->RandomServers([draw](int n) { EXPECT_EQ(n, 2); return draw; })->id);
  EXPECT_EQ(picked, (std::vector<std::string>{"2", "1"}));
  // A count above the three recommended servers is cut to 3, and draw 0 then lands on the first
  // stored entry, 5.
  list->RandomCount = 5;
  EXPECT_EQ(list->RandomServers([](int n) { EXPECT_EQ(n, 3); return 0; })->id, "5");
  list->RandomCount = 0;
  EXPECT_EQ(list->RandomServers()->id, "1");  // the block's first server
  EXPECT_FALSE(ServerList().RandomServers());
}

TEST_F(ServerListTest, ASlowListTimesOutInFrameTimeAndTheNextLoadReadsThePackagedCopy) {
  bridgetest::Peer peer;
  ASSERT_TRUE(peer.started()) << peer.error();
  peer->On("GET", "/list.xml", httpserver::Delayed(httpserver::Text(kList), 3000));
  // The address exists only once the peer runs, and the configuration must be in place before
  // Init.
  WriteRaw("gameconfig/gameConfig.txt", "ServerListURL=" + peer->Url("/list.xml") + "\n");
  WriteRaw("gameconfig/serverlist.xml",
           "<servers><serverlist open=\"1\"><server gateway_id=\"9\" addr=\"p:1\" tag=\"2\"/></serverlist></servers>");
  PlatFormInterface::Instance()->Init(nullptr);
  Frames(2);
  bridgetest::BusCounter finished(MsgID::SERVERLIST_LOAD_FINISH);
  std::vector<std::string> got;
  auto onLoaded = [&got](const std::optional<ServerList>& list) {
    got.push_back(list && !list->servers.empty() ? list->servers[0].id : "none");
  };
  ServerListLoader::load(onLoaded);
  EXPECT_EQ(ServerListLoader::status, ServerListLoader::em_loading);
  ServerListLoader::load(onLoaded);  // one download at a time
  // 6 s of frame time pass long before the peer's 3 s of real time.
  Frames(59, 0.1f);
  // 59 frames of 0.1 s make 5.9 s, still under the limit; three more reach 6.2 s and pass it.
  EXPECT_EQ(ServerListLoader::status, ServerListLoader::em_loading);
  Frames(3, 0.1f);
  EXPECT_EQ(ServerListLoader::status, ServerListLoader::em_load_failure);
  // The timeout shows in the status and in one finish message for both calls, without running the
  // callbacks.
  EXPECT_TRUE(got.empty());
  Frame();
  EXPECT_EQ(finished.count, 1);
  EXPECT_FALSE(engine::GameObject::Find(ServerListLoader::kObjectName));

  ServerListLoader::load(onLoaded);
  ASSERT_TRUE(RunUntil([&got] { return !got.empty(); }));
  EXPECT_EQ(got, (std::vector<std::string>{"9"}));
}

}  // namespace
