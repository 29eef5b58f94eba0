/*
 * Sends the SDK's HTTP requests and brings each answer back through the main queue. Post builds a
 * form request and hands it to SendHttp, directly or, when it carries credentials, through a loop
 * that checks every redirect. SendHttp adds the key pins for the production host, begins the
 * transfer and has Poll watch it until it ends. Failures travel as text in the result, and ErrorOf
 * turns that text into a code, so the wording is part of the contract between them. The transport
 * and the two shared clients live in static slots made on first use.
 */
#include "platform_sdk/account/http_client.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/sha.h>
#include <openssl/x509.h>

#include <cctype>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string_view>

#include "core/media/http_transport.h"
#include "engine/atomic_file.h"
#include "engine/http_worker.h"
#include "device/main_queue.h"
#include "device/phone_system.h"

namespace platform_sdk {
namespace {

std::shared_ptr<engine::DownloadTransport>& TransportSlot() {
  static std::shared_ptr<engine::DownloadTransport> transport;
  return transport;
}

engine::DownloadTransport& Transport() {
  // Built on first use, so a transport set beforehand by SetSdkTransport is taken instead and the
  // default is never made.
  if (!TransportSlot()) {
    HttpTransportOptions options;
    options.stallTimeoutSeconds = 60;
    TransportSlot() = MakeHttpTransport(options);
  }
  return *TransportSlot();
}

void Poll(std::shared_ptr<engine::DownloadTransfer> transfer,
          std::shared_ptr<std::function<void(const engine::DownloadResult&)>> done) {
  engine::DownloadResult result;
  if (transfer->Poll(result)) {
    (*done)(result);
    return;
  }
  // Not finished yet: look again on a later turn of the queue instead of blocking it. The lambda's
  // shared pointers keep the transfer and the callback alive between turns.
  device::MainQueue::Post([transfer, done] { Poll(transfer, done); });
}

std::unique_ptr<VXQuillmoorUserAPIClient>& UserSlot() {
  static std::unique_ptr<VXQuillmoorUserAPIClient> client;
  return client;
}
std::unique_ptr<VXQuillmoorUserAPIClient>& ExternSlot() {
  static std::unique_ptr<VXQuillmoorUserAPIClient> client;
  return client;
}
// One mutex guards both client slots, so ResetShared clears the pair without a getter coming in
// between.
std::mutex& SlotMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

// Setting null makes the next request build the default transport again.
void SetSdkTransport(std::shared_ptr<engine::DownloadTransport> transport) { TransportSlot() = std::move(transport); }

std::string SchemeOf(const std::string& url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string::npos) return "";
  std::string out = url.substr(0, scheme);
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char may hold.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string HostOf(const std::string& url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string::npos) return "";
  std::string rest = url.substr(scheme + 3);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (const size_t at = rest.rfind('@'); at != std::string::npos) rest = rest.substr(at + 1);
  // An IPv6 host holds colons itself, so it is cut after its bracket, which stays: "[::1]:80"
  // gives "[::1]". With no closing bracket, npos + 1 wraps to 0 and the host is empty.
  if (!rest.empty() && rest[0] == '[') rest = rest.substr(0, rest.find(']') + 1);
  else rest = rest.substr(0, rest.find(':'));
  // Host names ignore case, and a name may end in the root's dot.
  for (char& c : rest) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (!rest.empty() && rest.back() == '.') rest.pop_back();
  return rest;
}

namespace {

// The public key pin of one certificate's PEM block; none when it does not read.
std::optional<std::string> PinOfBlock(const std::string& block) {
  // The BIO reads the block's own memory without a copy, so the block must outlive it.
  BIO* bio = BIO_new_mem_buf(block.data(), static_cast<int>(block.size()));
  if (!bio) return std::nullopt;
  X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
  BIO_free(bio);
  if (!cert) {
    ERR_clear_error();  // the damage is told by the caller; nothing of it stays for the next user
    return std::nullopt;
  }
  std::optional<std::string> pin;
  unsigned char* der = nullptr;
  // With der null, i2d_PUBKEY allocates the buffer itself, hence the OPENSSL_free below. The key
  // is borrowed from the certificate and must not be freed on its own.
  const int length = i2d_PUBKEY(X509_get0_pubkey(cert), &der);
  if (length > 0) pin = engine::PublicKeyPinOf(der, static_cast<size_t>(length));
  OPENSSL_free(der);
  X509_free(cert);
  return pin;
}

// The certificates of a PEM file: each whole one's block and its pin; a damaged one is logged and skipped.
struct ShippedCertificates {
  std::string pins;     // joined by ";"
  std::string pem;      // the whole certificates' blocks
  bool damaged = false;  // some block did not read
};

ShippedCertificates ReadShippedCertificates(const std::filesystem::path& pemFile) {
  ShippedCertificates out;
  const std::optional<std::string> text = engine::ReadWholeFile(pemFile);
  // A file that cannot be read gives no pins and is not marked damaged; SendHttp refuses on the
  // empty pins.
  if (!text) return out;
  constexpr std::string_view kBegin = "-----BEGIN CERTIFICATE-----", kEnd = "-----END CERTIFICATE-----";
  int index = 0;
  for (size_t at = text->find(kBegin); at != std::string::npos; at = text->find(kBegin, at + kBegin.size())) {
    // Damaged blocks are counted too, so the number in the log is the block's place in the file.
    ++index;
    const size_t next = text->find(kBegin, at + kBegin.size());
    const size_t end = text->find(kEnd, at);
    std::optional<std::string> pin;
    std::string block;
    // An end mark past the next begin mark belongs to the next certificate, so this block is cut
    // short and gets no pin. For the last block next is npos, which is greater than any end found.
    if (end != std::string::npos && end < next) {
      block = text->substr(at, end + kEnd.size() - at) + "\n";
      pin = PinOfBlock(block);
    }
    if (!pin) {
      SdkWarn("certificate " + std::to_string(index) + " of " + pemFile.string() + " is damaged; left out");
      out.damaged = true;
      continue;
    }
    // Pins and blocks grow together, so each pin has its certificate in pem.
    out.pins += (out.pins.empty() ? "" : ";") + *pin;
    out.pem += block;
  }
  return out;
}

}  // namespace

std::string PublicKeyPinsOf(const std::filesystem::path& pemFile) { return ReadShippedCertificates(pemFile).pins; }

bool IsPinnedAddress(const std::string& url, const std::string& productionHost) {
  // Passing the host through HostOf puts both sides in the same form: "Host:443" becomes "host".
  // Ports are therefore not compared, and an empty host matches nothing.
  std::string host = HostOf("https://" + productionHost);
  return SchemeOf(url) == "https" && !host.empty() && HostOf(url) == host;
}

bool IsPinnedAddress(const std::string& url) {
  const std::string& production = Settings().userApiOnline;
  // If the production address is not https, no address is pinned by its host; a caller can still
  // ask for pinning through SendHttp.
  return SchemeOf(production) == "https" && IsPinnedAddress(url, HostOf(production));
}

namespace {

// The whole certificates of a damaged shipped file, written once to a
// temporary file of their own; "" when it cannot be written.
std::string WholeCertificatesFile(const std::string& pem) {
  // The name comes from the first six digest bytes, twelve hex digits, so the same certificates
  // lead to the same file. It takes 27 characters and the final zero, within the 32 of the buffer.
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(pem.data()), pem.size(), digest);
  char name[32];
  std::snprintf(name, sizeof name, "qmsdk-pins-%02x%02x%02x%02x%02x%02x.pem", digest[0], digest[1], digest[2],
                digest[3], digest[4], digest[5]);
  std::error_code error;
  const std::filesystem::path file = std::filesystem::temp_directory_path(error) / name;
  if (error) return "";
  // The whole content is compared, not just the name, so a file with other bytes is written anew.
  if (engine::ReadWholeFile(file) == pem) return file.string();
  if (!engine::WriteFileAtomically(file, pem)) return "";
  return file.string();
}

std::filesystem::path PinnedCertificatesFile() {
  // A path in the settings takes precedence over the file in the bundle.
  const SdkSettings& s = Settings();
  return s.pinnedCertificates.empty() ? s.bundleFolder / "QMSDKResource.bundle" / "server_certificates.pem"
                                      : s.pinnedCertificates;
}

}  // namespace

