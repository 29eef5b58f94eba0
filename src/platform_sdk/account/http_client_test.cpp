#include "platform_sdk/account/http_client.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "core/media/tls_test_peer.h"
#include "engine/debug.h"
#include "platform_sdk/account/issued_identity_test_support.h"
#include "platform_sdk/account/sdk_test_support.h"

namespace platform_sdk {
namespace {

class PinningTest : public SdkTest {
 protected:
  // Posts a form with credentials to the production client; the reply's body, or the error's code.
  std::pair<std::optional<std::string>, int> PostToProduction() {
    VXQuillmoorUserAPIClient::ResetShared();
    SdkSwitches().isOnline = true;
    std::optional<std::string> body;
    int code = 0;
    bool done = false;
    VXQuillmoorUserAPIClient::sharedClient().Post(
        "userLogin", FormFields{{"passportName", "ann"}}, true,
        [&](const std::string& reply) {
          body = reply;
          done = true;
        },
        [&](const HttpError& error) {
          code = error.code;
          done = true;
        });
    EXPECT_TRUE(AwaitPeer([&] { return done; }, 10000));
    return {body, code};
  }
  // With these certificates shipped, the production post gets its echo, or fails as insecure.
  void ExpectPost(const char* name, const std::filesystem::path& shipped, bool connects) {
    Settings().pinnedCertificates = shipped;
    const auto [body, code] = PostToProduction();
    if (connects) {
      EXPECT_EQ(body, std::optional<std::string>("passportName=ann")) << name << " " << code;
    } else {
      EXPECT_FALSE(body) << name;
      EXPECT_EQ(code, kUrlSecureConnectionFailed) << name;
    }
  }
  // A PEM file of the given certificates, as the application would ship it.
  std::filesystem::path Shipped(const std::vector<const tls_test::Identity*>& identities) {
    const std::filesystem::path file = folder_.path() / ("shipped" + std::to_string(++shipped_) + ".pem");
    std::string pem;
    for (const tls_test::Identity* id : identities) pem += Bytes(id->certificate);
    engine::WriteFileAtomically(file, pem);
    return file;
  }

  tls_test::Identity server_ = tls_test::MakeIdentity(folder_.path(), "server");
  tls_test::Identity other_ = tls_test::MakeIdentity(folder_.path(), "other");
  tls_test::Peer peer_{server_};
  int shipped_ = 0;
};

TEST_F(PinningTest, TheProductionHostMustPresentAShippedKey) {
  ASSERT_TRUE(peer_.valid());
  Settings().userApiOnline = peer_.Url("/api/");
  struct Row {
    const char* name;
    std::filesystem::path shipped;
    bool connects;
  };
  const Row rows[] = {
      {"its own certificate", Shipped({&server_}), true},
      {"its certificate among others", Shipped({&other_, &server_}), true},
      {"another key's certificate", Shipped({&other_}), false},
      {"an empty file", Shipped({}), false},
      {"no file", folder_.path() / "absent.pem", false},
  };
  for (const Row& row : rows) ExpectPost(row.name, row.shipped, row.connects);
}

TEST_F(PinningTest, PinsAreTheSha256OfEachCertificatesPublicKey) {
  EXPECT_EQ(PublicKeyPinsOf(Shipped({&server_})), server_.pin);
  EXPECT_EQ(PublicKeyPinsOf(Shipped({&other_, &server_})), other_.pin + ";" + server_.pin);
  EXPECT_EQ(PublicKeyPinsOf(folder_.path() / "absent.pem"), "");
}

// A server whose certificate the shipped file's issuer vouches for, but whose
// own key is none of the shipped ones: only the pin check can refuse it.
TEST_F(PinningTest, ATrustedCertificateWithAnotherKeyIsRefused) {
  const tls_test::Identity issued = MakeIssuedIdentity(folder_.path(), "issued", other_);
  tls_test::Peer peer(issued);
  ASSERT_TRUE(peer.valid());
  Settings().userApiOnline = peer.Url("/api/");
  struct Row {
    const char* name;
    std::filesystem::path shipped;
    bool connects;
  };
  const Row rows[] = {
      {"its issuer alone", Shipped({&other_}), false},
      {"its issuer and its own certificate", Shipped({&other_, &issued}), true},
  };
  for (const Row& row : rows) ExpectPost(row.name, row.shipped, row.connects);
}

// A damaged block in the shipped file costs that certificate alone: the whole
// ones before and after it still pin, and the server still connects.
TEST_F(PinningTest, ADamagedCertificateLeavesTheOthersPinned) {
  const std::string damaged = "-----BEGIN CERTIFICATE-----\nMIIB!!not base64!!\n-----END CERTIFICATE-----\n";
  const std::string unended = "-----BEGIN CERTIFICATE-----\nMIIBxz\n";
  const std::filesystem::path file = folder_.path() / "damaged.pem";
  engine::WriteFileAtomically(file, Bytes(other_.certificate) + damaged + unended + Bytes(server_.certificate));
  EXPECT_EQ(PublicKeyPinsOf(file), other_.pin + ";" + server_.pin);
  ASSERT_TRUE(peer_.valid());
  Settings().userApiOnline = peer_.Url("/api/");
  const auto made = [] {
    std::set<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path()))
      if (entry.path().filename().string().rfind("qmsdk-pins-", 0) == 0) files.insert(entry.path());
    return files;
  };
  const std::set<std::filesystem::path> before = made();
  ExpectPost("a damaged block among whole ones", file, true);
  // The whole ones went to the trust store in a temporary file of their own, gone with the test.
  for (const std::filesystem::path& left : made())
    if (!before.count(left)) std::filesystem::remove(left);
  // The file itself is left as it was shipped.
  EXPECT_NE(Bytes(file).find(damaged), std::string::npos);
}

