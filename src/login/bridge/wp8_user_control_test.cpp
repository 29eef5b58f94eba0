#include "login/bridge/wp8_user_control.h"

#include <stdexcept>

#include <filesystem>
#include <fstream>

#include "device/device_storage.h"
#include "device/keychain.h"
#include "engine/test_support.h"
#include "login/bridge/bridge_test_support.h"

namespace {

class WP8UserControlTest : public bridgetest::BridgeTest {
 protected:
  WP8UserControlTest() { WP8UserControl::DeInit(); }
  ~WP8UserControlTest() override {
    WP8UserControl::DeInit();
    for (const std::string& a : keychain().Accounts(WP8UserControl::kPasswordService))
      keychain().Delete(WP8UserControl::kPasswordService, a);
  }
  static device::Keychain& keychain() { return device::Keychain::Shared(); }
  std::vector<std::string> Names(WP8UserControl& c) {
    std::vector<std::string> out;
    for (const auto& [name, user] : c.getSavedUsers()) out.push_back(name);
    return out;
  }
};

TEST_F(WP8UserControlTest, TheSavedListIsReadAsItsFormatSays) {
  engine::PlayerPrefs::SetString(WP8UserControl::kUsersKey, "first##1;;third#oldpw#0;two#parts");
  keychain().Set(WP8UserControl::kPasswordService, "first", "kept-pw");
  WP8UserControl* c = WP8UserControl::Init();
  EXPECT_EQ(Names(*c), (std::vector<std::string>{"first", "third"}));
  const WP8UserData* first = c->getUser("first");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->savePassword);
  EXPECT_EQ(first->password, "kept-pw") << "from the protected store";
  const WP8UserData* third = c->getUser("third");
  ASSERT_NE(third, nullptr);
  EXPECT_FALSE(third->savePassword);
  EXPECT_EQ(third->password, "oldpw") << "an earlier version's list";
  EXPECT_EQ(c->getUser("two"), nullptr);
  EXPECT_THROW(WP8UserControl::Init(), std::logic_error);
}

TEST_F(WP8UserControlTest, PasswordsLeaveTheListForTheProtectedStoreAndComeBack) {
  engine::PlayerPrefs::SetString(WP8UserControl::kUsersKey, "first##1;third#oldpw#0");
  WP8UserControl* c = WP8UserControl::Init();
  EXPECT_TRUE(c->addUser("new", "pw-3", true));
  EXPECT_FALSE(c->addUser("new", "other", false)) << "saved already";
  EXPECT_FALSE(c->addUser("a#b", "x", true));
  EXPECT_FALSE(c->addUser("a;b", "x", true));
  EXPECT_EQ(engine::PlayerPrefs::GetString(WP8UserControl::kUsersKey), "first##1;third##0;new##1");
  EXPECT_EQ(keychain().Find(WP8UserControl::kPasswordService, "third"), std::optional<std::string>("oldpw"));
  EXPECT_EQ(keychain().Find(WP8UserControl::kPasswordService, "new"), std::optional<std::string>("pw-3"));
  EXPECT_FALSE(keychain().Find(WP8UserControl::kPasswordService, "first"));
  c->setDefaultUser("new");
  EXPECT_FALSE(engine::PlayerPrefs::HasUnsavedChanges());

  WP8UserControl::DeInit();
  c = WP8UserControl::Init();
  EXPECT_EQ(c->getDefaultUser(), "new");
  EXPECT_EQ(Names(*c), (std::vector<std::string>{"first", "third", "new"}));
  ASSERT_NE(c->getUser("new"), nullptr);
  EXPECT_EQ(c->getUser("new")->password, "pw-3");
  EXPECT_TRUE(c->getUser("new")->savePassword);
  EXPECT_EQ(c->getUser("third")->password, "oldpw");
  EXPECT_EQ(c->getUser("first")->password, "");
}