void SendHttp(engine::DownloadRequest request, std::function<void(const engine::DownloadResult&)> done,
              bool pinned) {
  // Shared, because both failNow and the polling need the one callback.
  auto callback = std::make_shared<std::function<void(const engine::DownloadResult&)>>(std::move(done));
  auto failNow = [callback](std::string error) {
    device::MainQueue::Post([callback, error] {
      engine::DownloadResult result;
      result.error = error;
      (*callback)(result);
    });
  };
  if (!device::PhoneSystem::internetReachable()) {
    // ErrorOf looks for "offline" in this text to give kUrlNotConnected; keep the word when
    // rewording.
    failNow("The Internet connection appears to be offline.");
    return;
  }
  if (pinned || IsPinnedAddress(request.url)) {
    const std::filesystem::path file = PinnedCertificatesFile();
    // Read again for each pinned request, so a change of the file or its path counts from the next
    // one.
    const ShippedCertificates shipped = ReadShippedCertificates(file);
    request.pinnedPublicKeys = shipped.pins;
    request.trustedCertificates = file.string();
    // A damaged block would spoil the whole file for the trust store: it gets the whole ones alone.
    if (shipped.damaged && !shipped.pins.empty()) request.trustedCertificates = WholeCertificatesFile(shipped.pem);
    if (request.pinnedPublicKeys.empty() || request.trustedCertificates.empty()) {
      // Without a key to meet, nothing would prove the server is ours.
      SdkWarn("no pinned certificate could be read from " + file.string() + "; refused the request to " +
              HostOf(request.url));
      // The "SSL" in this text makes ErrorOf report kUrlSecureConnectionFailed.
      failNow("SSL: no pinned public key to check the server against");
      return;
    }
  }
  std::shared_ptr<engine::DownloadTransfer> transfer = Transport().Begin(request);
  // The first look is posted as well, so even a transfer that ends at once reports through the
  // queue.
  device::MainQueue::Post([transfer, callback] { Poll(transfer, callback); });
}

