/*
 * Turns a game event into one GET to the event service. fetchEventInterface puts the JSON, the
 * settings and the device identifier in a queue and returns; SendOutgoing, running in the
 * background, takes the reports from the front, builds each address and loads it. g_mutex guards
 * the queue, the sending flag and the settings, and the flag keeps two loops from draining the
 * queue at once.
 */
#include "native/report/event_report.h"

#include <deque>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/debug.h"
#include "native/update/background_work.h"
#include "native/update/file_util.h"
#include "native/update/http_loads.h"

namespace native {
namespace {

// Held for short copies and moves, not while an address is built or a request runs, so the game
// does not wait on the network here.
std::mutex g_mutex;

// A report as the game made it, with the settings and the device of that moment:
// its address is made on the worker, as parsing, escaping and the digest cost
// the game's frame more than the rest of the report does.
struct Outgoing {
  std::string info;
  EventReportSettings settings;
  std::string deviceId;
};

// Reports go out one after another, in the order the game made them.
std::deque<Outgoing> g_outgoing;
// True from the push that starts a loop until that loop finds the queue empty.
bool g_sending = false;

// A string gives its bare characters, without JSON quotes; a number or a nested value gives its
// JSON text, so 5 becomes "5". Invalid UTF-8 is replaced, where the default handler would throw.
std::string AsText(const nlohmann::ordered_json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return {};
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string BuildUrl(const std::string& info, const EventReportSettings& s, const std::string& deviceId) {
  if (s.address.empty()) return {};
  // With exceptions off, a text that does not parse yields a discarded value, which is no object
  // either; the query then holds just deviceId and key.
  nlohmann::ordered_json members = nlohmann::ordered_json::parse(info, nullptr, false);
  if (!members.is_object()) members = nlohmann::ordered_json::object();
  std::string query;
  std::string eventId, gameId;
  for (const auto& [name, value] : members.items()) {
    if (name == "deviceId" || name == "key") continue;  // ours to add
    const std::string text = AsText(value);
    if (name == "eventId") eventId = text;
    if (name == "gameId") gameId = text;
    query += EscapeQueryValue(name) + "=" + EscapeQueryValue(text) + "&";
  }
  query += "deviceId=" + EscapeQueryValue(deviceId) + "&";
  // The digest takes the unescaped texts: eventId "7", device "ab", gameId "3" and salt "s" hash
  // "7ab3s". A member the game left out adds nothing.
  query += "key=" + QVBI::MD5StringWithString(eventId + deviceId + gameId + s.salt) + "&";
  return s.address + "/eventServlet?" + query;
}

void SendOutgoing() {
  for (;;) {
    Outgoing report;
    {
      std::lock_guard<std::mutex> lock(g_mutex);
      // The empty check and the cleared flag share one lock. Apart, a report pushed between them
      // would see a loop still running, start none, and lie in the queue until the next report.
      if (g_outgoing.empty()) {
        g_sending = false;
        return;
      }
      report = std::move(g_outgoing.front());
      g_outgoing.pop_front();
    }
    const std::string url = BuildUrl(report.info, report.settings, report.deviceId);
    const HttpReply reply = LoadURL(url, 10, kSmallAnswerBytes);
    // The report has already left the queue, so a failed one is logged and not tried again.
    if (!reply.ok())
      engine::Debug::Log("QVBI: the report did not go (" +
                         (reply.transportOk ? std::to_string(reply.status) : reply.error) + ")");
    else
      engine::Debug::Log("QVBIFinish");
  }
}

}  // namespace

QVBI& QVBI::defaultQVBI() {
  static QVBI instance;
  return instance;
}

void QVBI::SetSettings(EventReportSettings settings) {
  std::lock_guard<std::mutex> lock(g_mutex);
  settings_ = std::move(settings);
}

EventReportSettings QVBI::settings() const {
  std::lock_guard<std::mutex> lock(g_mutex);
  return settings_;
}

std::string QVBI::MD5StringWithString(const std::string& text) { return Md5Hex(text); }

std::string QVBI::RequestUrl(const std::string& info) const {
  const EventReportSettings s = settings();
  if (s.address.empty()) return {};
  return BuildUrl(info, s, Roots().deviceId);
}

void QVBI::fetchEventInterface(const std::string& info) {
  // settings() locks g_mutex itself, so it has to be called before the lock below: the mutex is
  // not recursive.
  Outgoing report{info, settings(), {}};
  if (report.settings.address.empty()) {
    engine::Debug::Log("QVBI: no event service address; the report is dropped");
    return;
  }
  report.deviceId = Roots().deviceId;
  bool start = false;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_outgoing.push_back(std::move(report));
    start = !g_sending;
    g_sending = true;
  }
  if (start) BackgroundWork::Run(SendOutgoing);
}

}  // namespace native
