/*
 * Calls the bridge functions as the game does and checks the messages, requests, stored defaults
 * and log lines that follow. The sink set by the fixture collects messages in one list, and
 * waiting for a result means pumping until that list holds enough of them. A configuration has to
 * be written before Start, because init reads the file. Restart stands for the next launch on the
 * same phone, while NewPhone gives a fresh one.
 */
#include "platform_sdk/vuvev.h"

#include <fstream>

#include "engine/debug.h"
#include "platform_sdk/account/crash_capture.h"
#include "platform_sdk/account/sdk_test_support.h"

namespace platform_sdk {
namespace {

// The sink fills this by position, so the order of the fields must stay object, method, text.
struct Message {
  std::string object, method, text;
};

class VuvevTest : public SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    // Most tests thus run against the test servers, with debug turned on once the first init has
    // finished.
    Config("isOnLine=0\nDebug = 1\n");
    VUVEV::SetMessageSink([this](const std::string& o, const std::string& m, const std::string& t) {
      messages.push_back({o, m, t});
    });
  }
  void ForgetSdk() override {
    VUVEV::Reset();
    SdkTest::ForgetSdk();
  }
  void TearDown() override {
    // The sink's lambda holds `this`, so it must be gone before the fixture is destroyed.
    VUVEV::SetMessageSink(nullptr);
    SdkTest::TearDown();
  }
  // Replaces the whole file, so keys from an earlier call are lost: writing only "isOnLine=1" also
  // removes "Debug". The temporary stream closes at the end of its statement, which makes the text
  // readable at once.
  void Config(const std::string& text) {
    std::filesystem::create_directories(Settings().configFile.parent_path());
    std::ofstream(Settings().configFile) << text;
  }
  // The object name goes first, because init sends its message before it returns. The empty
  // product list keeps the store out of it.
  void Start() {
    bridge::vuvevSetMessageObjName("PlatFormInterface");
    bridge::vuvevInit(R"({"appId":"A1","productList":""})");
  }
  std::vector<std::string> Methods(const std::string& method) {
    std::vector<std::string> texts;
    for (const Message& m : messages)
      if (m.method == method) texts.push_back(m.text);
    return texts;
  }
  // Counts what is already in the list, so an old message can satisfy it at once. Clear the list,
  // or raise `n`, to wait for a new one.
  bool Got(const std::string& method, size_t n = 1) {
    return Pump([&] { return Methods(method).size() >= n; });
  }
  std::vector<Message> messages;
};

TEST_F(VuvevTest, TheFirstRunLogsInWithANewGuestAndTheNextOneSilently) {
  peer_->AddGuest("guest1", "pw1", "t-guest");  // the token its logins get
  Start();
  ASSERT_EQ(Methods("onInitFinish"), std::vector<std::string>{"VUVEV-init-finish"});
  EXPECT_EQ(messages[0].object, "PlatFormInterface");
  // Cut to whole seconds like the stamp it is compared with, so a login within the same second
  // still passes.
  const int64_t before = NowMs() / 1000;
  bridge::vuvevLogin(R"({"loginOut":"0"})");
  ASSERT_TRUE(Got("onLoginFinish"));
  const std::string result = Methods("onLoginFinish")[0];
  const nlohmann::json parsed = nlohmann::json::parse(result);
  const std::string stamp = parsed["time_stamp"];
  // Compares the text and not the parsed values, which also fixes the order of the keys and the
  // space after each comma.
  EXPECT_EQ(result, R"({"userId":"guest1", "token":"t-guest", "time_stamp":")" + stamp + "\"}");
  EXPECT_GE(std::stoll(stamp), before);
  EXPECT_EQ(QMAlertViewManager::defaultAlertManager().history().back(), "登陆成功提示 / 欢迎你，亲爱的羽沼游戏新用户！");
  // The same count after the second start shows that the saved guest was used again.
  EXPECT_EQ(peer_->requests("randomUser").size(), 1u);

  bridge::vuvevEnterGame(R"({"serverId":"7","userName":"guest1"})");
  EXPECT_EQ(Methods("onEnterGame"), std::vector<std::string>{"VUVEV-enter-finish"});
  EXPECT_EQ(VUVEV::defaultSDK().serverId(), "7");

  // The next start: no screen, no new account, the saved guest logs in by itself.
  Restart();
  // Without this the first login's message would end the wait below at once.
  messages.clear();
  Start();
  bridge::vuvevLogin("{}");
  EXPECT_TRUE(QMPlatform::defaultPlatform().startLogin);
  bridge::vuvevLogin("{}");  // ignored while the login runs
  ASSERT_TRUE(Got("onLoginFinish"));
  // Gives a wrongly accepted second login time to answer before the messages are counted.
  Advance(1);
  EXPECT_EQ(Methods("onLoginFinish").size(), 1u);
  EXPECT_EQ(peer_->requests("randomUser").size(), 1u);
  // One request for each start; a third would mean that the repeated call had gone through.
  EXPECT_EQ(peer_->requests("userLogin").size(), 2u);
  EXPECT_EQ(QMAlertViewManager::defaultAlertManager().history().back(), "登陆成功提示 / 亲爱的guest1，欢迎回来！");

  // Logout: local, the game told; the next login needs a new choice.
  bridge::vuvevLogout();
  ASSERT_TRUE(Got("onLogoutFinish"));
  EXPECT_EQ(Methods("onLogoutFinish"), std::vector<std::string>{"VUVEV-logout-finish"});
  // With this record gone, the next start has no last user to log in silently.
  EXPECT_FALSE(device::UserDefaults::Standard().Get("lastLoginUser"));
}

