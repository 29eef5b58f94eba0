/*
 * Wraps one engine request with a limit in frame time and keeps a list of the wrappers that exist.
 * The constructor notes the start time and joins the list, the destructor leaves it, and
 * runningCount() walks it. No timer runs: a time-out is found when somebody asks, and is then
 * kept.
 */
#include "core/media/timed_download.h"

#include <algorithm>
#include <vector>

#include "engine/time.h"

namespace {

// The downloads that exist, in the order they started (the main thread's alone, as the frames').
std::vector<const TimedDownload*>& Live() {
  static std::vector<const TimedDownload*> live;
  return live;
}

}  // namespace

std::shared_ptr<TimedDownload> TimedDownload::Get(std::string url, float limitSeconds, Waited waited) {
  // The request is made in its own statement, before url is moved from.
  auto www = engine::WWW::Get(url);
  return std::shared_ptr<TimedDownload>(new TimedDownload(std::move(www), std::move(url), limitSeconds, waited));
}

std::shared_ptr<TimedDownload> TimedDownload::Post(std::string url, const engine::WWWForm& form, float limitSeconds) {
  auto www = engine::WWW::Post(url, form);
  return std::shared_ptr<TimedDownload>(
      new TimedDownload(std::move(www), std::move(url), limitSeconds, Waited::ByGame));
}

TimedDownload::TimedDownload(std::shared_ptr<engine::WWW> www, std::string url, float limitSeconds, Waited waited)
    : www_(std::move(www)),
      url_(std::move(url)),
      limit_(limitSeconds),
      waited_(waited),
      started_(engine::Time::timeAsDouble()) {
  Live().push_back(this);
}

TimedDownload::~TimedDownload() { std::erase(Live(), this); }

bool TimedDownload::holdsTheScreen() const {
  if (ended()) return false;
  if (limit_ > 0) return true;
  return waited_ == Waited::ByScreen && elapsed() < kUnlimitedWaitSeconds;
}

int TimedDownload::runningCount() {
  return static_cast<int>(std::ranges::count_if(Live(), [](const TimedDownload* d) { return d->holdsTheScreen(); }));
}

float TimedDownload::elapsed() const { return static_cast<float>(engine::Time::timeAsDouble() - started_); }

// A request seen as done beats the limit: with a limit of 6, an answer first seen at 6.1 s counts
// as finished, unless an earlier call past 6 s has already set the flag.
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
