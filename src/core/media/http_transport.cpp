/*
 * Runs downloads over HTTP on a worker and lets the caller poll them without waiting. The
 * transport's Begin makes a transfer, which wraps the request in a job and adds it to the worker.
 * The worker calls Head, Body and Ended on the job, and the caller's thread reads the result only
 * after the ended flag is set. The job is held through a shared pointer, and all transfers of one
 * transport use the same worker.
 */
#include "core/media/http_transport.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/http_worker.h"

namespace {

// What the worker fills in: the reply as it comes, and its end, which the
// caller's thread takes once `ended` is set.
class HttpJob final : public engine::HttpWorker::Transfer {
 public:
  HttpJob(const engine::DownloadRequest& download, const HttpTransportOptions& options)
      : keep_error_body_(download.keepErrorBody), max_bytes_(options.maxBytes) {
    request_.method = download.post ? "POST" : "GET";
    request_.url = download.url;
    request_.body = download.body;
    request_.contentType = download.contentType;
    request_.headers = download.headers;
    request_.followRedirects = download.followRedirects;
    request_.connectTimeoutSeconds = static_cast<double>(options.connectTimeoutSeconds);
    request_.stallTimeoutSeconds = static_cast<double>(options.stallTimeoutSeconds);
    request_.pinnedPublicKeys = download.pinnedPublicKeys;
    request_.trustedCertificates = download.trustedCertificates;
  }

  const engine::HttpRequest& httpRequest() const override { return request_; }

  bool Head(long, const std::vector<std::string>&, std::uint64_t length) override {
    // A length of 0 counts as not told, and progress then stays at 0 until the end.
    total_.store(length > 0 ? static_cast<std::int64_t>(length) : -1, std::memory_order_relaxed);
    return true;
  }

  bool Body(const char* data, std::size_t size) override {
    // Checked before appending, so the stored bytes never exceed the limit; a body of exactly the
    // limit passes. The flag lets Ended name this cause.
    if (result_.bytes.size() + size > max_bytes_) {
      too_large_ = true;
      return false;  // ends the transfer
    }
    result_.bytes.append(data, size);
    received_.fetch_add(size, std::memory_order_relaxed);
    return true;
  }

  void Ended(const engine::HttpEnd& end) override {
    result_.status = end.status;
    result_.headers = end.headers;
    // The size limit comes first: it was this job that broke off the transfer, so the status or
    // the worker's error would hide the real reason.
    if (too_large_) {
      result_.error = "The download is larger than " + std::to_string(max_bytes_) + " bytes";
    } else if (!end.replied()) {
      result_.error = end.error;
    } else if (end.status >= 400) {
      result_.error = "HTTP " + std::to_string(end.status);
    }
    // After an error the body is dropped, unless the request asked to keep it and a reply came: a
    // 404 page survives with keepErrorBody, half a body from a lost connection may not.
    if (!result_.error.empty() && !(keep_error_body_ && end.replied())) result_.bytes.clear();
    // Must stay the last step: the release store pairs with the acquire load in ended(), which
    // makes the whole result visible to the caller's thread.
    ended_.store(true, std::memory_order_release);
  }

  bool ended() const { return ended_.load(std::memory_order_acquire); }
  // Once ended, on the caller's thread.
  engine::DownloadResult TakeResult() { return std::move(result_); }
  float progress() const {
    const std::int64_t total = total_.load(std::memory_order_relaxed);
    if (total <= 0) return 0;
    // A compressed reply's length is its compressed one.
    return std::min(1.0f, static_cast<float>(static_cast<double>(received_.load(std::memory_order_relaxed)) /
                                              static_cast<double>(total)));
  }

 private:
  engine::HttpRequest request_;
  const bool keep_error_body_;
  const std::size_t max_bytes_;
  bool too_large_ = false;
  engine::DownloadResult result_;
  // Read by the caller while the worker counts. Relaxed order is enough, as the counters only feed
  // the progress display.
  std::atomic<std::size_t> received_{0};
  std::atomic<std::int64_t> total_{0};  // -1: not told
  std::atomic<bool> ended_{false};
};

// The caller's side: hands the job to the worker and looks, without waiting, whether it has ended.
class HttpTransfer final : public engine::DownloadTransfer {
 public:
  HttpTransfer(std::shared_ptr<engine::HttpWorker> worker, const engine::DownloadRequest& request,
               const HttpTransportOptions& options)
      : worker_(std::move(worker)) {
    job_ = std::make_shared<HttpJob>(request, options);
    worker_->Add(job_);
  }

  // A transfer still running is cancelled: the worker closes its connection.
  ~HttpTransfer() override {
    // A job that has ended needs no cancelling.
    if (job_ && !job_->ended()) worker_->Remove(job_.get());
  }

  bool Poll(engine::DownloadResult& out) override {
    // The result is moved out of the job, so done_ makes sure that this happens once.
    if (!done_ && job_ && job_->ended()) {
      result_ = job_->TakeResult();
      done_ = true;
    }
    if (!done_) return false;
    // Moved on to the caller, so the first Poll that returns true is the one that delivers the
    // result.
    out = std::move(result_);
    return true;
  }

  // 1 only once the transfer has ended: the last bytes arrive before the worker tells the end.
  float progress() const override {
    if (done_ || (job_ && job_->ended())) return 1.0f;
    // Capped at the largest float below 1, since all bytes can be in before the end is told.
    return job_ ? std::min(job_->progress(), std::nextafter(1.0f, 0.0f)) : 0.0f;
  }

 private:
  std::shared_ptr<engine::HttpWorker> worker_;
  std::shared_ptr<HttpJob> job_;
  bool done_ = false;
  engine::DownloadResult result_;
};

class HttpTransport final : public engine::DownloadTransport {
 public:
  explicit HttpTransport(HttpTransportOptions options) : options_(options) {}
  std::unique_ptr<engine::DownloadTransfer> Begin(const engine::DownloadRequest& request) override {
    // Made with the first download, so an unused transport has no worker. Transfers hold it too,
    // which keeps it alive for them when the transport goes first.
    if (!worker_) worker_ = std::make_shared<engine::HttpWorker>();
    return std::make_unique<HttpTransfer>(worker_, request, options_);
  }

 private:
  HttpTransportOptions options_;
  std::shared_ptr<engine::HttpWorker> worker_;
};

}  // namespace

std::shared_ptr<engine::DownloadTransport> MakeHttpTransport(HttpTransportOptions options) {
  return std::make_shared<HttpTransport>(options);
}

void InstallHttpTransport() {
  // A transport already set for either scheme is kept. When both are free they get the same one,
  // and so share its worker.
  if (engine::WWW::HasTransport("http") && engine::WWW::HasTransport("https")) return;
  auto transport = MakeHttpTransport();
  if (!engine::WWW::HasTransport("http")) engine::WWW::SetTransport("http", transport);
  if (!engine::WWW::HasTransport("https")) engine::WWW::SetTransport("https", transport);
}
