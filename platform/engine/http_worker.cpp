#include "engine/http_worker.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/sha.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/spare_signal_stack.h"

namespace engine {
namespace {

using HttpClock = std::chrono::steady_clock;

// Out of transfers, a thread waits this long for more before it ends: a screen's
// pictures come over a few frames, and each new thread costs the caller.
constexpr std::chrono::milliseconds kHttpIdleLinger{500};
// Sent unless the request names its own: every encoding the reply can be decoded from.
constexpr const char* kHttpAcceptEncoding = "br, gzip, deflate";

std::string HttpLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view HttpTrim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

struct HttpAddress {
  bool https = false;
  std::string host;  // an IPv6 one without its brackets
  int port = 0;
  std::string target;  // path and query, as the request line carries them
};

// The scheme of an absolute address ("http", "file", ...), lower case; empty for a relative one.
std::string HttpSchemeOf(std::string_view url) {
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  for (size_t i = 0; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(url[i]);
    if (!(std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.')))) return {};
  }
  return HttpLower(url.substr(0, colon));
}

std::optional<HttpAddress> HttpAddressOf(const std::string& url) {
  const std::string scheme = HttpSchemeOf(url);
  if ((scheme != "http" && scheme != "https") || url.compare(scheme.size(), 3, "://") != 0) return std::nullopt;
  HttpAddress out;
  out.https = scheme == "https";
  const std::string_view rest = std::string_view(url).substr(scheme.size() + 3);
  const size_t authorityEnd = std::min(rest.find_first_of("/?#"), rest.size());
  std::string_view authority = rest.substr(0, authorityEnd);
  if (const size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::string_view port;
  if (!authority.empty() && authority.front() == '[') {
    const size_t close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    out.host = std::string(authority.substr(1, close - 1));
    const std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return std::nullopt;
      port = after.substr(1);
    }
  } else {
    const size_t colon = authority.find(':');
    out.host = std::string(authority.substr(0, colon));
    if (colon != std::string_view::npos) port = authority.substr(colon + 1);
  }
  if (out.host.empty()) return std::nullopt;
  out.port = out.https ? 443 : 80;
  if (!port.empty()) {
    int value = 0;
    for (char c : port) {
      if (c < '0' || c > '9' || value > 65535) return std::nullopt;
      value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 65535) return std::nullopt;
    out.port = value;
  }
  std::string_view target = rest.substr(authorityEnd);
  target = target.substr(0, target.find('#'));
  std::string escaped = target.empty() || target.front() != '/' ? "/" : "";
  for (char c : target) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte > 0x20 && byte < 0x7f) {
      escaped += c;
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", byte);
      escaped += hex;
    }
  }
  out.target = std::move(escaped);
  return out;
}

// A path with its "." and ".." segments taken out, as a relative reference resolves.
std::string HttpWithoutDotSegments(std::string_view path) {
  std::vector<std::string_view> kept;
  bool directory = false;  // ends with a separator
  while (!path.empty()) {
    if (path.front() == '/') path.remove_prefix(1);
    const size_t end = std::min(path.find('/'), path.size());
    const std::string_view segment = path.substr(0, end);
    path.remove_prefix(end);
    directory = segment == "." || segment == ".." || (path.empty() && segment.empty());
    if (segment == "..") {
      if (!kept.empty()) kept.pop_back();
    } else if (segment != "." && !(segment.empty() && path.empty())) {
      kept.push_back(segment);
    }
  }
  std::string out;
  for (std::string_view segment : kept) (out += '/') += segment;
  if (out.empty() || directory) out += '/';
  return out;
}

// A redirect's Location made absolute against the address that answered it.
std::string HttpResolve(const std::string& base, const std::string& location) {
  if (!HttpSchemeOf(location).empty()) return location;
  const std::string scheme = HttpSchemeOf(base);
  if (location.rfind("//", 0) == 0) return scheme + ":" + location;
  const size_t pathAt = std::min(base.find_first_of("/?#", scheme.size() + 3), base.size());
  const std::string origin = base.substr(0, pathAt);
  std::string path = base.substr(pathAt, base.find_first_of("?#", pathAt) - pathAt);
  if (path.empty()) path = "/";
  if (location.empty()) return origin + path;
  if (location.front() == '?') return origin + path + location;
  std::string relative = location.front() == '/' ? location : path.substr(0, path.rfind('/') + 1) + location;
  const size_t query = std::min(relative.find_first_of("?#"), relative.size());
  return origin + HttpWithoutDotSegments(std::string_view(relative).substr(0, query)) + relative.substr(query);
}

bool IsHttpRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The pins a TLS connection must meet, and whether it failed them.
struct HttpPinCheck {
  const std::string* pins = nullptr;
  bool failed = false;

