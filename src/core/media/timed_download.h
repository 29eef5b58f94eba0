#pragma once
// The one "download with a frame-time limit" of the client: a request of
// the engine's download client that a coroutine waits on until it has ended
// or until `limitSeconds` of frame time (scaled, as Update counts it) have
// passed since it started, whichever comes first. A limit of 0 or less waits
// as long as the request takes. Callers: the key-value files and the HTTP
// client (no limit), the server list (6 s) and the notices (5 s), and the
// user agreement's text (no limit, a screen's own).
//
// While one runs the screen up is still loading (runningCount()): a download
// with a limit counts until it ends or its limit passes. One without a limit
// counts only when a screen asked for it to show what it brings
// (Waited::ByScreen), and then for at most kUnlimitedWaitSeconds: the answers
// of the account calls and the key-value files are what the game goes on
// with, shown by the screens they lead to, and a text that never comes must
// not keep its screen from ever coming to rest.
//
//   auto request = TimedDownload::Get(url, 6.0f);
//   co_await request;
//   if (request->succeeded()) Use(request->text()); else if (request->timedOut()) ...
//   request->Dispose();
#include <memory>
#include <string>

#include "engine/coroutine.h"
#include "engine/www.h"

class TimedDownload : public engine::YieldInstruction {
 public:
  // Whether a download without a limit holds the screen up as loading.
  enum class Waited { ByGame, ByScreen };
  // How long a screen waits for a download it asked for without a limit, in the limit's time:
  // as long as the longest limit a download is given (the server list's).
  static constexpr float kUnlimitedWaitSeconds = 6.0f;

  static std::shared_ptr<TimedDownload> Get(std::string url, float limitSeconds, Waited waited = Waited::ByGame);
  static std::shared_ptr<TimedDownload> Post(std::string url, const engine::WWWForm& form, float limitSeconds);
  ~TimedDownload() override;
  TimedDownload(const TimedDownload&) = delete;
  TimedDownload& operator=(const TimedDownload&) = delete;

  // Downloads the screen up waits for that are still running (see above). Cheap and
  // allocation-free: the settled check asks it each frame.
  static int runningCount();

  bool keepWaiting() const override { return !ended(); }

  // The request ended, with its data or an error, before the limit.
  bool finished() const { return !timedOut() && www_ && www_->isDone(); }
  // The limit passed first; it stays so, and the request is of no further use.
  bool timedOut() const;
  bool ended() const { return finished() || timedOut(); }
  // Finished without an error.
  bool succeeded() const { return finished() && www_->error().empty(); }
  // The transport's error, or "" (also while running and after a time-out).
  std::string error() const { return finished() ? www_->error() : std::string(); }
  // The body as text; "" unless it succeeded.
  const std::string& text() const;
  float elapsed() const;
  float limit() const { return limit_; }
  const std::string& url() const { return url_; }

  // Drops the data and cancels a request still running.
  void Dispose();

 private:
  TimedDownload(std::shared_ptr<engine::WWW> www, std::string url, float limitSeconds, Waited waited);
  bool holdsTheScreen() const;

  std::shared_ptr<engine::WWW> www_;
  std::string url_;
  float limit_;
  Waited waited_;
  double started_;
  mutable bool timed_out_ = false;
};