TEST_F(VuvevTest, EnvironmentsAreKeptApart) {
  Start();  // test servers (isOnLine=0)
  bridge::vuvevLogin("{}");
  ASSERT_TRUE(Got("onLoginFinish"));
  // Proves that an account was saved, as otherwise the empty list after the restart would show
  // nothing.
  EXPECT_EQ(QMLoginManager::defaultManager().userLoginInfoArray.size(), 1u);
  // Production at the next start: the test account is neither listed nor logged in silently.
  Restart();
  Config("isOnLine=1\n");
  messages.clear();
  Start();
  EXPECT_TRUE(QMLoginManager::defaultManager().userLoginInfoArray.empty());
  EXPECT_FALSE(QMLoginManager::defaultManager().canAutoLogin());
  EXPECT_FALSE(device::UserDefaults::Standard().Get("lastLoginUser")) << "the other environment's record is dropped";
}

TEST_F(VuvevTest, PaymentsRefuseLongCustomInfoAndLeavingIsNoPayment) {
  Start();
  // 33 characters are one over the limit; the purchase further down uses 32, the longest text
  // allowed.
  bridge::vuvevPayWithAmount("6", std::string(33, 'c'), "gems", "p1", "{}");
  EXPECT_EQ(Methods("onPayFinish"), std::vector<std::string>{"VUVEV-pay-refused"});
  std::vector<std::string> bought;
  // The service can be set after Start because a payment looks it up at the time of the call. Its
  // `init` stays empty, as init has already run.
  VUVEV::SetAppStore({nullptr, [&](const std::string&, const std::string& product, const std::string&,
                                   const std::string&, const std::string&, const std::string&,
                                   std::function<void(bool, const std::string&)> done) {
                        bought.push_back(product);
                        done(true, "paid");
                      }});
  bridge::vuvevPayWithAmount("6", std::string(32, 'c'), "gems", "p1", R"({"inBillingId":"gem60","notifyUrl":"n"})");
  // The store gets the "inBillingId" from the JSON, neither "gems" nor "p1".
  EXPECT_EQ(bought, std::vector<std::string>{"gem60"});
  EXPECT_EQ(Methods("onPayFinish").back(), "paid");
  EXPECT_EQ(device::UserDefaults::Standard().String("notifyURL"), "n");
  // Closing the pay centre: the game hears it left the platform, not that it paid.
  const size_t pays = Methods("onPayFinish").size();
  SdkNotifications::Post("VXCloseCurrenttControllerNotification", {{"key", "leave payMentCneter"}});
  EXPECT_EQ(Methods("onPayFinish").size(), pays);
  EXPECT_EQ(Methods("onLeavePlatform"), std::vector<std::string>{"vuvev-onLeaveLoginPlatform"});
  // The callback of the last purchase is still stored, so a result that arrives after the leave
  // still reaches the game.
  SdkNotifications::Post("VXAliPayResultNotification", {{"key", "9000"}});
  EXPECT_EQ(Methods("onPayFinish").back(), "9000");
  SdkNotifications::Post("VXFinishPayNotification", {{"success", 0}, {"payInfor", "充值失败:x"}});
  // A failure message would have become the last entry, so seeing "9000" again means that none was
  // sent.
  EXPECT_EQ(Methods("onPayFinish").back(), "9000") << "a failed recharge sends nothing";
}

// What the file on the disk holds now, pending background writes aside.
nlohmann::json DefaultsOnDisk() {
  // A missing file reads as empty text, which does not parse and ends as an empty object, so
  // callers can query keys either way.
  std::ifstream in(device::UserDefaults::Standard().file());
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  return parsed.is_object() ? parsed : nlohmann::json::object();
}

TEST_F(VuvevTest, APaymentWritesTheNotifyAddressWithTheStoresValuesOnTheDiskWhenItReturns) {
  Start();
  // Starts as true so that the test fails if the store is never called.
  bool notifyOnDiskDuringStore = true;
  VUVEV::SetAppStore({nullptr, [&](const std::string&, const std::string& product, const std::string&,
                                   const std::string&, const std::string&, const std::string&,
                                   std::function<void(bool, const std::string&)> done) {
                        device::UserDefaults& d = device::UserDefaults::Standard();
                        d.Set("productCode", product);
                        d.Synchronize();
                        // Reads the file while the payment's batch is still open, just after the
                        // store's own Synchronize.
                        notifyOnDiskDuringStore = DefaultsOnDisk().contains("notifyURL");
                        done(true, "paid");
                      }});
  bridge::vuvevPayWithAmount("6", "c", "gems", "p1", R"({"inBillingId":"gem60","notifyUrl":"n"})");
  EXPECT_FALSE(notifyOnDiskDuringStore) << "the store's own synchronising does not write the file a second time";
  // Read with no pumping in between, so both values must have been written by the time the call
  // returned.
  const nlohmann::json disk = DefaultsOnDisk();
  EXPECT_EQ(disk.value("notifyURL", ""), "n");
  EXPECT_EQ(disk.value("productCode", ""), "gem60");
  EXPECT_EQ(Methods("onPayFinish").back(), "paid");
}