  bool Matches(X509* leaf) const {
    X509_PUBKEY* key = X509_get_X509_PUBKEY(leaf);
    unsigned char* der = nullptr;
    const int length = key ? i2d_X509_PUBKEY(key, &der) : -1;
    if (length <= 0) return false;
    const std::string pin = PublicKeyPinOf(der, static_cast<size_t>(length));
    OPENSSL_free(der);
    std::string_view list = *pins;
    while (!list.empty()) {
      const size_t end = std::min(list.find(';'), list.size());
      if (HttpTrim(list.substr(0, end)) == pin) return true;
      list.remove_prefix(std::min(end + 1, list.size()));
    }
    return false;
  }

  // Replaces the library's check of the server's chain: that check first, then the pins.
  static int Verify(X509_STORE_CTX* store, void* arg) {
    auto* self = static_cast<HttpPinCheck*>(arg);
    // A certificate in the trusted set is trusted itself, whatever would issue it: a
    // server's own self-signed one among others of the same name is still found.
    X509_STORE_CTX_set_flags(store, X509_V_FLAG_PARTIAL_CHAIN);
    const int ok = X509_verify_cert(store);
    if (ok <= 0 || self->pins->empty()) return ok;
    if (self->Matches(X509_STORE_CTX_get0_cert(store))) return 1;
    self->failed = true;
    X509_STORE_CTX_set_error(store, X509_V_ERR_APPLICATION_VERIFICATION);
    return 0;
  }
};

std::string HttpSeconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", seconds);
  return text;
}

template <class Set>
void SetHttpTimeout(double seconds, Set set) {
  const double clamped = std::max(seconds, 0.001);
  const auto whole = static_cast<time_t>(clamped);
  set(whole, static_cast<time_t>(std::lround((clamped - static_cast<double>(whole)) * 1e6)));
}

// While it lives, a write to a connection the other side has closed gives this
// thread an error rather than the process a SIGPIPE (the TLS library writes
// with plain write calls); one raised meanwhile is taken before it goes.
class HttpNoPipeSignal {
 public:
  HttpNoPipeSignal() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    sigemptyset(&pending);
    was_pending_ = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
  }
  ~HttpNoPipeSignal() {
    if (!was_pending_) {
      const timespec none{0, 0};
      while (sigtimedwait(&pipe_, nullptr, &none) == -1 && errno == EINTR) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  HttpNoPipeSignal(const HttpNoPipeSignal&) = delete;
  HttpNoPipeSignal& operator=(const HttpNoPipeSignal&) = delete;

 private:
  sigset_t pipe_;
  sigset_t old_;
  bool was_pending_ = false;
};

}  // namespace

std::string PublicKeyPinOf(const unsigned char* der, std::size_t size) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(der, size, digest);
  unsigned char text[4 * ((SHA256_DIGEST_LENGTH + 2) / 3) + 1] = {};
  EVP_EncodeBlock(text, digest, SHA256_DIGEST_LENGTH);
  return "sha256//" + std::string(reinterpret_cast<char*>(text));
}

HttpCancel::~HttpCancel() { Unwatch(); }

void HttpCancel::Cancel() {
  std::lock_guard lock(mutex_);
  cancelled_ = true;
  // Wakes the request out of its wait to connect, to send or to read.
  if (socket_ >= 0) ::shutdown(socket_, SHUT_RDWR);
}

bool HttpCancel::cancelled() const {
  std::lock_guard lock(mutex_);
  return cancelled_;
}

void HttpCancel::Watch(int socket) {
  std::lock_guard lock(mutex_);
  if (socket_ >= 0) ::close(socket_);
  socket_ = ::dup(socket);
  if (cancelled_ && socket_ >= 0) ::shutdown(socket_, SHUT_RDWR);
}

