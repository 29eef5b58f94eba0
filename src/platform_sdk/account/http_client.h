#pragma once
// The SDK's HTTP: requests go through the client's HTTP transport and are
// polled on the phone's main run loop, so every answer arrives on the main
// thread. `VXQuillmoorUserAPIClient` is the user API's client: a base
// address fixed when it is made, "Accept: application/json", form bodies
// sorted by key. Requests that carry credentials are refused (code -1022)
// over plain http to any host but the loopback one, and so are their
// redirects that leave https or the loopback host; no request body is ever
// logged. Requests over https to a production host (the user API's, the
// payment service's) must meet the public key of a certificate shipped with
// the application.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/www.h"
#include "platform_sdk/account/sdk_support.h"

namespace platform_sdk {

// Sends one request; `done` runs on the main run loop when it has ended. No
// network (device::PhoneSystem) ends it with an error at the next turn. A
// pinned request (`pinned`, or one to the user API's production host) must
// meet a key of the shipped certificates.
void SendHttp(engine::DownloadRequest request, std::function<void(const engine::DownloadResult&)> done,
              bool pinned = false);
// The URL-loading error code of a failed transfer.
HttpError ErrorOf(const engine::DownloadResult& result);
// Whether credentials may go to this address: https, or http to 127.0.0.1/localhost.
bool MayCarryCredentials(const std::string& url);
// Whether a request with credentials may follow a redirect: from https only to
// https, from the loopback host only to that host.
bool MayRedirectCredentials(const std::string& from, const std::string& to);
// An address's host, lower-cased as host names compare ("" when it has none).
std::string HostOf(const std::string& url);
// An address's scheme, lower-cased ("" when it has none).
std::string SchemeOf(const std::string& url);
// The pins of the public keys of the certificates in a PEM file
// ("sha256//BASE64" joined by ";"); empty when the file holds none. A damaged
// certificate is logged and left out; the whole ones around it still count.
std::string PublicKeyPinsOf(const std::filesystem::path& pemFile);
// Whether requests to this address are pinned: https to the production user API's host.
bool IsPinnedAddress(const std::string& url);
// Whether requests to this address are pinned as the production host's: https to that host.
bool IsPinnedAddress(const std::string& url, const std::string& productionHost);
// Tests replace the transport (none: the real one).
void SetSdkTransport(std::shared_ptr<engine::DownloadTransport> transport);

class VXQuillmoorUserAPIClient {
 public:
  using Success = std::function<void(const std::string& body)>;
  using Failure = std::function<void(const HttpError& error)>;

  explicit VXQuillmoorUserAPIClient(std::string baseUrl);
  // The user API's one client, made on first use with the base the isOnline switch chooses.
  static VXQuillmoorUserAPIClient& sharedClient();
  // The extern API's one client.
  static VXQuillmoorUserAPIClient& sharedExternClient();
  // Forgets both (a new process in tests).
  static void ResetShared();

  const std::string& baseUrl() const { return base_; }
  // A POST of `path` relative to the base; no fields: no body and no content type.
  void Post(const std::string& path, const std::optional<FormFields>& fields, bool credentials, Success success,
            Failure failure) const;

 private:
  std::string base_;
};

}  // namespace platform_sdk
