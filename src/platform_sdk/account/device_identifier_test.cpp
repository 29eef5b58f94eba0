/*
 * Runs the device identifiers, the activation report and the request code against a simulated
 * phone, its keychain and a local peer. Tests change the phone through DeviceIdentity::Current()
 * and then read the identifiers again, which shows what comes from the phone at each read and what
 * the keychain item has kept. Requests answer through callbacks, so those tests pump until a
 * callback has run before they check anything. Order matters within a test, since a read of the
 * identifiers may itself write missing parts into the keychain.
 */
#include "platform_sdk/account/device_identifier.h"

#include <httplib.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "device/device_identity.h"
#include "device/keychain.h"
#include "platform_sdk/account/http_client.h"

#include "platform_sdk/account/request_sender.h"
#include "platform_sdk/account/sdk_test_support.h"

namespace platform_sdk {
namespace {

// The expected texts below rest on the phone that SdkTest sets up: an iPhone7,2 with an en0
// address, a vendor id, and ad tracking not limited. A change to those defaults has to be carried
// into these tests.
class DeviceIdentifierTest : public SdkTest {};

TEST_F(DeviceIdentifierTest, TheUniqueIdentifierJoinsTheThreePartsAndKeepsOnlyTheHardwareAndVendorParts) {
  // Starts with no kept parts, so this read takes the hardware address and vendor id from the
  // phone and saves both in one item.
  const std::string id = QMIADDDeviceIdentifier::getUniqueIdentifier();
  EXPECT_EQ(id, "02.00.00.00.00.01,6D92B1F0-6A44-4C8E-9E0B-2B9C3A1D0E11,A5D3C2B1-0F1E-4D2C-8B3A-1C2D3E4F5A6B");
  EXPECT_EQ(QMIADDDeviceIdentifier::idfv(), "A5D3C2B1-0F1E-4D2C-8B3A-1C2D3E4F5A6B");
  EXPECT_EQ(QMIADDDeviceIdentifier::getUniqueIdentifier(), id);
  // The keychain holds the hardware address and the vendor id, never the advertising id.
  const std::optional<nlohmann::json> item = QMIADKeychain::load(QMIADDDeviceIdentifier::kService);
  ASSERT_TRUE(item);
  EXPECT_EQ(item->value(QMIADDDeviceIdentifier::kMacKey, ""), "02.00.00.00.00.01");
  EXPECT_EQ(item->value(QMIADDDeviceIdentifier::kIdfvKey, ""), "A5D3C2B1-0F1E-4D2C-8B3A-1C2D3E4F5A6B");
  EXPECT_EQ(item->dump().find("6D92B1F0"), std::string::npos);
  // The kept parts outlive a change of the phone's own answers (a reinstall's new vendor id).
  device::DeviceIdentity::Current().vendorId = "NEW-VENDOR-ID";
  // KeptIdfv looks in the item before it asks the phone, so the id saved by the first read wins
  // over the new one.
  EXPECT_EQ(QMIADDDeviceIdentifier::getUniqueIdentifier(), id);
}

// A read gives what the store holds now: an item changed behind the identifiers'
// back (another store object, a new store) is read anew, a damaged one is refused
// with a warning even after a good one was read.
TEST_F(DeviceIdentifierTest, AKeptItemIsReadAgainOnceTheStoreHoldsOtherBytes) {
  const std::string service = QMIADDDeviceIdentifier::kService;
  QMIADKeychain::save(service, {{QMIADDDeviceIdentifier::kMacKey, "first"}});
  ASSERT_TRUE(QMIADKeychain::load(service));
  // The bytes have not changed since the load above, so this one is answered from the parsed copy
  // that load keeps.
  EXPECT_EQ(QMIADKeychain::load(service)->value(QMIADDDeviceIdentifier::kMacKey, ""), "first");
  struct Case {
    const char* stored;
    std::optional<std::string> mac;
  };
  // The order matters. Text that does not parse leaves the kept copy alone, so after the first
  // "not json" that copy still holds "second", and "first" has to be parsed anew. The last row
  // shows that a refusal is not remembered either: the same bad bytes warn again.
  const Case cases[] = {
      {R"({"com.ostrel.app.mac":"second"})", "second"},
      {"not json", std::nullopt},
      {R"({"com.ostrel.app.mac":"first"})", "first"},
      {"not json", std::nullopt},
  };
  for (const Case& c : cases) {
    // Written straight to the keychain, past QMIADKeychain::save, so load can notice the change by
    // comparing bytes and in no other way.
    ASSERT_EQ(device::Keychain::Shared().Set(service, service, c.stored), device::KeychainStatus::Success);
    engine::LogCapture log;
    const std::optional<nlohmann::json> item = QMIADKeychain::load(service);
    if (c.mac) {
      ASSERT_TRUE(item) << c.stored;
      EXPECT_EQ(item->value(QMIADDDeviceIdentifier::kMacKey, ""), *c.mac);
      EXPECT_FALSE(log.Contains(engine::LogType::Warning, "not JSON"));
    } else {
      EXPECT_FALSE(item) << c.stored;
      EXPECT_TRUE(log.Contains(engine::LogType::Warning, "not JSON"));
    }
  }
  // A store opened anew over the same file reads the same item.
  device::Keychain::Shared().Set(service, service, R"({"com.ostrel.app.mac":"third"})");
  device::DeviceStorage::SetFolder(folder_.path() / "device");
  ASSERT_TRUE(QMIADKeychain::load(service));
  EXPECT_EQ(QMIADKeychain::load(service)->value(QMIADDDeviceIdentifier::kMacKey, ""), "third");
  // The parsed copy belongs to a different service at this point; a service with nothing stored
  // gives none and does not borrow it.
  EXPECT_FALSE(QMIADKeychain::load("another.service"));
}

// Whatever the item held, a read leaves it a dictionary of the kept parts: the
// missing ones made, the good ones kept, a part too short made again.
TEST_F(DeviceIdentifierTest, AReadLeavesTheItemHoldingEveryKeptPart) {
  const std::string service = QMIADDDeviceIdentifier::kService;
  const std::string mac = "02.00.00.00.00.01", vendor = "A5D3C2B1-0F1E-4D2C-8B3A-1C2D3E4F5A6B";
  struct Case {
    const char* name;
    std::optional<std::string> stored;
    std::string id;
    nlohmann::json item;
  };
  // "IDFA" in each id is a placeholder for the phone's advertising id, filled in by the loop. In
  // the second case the array counts as an empty dictionary and is replaced; in the third the
  // unrelated "other" entry must survive, because parts are added to the item and the rest is left
  // in place.
  const Case cases[] = {
      {"nothing stored", std::nullopt, mac + ",IDFA," + vendor,
       {{QMIADDDeviceIdentifier::kMacKey, mac}, {QMIADDDeviceIdentifier::kIdfvKey, vendor}}},
      {"not a dictionary", R"(["a","b"])", mac + ",IDFA," + vendor,
       {{QMIADDDeviceIdentifier::kMacKey, mac}, {QMIADDDeviceIdentifier::kIdfvKey, vendor}}},
      {"the vendor part only", R"({"com.ostrel.app.idfv":"KEPT-VENDOR","other":"x"})", mac + ",IDFA,KEPT-VENDOR",
       {{QMIADDDeviceIdentifier::kMacKey, mac}, {QMIADDDeviceIdentifier::kIdfvKey, "KEPT-VENDOR"}, {"other", "x"}}},
      {"a short hardware part", R"({"com.ostrel.app.mac":"ab","com.ostrel.app.idfv":"KEPT-VENDOR"})",
       mac + ",IDFA,KEPT-VENDOR", {{QMIADDDeviceIdentifier::kMacKey, mac}, {QMIADDDeviceIdentifier::kIdfvKey, "KEPT-VENDOR"}}},
      {"an older joined record", R"({"com.ostrel.app.identifier":"0A.0B,OLD-IDFA,OLD-VENDOR"})", "0A.0B,IDFA,OLD-VENDOR",
       {{QMIADDDeviceIdentifier::kMacKey, "0A.0B"}, {QMIADDDeviceIdentifier::kIdfvKey, "OLD-VENDOR"}}},
  };
  // Reading the advertising id does not touch the keychain, so doing it ahead of the loop does not
  // disturb the first case.
  const std::string idfa = QMIADDDeviceIdentifier::idfa();
  for (const Case& c : cases) {
    // Each case sets the store itself, since the read in the case before has left a complete item
    // behind.
    if (c.stored) ASSERT_EQ(device::Keychain::Shared().Set(service, service, *c.stored), device::KeychainStatus::Success);
    else device::Keychain::Shared().Delete(service, service);
    std::string expected = c.id;
    expected.replace(expected.find("IDFA"), 4, idfa);
    EXPECT_EQ(QMIADDDeviceIdentifier::getUniqueIdentifier(), expected) << c.name;
    // Looks at the stored bytes and not at what load returns, so the check covers what was really
    // saved.
    const std::optional<std::string> stored = device::Keychain::Shared().Find(service, service);
    ASSERT_TRUE(stored) << c.name;
    EXPECT_EQ(nlohmann::json::parse(*stored), c.item) << c.name;
  }
  // A store opened anew over the same folder holds the same item.
  device::DeviceStorage::SetFolder(folder_.path() / "device");
  const std::optional<nlohmann::json> item = QMIADKeychain::load(service);
  ASSERT_TRUE(item);
  // The cases run in order over one store, so the last case's item is the one a reopened store has
  // to hold.
  EXPECT_EQ(*item, cases[std::size(cases) - 1].item);
}

// The player's limit on ad tracking holds from the moment it is set, also for
// an identifier made (or kept by an older client) before.
TEST_F(DeviceIdentifierTest, LimitingAdTrackingLaterTakesTheAdvertisingIdOutOfTheUniqueIdentifier) {
  const std::string before = QMIADDDeviceIdentifier::getUniqueIdentifier();
  // Makes sure the advertising id was there to begin with; without this the checks for its absence
  // could pass for nothing.
  ASSERT_NE(before.find("6D92B1F0"), std::string::npos);
  device::DeviceIdentity::Current().limitAdTracking = true;
  EXPECT_EQ(QMIADDDeviceIdentifier::getUniqueIdentifier(),
            "02.00.00.00.00.01,00000000-0000-0000-0000-000000000000,A5D3C2B1-0F1E-4D2C-8B3A-1C2D3E4F5A6B");
  EXPECT_EQ(QMIADDDeviceIdentifier::ActivationRecord()["iosUID"].get<std::string>().find("6D92B1F0"), std::string::npos);
  // An older client's joined record with the advertising id in it: its other parts are kept, the id dropped.
  QMIADKeychain::save(QMIADDDeviceIdentifier::kService,
                      {{QMIADDDeviceIdentifier::kIdentifierKey, "0A.0B.0C.0D.0E.0F,OLD-IDFA-1234,OLD-VENDOR"}});
  // The joined text is cut at its first and last commas: what stands before the first becomes the
  // hardware part, what follows the last becomes the vendor part, and the middle is dropped. These
  // parts replace the phone's own answers from here on.
  EXPECT_EQ(QMIADDDeviceIdentifier::getUniqueIdentifier(),
            "0A.0B.0C.0D.0E.0F,00000000-0000-0000-0000-000000000000,OLD-VENDOR");
  const std::optional<std::string> stored = device::Keychain::Shared().Find(QMIADDDeviceIdentifier::kService,
                                                                             QMIADDDeviceIdentifier::kService);
  ASSERT_TRUE(stored);
  // The joined entry is erased in the same save that adds its two parts, so the old advertising id
  // is gone from the stored bytes as well as from the answer.
  EXPECT_EQ(stored->find("OLD-IDFA"), std::string::npos) << *stored;
  device::DeviceIdentity::Current().limitAdTracking = false;
  // With the limit lifted the phone's current advertising id returns, not the older client's,
  // while the other two parts still come from the old record.
  EXPECT_EQ(QMIADDDeviceIdentifier::getUniqueIdentifier(),
            "0A.0B.0C.0D.0E.0F,6D92B1F0-6A44-4C8E-9E0B-2B9C3A1D0E11,OLD-VENDOR");
  // A kept part shorter than 3 characters is made again.
  QMIADKeychain::save(QMIADDDeviceIdentifier::kService, {{QMIADDDeviceIdentifier::kMacKey, "ab"}});
  // The save above replaced the whole item, so the vendor id is missing too. Both parts are made
  // again from the phone, which gives the identifier the test started with.
  EXPECT_EQ(QMIADDDeviceIdentifier::getUniqueIdentifier(), before);
}

TEST_F(DeviceIdentifierTest, LimitedAdTrackingOldSystemsAndNoInterface) {
  device::DeviceIdentity::Current().limitAdTracking = true;
  EXPECT_EQ(QMIADDDeviceIdentifier::idfa(), QMIADDDeviceIdentifier::kZeroIdfa);
  // Nothing may be stored at all here, because idfa() reads the phone and writes nothing; both
  // outcomes are accepted.
  const std::optional<std::string> stored = device::Keychain::Shared().Find(QMIADDDeviceIdentifier::kService,
                                                                             QMIADDDeviceIdentifier::kService);
  EXPECT_TRUE(!stored || stored->find("6D92B1F0") == std::string::npos) << "the advertising id is never kept";
  device::DeviceIdentity::Current().systemVersion = "5.1";
  // The limit is still on, yet the old-system text is returned: the version is checked before the
  // limit.
  EXPECT_EQ(QMIADDDeviceIdentifier::idfa(), "iOS5WithoutIDFA");
  EXPECT_EQ(QMIADDDeviceIdentifier::idfv(), "iOS5WithoutIDFV");
  device::DeviceIdentity::Current().en0.reset();
  EXPECT_FALSE(QMDeviceMessage::macaddress());
  // "(null)" takes the place of the missing address. This works only because no call above put an
  // address into the keychain: a kept one would be used even with en0 gone.
  EXPECT_EQ(QMIADDDeviceIdentifier::getUniqueIdentifier(), "(null),iOS5WithoutIDFA,iOS5WithoutIDFV");
}

TEST_F(DeviceIdentifierTest, DeviceFacts) {
  EXPECT_EQ(QMDeviceMessage::platformString(), "iPhone7,2");
  EXPECT_EQ(QMDeviceMessage::platString(), "iPhone 6");
  device::DeviceIdentity::Current().model = "iPad2,4";
  // The short table has no row for this model, so the "iPad2" prefix decides. The next model
  // matches neither a row nor a prefix and comes back unchanged.
  EXPECT_EQ(QMDeviceMessage::platString(), "iPad2");
  device::DeviceIdentity::Current().model = "iPhone8,1";
  EXPECT_EQ(QMDeviceMessage::platString(), "iPhone8,1");
  EXPECT_FALSE(QMDeviceMessage::isJailBroken());
  device::DeviceIdentity::Current().fileRoot = folder_.path() / "root";
  // Just one of the two markers is created, and one is enough.
  std::filesystem::create_directories(folder_.path() / "root/private/var/lib/apt");
  EXPECT_TRUE(QMDeviceMessage::isJailBroken());
  const std::string t = QMDeviceMessage::timeString();
  // Four digits for the year and two each for month, day, hour, minute and second.
  EXPECT_EQ(t.size(), 14u);
  EXPECT_EQ(t, LocalTime14(NowMs())) << "calendar year, 24-hour clock";
}

TEST_F(DeviceIdentifierTest, TheActivationReportGoesAgainUntilItIsAnsweredOk) {
  peer_->Reply("activationSdkIos", {200, "ok ", 0});
  QMIADDDeviceIdentifier::qmDeviceActivation();
  // Waits for the key to exist, not for it to be true: the callback stores false after a refusal,
  // and Bool alone could not tell that from no answer yet.
  ASSERT_TRUE(Pump([] { return device::UserDefaults::Standard().Get("QM_EVERACTIVED_KEY").has_value(); }));
  EXPECT_FALSE(device::UserDefaults::Standard().Bool("QM_EVERACTIVED_KEY")) << "\"ok \" is not \"ok\"";
  const std::vector<userapi::PeerRequest> sent = peer_->requests("activationSdkIos");
  EXPECT_EQ(sent[0].method, "GET");
  const nlohmann::json record = nlohmann::json::parse(sent[0].Field("data"));
  // Equal because the first read kept its parts; the advertising part has not changed in between.
  EXPECT_EQ(record["iosUID"], QMIADDDeviceIdentifier::getUniqueIdentifier());
  EXPECT_EQ(record["sdkVersion"], "VUVEV-V1.3");
  EXPECT_EQ(record["sdkGameID"], "1");
  EXPECT_EQ(record["deviceName"], "iPhone7,2");
  EXPECT_EQ(record["netType"], "1");
  // The field is "1" when neither marker path exists and "0" when one does.
  EXPECT_EQ(record["jailBroken"], "1");
  // Each value travels twice in the query: inside the JSON under "data" and as a field of its own.
  EXPECT_EQ(sent[0].Field("iosUID"), record["iosUID"].get<std::string>()) << "escaped, in the one query";

  Restart();
  QMIADDDeviceIdentifier::qmDeviceActivation();  // the usual answer: "ok"
  ASSERT_TRUE(Pump([] { return device::UserDefaults::Standard().Bool("QM_EVERACTIVED_KEY"); }));
  Restart();
  // Returns at its first check, since the accepted flag outlived the restart.
  QMIADDDeviceIdentifier::qmDeviceActivation();
  // Leaves time for a wrongly sent report to reach the peer before the requests are counted; the
  // two expected are the refused one and the accepted one.
  Advance(0.5);
  EXPECT_EQ(peer_->requests("activationSdkIos").size(), 2u) << "once accepted it never goes again";

  // Without the game id the record ends after the platform.
  device::DeviceIdentity::Current().info.erase("QVGameID");
  // The game id is the fourth value, and the record stops at the first missing one. The
  // identifier, SDK version and platform remain; the later fields are left out although their
  // values are known.
  EXPECT_EQ(QMIADDDeviceIdentifier::ActivationRecord().size(), 3u);
}

TEST_F(DeviceIdentifierTest, TheSenderEscapesItsFieldsAndFailsSilentlyOffline) {
  // The first field is joined with "?" when the address has no query and with "&" when it has one.
  // A space becomes %20, not a plus sign.
  EXPECT_EQ(QMNetworkManager::QueryUrl("http://h/a", {{"a", "1"}}), "http://h/a?a=1");
  EXPECT_EQ(QMNetworkManager::QueryUrl("http://h/a?x=1", {{"b", "c&d=e f"}}), "http://h/a?x=1&b=c%26d%3De%20f");
  EXPECT_EQ(QMNetworkManager::FormText({}), "");
  // Plain fields come before files. A file part is always called "file", and its key serves as the
  // file name with ".jpg" added; the last boundary ends in two extra dashes.
  EXPECT_EQ(QMNetworkManager::MultipartBody({{"name", "x"}}, {{"photo", "JPEG"}}),
            "--WebKitFormBoundaryDgoCwJKTBzLNLnTn\r\nContent-Disposition: form-data;name=\"name\"\r\n\r\nx\r\n"
            "--WebKitFormBoundaryDgoCwJKTBzLNLnTn\r\nContent-Disposition: form-data;name=\"file\";filename=\"photo.jpg\"\r\n"
            "Content-Type:image/jpeg\r\n\r\nJPEG\r\n--WebKitFormBoundaryDgoCwJKTBzLNLnTn--\r\n");
  // An error page's body is the reply text.
  peer_->Reply("page", {404, "not here", 0});
  std::optional<std::string> reply;
  bool answered = false;
  // The sender is a temporary that ends with this statement, while the answer is awaited below.
  // The callback holds reply and answered by reference, so both must live until the pump returns.
  QMNetworkManager().sendMessage(peer_->BaseUrl() + "page", {}, QMNetworkManager::kGet,
                                 [&](const std::optional<std::string>& r) {
                                   reply = r;
                                   answered = true;
                                 });
  ASSERT_TRUE(Pump([&] { return answered; }));
  EXPECT_EQ(reply, std::optional<std::string>("not here"));
  // A sender made offline sends nothing and tells nobody, even once the network is back.
  device::PhoneSystem::SetNetwork(device::Network::None);
  // Built while there is no network and used after it is back: what counts is the state when the
  // sender is made.
  QMNetworkManager offline;
  device::PhoneSystem::SetNetwork(device::Network::Wifi);
  answered = false;
  offline.sendMessage(peer_->BaseUrl() + "page", {}, QMNetworkManager::kGet,
                      [&](const std::optional<std::string>&) { answered = true; });
  Advance(0.5);
  EXPECT_FALSE(answered);
  // The one request is the earlier one that was answered with 404.
  EXPECT_EQ(peer_->requests("page").size(), 1u);
  EXPECT_FALSE(QMAlertViewManager::defaultAlertManager().show());
}

TEST_F(DeviceIdentifierTest, CredentialsNeverGoOverPlainHttpToAnotherHost) {
  EXPECT_TRUE(MayCarryCredentials("https://user.example.com/api/userLogin"));
  EXPECT_TRUE(MayCarryCredentials("http://127.0.0.1:8080/api/userLogin"));
  EXPECT_TRUE(MayCarryCredentials("http://localhost/api/userLogin"));
  EXPECT_FALSE(MayCarryCredentials("http://user.example.com/api/userLogin"));
  // The host must match as a whole; a longer name that merely begins with the loopback address is
  // another host.
  EXPECT_FALSE(MayCarryCredentials("http://127.0.0.1.example.com/api/userLogin"));
  VXQuillmoorUserAPIClient client("http://user.example.com/api/");
  std::optional<int> code;
  // No success callback is given, as the refusal arrives through the failure callback.
  client.Post("userLogin", FormFields{{"password", "x"}}, true, nullptr, [&](const HttpError& e) { code = e.code; });
  ASSERT_TRUE(Pump([&] { return code.has_value(); }));
  EXPECT_EQ(*code, kUrlSecureConnectionRequired);
}

TEST_F(DeviceIdentifierTest, ARedirectMayNotTakeCredentialsOffHttpsOrTheLoopbackHost) {
  // The rows give two rules. From https, a redirect may go to another host but must stay on https,
  // so even loopback over plain http is refused. From the loopback host, port and scheme may
  // change but the host text may not: "localhost" counts as different from the numeric form, and
  // https elsewhere is refused too.
  struct Row {
    const char *from, *to;
    bool allowed;
  } rows[] = {{"https://user.example.com/api/a", "https://other.example.com/b", true},
              {"https://user.example.com/api/a", "http://user.example.com/b", false},
              {"https://user.example.com/api/a", "http://127.0.0.1/b", false},
              {"http://127.0.0.1:81/api/a", "http://127.0.0.1:82/b", true},
              {"http://127.0.0.1/api/a", "https://127.0.0.1/b", true},
              {"http://127.0.0.1/api/a", "http://localhost/b", false},
              {"http://127.0.0.1/api/a", "http://attacker.example.com/b", false},
              {"http://127.0.0.1/api/a", "https://attacker.example.com/b", false}};
  for (const Row& r : rows) EXPECT_EQ(MayRedirectCredentials(r.from, r.to), r.allowed) << r.from << " -> " << r.to;

  // On the wire: a 307 to plain http elsewhere is refused before the form goes again;
  // one within the loopback host is followed with the form.
  httplib::Server server;
  std::mutex mutex;
  std::vector<std::string> seen;
  // One handler takes every path and records the request before it chooses an answer, so a form
  // sent again would appear in the list.
  server.Post(".*", [&](const httplib::Request& req, httplib::Response& res) {
    {
      // The handler runs on the server's own threads, hence the lock around the list.
      std::lock_guard<std::mutex> lock(mutex);
      seen.push_back(req.path + " " + req.body);
    }
    if (req.path == "/api/away") {
      // A 307 asks the client to repeat the same method and body, so following it would send the
      // form on.
      res.status = 307;
      res.set_header("Location", "http://attacker.example.com/steal");
    } else if (req.path == "/api/moved") {
      res.status = 307;
      // A path without a host stays on the server that answered, which makes this redirect an
      // allowed one.
      res.set_header("Location", "/api/here");
    } else {
      res.set_content("{\"resultCode\":1}", "application/json");
    }
  });
  // Binding before the thread starts makes the chosen free port known in time to build the
  // client's address.
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  VXQuillmoorUserAPIClient client("http://127.0.0.1:" + std::to_string(port) + "/api/");
  std::optional<int> code;
  std::optional<std::string> body;
  client.Post("away", FormFields{{"password", "secret"}}, true, [&](const std::string& b) { body = b; },
              [&](const HttpError& e) { code = e.code; });
  // Waits for either callback, so a request that wrongly succeeds fails the check below at once.
  ASSERT_TRUE(Pump([&] { return code.has_value() || body.has_value(); }));
  EXPECT_EQ(code, std::optional<int>(kUrlSecureConnectionRequired));
  // Without this the next pump would return immediately on the code left by the first request.
  code.reset();
  client.Post("moved", FormFields{{"password", "secret"}}, true, [&](const std::string& b) { body = b; },
              [&](const HttpError& e) { code = e.code; });
  ASSERT_TRUE(Pump([&] { return code.has_value() || body.has_value(); }));
  EXPECT_EQ(body, std::optional<std::string>("{\"resultCode\":1}"));
  // The serving thread leaves listen_after_bind only once the server is stopped, so stopping comes
  // before joining. After the join nothing else writes to the list, and it is read without the
  // lock.
  server.stop();
  serving.join();
  EXPECT_EQ(seen, (std::vector<std::string>{"/api/away password=secret", "/api/moved password=secret",
                                             "/api/here password=secret"}));
}

}  // namespace
}  // namespace platform_sdk