void HttpCancel::Unwatch() {
  std::lock_guard lock(mutex_);
  if (socket_ >= 0) ::close(socket_);
  socket_ = -1;
}

HttpEnd PerformHttp(const HttpRequest& request, HttpSink& sink, HttpCancel* cancel) {
  const HttpNoPipeSignal noPipeSignal;
  HttpEnd end;
  auto fail = [&end](HttpFailure failure, std::string error) {
    end.failure = failure;
    end.status = 0;
    end.headers.clear();
    end.error = std::move(error);
    return end;
  };
  std::string url = request.url;
  std::string method = request.method.empty() ? "GET" : request.method;
  bool withBody = method != "GET";
  // The caller's credentials are for the server it named: a hop elsewhere goes without them.
  const std::optional<HttpAddress> origin = HttpAddressOf(request.url);
  for (int redirects = 0;; ++redirects) {
    const std::optional<HttpAddress> address = HttpAddressOf(url);
    if (!address) return fail(HttpFailure::kAddress, "Not an http or https address: " + url);
    if (cancel && cancel->cancelled()) return fail(HttpFailure::kCancelled, "Cancelled");

    std::unique_ptr<httplib::ClientImpl> client;
    HttpPinCheck pins{&request.pinnedPublicKeys};
    if (address->https) {
      auto secure = std::make_unique<httplib::SSLClient>(address->host, address->port);
      if (!request.trustedCertificates.empty()) secure->set_ca_cert_path(request.trustedCertificates);
      secure->enable_server_certificate_verification(true);
      SSL_CTX_set_cert_verify_callback(secure->ssl_context(), &HttpPinCheck::Verify, &pins);
      client = std::move(secure);
    } else {
      client = std::make_unique<httplib::ClientImpl>(address->host, address->port);
    }
    SetHttpTimeout(request.connectTimeoutSeconds, [&](time_t s, time_t us) { client->set_connection_timeout(s, us); });
    SetHttpTimeout(request.stallTimeoutSeconds, [&](time_t s, time_t us) {
      client->set_read_timeout(s, us);
      client->set_write_timeout(s, us);
    });
    client->set_keep_alive(false);
    client->set_follow_location(false);
    client->set_url_encode(false);  // the target is escaped above, and sent as the caller wrote it
    client->set_decompress(true);
    HttpClock::time_point moved = HttpClock::now();  // the last sign of life, to tell a stall from a break
    client->set_socket_options([cancel, &moved](int socket) {
      moved = HttpClock::now();
      if (cancel) cancel->Watch(socket);
    });

    httplib::Request req;
    req.method = method;
    req.path = address->target;
    bool acceptEncoding = false;
    const bool atOrigin = origin && origin->https == address->https && origin->host == address->host &&
                          origin->port == address->port;
    for (const std::string& line : request.headers) {
      const size_t colon = line.find(':');
      if (colon == std::string::npos) continue;
      const std::string name(HttpTrim(std::string_view(line).substr(0, colon)));
      const std::string value(HttpTrim(std::string_view(line).substr(colon + 1)));
      if (name.empty() || value.empty()) continue;
      const std::string lower = HttpLower(name);
      if (!atOrigin && (lower == "cookie" || lower == "authorization")) continue;
      if (lower == "accept-encoding") acceptEncoding = true;
      req.headers.emplace(name, value);
    }
    if (!acceptEncoding) req.headers.emplace("Accept-Encoding", kHttpAcceptEncoding);
    if (withBody) {
      req.body = request.body;
      if (!request.contentType.empty()) req.set_header("Content-Type", request.contentType);
      else if (!request.body.empty()) req.set_header("Content-Type", "application/x-www-form-urlencoded");
    }

    std::string location;
    int redirectStatus = 0;
    bool refused = false;
    bool headed = false;
    auto head = [&](const httplib::Response& res) {
      moved = HttpClock::now();
      if (request.followRedirects && IsHttpRedirect(res.status) && res.has_header("Location")) {
        redirectStatus = res.status;
        location = res.get_header_value("Location");
        return false;  // its body is not wanted
      }
      headed = true;
      end.status = res.status;
      end.headers.clear();
      for (const auto& [name, value] : res.headers) end.headers.push_back(name + ": " + value);
      const std::uint64_t length = res.get_header_value<std::uint64_t>("Content-Length");
      if (!sink.Head(end.status, end.headers, length)) {
        refused = true;
        return false;
      }
      return true;
    };
    req.response_handler = head;
    req.content_receiver = [&](const char* data, size_t size, std::uint64_t, std::uint64_t) {
      moved = HttpClock::now();
      if (cancel && cancel->cancelled()) return false;
      if (!sink.Body(data, size)) {
        refused = true;
        return false;
      }
      return true;
    };
    req.progress = [&](std::uint64_t, std::uint64_t) {
      moved = HttpClock::now();
      return !(cancel && cancel->cancelled());
    };

    httplib::Response res;
    httplib::Error error = httplib::Error::Success;
    const bool sent = client->send(req, res, error);
    // An answer without a body (a 204, the answer to a HEAD) comes whole, its head never given
    // to the handler: it is an answer all the same, told here.
    if (sent && error == httplib::Error::Success && !headed && location.empty() && res.status > 0) head(res);
    client.reset();  // its socket closes before the cancel lets its own hold go
    if (cancel) cancel->Unwatch();
    if (cancel && cancel->cancelled()) return fail(HttpFailure::kCancelled, "Cancelled");
    if (!location.empty()) {
      if (redirects >= request.maxRedirects)
        return fail(HttpFailure::kRedirect, "More than " + std::to_string(request.maxRedirects) + " redirects");
      const std::string next = HttpResolve(url, location);
      const std::string scheme = HttpSchemeOf(next);
      if (scheme != "http" && scheme != "https")
        return fail(HttpFailure::kRedirect, "A redirect to another scheme is refused: " + next);
      // As browsers do: a 303 asks for the page with a GET, and so do a POST's 301 and 302.
      if (redirectStatus == 303 || ((redirectStatus == 301 || redirectStatus == 302) && method == "POST")) {
        if (method != "HEAD") method = "GET";
        withBody = false;
      }
      url = next;
      continue;
    }
    if (refused) {
      end.failure = HttpFailure::kRefused;
      end.error = "The transfer was ended by its receiver";
      return end;
    }
    if (sent && error == httplib::Error::Success && headed) return end;
    const std::string where = address->host + ":" + std::to_string(address->port);
    switch (error) {
      case httplib::Error::ConnectionTimeout:
        return fail(HttpFailure::kTimeout,
                    "Connecting to " + where + " timed out after " + HttpSeconds(request.connectTimeoutSeconds) + " s");
      case httplib::Error::Connection:
        return fail(HttpFailure::kConnect, "Could not connect to " + where);
      case httplib::Error::SSLLoadingCerts:
        return fail(HttpFailure::kTls, "The trusted certificates cannot be loaded from " +
                                           (request.trustedCertificates.empty() ? std::string("the system")
                                                                                : request.trustedCertificates));
      case httplib::Error::SSLServerVerification:
      case httplib::Error::SSLConnection:
        if (pins.failed) return fail(HttpFailure::kTls, "The public key of " + where + " matches no pinned key");
        if (error == httplib::Error::SSLServerVerification)
          return fail(HttpFailure::kTls, "The certificate of " + where + " is not trusted");
        return fail(HttpFailure::kTls, "The secure connection to " + where + " failed");
      default:
        break;
    }
    // A read or a write that waited out its time-out comes back as a plain failure.
    const double quiet = std::chrono::duration<double>(HttpClock::now() - moved).count();
    if (quiet >= request.stallTimeoutSeconds * 0.9)
      return fail(HttpFailure::kTimeout,
                  "No data from " + where + " for " + HttpSeconds(request.stallTimeoutSeconds) + " s");
    return fail(HttpFailure::kBroken, "The connection to " + where + " broke off (" + httplib::to_string(error) + ")");
  }
}

