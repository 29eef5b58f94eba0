#include "core/media/timed_download.h"

#include "engine/time.h"

std::shared_ptr<TimedDownload> TimedDownload::Get(std::string url, float limitSeconds) {
  auto www = engine::WWW::Get(url);
  return std::shared_ptr<TimedDownload>(new TimedDownload(std::move(www), std::move(url), limitSeconds));
}

std::shared_ptr<TimedDownload> TimedDownload::Post(std::string url, const engine::WWWForm& form, float limitSeconds) {
  auto www = engine::WWW::Post(url, form);
  return std::shared_ptr<TimedDownload>(new TimedDownload(std::move(www), std::move(url), limitSeconds));
}

TimedDownload::TimedDownload(std::shared_ptr<engine::WWW> www, std::string url, float limitSeconds)
    : www_(std::move(www)), url_(std::move(url)), limit_(limitSeconds), started_(engine::Time::timeAsDouble()) {}

float TimedDownload::elapsed() const { return static_cast<float>(engine::Time::timeAsDouble() - started_); }

bool TimedDownload::timedOut() const {
  if (!timed_out_ && limit_ > 0 && !(www_ && www_->isDone()) && elapsed() >= limit_) timed_out_ = true;
  return timed_out_;
}

const std::string& TimedDownload::text() const {
  static const std::string none;
  return succeeded() ? www_->bytes() : none;
}

void TimedDownload::Dispose() {
  if (www_) www_->Dispose();
}