TEST_F(WP8UserControlTest, APasswordTheProtectedStoreCannotTakeStaysInItsOldEntry) {
  engine::TempFolder folder;
  std::filesystem::create_directories(folder.path());
  std::ofstream(folder.path() / "blocked") << "a file";
  // The store's folder is a file: nothing can be written into the protected store.
  device::DeviceStorage::SetFolder(folder.path() / "blocked");
  engine::PlayerPrefs::SetString(WP8UserControl::kUsersKey, "first##1;third#oldpw#0");
  WP8UserControl* c = WP8UserControl::Init();
  {
    engine::LogCapture log;
    EXPECT_TRUE(c->addUser("new", "pw-3", true));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "\"third\" could not be kept"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "\"new\" could not be kept"));
    EXPECT_FALSE(log.Contains(engine::LogType::Error, "oldpw"));
    EXPECT_FALSE(log.Contains(engine::LogType::Error, "pw-3"));
  }
  EXPECT_EQ(engine::PlayerPrefs::GetString(WP8UserControl::kUsersKey), "first##1;third#oldpw#0;new##1")
      << "the earlier entry keeps its password until the store holds it";
  WP8UserControl::DeInit();
  c = WP8UserControl::Init();
  ASSERT_NE(c->getUser("third"), nullptr);
  EXPECT_EQ(c->getUser("third")->password, "oldpw") << "still remembered at the next start";

  // Once the store can be written, the next write moves it there.
  device::DeviceStorage::SetFolder(folder.path() / "device");
  EXPECT_TRUE(c->addUser("later", "", false));
  EXPECT_EQ(engine::PlayerPrefs::GetString(WP8UserControl::kUsersKey), "first##1;third##0;new##1;later##0");
  EXPECT_EQ(keychain().Find(WP8UserControl::kPasswordService, "third"), std::optional<std::string>("oldpw"));
  for (const std::string& a : keychain().Accounts(WP8UserControl::kPasswordService))
    keychain().Delete(WP8UserControl::kPasswordService, a);
  device::DeviceStorage::SetFolder({});
}

TEST(WP8ReplyTest, OnlyResultCodeOneSucceeds) {
  struct Row {
    const char* reply;
    bool ok;
  };
  const Row rows[] = {
      {R"({"resultCode":1})", true},
      {R"({"resultCode":"1","token":"t"})", true},
      {R"({"resultCode":-1311})", false},
      {R"({"resultCode":0})", false},
      {R"({"token":"t"})", false},
      {R"({"resultCode":""})", false},
      {R"({"resultCode":"ok"})", false},
      {R"({"resultCode":1.5})", false},
      {R"([1])", false},
      {"not json", false},
  };
  for (const Row& row : rows) {
    const std::string text = row.reply;
    EXPECT_EQ(WP8UserControl::parseResponseError(&text), row.ok) << row.reply;
  }
  EXPECT_FALSE(WP8UserControl::parseResponseError(nullptr));
}

TEST_F(WP8UserControlTest, TheThreeRequestsOverLoopback) {
  bridgetest::Peer peer;
  ASSERT_TRUE(peer.started()) << peer.error();
  WriteRaw(PlatFormInterface::kConfigFile, "GameID=70\nWP8PlatformURL=" + peer->Url("/account/") + "\n");
  bool ready = false;
  PlatFormInterface::Instance()->Init([&ready] { ready = true; });
  ASSERT_TRUE(RunUntil([&] { return ready; }));
  peer->On("POST", "/account/userRegister", {httpserver::Json(R"({"resultCode":1})"),
                                             httpserver::Json(R"({"resultCode":-1311})")});
  peer->On("GET", "/account/randomUser",
           {httpserver::Json(R"({"resultCode":1,"passportName":"guest7","passportPwd":"r4nd"})"),
            httpserver::Json(R"({"passportName":"guest8","passportPwd":"x"})")});
  peer->On("POST", "/account/userLogin",
           {httpserver::Json(R"({"resultCode":1,"token":"tok-1"})"), httpserver::Status(502)});
  WP8UserControl* c = WP8UserControl::Init();
  std::vector<std::string> got;
  auto opt = [](const std::optional<std::string>& s) { return s ? *s : std::string("(none)"); };
  c->Register("li", "pw", [&](bool ok) { got.push_back(ok ? "registered" : "refused"); });
  c->Register("li", "pw", [&](bool ok) { got.push_back(ok ? "registered" : "refused"); });
  c->FastRegister([&](const auto& n, const auto& p) { got.push_back("fast " + opt(n) + " " + opt(p)); });
  c->FastRegister([&](const auto& n, const auto& p) { got.push_back("fast " + opt(n) + " " + opt(p)); });
  c->UserLogin("li", "pw", [&](const auto& t) { got.push_back("token " + opt(t)); });
  c->UserLogin("li", "pw", [&](const auto& t) { got.push_back("token " + opt(t)); });
  ASSERT_TRUE(RunUntil([&] { return got.size() == 6; }));
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::string>{"fast (none) (none)", "fast guest7 r4nd", "refused", "registered",
                                           "token (none)", "token tok-1"}));
  const auto seen = peer->requests();
  ASSERT_EQ(seen.size(), 6u);
  for (const auto& r : seen)
    if (r.method == "POST") {
      EXPECT_EQ(r.Param("passportName"), "li");
      EXPECT_EQ(r.Param("password"), "pw");
    }
}

TEST_F(WP8UserControlTest, WithoutAServiceAddressEveryRequestFails) {
  WP8UserControl* c = WP8UserControl::Init();
  std::optional<std::string> token = "unset";
  c->UserLogin("li", "pw", [&token](const auto& t) { token = t; });
  ASSERT_TRUE(RunUntil([&] { return !token || *token != "unset"; }));
  EXPECT_FALSE(token);
}

}  // namespace
