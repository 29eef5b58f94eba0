#pragma once
// The game's statistics events, sent to the event service as the query of one
// GET: every member of the game's JSON object, the device identifier and a
// digest key (MD5 of eventId, deviceId, gameId and the shared salt). Every
// name and value is percent-escaped; the salt and the address are settings.
// The request runs off the main thread and fails silently: statistics never
// block the game or show an alert.
#include <string>

namespace native {

struct EventReportSettings {
  std::string address;  // the service's base; "/eventServlet" is appended
  std::string salt;     // shared with the service, never sent
};

class QVBI {
 public:
  static QVBI& defaultQVBI();
  void SetSettings(EventReportSettings settings);
  EventReportSettings settings() const;

  // The whole request address for a game JSON text ("" without an address).
  std::string RequestUrl(const std::string& info) const;
  // Sends one report; returns at once.
  void fetchEventInterface(const std::string& info);
  static std::string MD5StringWithString(const std::string& text);

 private:
  EventReportSettings settings_;
};

}  // namespace native
