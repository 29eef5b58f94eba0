#include "core/media/http_transport.h"

#include <string>

#include "engine/curl_calls.h"

namespace {

// One multi handle shared by the transport and every transfer it started.
struct Multi {
  explicit Multi(const engine::CurlCalls& calls) : curl(calls), handle(curl.multi_init()) {}
  ~Multi() {
    if (handle) curl.multi_cleanup(handle);
  }
  Multi(const Multi&) = delete;
  Multi& operator=(const Multi&) = delete;
  const engine::CurlCalls& curl;
  CURLM* handle;
};

class HttpTransfer final : public engine::DownloadTransfer {
 public:
  HttpTransfer(std::shared_ptr<Multi> multi, const engine::DownloadRequest& request,
               const HttpTransportOptions& options)
      : multi_(std::move(multi)), max_bytes_(options.maxBytes) {
    if (!multi_) {
      Fail(std::string("Could not start the download: ") + engine::kNoCurl);
      return;
    }
    const engine::CurlCalls& curl = multi_->curl;
    easy_ = multi_->handle ? curl.easy_init() : nullptr;
    if (!easy_) {
      Fail("Could not start the download");
      return;
    }
    error_buffer_[0] = '\0';
    curl.easy_setopt(easy_, CURLOPT_URL, request.url.c_str());
    keep_error_body_ = request.keepErrorBody;
    if (request.post) {
      curl.easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      curl.easy_setopt(easy_, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
      // No "Expect: 100-continue" round trip before a larger body.
      headers_ = curl.slist_append(headers_, "Expect:");
      if (!request.contentType.empty())
        headers_ = curl.slist_append(headers_, ("Content-Type: " + request.contentType).c_str());
    }
    for (const std::string& header : request.headers) headers_ = curl.slist_append(headers_, header.c_str());
    if (headers_) curl.easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
    curl.easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    curl.easy_setopt(easy_, CURLOPT_MAXREDIRS, 5L);
    curl.easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
    curl.easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl.easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, options.stallTimeoutSeconds);
    curl.easy_setopt(easy_, CURLOPT_ACCEPT_ENCODING, "");
    if (!request.pinnedPublicKeys.empty())
      curl.easy_setopt(easy_, CURLOPT_PINNEDPUBLICKEY, request.pinnedPublicKeys.c_str());
    if (!request.trustedCertificates.empty())
      curl.easy_setopt(easy_, CURLOPT_CAINFO, request.trustedCertificates.c_str());
    curl.easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &HttpTransfer::Write);
    curl.easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl.easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &HttpTransfer::Header);
    curl.easy_setopt(easy_, CURLOPT_HEADERDATA, this);
    curl.easy_setopt(easy_, CURLOPT_ERRORBUFFER, error_buffer_);
    curl.easy_setopt(easy_, CURLOPT_PRIVATE, this);
    if (curl.multi_add_handle(multi_->handle, easy_) != CURLM_OK) {
      Fail("Could not start the download");
      return;
    }
    added_ = true;
  }

  ~HttpTransfer() override {
    if (!multi_) return;
    const engine::CurlCalls& curl = multi_->curl;
    if (added_) curl.multi_remove_handle(multi_->handle, easy_);
    if (easy_) curl.easy_cleanup(easy_);
    if (headers_) curl.slist_free_all(headers_);
  }

  bool Poll(engine::DownloadResult& out) override {
    if (!done_) {
      const engine::CurlCalls& curl = multi_->curl;
      int running = 0;
      curl.multi_perform(multi_->handle, &running);
      int left = 0;
      while (CURLMsg* msg = curl.multi_info_read(multi_->handle, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        void* owner = nullptr;
        curl.easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &owner);
        if (owner) static_cast<HttpTransfer*>(owner)->Complete(msg->data.result);
      }
    }
    if (!done_) return false;
    out = std::move(result_);
    return true;
  }

  float progress() const override {
    if (done_ || !easy_) return done_ ? 1.0f : 0.0f;
    const engine::CurlCalls& curl = multi_->curl;
    curl_off_t total = 0;
    curl.easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    if (total <= 0) return 0;
    return static_cast<float>(static_cast<double>(received_) / static_cast<double>(total));
  }

 private:
  static size_t Write(char* data, size_t size, size_t count, void* self_ptr) {
    auto* self = static_cast<HttpTransfer*>(self_ptr);
    size_t n = size * count;
    if (self->result_.bytes.size() + n > self->max_bytes_) {
      self->too_large_ = true;
      return 0;  // ends the transfer
    }
    self->result_.bytes.append(data, n);
    self->received_ += n;
    return n;
  }

  // Keeps the header lines of the last reply (a redirect's are dropped at the next status line).
  static size_t Header(char* data, size_t size, size_t count, void* self_ptr) {
    auto* self = static_cast<HttpTransfer*>(self_ptr);
    const size_t n = size * count;
    std::string line(data, n);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line.rfind("HTTP/", 0) == 0) self->result_.headers.clear();
    else if (!line.empty()) self->result_.headers.push_back(std::move(line));
    return n;
  }

  void Complete(CURLcode code) {
    if (done_) return;
    const engine::CurlCalls& curl = multi_->curl;
    long status = 0;
    curl.easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    result_.status = status;
    if (too_large_) {
      result_.error = "The download is larger than " + std::to_string(max_bytes_) + " bytes";
    } else if (code != CURLE_OK) {
      result_.error = error_buffer_[0] ? std::string(error_buffer_) : std::string(curl.easy_strerror(code));
    } else if (status >= 400) {
      result_.error = "HTTP " + std::to_string(status);
    }
    if (!result_.error.empty() && !(keep_error_body_ && code == CURLE_OK && !too_large_)) result_.bytes.clear();
    done_ = true;
  }

  void Fail(std::string error) {
    result_.error = std::move(error);
    done_ = true;
  }

  std::shared_ptr<Multi> multi_;
  CURL* easy_ = nullptr;
  curl_slist* headers_ = nullptr;
  std::size_t max_bytes_;
  std::size_t received_ = 0;
  bool added_ = false;
  bool done_ = false;
  bool too_large_ = false;
  bool keep_error_body_ = false;
  engine::DownloadResult result_;
  char error_buffer_[CURL_ERROR_SIZE];
};

class HttpTransport final : public engine::DownloadTransport {
 public:
  explicit HttpTransport(HttpTransportOptions options) : options_(options) {}
  // The library is opened by the first transfer, not by the transport's making at start.
  std::unique_ptr<engine::DownloadTransfer> Begin(const engine::DownloadRequest& request) override {
    if (!multi_) {
      if (const engine::CurlCalls* curl = engine::OpenCurl()) multi_ = std::make_shared<Multi>(*curl);
    }
    return std::make_unique<HttpTransfer>(multi_, request, options_);
  }

 private:
  HttpTransportOptions options_;
  std::shared_ptr<Multi> multi_;
};

}  // namespace

std::shared_ptr<engine::DownloadTransport> MakeHttpTransport(HttpTransportOptions options) {
  return std::make_shared<HttpTransport>(options);
}

void InstallHttpTransport() {
  if (engine::WWW::HasTransport("http") && engine::WWW::HasTransport("https")) return;
  auto transport = MakeHttpTransport();
  if (!engine::WWW::HasTransport("http")) engine::WWW::SetTransport("http", transport);
  if (!engine::WWW::HasTransport("https")) engine::WWW::SetTransport("https", transport);
}