TEST_F(VuvevTest, TheConfigurationFileAndOrderIds) {
  // Covers spaces around the sign, a second "=" that voids the line, a carriage return, a repeated
  // key where the last one wins, and a line with no "=".
  Config("a = 1\nb=x=y\nc=2\r\nc=3\nnothing\n");
  EXPECT_EQ(VUVEVGetConfigWithKey("a"), std::optional<std::string>("1"));
  EXPECT_EQ(VUVEVGetConfigWithKey("b"), std::nullopt);
  EXPECT_EQ(VUVEVGetConfigWithKey("c"), std::optional<std::string>("3"));
  EXPECT_EQ(VUVEVGetConfigWithKey("nothing"), std::nullopt);
  // Repeated because the tail may differ from call to call, and a single id would say little about
  // its range.
  for (int i = 0; i < 50; ++i) {
    const std::string id = getorderId();
    ASSERT_EQ(id.size(), 18u);
    // The last four of the 18 characters, from index 14 on.
    const int tail = std::stoi(id.substr(14));
    EXPECT_GE(tail, 1000);
    EXPECT_LE(tail, 9998);
  }
  // A quote within the user id has to be escaped, or the game could not parse the result.
  EXPECT_EQ(QMPlatform::LoginResult("a\"b", "t", 5), R"({"userId":"a\"b", "token":"t", "time_stamp":"5"})");
}

TEST_F(VuvevTest, DebugLoggingKeepsKeysAndCredentialsOut) {
  peer_->AddGuest("guest7", "secret-pw", "secret-token");
  engine::LogCapture log;
  bridge::vuvevSetMessageObjName("PlatFormInterface");
  bridge::vuvevInit(R"({"appKey":"K-SECRET","productList":""})");  // a second init reads "Debug = 1"
  bridge::vuvevInit(R"({"appKey":"K-SECRET","productList":""})");
  EXPECT_TRUE(VUVEV::defaultSDK().isDebug());
  bridge::vuvevLogin("{}");
  ASSERT_TRUE(Got("onLoginFinish"));
  // Shows that JSON texts were logged at all; without this, finding no secret would prove nothing.
  EXPECT_TRUE(log.Contains(engine::LogType::Log, "jsontoDict"));
  for (const char* secret : {"K-SECRET", "secret-pw", "secret-token"})
    for (const auto& e : log.entries()) EXPECT_EQ(e.message.find(secret), std::string::npos) << e.message;
}

// Each row gives a configuration, a product list and the state of the phone, with whether the
// store must start. The fourth row is the "judgeDevice" case held back only by its empty list.
TEST_F(VuvevTest, InitByChannel) {
  struct Row {
    const char* config;
    const char* products;
    bool jailbroken;
    bool storeStarted;
  };
  for (const Row& r : {Row{"channel=jailBreak", "p1", false, false}, Row{"channel=judgeDevice", "p1", true, false},
                       Row{"channel=judgeDevice", "p1", false, true}, Row{"channel=judgeDevice", "", false, false},
                       Row{"channel=other", "p1", false, true}, Row{"", "", false, false}}) {
    SCOPED_TRACE(std::string(r.config) + " " + r.products);
    // A new phone for each row keeps the jailbreak folder and the settings of one row out of the
    // next.
    NewPhone();
    Config(r.config);
    if (r.jailbroken) {
      // The jailbreak check is made to look under a folder of the test, where the app directory
      // below marks the phone as jailbroken.
      device::DeviceIdentity::Current().fileRoot = folder_.path() / "root";
      std::filesystem::create_directories(folder_.path() / "root/Applications/Cydia.app");
    }
    int started = 0;
    // Set in each row, since VUVEV::Reset empties the service. It answers within the call, so no
    // pumping is needed.
    VUVEV::SetAppStore({[&](const std::string&, const std::string&, int, std::function<void(const std::string&)> done) {
                          ++started;
                          done(VUVEV::getInitresult().dump());
                        },
                        nullptr});
    messages.clear();
    bridge::vuvevSetMessageObjName("Obj");
    bridge::vuvevInit(std::string(R"({"productList":")") + r.products + "\"}");
    EXPECT_EQ(started, r.storeStarted ? 1 : 0);
    // Started or not, the game must hear exactly one init message.
    EXPECT_EQ(Methods("onInitFinish"), std::vector<std::string>{"VUVEV-init-finish"});
  }
}

}  // namespace
}  // namespace platform_sdk