TEST_F(PinningTest, OnlyHttpsToTheProductionHostIsPinned) {
  Settings().userApiOnline = "https://user.example.net:8443/api/";
  struct Row {
    const char* url;
    bool pinned;
  };
  const Row rows[] = {
      {"https://user.example.net:8443/api/userLogin", true},
      {"https://user.example.net/other", true},
      {"http://user.example.net:8443/api/userLogin", false},
      {"https://example.net/api/", false},
      {"https://user.example.net.evil.test/api/", false},
      {"https://127.0.0.1:8443/api/", false},
      // Schemes and host names ignore case; a name may end in the root's dot.
      {"HTTPS://USER.EXAMPLE.NET:8443/api/userLogin", true},
      {"Https://User.Example.Net/api/", true},
      {"https://user.example.net./api/", true},
      {"HTTP://USER.EXAMPLE.NET/api/", false},
      {"https://ann@user.example.net/api/", true},
  };
  for (const Row& row : rows) EXPECT_EQ(IsPinnedAddress(row.url), row.pinned) << row.url;
  // Another production host, named as it is written anywhere.
  EXPECT_TRUE(IsPinnedAddress("https://PAY.example.NET/x.do", "pay.example.net"));
  EXPECT_TRUE(IsPinnedAddress("https://pay.example.net/x.do", "Pay.Example.Net"));
  EXPECT_FALSE(IsPinnedAddress("http://pay.example.net/x.do", "pay.example.net"));
  EXPECT_FALSE(IsPinnedAddress("https://pay.example.net.evil.test/", "pay.example.net"));
  EXPECT_FALSE(IsPinnedAddress("https://pay.example.net/", ""));
  // Credentials go over https however its scheme is written.
  EXPECT_TRUE(MayCarryCredentials("HTTPS://user.example.net/api/"));
  EXPECT_FALSE(MayCarryCredentials("HTTP://user.example.net/api/"));
  EXPECT_TRUE(MayCarryCredentials("http://LOCALHOST:8080/api/"));
  // A production address over plain http pins nothing.
  Settings().userApiOnline = "http://127.0.0.1:18080/api/";
  EXPECT_FALSE(IsPinnedAddress("https://127.0.0.1:18080/api/"));
}

using UserApiClientTest = SdkTest;

// A failed request reaches its caller as what failed, the alert's row chosen by
// it, and is logged with the method, the host and the cause, never with the form.
TEST_F(UserApiClientTest, AFailureIsToldAndLoggedAsWhatFailed) {
  struct Row {
    const char* name;
    std::optional<userapi::PeerReply> reply;  // none: nobody at the address
    int code;
    const char* alert;
    const char* cause;
  } rows[] = {
      {"a status outside 200 to 299", userapi::PeerReply{500, "oops", 0}, kUrlBadServerResponse, "未知错误",
       "failed (-1011): HTTP 500"},
      {"a body past the limit", userapi::PeerReply{200, std::string((16u << 20) + 1, ' '), 0},
       kUrlDataLengthExceedsMaximum, "未知错误", "failed (-1103): The download is larger than 16777216 bytes"},
      {"nobody there", std::nullopt, kUrlCannotConnect, "无法连接主机，请稍后重试", "failed (-1004): "},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    if (r.reply) peer_->Reply("userLogin", *r.reply);
    const std::string base = r.reply ? peer_->BaseUrl() : "http://127.0.0.1:1/api/";
    engine::LogCapture log;
    std::optional<HttpError> failed;
    VXQuillmoorUserAPIClient(base).Post(
        "userLogin", FormFields{{"passportName", "ann"}, {"password", "pw-secret-77"}}, true,
        [](const std::string&) { ADD_FAILURE() << "no success"; }, [&](const HttpError& e) { failed = e; });
    ASSERT_TRUE(AwaitPeer([&] { return failed.has_value(); }, 10000));
    EXPECT_EQ(failed->code, r.code);
    EXPECT_EQ(NetworkFailureAlert(failed->code).second, r.alert);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, std::string("sdk: the user API's POST userLogin to 127.0.0.1 ") + r.cause));
    for (const auto& e : log.entries()) EXPECT_EQ(e.message.find("pw-secret-77"), std::string::npos) << e.message;
  }
}

}  // namespace
}  // namespace platform_sdk