namespace platform_sdk {
namespace {

class ToolsClassTest : public SdkTest {};

TEST_F(ToolsClassTest, TheMarketingNameCarriesTheModelNumbers) {
  // This table is matched on whole identifiers only: "iPad5" and "iPhone8,1" have no row and come
  // back unchanged, with no prefix rule as in the shorter table.
  const std::pair<const char*, const char*> rows[] = {
      {"iPad2,4", "iPad 2 (A1395+New Chip)"}, {"iPhone3,2", "iPhone 4 (A1332)"},
      {"iPhone7,2", "iPhone 6 (A1549/A1586)"}, {"iPad4,6", "iPad Mini 2G (A1491)"},
      {"x86_64", "iPhone Simulator"},         {"iPhone8,1", "iPhone8,1"},
      {"iPad5", "iPad5"},
  };
  for (const auto& [model, name] : rows) {
    device::DeviceIdentity::Current().model = model;
    EXPECT_EQ(QMToolsClass::platString(), name) << model;
  }
  // The shorter table of the device facts stays its own.
  device::DeviceIdentity::Current().model = "iPhone7,2";
  EXPECT_EQ(QMDeviceMessage::platString(), "iPhone 6");
}

TEST_F(ToolsClassTest, TheScreenResolutionIsTheShorterThenTheLongerSideInPixels) {
  struct Row {
    float width, height, scale;
    const char* text;
  };
  // The first row is a landscape screen: the shorter side 320 times 2 gives 640 and the longer 480
  // times 2 gives 960, so the order does not depend on rotation. %f writes the six decimals.
  const Row rows[] = {
      {480, 320, 2, "640.000000X960.000000"},
      {375, 667, 3, "1125.000000X2001.000000"},
      {1024, 768, 1, "768.000000X1024.000000"},
  };
  for (const Row& row : rows) {
    device::KeyWindow::Shared().SetScreen(row.width, row.height);
    device::DeviceIdentity::Current().screenScale = row.scale;
    EXPECT_EQ(QMToolsClass::screenResolution(), row.text) << row.width << "x" << row.height;
  }
}

TEST_F(ToolsClassTest, TheDeviceIdentifierHoldsTheHardwareAddressOnlyBeforeSeven) {
  device::DeviceIdentity::Current().systemVersion = "8.1";
  EXPECT_EQ(QMToolsClass::getDeviceIdentifier(),
            (nlohmann::json{{"device_identifier_idfv_key", "A5D3C2B1-0F1E-4D2C-8B3A-1C2D3E4F5A6B"},
                            {"device_identifier_mac_key", "iOS7WithoutMac"}}));
  // Version 6 lies between the two limits: below 7, so the address is reported, and not below 6,
  // so the vendor id is still a real one.
  device::DeviceIdentity::Current().systemVersion = "6.1";
  EXPECT_EQ(QMToolsClass::getDeviceIdentifier().value("device_identifier_mac_key", ""), "02.00.00.00.00.01");
  // The answer is the device identifier helper's own.
  EXPECT_EQ(QMToolsClass::getDeviceIdentifier(), QMIADDDeviceIdentifier::getDeviceIdentifier());
}

TEST_F(ToolsClassTest, NoHardwareAddressLeavesItsEntryOut) {
  device::DeviceIdentity::Current().systemVersion = "6.1";
  // Cleared before the first read, because an address already in the keychain would be reported in
  // its place.
  device::DeviceIdentity::Current().en0.reset();
  const nlohmann::json ids = QMToolsClass::getDeviceIdentifier();
  EXPECT_FALSE(ids.contains("device_identifier_mac_key"));
  EXPECT_EQ(ids.value("device_identifier_idfv_key", ""), "A5D3C2B1-0F1E-4D2C-8B3A-1C2D3E4F5A6B");
}

TEST_F(ToolsClassTest, TheIdentifiersAreTheKeychainsOnesOfTheDeviceIdentifier) {
  const std::string id = QMToolsClass::getUniqueIdentifier();
  EXPECT_EQ(id, QMIADDDeviceIdentifier::getUniqueIdentifier());
  // A new vendor id after the first read does not change what either answers.
  device::DeviceIdentity::Current().vendorId = "NEW-VENDOR-ID";
  // Both classes read one keychain item, so the vendor id kept by the first call above answers
  // here as well.
  EXPECT_EQ(QMToolsClass::idfv(), "A5D3C2B1-0F1E-4D2C-8B3A-1C2D3E4F5A6B");
  EXPECT_EQ(QMIADDDeviceIdentifier::getUniqueIdentifier(), id);
}

}  // namespace
}  // namespace platform_sdk
