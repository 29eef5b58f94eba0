#include "core/media/http_transport.h"

#include <atomic>
#include <string>

#include "engine/curl_worker.h"

namespace {

// What the worker fills in: the request's own strings, the reply as it comes, and
// its end, which the caller's thread takes once `ended` is set.
class HttpJob final : public engine::CurlWorker::Transfer {
 public:
  HttpJob(const engine::DownloadRequest& request, const HttpTransportOptions& options)
      : request_(request), options_(options) {}
  ~HttpJob() override {
    if (headers_) curl_->slist_free_all(headers_);
  }

  void SetUp(const engine::CurlCalls& curl, CURL* easy) override {
    curl_ = &curl;
    error_buffer_[0] = '\0';
    curl.easy_setopt(easy, CURLOPT_URL, request_.url.c_str());
    if (request_.post) {
      curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
      curl.easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request_.body.c_str());
      // No "Expect: 100-continue" round trip before a larger body.
      headers_ = curl.slist_append(headers_, "Expect:");
      if (!request_.contentType.empty())
        headers_ = curl.slist_append(headers_, ("Content-Type: " + request_.contentType).c_str());
    }
    for (const std::string& header : request_.headers) headers_ = curl.slist_append(headers_, header.c_str());
    if (headers_) curl.easy_setopt(easy, CURLOPT_HTTPHEADER, headers_);
    curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, request_.followRedirects ? 1L : 0L);
    curl.easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, options_.connectTimeoutSeconds);
    curl.easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl.easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, options_.stallTimeoutSeconds);
    curl.easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    if (!request_.pinnedPublicKeys.empty())
      curl.easy_setopt(easy, CURLOPT_PINNEDPUBLICKEY, request_.pinnedPublicKeys.c_str());
    if (!request_.trustedCertificates.empty())
      curl.easy_setopt(easy, CURLOPT_CAINFO, request_.trustedCertificates.c_str());
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpJob::Write);
    curl.easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl.easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpJob::Header);
    curl.easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, error_buffer_);
    easy_ = easy;
  }

  void Ended(const engine::CurlCalls& curl, CURL* easy, CURLcode code) override {
    if (!easy) {
      result_.error = "Could not start the download";
    } else {
      long status = 0;
      curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
      result_.status = status;
      if (too_large_) {
        result_.error = "The download is larger than " + std::to_string(options_.maxBytes) + " bytes";
      } else if (code == CURLE_FAILED_INIT && !error_buffer_[0]) {
        result_.error = "Could not start the download";
      } else if (code != CURLE_OK) {
        result_.error = error_buffer_[0] ? std::string(error_buffer_) : std::string(curl.easy_strerror(code));
      } else if (status >= 400) {
        result_.error = "HTTP " + std::to_string(status);
      }
      if (!result_.error.empty() && !(request_.keepErrorBody && code == CURLE_OK && !too_large_))
        result_.bytes.clear();
    }
    ended_.store(true, std::memory_order_release);
  }

  bool ended() const { return ended_.load(std::memory_order_acquire); }
  // Once ended, on the caller's thread.
  engine::DownloadResult TakeResult() { return std::move(result_); }
  float progress() const {
    const curl_off_t total = total_.load(std::memory_order_relaxed);
    if (total <= 0) return 0;
    return static_cast<float>(static_cast<double>(received_.load(std::memory_order_relaxed)) /
                              static_cast<double>(total));
  }

 private:
  static size_t Write(char* data, size_t size, size_t count, void* self_ptr) {
    auto* self = static_cast<HttpJob*>(self_ptr);
    size_t n = size * count;
    if (self->result_.bytes.size() + n > self->options_.maxBytes) {
      self->too_large_ = true;
      return 0;  // ends the transfer
    }
    if (self->total_.load(std::memory_order_relaxed) == 0) {
      curl_off_t total = 0;
      self->curl_->easy_getinfo(self->easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
      self->total_.store(total > 0 ? total : -1, std::memory_order_relaxed);
    }
    self->result_.bytes.append(data, n);
    self->received_.fetch_add(n, std::memory_order_relaxed);
    return n;
  }

  // Keeps the header lines of the last reply (a redirect's are dropped at the next status line).
  static size_t Header(char* data, size_t size, size_t count, void* self_ptr) {
    auto* self = static_cast<HttpJob*>(self_ptr);
    const size_t n = size * count;
    std::string line(data, n);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line.rfind("HTTP/", 0) == 0) {
      self->result_.headers.clear();
      self->total_.store(0, std::memory_order_relaxed);  // a redirect's length is not the body's
    } else if (!line.empty()) {
      self->result_.headers.push_back(std::move(line));
    }
    return n;
  }

  const engine::DownloadRequest request_;
  const HttpTransportOptions options_;
  const engine::CurlCalls* curl_ = nullptr;
  CURL* easy_ = nullptr;
  curl_slist* headers_ = nullptr;
  bool too_large_ = false;
  engine::DownloadResult result_;
  char error_buffer_[CURL_ERROR_SIZE];
  std::atomic<size_t> received_{0};
  std::atomic<curl_off_t> total_{0};  // -1: not told
  std::atomic<bool> ended_{false};
};

// The caller's side: hands the job to the worker and looks, without waiting, whether it has ended.
class HttpTransfer final : public engine::DownloadTransfer {
 public:
  HttpTransfer(std::shared_ptr<engine::CurlWorker> worker, const engine::DownloadRequest& request,
               const HttpTransportOptions& options)
      : worker_(std::move(worker)) {
    if (!worker_) {
      result_.error = std::string("Could not start the download: ") + engine::kNoCurl;
      done_ = true;
      return;
    }
    job_ = std::make_shared<HttpJob>(request, options);
    worker_->Add(job_);
  }

  // A transfer still running is cancelled; the worker lets its handle go.
  ~HttpTransfer() override {
    if (job_ && !job_->ended()) worker_->Remove(job_.get());
  }

  bool Poll(engine::DownloadResult& out) override {
    if (!done_ && job_ && job_->ended()) {
      result_ = job_->TakeResult();
      done_ = true;
    }
    if (!done_) return false;
    out = std::move(result_);
    return true;
  }

  float progress() const override {
    if (done_ || (job_ && job_->ended())) return 1.0f;
    return job_ ? job_->progress() : 0.0f;
  }

 private:
  std::shared_ptr<engine::CurlWorker> worker_;
  std::shared_ptr<HttpJob> job_;
  bool done_ = false;
  engine::DownloadResult result_;
};

class HttpTransport final : public engine::DownloadTransport {
 public:
  explicit HttpTransport(HttpTransportOptions options) : options_(options) {}
  // The library is opened by the first transfer, not by the transport's making at start.
  std::unique_ptr<engine::DownloadTransfer> Begin(const engine::DownloadRequest& request) override {
    if (!worker_) worker_ = engine::CurlWorker::Create();
    return std::make_unique<HttpTransfer>(worker_, request, options_);
  }

 private:
  HttpTransportOptions options_;
  std::shared_ptr<engine::CurlWorker> worker_;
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
