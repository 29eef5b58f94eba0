/*
 * Keeps the shown alerts as a stack, newest last, beside a history without handlers. One mutex
 * guards the shared state, and observers and click handlers run after it is released, so they may
 * call back into SystemAlerts.
 */
#include "device/system_alerts.h"

#include <mutex>
#include <utility>

namespace device {
namespace {

struct AlertState {
  std::mutex mutex;
  std::vector<SystemAlert> open;
  std::vector<SystemAlert> history;
  std::function<void(const SystemAlert&)> observer;
  int next = 1;
};

AlertState& Alerts() {
  static AlertState s;
  return s;
}

}  // namespace

int SystemAlerts::Show(SystemAlert alert) {
  std::function<void(const SystemAlert&)> observer;
  SystemAlert shown;
  {
    std::lock_guard<std::mutex> lock(Alerts().mutex);
    alert.id = Alerts().next++;
    shown = alert;
    // The observer and the history get this copy; the handler stays only with the open alert.
    shown.clicked = nullptr;
    Alerts().history.push_back(shown);
    Alerts().open.push_back(std::move(alert));
    observer = Alerts().observer;
  }
  // Called outside the lock: std::mutex is not recursive, so an observer that called Current()
  // would otherwise lock it twice.
  if (observer) observer(shown);
  return shown.id;
}

std::optional<SystemAlert> SystemAlerts::Current() {
  std::lock_guard<std::mutex> lock(Alerts().mutex);
  if (Alerts().open.empty()) return std::nullopt;
  return Alerts().open.back();
}

size_t SystemAlerts::openCount() {
  std::lock_guard<std::mutex> lock(Alerts().mutex);
  return Alerts().open.size();
}

bool SystemAlerts::Tap(int index) {
  SystemAlert alert;
  {
    std::lock_guard<std::mutex> lock(Alerts().mutex);
    if (Alerts().open.empty()) return false;
    const SystemAlert& top = Alerts().open.back();
    if (index < 0 || static_cast<size_t>(index) >= top.buttons.size()) return false;
    // Taken off the stack before the handler runs, so an alert the handler shows becomes the new
    // top.
    alert = std::move(Alerts().open.back());
    Alerts().open.pop_back();
  }
  if (alert.clicked) alert.clicked(index);
  return true;
}

bool SystemAlerts::Tap(const std::string& buttonText) {
  int index = -1;
  {
    std::lock_guard<std::mutex> lock(Alerts().mutex);
    if (Alerts().open.empty()) return false;
    const std::vector<std::string>& buttons = Alerts().open.back().buttons;
    // With equal texts the last one wins: {"OK", "OK"} gives index 1.
    for (size_t i = 0; i < buttons.size(); ++i)
      if (buttons[i] == buttonText) index = static_cast<int>(i);
  }
  // The lock is released by now, as Tap(int) takes it itself.
  return index >= 0 && Tap(index);
}

std::vector<SystemAlert> SystemAlerts::history() {
  std::lock_guard<std::mutex> lock(Alerts().mutex);
  return Alerts().history;
}

void SystemAlerts::SetObserver(std::function<void(const SystemAlert&)> observer) {
  std::lock_guard<std::mutex> lock(Alerts().mutex);
  Alerts().observer = std::move(observer);
}

void SystemAlerts::Reset() {
  std::lock_guard<std::mutex> lock(Alerts().mutex);
  // Open alerts go without their handlers being called.
  Alerts().open.clear();
  Alerts().history.clear();
  Alerts().observer = nullptr;
  Alerts().next = 1;
}

}  // namespace device