// Sorts a failed result by its error text, case included. The first match wins, so order matters:
// "SSL connection timed out" is a secure connection failure, and a connect that timed out is a
// time-out.
HttpError ErrorOf(const engine::DownloadResult& result) {
  const std::string& e = result.error;
  auto has = [&e](const char* part) { return e.find(part) != std::string::npos; };
  if (has("offline")) return {kUrlNotConnected, e};
  if (has("SSL") || has("certificate") || has("pinned key")) return {kUrlSecureConnectionFailed, e};
  if (has("timed out") || has("Timeout")) return {kUrlTimedOut, e};
  if (has("resolve")) return {kUrlCannotFindHost, e};
  if (has("connect") || has("Connection refused")) return {kUrlCannotConnect, e};
  if (has("Empty reply") || has("Recv failure") || has("transfer closed") || has("Send failure"))
    return {kUrlConnectionLost, e};
  // A body past the transport's limit is no time-out: it is told as what it is.
  if (has("is larger than")) return {kUrlDataLengthExceedsMaximum, e};
  // Reached with an empty text when the server answered but not with success, such as a 404 or a
  // redirect that was not followed.
  if (result.status >= 300) return {kUrlBadServerResponse, e};
  return {kUrlUnknown, e};
}

bool MayRedirectCredentials(const std::string& from, const std::string& to) {
  if (!MayCarryCredentials(to)) return false;
  if (SchemeOf(from) == "https") return SchemeOf(to) == "https";
  return HostOf(to) == HostOf(from);
}

namespace {

// The address a redirect's Location names, relative ones resolved against `from`.
std::string RedirectTarget(const std::string& from, const engine::DownloadResult& result) {
  std::string location;
  for (const std::string& line : result.headers) {
    // "location:" has nine characters, so a shorter line cannot be that header.
    if (line.size() < 9) continue;
    std::string name = line.substr(0, 9);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name != "location:") continue;
    location = line.substr(9);
    while (!location.empty() && (location.front() == ' ' || location.front() == '\t')) location.erase(0, 1);
  }
  if (location.empty() || location.find("://") != std::string::npos) return location;
  const size_t scheme = from.find("://");
  if (scheme == std::string::npos) return location;
  // The search starts past the two slashes of "://". With no path found, npos makes origin the
  // whole address.
  const size_t pathAt = from.find('/', scheme + 3);
  const std::string origin = from.substr(0, pathAt);
  if (location.front() == '/') return origin + location;
  const std::string path = pathAt == std::string::npos ? "/" : from.substr(pathAt, from.find_first_of("?#", pathAt) - pathAt);
  return origin + path.substr(0, path.rfind('/') + 1) + location;
}

// A request that carries credentials follows its redirects itself, each
// target checked, so that none takes the form to plain http or another host.
void SendWithCheckedRedirects(engine::DownloadRequest request, int hopsLeft,
                              std::function<void(const engine::DownloadResult&, bool refused)> done) {
  // The transport must hand the 3xx answer back here instead of following it unchecked.
  request.followRedirects = false;
  const std::string from = request.url;
  // The lambda keeps its own copy of the request for the next hop. Each hop goes through SendHttp,
  // so the pins are decided anew for each address.
  SendHttp(request, [request, hopsLeft, done, from](const engine::DownloadResult& result) mutable {
    if (!result.error.empty() || result.status < 300 || result.status >= 400 || result.status == 304) {
      done(result, false);
      return;
    }
    const std::string to = RedirectTarget(from, result);
    // With no target or no hops left, the 3xx answer goes back as it is, and Post reports it as a
    // bad server response. Starting from 5 hops, at most six requests are sent.
    if (to.empty() || hopsLeft <= 0) {
      done(result, false);
      return;
    }
    if (!MayRedirectCredentials(from, to)) {
      SdkWarn("refused a redirect of a request with credentials from " + HostOf(from) + " to " + HostOf(to) +
              (SchemeOf(to) == "https" ? "" : " over plain http"));
      done(result, true);
      return;
    }
    // 307 and 308 send the form again; the others ask for the new address.
    if (result.status != 307 && result.status != 308) {
      request.post = false;
      request.body.clear();
      request.contentType.clear();
    }
    request.url = to;
    SendWithCheckedRedirects(std::move(request), hopsLeft - 1, std::move(done));
  });
}

}  // namespace