HttpWorker::HttpWorker(std::size_t maxThreads) : max_threads_(std::max<std::size_t>(1, maxThreads)) {}

HttpWorker::~HttpWorker() {
  {
    std::lock_guard ending(ending_);
    std::lock_guard lock(mutex_);
    stopping_ = true;
    waiting_.clear();
    for (const std::shared_ptr<Running>& running : running_) running->cancel.Cancel();
  }
  changed_.notify_all();
  // The dispatcher may still add an entry as it leaves: it is joined first, alone.
  for (;;) {
    std::unique_lock lock(mutex_);
    auto it = std::find_if(threads_.begin(), threads_.end(), [](const Thread& t) { return t.thread.joinable(); });
    if (it == threads_.end()) break;
    std::thread thread = std::move(it->thread);
    lock.unlock();
    thread.join();
  }
}

void HttpWorker::Start(std::unique_lock<std::mutex>& lock,
                       void (HttpWorker::*body)(std::unique_lock<std::mutex>&, Thread*)) {
  // Threads that have left their loop only need joining.
  for (auto it = threads_.begin(); it != threads_.end();) {
    // One done before its starter stored its handle is left for a later look.
    if (!it->done || !it->thread.joinable()) {
      ++it;
      continue;
    }
    if (it->thread.joinable()) it->thread.join();
    it = threads_.erase(it);
  }
  Thread* entry = &threads_.emplace_back();
  // Made outside the lock: a thread's making costs tens of microseconds.
  lock.unlock();
  std::thread thread([this, entry, body] {
    EnsureSpareSignalStack();
    std::unique_lock inner(mutex_);
    (this->*body)(inner, entry);
    entry->done = true;
  });
  lock.lock();
  entry->thread = std::move(thread);
}

