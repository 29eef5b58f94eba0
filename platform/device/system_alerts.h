#pragma once
// The phone's system alerts: a title, a message and buttons by index (0 the
// cancel button). Nothing is drawn: an alert shown is kept as the current one
// (the newest on top) and in the history, and a tap on one of its buttons
// closes it and calls its handler with the index. Who taps: the user (a test,
// the scripted player), or an answerer installed for the process.
//
//   int id = device::SystemAlerts::Show({"Title", "Text", {"No", "Yes"}, [](int i) { ... }});
//   device::SystemAlerts::Tap("Yes");   // the top alert's button with that text
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace device {

struct SystemAlert {
  std::string title;
  std::string message;
  std::vector<std::string> buttons;
  std::function<void(int index)> clicked;
  int id = 0;  // given by Show
};

class SystemAlerts {
 public:
  // Shows the alert over the others; returns its id.
  static int Show(SystemAlert alert);
  // The top alert, if any.
  static std::optional<SystemAlert> Current();
  static size_t openCount();
  // Taps the button of that index (or text) of the top alert: the alert closes,
  // then its handler runs. False when there is no alert or no such button.
  static bool Tap(int index);
  static bool Tap(const std::string& buttonText);
  // Every alert shown since the last reset, in order (handlers dropped).
  static std::vector<SystemAlert> history();
  // Told of every alert as it is shown (the client logs them).
  static void SetObserver(std::function<void(const SystemAlert&)> observer);
  static void Reset();
};

}  // namespace device
