#include "platform_sdk/account/http_client.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "core/media/tls_test_peer.h"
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
  for (const Row& row : rows) {
    Settings().pinnedCertificates = row.shipped;
    const auto [body, code] = PostToProduction();
    if (row.connects) {
      EXPECT_EQ(body, std::optional<std::string>("passportName=ann")) << row.name;
    } else {
      EXPECT_FALSE(body) << row.name;
      EXPECT_EQ(code, kUrlSecureConnectionFailed) << row.name;
    }
  }
}

TEST_F(PinningTest, PinsAreTheSha256OfEachCertificatesPublicKey) {
  EXPECT_EQ(PublicKeyPinsOf(Shipped({&server_})), server_.pin);
  EXPECT_EQ(PublicKeyPinsOf(Shipped({&other_, &server_})), other_.pin + ";" + server_.pin);
  EXPECT_EQ(PublicKeyPinsOf(folder_.path() / "absent.pem"), "");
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
  };
  for (const Row& row : rows) EXPECT_EQ(IsPinnedAddress(row.url), row.pinned) << row.url;
  // A production address over plain http pins nothing.
  Settings().userApiOnline = "http://127.0.0.1:18080/api/";
  EXPECT_FALSE(IsPinnedAddress("https://127.0.0.1:18080/api/"));
}

}  // namespace
}  // namespace platform_sdk