void HttpWorker::Add(std::shared_ptr<Transfer> transfer) {
  if (!transfer) return;
  std::unique_lock lock(mutex_);
  if (stopping_) return;
  waiting_.push_back(std::move(transfer));
  // An idle thread takes it, or the dispatcher starts one.
  changed_.notify_all();
  if (dispatching_) return;
  dispatching_ = true;
  Start(lock, &HttpWorker::Dispatch);
}

void HttpWorker::Dispatch(std::unique_lock<std::mutex>& lock, Thread*) {
  for (;;) {
    if (stopping_) break;
    if (waiting_.size() > idle_ + starting_ && alive_ < max_threads_) {
      ++alive_;
      ++starting_;
      Start(lock, &HttpWorker::Work);
      continue;
    }
    // Nothing runs and nothing waits: the next transfer starts a dispatcher again.
    if (alive_ == 0 && waiting_.empty()) break;
    changed_.wait(lock);
  }
  dispatching_ = false;
}

void HttpWorker::Remove(const Transfer* transfer) {
  if (!transfer) return;
  std::lock_guard ending(ending_);
  std::lock_guard lock(mutex_);
  for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
    if (it->get() != transfer) continue;
    waiting_.erase(it);
    return;
  }
  for (const std::shared_ptr<Running>& running : running_)
    if (running->transfer.get() == transfer) running->cancel.Cancel();
}

bool HttpWorker::threadAlive() {
  std::lock_guard lock(mutex_);
  return dispatching_ || alive_ > 0;
}

std::size_t HttpWorker::threadCount() {
  std::lock_guard lock(mutex_);
  return alive_;
}

void HttpWorker::Work(std::unique_lock<std::mutex>& lock, Thread*) {
  --starting_;
  for (;;) {
    if (stopping_) break;
    if (waiting_.empty()) {
      ++idle_;
      const bool more = changed_.wait_for(lock, kHttpIdleLinger, [this] { return stopping_ || !waiting_.empty(); });
      --idle_;
      if (!more) break;
      continue;
    }
    auto running = std::make_shared<Running>();
    running->transfer = std::move(waiting_.front());
    waiting_.pop_front();
    running_.push_back(running);
    lock.unlock();
    const HttpEnd end = PerformHttp(running->transfer->httpRequest(), *running->transfer, &running->cancel);
    {
      std::lock_guard ending(ending_);
      {
        std::lock_guard erase(mutex_);
        running_.remove(running);
      }
      if (!running->cancel.cancelled()) running->transfer->Ended(end);
    }
    running.reset();
    lock.lock();
  }
  --alive_;
  changed_.notify_all();  // the dispatcher may leave now
}

}  // namespace engine
