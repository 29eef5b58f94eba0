// The gift-code exchange: the reply texts and the request over loopback.
#include <algorithm>

#include "config/config_file.h"
#include "config/config_store.h"
#include "config/db_proto_manager.h"
#include "config/proto_manager.h"
#include "config/wrapper_registry.h"
#include "login/bridge/bridge_test_support.h"
#include "tools/config-pack/pack_builder.h"

namespace {

// Clears both config singletons and the loaded flag before and after each test, so that a table
// read by one test cannot answer in another.
class GiftCodeTest : public bridgetest::BridgeTest {
 protected:
  GiftCodeTest() {
    DBProtoManager::clearInstance();
    ProtoManager::clearInstance();
    MainState::g_isProtoInited = false;
  }
  ~GiftCodeTest() override {
    DBProtoManager::clearInstance();
    ProtoManager::clearInstance();
    MainState::g_isProtoInited = false;
  }
  // The gift-code error table with these rows, read as start-up reads it.
  void ErrorRows(std::string_view rows) {
    // Goes the whole way from text rows to a pack on disk and back through the reader. The ASSERT
    // macros return from the function they stand in, which is why this helper is void.
    config_pack::PackBuilder pack;
    std::string error;
    ASSERT_TRUE(config_pack::AddTableSource(pack, ConfigFile::active_code_error_config, rows, &error)) << error;
    ASSERT_TRUE(pack.WriteTo(folders.data() / "Raw" / kConfigFolderName, &error)) << error;
    std::vector<ConfigWrapperRegistration> all = ConfigWrapperRegistry::Sorted();
    auto it = std::find_if(all.begin(), all.end(), [](const auto& r) { return r.name == "ActiveCodeErrorConfig"; });
    ASSERT_NE(it, all.end());
    DBProtoManager& reader = DBProtoManager::Instance();
    // The pack holds just this one table, so just its wrapper is registered.
    reader.SetWrapperRegistrations({*it}, false);
    // The reader works in steps; the loop runs them all at once, without frames between.
    while (!reader.ReadIndexStep()) {
    }
    ASSERT_TRUE(MainState::g_isProtoInited);
  }
};

TEST_F(GiftCodeTest, ReplyTexts) {
  ErrorRows(R"(row { errorcode: -3 notify: "This code was used" }
               row { errorcode: -5 notify: "" }
               row { errorcode: 7 notify: "x" })");
  // Codes 5, 7 and 9 have a text and 4 has none, so the last case shows the key itself.
  LanguageTable("Exchange_Code5=Code five\nExchange_Code7=Code seven\nExchange_Code9=Code nine\n");
  struct Row {
    const char* name;
    std::string reply, shown;
  };
  // A row's text wins when it is longer than one character. Otherwise "-5" and "7", which have
  // rows, fall back to the Exchange_Code texts, as does a one-character reply without a row. "-9"
  // has no row and two characters, so it stays as it came although a text for 9 exists.
  const Row rows[] = {
      {"nothing", "", "server returen 0 wrods!"},
      {"a row's text", "-3", "This code was used"},
      {"a row with an empty text", "-5", "Code five"},
      {"a row with a one-character text", "7", "Code seven"},
      {"one character without a row", "9", "Code nine"},
      {"one character without a row or text", "4", "Exchange_Code4"},
      {"a longer code without a row", "-9", "-9"},
      {"not a number", "OK: 100 gold", "OK: 100 gold"},
  };
  for (const Row& row : rows) EXPECT_EQ(PlatFormInterface::getNotifyText(row.reply), row.shown) << row.name;
}

// No table is read here and the flag is false, so even "5" is not turned into an Exchange_Code
// key.
TEST_F(GiftCodeTest, BeforeTheTextsAreLoadedACodeShowsAsItCame) {
  EXPECT_EQ(PlatFormInterface::getNotifyText("5"), "5");
  EXPECT_EQ(PlatFormInterface::getNotifyText("-5"), "-5");
}

TEST_F(GiftCodeTest, TheExchangeOverLoopbackShowsAToast) {
  bridgetest::Peer peer;
  ASSERT_TRUE(peer.started()) << peer.error();
  LanguageTable("Exchange_NetError=Network error\nExchange_Unknow=Unknown reply:\nExchange_Code3=Used\n");
  // Written before Init, which reads the service's address from it.
  WriteRaw(PlatFormInterface::kConfigFile, "GameID=70\nActivityURL=" + peer->Url("/gift") + "\n");
  PlatFormInterface* b = PlatFormInterface::Instance();
  bool ready = false;
  b->Init([&ready] { ready = true; });
  ASSERT_TRUE(RunUntil([&] { return ready; }));
  // The space here and the "&" in the gift code below would break the query if they were not
  // escaped.
  b->getUser().uname = "li bai";
  struct Row {
    const char* name;
    httpserver::Answer answer;
    std::string toast;
  };
  const Row rows[] = {
      {"a code", httpserver::Text("3"), "Used"},
      {"an empty answer", httpserver::Text(""), "Unknown reply:null"},
      {"a failed request", httpserver::Status(500), "Network error"},
      {"closed mid-answer", httpserver::ClosedMidBody(httpserver::Text("a long reply of the service")), "Network error"},
  };
  auto* runner = engine::GameObject::Create("runner")->AddComponent<engine::Behaviour>();
  for (const Row& row : rows) {
    peer->On("GET", "/gift", row.answer);
    // Without this the toast of the previous row would end the wait at once.
    ToastManager::Reset();
    runner->StartCoroutine(b->exchangeGift("A B&C"));
    ASSERT_TRUE(RunUntil([&] { return !LastToast().empty(); })) << row.name;
    EXPECT_EQ(LastToast(), row.toast) << row.name;
  }
  const auto seen = peer->requests();
  // One request for each row: a failed exchange is not repeated.
  ASSERT_EQ(seen.size(), 4u);
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  // The peer's view shows the values decoded again, and gatewayId is sent even when empty.
  EXPECT_EQ(seen[0].query, (Pairs{{"userName", "li bai"}, {"keyCode", "A B&C"}, {"gameId", "70"}, {"gatewayId", ""}}));
  EXPECT_EQ(b->GiftCodeUrl("a b", "c", "70"), peer->Url("/gift") + "?userName=a%20b&keyCode=c&gameId=70&gatewayId=");
}

}  // namespace