// Passwords and tokens may go over https to any host, but over plain http only to this device
// itself. HostOf keeps the brackets, hence "[::1]"; an address without a scheme is refused.
bool MayCarryCredentials(const std::string& url) {
  const std::string scheme = SchemeOf(url);
  if (scheme == "https") return true;
  if (scheme != "http") return false;
  const std::string host = HostOf(url);
  return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

VXQuillmoorUserAPIClient::VXQuillmoorUserAPIClient(std::string baseUrl) : base_(std::move(baseUrl)) {}

VXQuillmoorUserAPIClient& VXQuillmoorUserAPIClient::sharedClient() {
  std::lock_guard<std::mutex> lock(SlotMutex());
  if (!UserSlot()) {
    // The base address is chosen once, when the client is made. A later change of isOnline has no
    // effect until ResetShared.
    const std::string base = SdkSwitches().isOnline ? Settings().userApiOnline : Settings().userApiTest;
    if (SdkSwitches().isDebug) SdkLog("user baseUrl :  " + base);
    UserSlot() = std::make_unique<VXQuillmoorUserAPIClient>(base);
  }
  return *UserSlot();
}

VXQuillmoorUserAPIClient& VXQuillmoorUserAPIClient::sharedExternClient() {
  std::lock_guard<std::mutex> lock(SlotMutex());
  if (!ExternSlot())
    ExternSlot() = std::make_unique<VXQuillmoorUserAPIClient>(SdkSwitches().isOnline ? Settings().externApiOnline
                                                                                     : Settings().externApiTest);
  return *ExternSlot();
}

// Destroys both clients, so a reference from sharedClient or sharedExternClient must not be used
// after this.
void VXQuillmoorUserAPIClient::ResetShared() {
  std::lock_guard<std::mutex> lock(SlotMutex());
  UserSlot().reset();
  ExternSlot().reset();
}

void VXQuillmoorUserAPIClient::Post(const std::string& path, const std::optional<FormFields>& fields, bool credentials,
                                    Success success, Failure failure) const {
  engine::DownloadRequest request;
  // Plain joining: no slash is added between base and path.
  request.url = base_ + path;
  request.post = true;
  request.headers.push_back("Accept: application/json");
  // No fields and an empty form differ: only the second is sent with a form content type.
  if (fields) {
    request.body = SortedFormBody(*fields);
    request.contentType = "application/x-www-form-urlencoded; charset=utf-8";
  } else {
    request.headers.push_back("Content-Type:");  // no body, so no form type either
  }
  // Checked on the full address before anything is sent. The failure is posted, so it arrives by
  // the queue like the others.
  if (credentials && !MayCarryCredentials(request.url)) {
    SdkWarn("refused to send credentials over plain http to " + HostOf(request.url) + " (" + path + ")");
    device::MainQueue::Post([failure] {
      if (failure) failure({kUrlSecureConnectionRequired, "credentials need a secure connection"});
    });
    return;
  }
  // Captures copies and not the client, so a request under way can still be answered after
  // ResetShared.
  auto answer = [success, failure, path, host = HostOf(request.url)](const engine::DownloadResult& result,
                                                                     bool refused) {
    if (refused) {
      if (failure) failure({kUrlSecureConnectionRequired, "a redirect would take credentials off a secure connection"});
      return;
    }
    // Success needs both an empty error and a status from 200 to 299; the bytes are passed on
    // unparsed.
    if (result.error.empty() && result.status >= 200 && result.status < 300) {
      if (success) success(result.bytes);
      return;
    }
    // What failed and where; the form (passwords, tokens, keys) never.
    const HttpError error = ErrorOf(result);
    SdkWarn("the user API's POST " + path + " to " + host + " failed (" + std::to_string(error.code) + "): " +
            (result.error.empty() ? "HTTP " + std::to_string(result.status) : result.error));
    if (failure) failure(error);
  };
  if (credentials) {
    SendWithCheckedRedirects(std::move(request), 5, answer);
    return;
  }
  // Without credentials the transport's own redirect handling is left as it is, so there is no
  // refusal to report.
  SendHttp(std::move(request), [answer](const engine::DownloadResult& result) { answer(result, false); });
}

}  // namespace platform_sdk
